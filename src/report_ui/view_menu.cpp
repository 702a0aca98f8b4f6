#include "report_ui/view_menu.h"

#include "report_ui/report_viewer.h"
#include "reports/pdf_reports.h"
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

}  // namespace

void ShowStatusSheet(tui::Ui& ui, Printer& printer, const MechRecordBlock& design,
                     const EquipmentList& list) {
  ShowReport(ui, printer, StatusSheetPdf(design, list), kStatusSheetWindow, false);
}

void ShowPlayingSheet(tui::Ui& ui, Printer& printer, const MechRecordBlock& design,
                      const EquipmentList& list) {
  ShowReport(ui, printer, PlayingSheetPdf(design, list), kPlayingSheetWindow, true);
}

void ShowViewMenu(tui::Ui& ui, Printer& printer, const MechRecordBlock& design,
                  const DataTables& tables) {
  const EquipmentList& list = tables.equipment.ForTechBase(design.record.techBase);
  const ReportDesign shown{&design, &tables};
  tui::Window window(ui, 20, 10, 60, 20, tui::BorderStyle::Single, "View which form?");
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
  for (;;) {
    const FormAction action = form.RunPass();
    if (action == FormAction::DoneAction || action == FormAction::CancelAction) break;
    if (action == kBillingSummary)
      ShowReport(ui, printer, BillingSummaryPdf(design, tables), kBillingWindow, false, &shown);
    else if (action == kStatusPage)
      ShowReport(ui, printer, StatusSheetPdf(design, list), kStatusSheetWindow, false, &shown);
    else if (action == kPlayingSheet)
      ShowReport(ui, printer, PlayingSheetPdf(design, list), kPlayingSheetWindow, true, &shown);
    else if (action == kTextFile)
      ViewTextFile(ui, printer);
  }
  window.Hide();
}

}  // namespace kolvar
