#pragma once
// The batch interface's --pdf: the reports of chosen records as one PDF document.

#include <iosfwd>
#include <span>
#include <string>

#include "model/design.h"
#include "model/tables.h"

namespace kolvar {

/// The records of an index file whose reports make the document.
struct PdfRecords {
  std::string kind;       // "billing", "status" or "playing"
  std::string indexFile;  // as named on the command line
  int first = 0;          // the number of chosen[0]
  /// The records first, first + 1, ... as read; each is loaded as the editor loads it when
  /// its report is made.
  std::span<const MechRecord> chosen;
};

/// Writes the reports, a page or more each in record order, as one PDF document (on the paper
/// KOLVAR_PAPER or the locale names) to `path`, or to `out` when the path is "-". The document
/// is written as it is made and replaces the file only when whole: a failure leaves no file and
/// no part of one, and says "cannot write PATH: " and the system's reason on `err`; a failing
/// `out` is left for its owner to tell. The exit status: 0 when written, 2 otherwise.
int WriteReportsPdf(const PdfRecords& records, const DataTables& tables, const std::string& path,
                    std::ostream& out, std::ostream& err);

}  // namespace kolvar
