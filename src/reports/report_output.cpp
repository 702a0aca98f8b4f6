#include "reports/report_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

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
  bytes += kFormFeed;
  bytes += kLineEnd;
  return bytes;
}

bool ExportLines(tui::Ui& ui, const ReportLines& lines, const std::string& fileName) {
  const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    tui::ShowMessageBox(ui, " Warning ", {"", " Unable to create file: " + fileName + " ", ""});
    return false;
  }
  const std::string bytes = ExportBytes(lines);
  std::string_view rest = bytes;
  bool written = true;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      written = false;
      break;
    }
    rest.remove_prefix(static_cast<size_t>(n));
  }
  if (::close(fd) != 0) written = false;
  if (!written)
    tui::ShowMessageBox(ui, " Warning ", {"", " Unable to write file: " + fileName + " ", ""});
  return written;
}

void PrintLines(tui::Ui& ui, Printer& printer, const ReportLines& lines, bool condensed) {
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
