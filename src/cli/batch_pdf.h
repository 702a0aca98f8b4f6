#pragma once
// The batch interface's --pdf: the reports of chosen records as one PDF document.

#include <iosfwd>
#include <string>

#include "cli/record_stream.h"
#include "model/design.h"
#include "model/tables.h"

namespace kolvar {

/// The records of an index file whose reports make the document: first to last of `records`,
/// read one by one as their reports are made (so that a document of thousands holds one
/// record at a time), each loaded as the editor loads it.
struct PdfRecords {
  std::string kind;       // "billing", "status", "playing" or "record"
  std::string indexFile;  // as named on the command line
  int first = 0;
  int last = -1;  // inclusive; below first for none
  RecordStream* records = nullptr;
};

/// Writes the reports, a page or more each in record order, as one PDF document (on the paper
/// KOLVAR_PAPER or the locale names) to `path`, or to `out` when the path is "-". The document
/// is written as it is made and replaces the file only when whole: a failure leaves no file and
/// no part of one, and says "cannot write PATH: " and the system's reason on `err`; a failing
/// `out` is left for its owner to tell; a record that cannot be read fails the document the same
/// way, with the stream's reason. The exit status: 0 when written, 2 otherwise.
int WriteReportsPdf(const PdfRecords& records, const DataTables& tables, const std::string& path,
                    std::ostream& out, std::ostream& err);

}  // namespace kolvar
