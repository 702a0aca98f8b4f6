/*
 * Builds the reports of a design on request and shows each in the viewer, either through a direct
 * call or from a menu that runs until it is closed. Each report is made anew for its viewing and
 * dropped when the viewer returns, so nothing is kept between viewings. The menu also hands the
 * viewer the design with its tables, which is what makes saving as MTF possible; the direct calls
 * leave that out.
 */
#include "report_ui/view_menu.h"

#include "report_ui/report_viewer.h"
#include "reports/pdf_reports.h"
#include "reports/playing_sheet.h"
#include "tui/form.h"
#include "tui/push_button.h"
#include "tui/window.h"

namespace kolvar {

using tui::FormAction;

namespace {

// The menu's own commands.
constexpr FormAction kBillingSummary = tui::DialogAction(0);
constexpr FormAction kStatusPage = tui::DialogAction(1);
constexpr FormAction kPlayingSheet = tui::DialogAction(2);
constexpr FormAction kTextFile = tui::DialogAction(3);
constexpr FormAction kRecordSheet = tui::DialogAction(4);

// The record sheet is drawn for paper; on the screen it shows the playing sheet's text.
PdfReport RecordSheetOnScreen(const MechRecordBlock& design, const EquipmentList& list) {
  PdfReport sheet = RecordSheetPdf(design, list);
  // Only the lines are replaced and the drawing stays. The window and a text printer therefore use
  // the playing sheet's lines, while the drawing still sends any file export to PDF.
  sheet.lines = BuildPlayingSheet(design, list);
  return sheet;
}

}  // namespace

void ShowStatusSheet(tui::Ui& ui, Printer& printer, const MechRecordBlock& design,
                     const EquipmentList& list) {
  // The viewer keeps a pointer to this temporary report, which lives until the call returns, and
  // the call returns only after the window closes. With no design passed, a name ending in ".mtf"
  // gets the plain text export.
  ShowReport(ui, printer, StatusSheetPdf(design, list), kStatusSheetWindow, false);
}

void ShowPlayingSheet(tui::Ui& ui, Printer& printer, const MechRecordBlock& design,
                      const EquipmentList& list) {
  // The final true asks for the condensed codes around a text print; a printer that takes PDF gets
  // the document without them.
  ShowReport(ui, printer, PlayingSheetPdf(design, list), kPlayingSheetWindow, true);
}

void ShowRecordSheet(tui::Ui& ui, Printer& printer, const MechRecordBlock& design,
                     const EquipmentList& list) {
  ShowReport(ui, printer, RecordSheetOnScreen(design, list), kRecordSheetWindow, true);
}

void ShowViewMenu(tui::Ui& ui, Printer& printer, const MechRecordBlock& design,
                  const DataTables& tables) {
  // One list, picked by the design's tech base, serves the status, playing and record sheets; the
  // billing summary takes the full tables instead.
  const EquipmentList& list = tables.equipment.ForTechBase(design.record.techBase);
  // Holds only pointers, and the viewers get its address, so it has to outlive each viewing; it
  // stands outside the loop for that.
  const ReportDesign shown{&design, &tables};
  tui::Window window(ui, tui::Rect{20, 10, 60, 20}, tui::BorderStyle::Single, "View which form?");
  window.Show();
  tui::Form form(ui, window);
  form.Make<tui::PushButton>(101, 2, 2, "  ~B~illing Summary  ", kBillingSummary,
                             "Retrieve a list of all costs involved in the mech's contruction");
  form.Make<tui::PushButton>(102, 2, 4, "    ~S~tatus Page    ", kStatusPage,
                             "Retrieve a form that resembles the published technical readouts");
  form.Make<tui::PushButton>(103, 2, 6, "   ~P~laying Sheet   ", kPlayingSheet,
                             "Retrieve a form for use during actual game play.");
  form.Make<tui::PushButton>(104, 2, 8, "  ~A~SCII Text File  ", kTextFile,
                             "Retrieve an ascii text file from disk.");
  form.Make<tui::PushButton>(199, 30, 2, "  ~D~one  ", FormAction::CancelAction,
                             "Stop this nonsense and go home!");
  // Beside the playing sheet, last in the Tab order so that the others keep their places.
  form.Make<tui::PushButton>(105, 24, 6, " ~R~ecord Sheet ", kRecordSheet,
                             "A sheet drawn for paper to play with: save it as PDF or print it.");
  // Window and form are built once, before the loop, so the menu is still there with its state
  // when a viewer closes. An action that matches no branch simply starts another pass.
  for (;;) {
    const FormAction action = form.RunPass();
    if (action == FormAction::DoneAction || action == FormAction::CancelAction) break;
    if (action == kBillingSummary)
      ShowReport(ui, printer, BillingSummaryPdf(design, tables), kBillingWindow, false, &shown);
    else if (action == kStatusPage)
      ShowReport(ui, printer, StatusSheetPdf(design, list), kStatusSheetWindow, false, &shown);
    else if (action == kPlayingSheet)
      ShowReport(ui, printer, PlayingSheetPdf(design, list), kPlayingSheetWindow, true, &shown);
    else if (action == kRecordSheet)
      ShowReport(ui, printer, RecordSheetOnScreen(design, list), kRecordSheetWindow, true, &shown);
    else if (action == kTextFile)
      ViewTextFile(ui, printer);
  }
  window.Hide();
}

}  // namespace kolvar
