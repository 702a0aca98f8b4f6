#pragma once
// The report viewer: a finished report in a read-only scrolling window, from which Alt-P
// opens the print dialog that exports it to a text file or sends it to the printer. Any text
// file can be viewed the same way.

#include <string>
#include <string_view>

#include "base/report_lines.h"
#include "report_ui/printer.h"
#include "report_ui/report_output.h"
#include "reports/pdf_document.h"
#include "tui/draw.h"
#include "tui/list_window.h"
#include "tui/rect.h"
#include "tui/ui.h"

namespace kolvar {

/// Where and how a viewer shows its report: outer corners (border included), border style and
/// title on the top border; `what` names the report in the word after printing it.
struct ReportWindow {
  tui::Rect place;
  tui::BorderStyle style = tui::BorderStyle::Single;
  std::string_view title = {};
  std::string_view what = "the report";
};

constexpr ReportWindow kBillingWindow{.place = {28, 3, 78, 45},
                                      .style = tui::BorderStyle::DoubleSides,
                                      .title = "Billing Summary (Alt-P to Print/Export)",
                                      .what = "the billing summary"};
constexpr ReportWindow kStatusSheetWindow{.place = {20, 3, 69, 45},
                                          .title = "Status Sheet (Alt-P to Print/Export)",
                                          .what = "the status sheet"};
constexpr ReportWindow kPlayingSheetWindow{.place = {1, 1, 80, 50},
                                           .title = "Playing Sheet (Alt-P to Print/Export)",
                                           .what = "the playing sheet"};
/// The billing summary's window title for a design: it names the design, as much of the rest
/// as the window's top line holds ("Billing: Locust LCT-1V (Alt-P to Print)").
std::string BillingWindowTitle(std::string_view name);

/// The record sheet is drawn for paper; its window shows the playing sheet's text.
constexpr ReportWindow kRecordSheetWindow{
    .place = {1, 1, 80, 50},
    .title = "Record Sheet, drawn on paper (Alt-P to Print/Export)",
    .what = "the record sheet"};
/// The text-file viewer's window; its title is the file name with a blank on each side.
constexpr ReportWindow kTextFileWindow{.place = {1, 4, 80, 40}, .style = tui::BorderStyle::Double};

/// The report now on screen, as the print dialog receives it.
struct PrintTarget {
  const ReportLines* lines;
  bool condensed;  // printing is framed by the condensed-print codes
  /// The report as a PDF document sets it (a sheet with its tick marks); null: the lines on
  /// upright pages.
  const PdfReport* pdf = nullptr;
  std::string what = "the report";  // in the word after a print: "the playing sheet", a file
  /// The design the report shows: Save to File with a ".mtf" name writes it as MTF; null: a
  /// text file, which has no design.
  const ReportDesign* design = nullptr;
};

/// The key handler of a viewer's window: Alt-P (281) runs ShowPrintOptions on the target and
/// is used up, so the list never sees it; every other key is left to the list.
tui::ListWindow::KeyHandler PrintKeyHandler(tui::Ui& ui, Printer& printer, PrintTarget target);

/// The program's key hook, installed for the whole session: keys pass unchanged, but a print
/// job whose command has failed since the last key gets its " Warning " box first (and that
/// key is swallowed, so it does nothing behind the box), in a report viewer as anywhere.
tui::Ui::KeyHook PrintJobWatch(tui::Ui& ui, Printer& printer);

/// Shows the lines in the window until Esc, F10 or the close icon. The cursor is hidden
/// meanwhile and comes back as an underline; Alt-P in the window opens the print dialog. The
/// lines belong to the caller.
void ShowReport(tui::Ui& ui, Printer& printer, const ReportLines& lines, const ReportWindow& window,
                bool condensed, const ReportDesign* design = nullptr);
/// The same for a report that knows how it is set as PDF: its lines are shown, and Save to
/// File with a ".pdf" name or a printer that takes PDF get the report as a PDF document.
void ShowReport(tui::Ui& ui, Printer& printer, const PdfReport& report, const ReportWindow& window,
                bool condensed, const ReportDesign* design = nullptr);

/// The "Print Options:" dialog: Save to File (the export chooser; cancelling it returns to
/// the dialog; a name ending in ".pdf" gets a PDF document, any other the text; a report drawn
/// for paper, the record sheet, is always saved as PDF), Send to LPT1, Cancel, and a line that
/// says where a print goes; with a `design`, a name ending in ".mtf" gets the design as an MTF
/// file. While it runs the do-nothing hook is in
/// force; the hook it found is put back when it closes. What was done stands on the message
/// line afterwards until the next key ("Exported 24 lines to BILL.TXT", "Sent the playing
/// sheet to the printer"); a failure has its warning box instead. `what` names the report.
void ShowPrintOptions(tui::Ui& ui, Printer& printer, const ReportLines& lines, bool condensed,
                      const PdfReport* pdf = nullptr, std::string_view what = "the report",
                      const ReportDesign* design = nullptr);

/// Asks for a file ("Display Which File?") and shows it in the text-file window, lines cut at
/// 255 characters; Alt-P prints or exports what is shown. A file that cannot be read gets the
/// " Unable to open file. " box.
void ViewTextFile(tui::Ui& ui, Printer& printer);

}  // namespace kolvar
