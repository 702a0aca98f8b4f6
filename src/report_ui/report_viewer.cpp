#include "report_ui/report_viewer.h"

#include <utility>

#include "interchange/mtf_import.h"
#include "report_ui/report_output.h"
#include "reports/pdf_reports.h"
#include "reports/text_file_lines.h"
#include "tui/directory_listing.h"
#include "tui/file_chooser.h"
#include "tui/form.h"
#include "tui/list_window.h"
#include "tui/message_box.h"
#include "tui/path_display.h"
#include "tui/push_button.h"
#include "tui/window.h"

namespace kolvar {

using tui::FormAction;

namespace {

constexpr tui::KeyCode kPrintKey = tui::AltKey('P');

// The print dialog's own action codes.
constexpr FormAction kSaveToFile = tui::DialogAction(0);
constexpr FormAction kSendToPrinter = tui::DialogAction(1);

// The file prompts of the viewer list any file, every entry but directories.
using tui::file_attribute::kAllFiles;

void ShowLines(tui::Ui& ui, Printer& printer, const PrintTarget& target, const ReportWindow& window,
               std::string title) {
  tui::Screen& screen = ui.GetScreen();
  screen.SetCursorVisible(false);
  tui::ListWindow viewer(ui,
                         {.place = window.place, .style = window.style, .title = std::move(title)});
  viewer.SetLines(target.lines->Lines());
  viewer.SetKeyHandler(PrintKeyHandler(ui, printer, target));
  viewer.Run();
  viewer.Hide();
  screen.SetCursorShape(tui::CursorShape::Underline);
  screen.SetCursorVisible(true);
}

// Save to File: true when the dialog closes (an export was tried), false when the chooser
// was cancelled. The chooser refuses the files the program reads and asks before it
// replaces an existing file. A name ending in ".pdf" gets the report as a PDF document, and so
// does any name for a report drawn for paper; one ending in ".mtf" the design the report shows
// as an MTF file.
bool ExportThroughChooser(tui::Ui& ui, const ReportLines& lines, const PdfReport* pdf,
                          std::string_view what, const ReportDesign* design) {
  tui::FileChooser chooser(ui);
  chooser.SetTitle("Filename to Export to:");
  chooser.SetUp(".", "*.*", "", kAllFiles);
  chooser.SetForWriting();
  if (chooser.Run() != FormAction::DoneAction) return false;
  const std::string name = chooser.ChosenFile();
  const bool drawn = pdf != nullptr && pdf->drawing != nullptr;  // it has no text of its own
  if (design != nullptr && NamesMtfFile(name)) {
    if (ExportMtf(ui, *design, name)) ui.ShowNotice("Exported the design as MTF to " + name);
  } else if (!drawn && !NamesPdf(name)) {
    if (ExportLines(ui, lines, name)) {
      const int count = lines.LineCount();
      ui.ShowNotice("Exported " + std::to_string(count) +
                    (count == 1 ? " line to " : " lines to ") + name);
    }
  } else if (pdf != nullptr ? ExportPdf(ui, *pdf, name)
                            : ExportPdf(ui, TextPdf(name, lines), name)) {
    ui.ShowNotice("Exported " + std::string(what) + " as PDF to " + name);
  }
  return true;
}

}  // namespace

tui::ListWindow::KeyHandler PrintKeyHandler(tui::Ui& ui, Printer& printer, PrintTarget target) {
  return [&ui, &printer, target = std::move(target)](const tui::InputEvent& event) {
    if (event.key != kPrintKey) return false;
    ShowPrintOptions(ui, printer, *target.lines, target.condensed, target.pdf, target.what,
                     target.design);
    return true;
  };
}

tui::Ui::KeyHook PrintJobWatch(tui::Ui& ui, Printer& printer) {
  return [&ui, &printer](tui::KeyCode& key) {
    if (ReportEndedPrintJobs(ui, printer)) key = tui::kKeyNone;
  };
}

std::string BillingWindowTitle(std::string_view name) {
  // A centred title clear of the close icon, which takes the three columns after the corner's
  // neighbour, with a column of air on either side.
  const size_t inside = static_cast<size_t>(kBillingWindow.place.Width() - 2);
  const size_t room = inside - 8;
  const std::string n(name);
  if (n.empty()) return std::string(kBillingWindow.title);
  for (const std::string& title :
       {"Billing Summary: " + n + " (Alt-P to Print)", "Billing: " + n + " (Alt-P to Print)",
        "Billing: " + n + " (Alt-P)", n + " (Alt-P)"})
    if (title.size() <= room) return title;
  return n.substr(0, room);
}

void ShowReport(tui::Ui& ui, Printer& printer, const ReportLines& lines, const ReportWindow& window,
                bool condensed, const ReportDesign* design) {
  ShowLines(ui, printer, PrintTarget{&lines, condensed, nullptr, std::string(window.what), design},
            window, std::string(window.title));
}

void ShowReport(tui::Ui& ui, Printer& printer, const PdfReport& report, const ReportWindow& window,
                bool condensed, const ReportDesign* design) {
  ShowLines(ui, printer,
            PrintTarget{&report.lines, condensed, &report, std::string(window.what), design},
            window, std::string(window.title));
}

void ShowPrintOptions(tui::Ui& ui, Printer& printer, const ReportLines& lines, bool condensed,
                      const PdfReport* pdf, std::string_view what, const ReportDesign* design) {
  // Alt-P inside the dialog is an ordinary key: the dialog reads its keys itself, past the
  // viewer's handler.
  tui::Window window(ui, tui::Rect{20, 10, 60, 16}, tui::BorderStyle::Single, "Print Options:");
  window.Show();
  tui::Form form(ui, window);
  form.Make<tui::PushButton>(101, 2, 2, "  Save to ~F~ile  ", kSaveToFile,
                             "Export form to disk as ASCII text");
  form.Make<tui::PushButton>(102, 2, 4, "  Send to LPT~1~  ", kSendToPrinter,
                             "Dump form to printer attached to LPT1.");
  form.Make<tui::PushButton>(103, 30, 2, " ~C~ancel ", FormAction::CancelAction,
                             "Stop this nonsense and go home!");
  window.PutText(2, 5, printer.Description(), ui.Colors().windowBody);
  for (;;) {
    const FormAction action = form.RunPass();
    if (action == kSaveToFile) {
      if (ExportThroughChooser(ui, lines, pdf, what, design)) break;
    } else if (action == kSendToPrinter) {
      if (PrintLines(ui, printer, lines, condensed, pdf))
        ui.ShowNotice("Sent " + std::string(what) + " to the printer");
      break;
    } else if (action == FormAction::DoneAction || action == FormAction::CancelAction) {
      break;
    }
  }
  window.Hide();
}

void ViewTextFile(tui::Ui& ui, Printer& printer) {
  tui::FileChooser chooser(ui);
  chooser.SetTitle("Display Which File?");
  chooser.SetUp(".", "*.*", "", kAllFiles);
  if (chooser.Run() != FormAction::DoneAction) return;
  const std::string name = chooser.ChosenFile();
  ReportLines lines;
  if (!LoadTextFile(name, lines)) {
    tui::ShowMessageBox(ui, " Warning ", {"", " Unable to open file. ", ""});
    return;
  }
  // The title shows the end of a long path; the whole path was read.
  const int titleRoom = kTextFileWindow.place.Width() - 4;
  const PdfReport report = TextPdf(name, std::move(lines));
  ShowLines(ui, printer, PrintTarget{&report.lines, false, &report, name}, kTextFileWindow,
            " " + tui::FitPath(name, titleRoom) + " ");
}

}  // namespace kolvar
