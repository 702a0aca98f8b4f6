#pragma once
// --report index over one index file or several, sorted and filtered.

#include <iosfwd>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "form/index_query.h"
#include "model/tables.h"

namespace kolvar {

/// What --report index is asked for.
struct IndexReportRequest {
  std::vector<std::string> files;
  IndexOrder order;
  IndexFilter filter;
};

/// Writes the index line of every design of the files that meets the filter, in the order
/// (file order: the files as given, each in record order; a sort runs over all the files
/// together). With more than one file each line begins "FILE:N:" (N from 0), as grep -n
/// writes. A file that cannot be opened or read is one line on err and the others are still
/// listed. Returns 0; 1 when a file could not be read but another could; 2 when none could.
int WriteIndexReport(const IndexReportRequest& request, const DataTables& tables,
                     TextEncoding encoding, std::ostream& out, std::ostream& err);

}  // namespace kolvar
