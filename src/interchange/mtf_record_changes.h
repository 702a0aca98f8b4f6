#pragma once
// What loading changed in a record made from an MTF file: the fields the form and the
// recalculation corrected (an armour value above its location's maximum, a rear mounting of a
// front-only item, ...), one line each, so that an import never changes a design silently.

#include <string>
#include <vector>

#include "model/mech_record.h"
#include "model/tables.h"

namespace kolvar {

/// One line for each field of `before` that `after` (the same record loaded) holds otherwise.
std::vector<std::string> RecordChanges(const MechRecord& before, const MechRecord& after,
                                       const DataTables& tables);

}  // namespace kolvar
