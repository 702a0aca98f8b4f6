#pragma once
// --import-json: the designs of a JSON document appended to an index file, read one design at
// a time, each loaded as the editor loads it, with every change the loading makes said.

#include <ostream>
#include <string>

#include "base/cp437.h"
#include "model/tables.h"

namespace kolvar {

/// Appends the designs of the document `source` to the index file `target`, all in one write
/// or none. Each design is appended as the document gives it; what loading it changes (a
/// tonnage that is no multiple of 5, an id missing from its tech base's list, an amount the
/// form takes in steps) is said on `err` one line each, and a design with a bad field is
/// refused with the field's path. Returns the exit status: 0 when every design came in
/// unchanged, 1 when any was changed or refused (the others appended), 2 when the document
/// or either file cannot be used (nothing is written then).
int ImportJsonDocument(const std::string& source, const std::string& target,
                       const DataTables& tables, TextEncoding encoding, std::ostream& err);

}  // namespace kolvar
