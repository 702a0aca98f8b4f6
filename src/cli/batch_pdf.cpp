#include "cli/batch_pdf.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

#include "base/file_io.h"
#include "cli/batch_text.h"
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
  const int count = std::max(0, records.last - records.first + 1);
  const bool several = count > 1;
  MechRecord record;
  // One design's document bears its name; several are named by number in the outline (and
  // none, of an empty file, make one empty page).
  std::string title = BaseNameOf(records.indexFile) + " (" + records.kind + ")";
  if (count == 1) {
    if (Status read = records.records->Read(records.first, record); !read)
      return Fail(err, BatchText(read.Error()));
    title = record.Name();
  }
  // A document not made says why in the drawing library's words; a record not read, as the
  // batch says it.
  const auto whyNot = [](const Failure& failure) {
    return failure.kind == FailureKind::NotMade ? failure.reason : BatchText(failure);
  };
  const auto render = [&](const PdfDocumentWriter::Sink& sink) -> Status {
    PdfDocumentWriter writer(sink, title, paper.paper, several);
    for (int n = records.first; n <= records.last; ++n) {
      if (Status read = records.records->Read(n, record); !read) return read;
      PdfReport report = ReportPdf(records.kind, record, tables);
      report.title = std::to_string(n) + ": " + report.title;
      writer.Add(report);
    }
    return writer.Finish();
  };

  if (path == "-") {
    const Status made = render([&out](std::string_view bytes) {
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return static_cast<bool>(out);
    });
    out.flush();
    if (!out) return kExitFailed;  // the caller tells why standard output failed
    if (!made) return Fail(err, whyNot(made.Error()));
    return kExitDone;
  }
  Status made;
  int writeError = 0;  // of the document's bytes; the file's own failures come back below
  const Status written = WriteWholeFileWith(path, [&](int fd) {
    constexpr size_t kChunk = 1 << 16;
    std::string buffer;
    const auto flush = [&] {
      if (writeError == 0) writeError = WriteAll(fd, buffer);
      buffer.clear();
      return writeError == 0;
    };
    made = render([&](std::string_view bytes) {
      buffer.append(bytes);
      return buffer.size() < kChunk || flush();
    });
    flush();
    if (writeError != 0) return writeError;
    return made ? 0 : EIO;
  });
  if (writeError == 0 && made && !written) writeError = written.Error().code;
  if (writeError != 0) return Fail(err, "cannot write " + path + ": " + std::strerror(writeError));
  if (!made) return Fail(err, whyNot(made.Error()));
  return kExitDone;
}

}  // namespace kolvar
