/*
 * Turns finished reports into bytes and delivers them to a file or the printer, with warning boxes
 * for what goes wrong. Text passes through AppendLines into export or print framing; PDF passes
 * through RenderPdf, whose error text is checked before its bytes are used. The export and print
 * functions return true on delivery and show their own box otherwise, so a caller adds only the
 * success notice. ReportEndedPrintJobs differs: its true means that a failure was shown.
 */
#include "report_ui/report_output.h"

#include <strings.h>

#include <cstring>
#include <vector>

#include "base/cp437.h"
#include "base/file_io.h"
#include "interchange/mtf_names.h"
#include "interchange/mtf_writer.h"
#include "reports/pdf_paper.h"
#include "reports/pdf_reports.h"
#include "storage/data_files.h"
#include "tui/message_box.h"

namespace kolvar {

namespace {

constexpr char kCondensedOn = 15;   // SI
constexpr char kCondensedOff = 18;  // DC2
constexpr char kFormFeed = 12;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kPdfExtension = ".pdf";
// A message line keeps inside a message box on the 80-column screen.
constexpr size_t kMessageWidth = 76;

void AppendLines(const ReportLines& lines, std::string& bytes) {
  // A negative index ends the walk, so a report that starts with one adds no bytes at all.
  for (int i = lines.FirstLine(); i >= 0; i = lines.NextLine(i)) {
    bytes += lines.LineText(i);
    bytes += kLineEnd;
  }
}

void Warn(tui::Ui& ui, std::vector<std::string> texts) {
  std::vector<std::string> lines{""};
  for (std::string& text : texts) {
    // The cut counts bytes: a text of 90 becomes 76, and the blank on each side makes 78, which
    // leaves two of the 80 columns for the box's sides.
    if (text.size() > kMessageWidth) text.resize(kMessageWidth);
    lines.push_back(" " + text + " ");
  }
  lines.emplace_back();
  tui::ShowMessageBox(ui, " Warning ", lines);
}

void WarnPrintFailure(tui::Ui& ui, const Printer& printer, const std::string& failure) {
  Warn(ui, {"Unable to print to " + printer.Target(), failure});
}

// The document of one report, on the paper in force.
PdfDocument DocumentOf(const PdfReport& report) {
  return RenderPdf({&report, 1}, report.title, PaperFromEnvironment().paper);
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
  // DC2 cancels the SI sent at the start, so the condensed pitch doesn't carry over into the next
  // job. One condensed line "AB" gives nine bytes: 15, A, B, CR, LF, 18, 12, CR, LF.
  if (condensed) bytes += kCondensedOff;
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
  // Every case above returns, so only an outcome that the switch does not name gets here.
  return false;
}

bool NamesPdf(std::string_view fileName) {
  // The length test comes first, because a shorter name would put the start of the comparison
  // before the text. "sheet.PDF" has 9 characters, so the last 4 are compared from offset 5; "pdf"
  // fails on length.
  return fileName.size() >= kPdfExtension.size() &&
         ::strncasecmp(fileName.data() + fileName.size() - kPdfExtension.size(),
                       kPdfExtension.data(), kPdfExtension.size()) == 0;
}

bool ExportPdf(tui::Ui& ui, const PdfReport& report, const std::string& fileName) {
  const PdfDocument pdf = DocumentOf(report);
  std::string failure = pdf.error;
  // A document that failed to render skips the write, so the named file is not touched and the
  // renderer's text becomes the reason in the box.
  if (failure.empty()) {
    // Replaced whole: a failure leaves the old file as it was.
    const int error =
        WriteWholeFileWith(fileName, [&pdf](int fd) { return WriteAll(fd, pdf.bytes); }).error;
    if (error == 0) return true;
    failure = "cannot write " + fileName + ": " + std::strerror(error);
  }
  Warn(ui, {"Unable to create file: " + fileName, failure});
  return false;
}

bool ExportMtf(tui::Ui& ui, const ReportDesign& design, const std::string& fileName) {
  MtfNames names;
  // This text stands when no data file is found, since the load is then skipped; a load that runs
  // gets the same string for its own message.
  std::string error = "Cannot find MTFNAMES, the MTF names of the equipment.";
  const auto namesPath = FindDataFile("MTFNAMES");
  if (!namesPath || !LoadMtfNames(*namesPath, names, error)) {
    tui::ShowMessageBox(ui, " Warning ", tui::BoxLines(error));
    return false;
  }
  const MtfText mtf = WriteMtf(*design.design, *design.tables, names);
  const WholeFileWrite written =
      WriteWholeFileWith(fileName, [&mtf](int fd) { return WriteAll(fd, mtf.text); });
  if (written.outcome != WriteOutcome::Written) {
    tui::ShowMessageBox(ui, " Warning ",
                        tui::BoxLines("Unable to create file: " + fileName + " (" +
                                      std::strerror(written.error) + ")"));
    return false;
  }
  // The file is already written here, so losses only inform the user and the result stays true.
  if (!mtf.losses.empty()) {
    std::vector<std::string> lines = {"", " " + fileName + " does not say everything: "};
    for (const std::string& loss : mtf.losses) {
      // The box gets the loss in code page 437; a text that does not convert cleanly is shown with
      // its original bytes.
      const PcText pc = Utf8ToCp437(loss);
      for (std::string& line :
           tui::BoxTextLines("- " + (pc.problem == Utf8Problem::None ? pc.bytes : loss)))
        lines.push_back(std::move(line));
    }
    lines.emplace_back("");
    tui::ShowMessageBox(ui, " Warning ", lines);
  }
  return true;
}

bool ExportReport(tui::Ui& ui, const PdfReport& report, const std::string& fileName) {
  if (NamesPdf(fileName) || report.drawing != nullptr) return ExportPdf(ui, report, fileName);
  return ExportLines(ui, report.lines, fileName);
}

bool PrintLines(tui::Ui& ui, Printer& printer, const ReportLines& lines, bool condensed,
                const PdfReport* pdf) {
  // Done first so that failures of older jobs are not taken for the outcome of this one. The
  // result is ignored: an old failure does not stop the new print.
  ReportEndedPrintJobs(ui, printer);
  std::optional<std::string> failure;
  if (printer.None()) {
    Warn(ui, {"No printer is set up.", "Set KOLVAR_PRINTER to a device, a file or |command",
              "(pdf: before either for PDF), or use Save to File instead."});
    return false;
  }
  if (printer.TakesPdf()) {
    const PdfDocument document = pdf ? DocumentOf(*pdf) : DocumentOf(TextPdf({}, lines));
    // A rendering error takes the place of the printer's answer, so a broken document is never
    // sent and both kinds of failure share one warning.
    failure = document.error.empty() ? printer.Print(document.bytes) : document.error;
  } else {
    failure = printer.Print(PrintBytes(lines, condensed));
  }
  if (!failure) return true;
  WarnPrintFailure(ui, printer, *failure);
  return false;
}

bool ReportEndedPrintJobs(tui::Ui& ui, Printer& printer) {
  // PrintJobWatch uses the result to swallow the key that was pressed when a box had to be shown.
  const std::vector<std::string> failures = printer.EndedJobFailures();
  for (const std::string& failure : failures) WarnPrintFailure(ui, printer, failure);
  return !failures.empty();
}

}  // namespace kolvar
