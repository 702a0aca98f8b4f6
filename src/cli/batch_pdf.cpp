/*
 * Renders a range of records into one PDF: a record is read, loaded as a design, turned into the
 * report its kind selects and added to a writer that pushes bytes into a sink. The same render
 * routine serves both destinations and only the sink differs: a stream takes bytes as they come, a
 * file takes them through a buffer. Read and render errors travel as text, file errors as errno
 * values, and the two stay apart until the closing lines choose the message.
 */
#include "cli/batch_pdf.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

#include "base/file_io.h"
#include "form/load_design.h"
#include "reports/pdf_document.h"
#include "reports/pdf_paper.h"
#include "reports/pdf_reports.h"

namespace kolvar {

namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 2;

// The report of one record as it goes into a PDF document.
PdfReport ReportPdf(const std::string& kind, const MechRecord& record, const DataTables& tables) {
  const MechRecordBlock design = LoadDesign(record, tables);
  const EquipmentList& list = tables.equipment.ForTechBase(design.record.techBase);
  if (kind == "status") return StatusSheetPdf(design, list);
  if (kind == "playing") return PlayingSheetPdf(design, list);
  if (kind == "record") return RecordSheetPdf(design, list);
  return BillingSummaryPdf(design, tables);
}

int Fail(std::ostream& err, const std::string& message) {
  err << "kolvar: " << message << "\n";
  return kExitFailed;
}

}  // namespace

int WriteReportsPdf(const PdfRecords& records, const DataTables& tables, const std::string& path,
                    std::ostream& out, std::ostream& err) {
  const PaperChoice paper = PaperFromEnvironment();
  if (!paper.note.empty())
    err << "kolvar: warning: " << paper.note << "; using " << NameOf(paper.paper) << "\n";
  // The default range 0..-1 gives -1 - 0 + 1 = 0; max keeps a range that ends still lower from
  // counting below zero.
  const int count = std::max(0, records.last - records.first + 1);
  const bool several = count > 1;
  MechRecord record;
  // One design's document bears its name; several are named by number in the outline (and
  // none, of an empty file, make one empty page).
  std::string title = BaseNameOf(records.indexFile) + " (" + records.kind + ")";
  if (count == 1) {
    // Read ahead of the loop because the writer takes its title when constructed; render reads the
    // record again. An unreadable single record thus fails before the destination is touched.
    if (!records.records->Read(records.first, record)) return Fail(err, records.records->Error());
    title = record.Name();
  }
  const auto render = [&](const PdfDocumentWriter::Sink& sink) -> std::string {
    PdfDocumentWriter writer(sink, title, paper.paper, several);
    for (int n = records.first; n <= records.last; ++n) {
      if (!records.records->Read(n, record)) return records.records->Error();
      PdfReport report = ReportPdf(records.kind, record, tables);
      report.title = std::to_string(n) + ": " + report.title;
      writer.Add(report);
    }
    return writer.Finish();
  };

  if (path == "-") {
    const std::string error = render([&out](std::string_view bytes) {
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return static_cast<bool>(out);
    });
    out.flush();
    if (!out) return kExitFailed;  // the caller tells why standard output failed
    if (!error.empty()) return Fail(err, error);
    return kExitDone;
  }
  std::string renderError;
  int writeError = 0;  // of the document's bytes; the file's own failures come back below
  const int error = WriteWholeFileWith(path, [&](int fd) {
                      constexpr size_t kChunk = 1 << 16;
                      std::string buffer;
                      const auto flush = [&] {
                        // After a failed write no further one is tried, so writeError keeps the
                        // first errno.
                        if (writeError == 0) writeError = WriteAll(fd, buffer);
                        buffer.clear();
                        return writeError == 0;
                      };
                      renderError = render([&](std::string_view bytes) {
                        buffer.append(bytes);
                        return buffer.size() < kChunk || flush();
                      });
                      // Writes the last part, which is shorter than kChunk and so was never
                      // flushed by the sink.
                      flush();
                      if (writeError != 0) return writeError;
                      // EIO only tells WriteWholeFileWith that the content failed; the message
                      // printed is renderError, since the condition below then leaves writeError
                      // at 0.
                      return renderError.empty() ? 0 : EIO;
                    }).error;
  if (writeError == 0 && renderError.empty()) writeError = error;
  if (writeError != 0) return Fail(err, "cannot write " + path + ": " + std::strerror(writeError));
  if (!renderError.empty()) return Fail(err, renderError);
  return kExitDone;
}

}  // namespace kolvar
