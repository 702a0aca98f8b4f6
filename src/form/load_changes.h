#pragma once
// What loading changed in a design: every reader of a design file (the JSON and the MTF
// import) compares the record as it read it with the record LoadDesign gives back, and tells
// the user each difference instead of storing a design that reports something else than the
// file said.
//
//   const MechRecordBlock design = LoadDesign(read, tables);
//   for (const std::string& line : LoadChanges(read, design.record, tables))
//     err << file << ": " << line << '\n';   // "tonnage 57 becomes 55 (a multiple of 5)"

#include <string>
#include <vector>

#include "model/mech_record.h"
#include "model/tables.h"

namespace kolvar {

/// One line (PC text, no line end) for each field that differs between `read` and `loaded`,
/// in record order: the name, the page 1 fields by their form names with their choice texts,
/// then each equipment row ("row 4 (Ammo AC/20): amount 1.3 becomes 1") by its item in the
/// list of `read`'s tech base. Empty when the two are byte for byte the same.
std::vector<std::string> LoadChanges(const MechRecord& read, const MechRecord& loaded,
                                     const DataTables& tables);

}  // namespace kolvar
