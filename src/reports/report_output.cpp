/*
 * Turns finished report lines into bytes and hands them to a file or a printer. Export and print
 * share the same walk over the lines, and print then puts its control bytes around the result. The
 * export is converted to the user's encoding on its way to the file, while the print job goes to
 * the printer as built. A failure ends in a warning box.
 */
#include "reports/report_output.h"

#include <vector>

#include "model/cp437.h"
#include "model/file_io.h"
#include "tui/message_box.h"

namespace kolvar {

namespace {

constexpr char kCondensedOn = 15;   // SI
constexpr char kCondensedOff = 18;  // DC2
constexpr char kFormFeed = 12;
constexpr std::string_view kLineEnd = "\r\n";
// A message line keeps inside a message box on the 80-column screen.
constexpr size_t kMessageWidth = 76;

void AppendLines(const ReportLines& lines, std::string& bytes) {
  for (int i = lines.FirstLine(); i >= 0; i = lines.NextLine(i)) {
    bytes += lines.LineText(i);
    bytes += kLineEnd;
  }
}

// Takes the texts by value because it cuts them in place. The cut comes before the two blanks are
// added, so a line is at most 78 bytes.
void Warn(tui::Ui& ui, std::vector<std::string> texts) {
  std::vector<std::string> lines{""};
  for (std::string& text : texts) {
    if (text.size() > kMessageWidth) text.resize(kMessageWidth);
    lines.push_back(" " + text + " ");
  }
  lines.emplace_back();
  tui::ShowMessageBox(ui, " Warning ", lines);
}

}  // namespace

std::string ExportBytes(const ReportLines& lines) {
  std::string bytes;
  AppendLines(lines, bytes);
  return bytes;
}

std::string PrintBytes(const ReportLines& lines, bool condensed) {
  std::string bytes;
  if (condensed) bytes += kCondensedOn;
  AppendLines(lines, bytes);
  if (condensed) bytes += kCondensedOff;
  // The form feed follows DC2, so condensed mode is already off when the page ends.
  bytes += kFormFeed;
  bytes += kLineEnd;
  return bytes;
}

bool ExportLines(tui::Ui& ui, const ReportLines& lines, const std::string& fileName) {
  switch (WriteWholeFile(fileName, ToUserEncoding(ExportBytes(lines), ui.Encoding()))) {
    case WriteOutcome::Written:
      return true;
    case WriteOutcome::CannotCreate:
      tui::ShowMessageBox(ui, " Warning ", {"", " Unable to create file: " + fileName + " ", ""});
      return false;
    case WriteOutcome::WriteFailed:
      tui::ShowMessageBox(ui, " Warning ", {"", " Unable to write file: " + fileName + " ", ""});
      return false;
  }
  return false;
}

void PrintLines(tui::Ui& ui, Printer& printer, const ReportLines& lines, bool condensed) {
  // An empty result means the job was taken; otherwise it holds the reason shown below.
  const auto failure = printer.Print(PrintBytes(lines, condensed));
  if (!failure) return;
  if (printer.None()) {
    Warn(ui, {"No printer is set up.", "Set KOLVAR_PRINTER to a device, a file or |command,",
              "or use Save to File instead."});
    return;
  }
  Warn(ui, {"Unable to print to " + printer.Target(), *failure});
}

}  // namespace kolvar
