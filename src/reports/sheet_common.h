#pragma once
// Pieces the status sheet and the playing sheet share: the bracketed movement notes. (The
// ammunition label is model/equipment_rows.h.)

#include <string>
#include <string_view>

#include "model/design.h"
#include "model/equipment_rows.h"

namespace kolvar {

/// "  (2 x walk)" with MASC, else "  (walk + 1)" with Triple Strength Myomer, else empty.
std::string WalkingNote(const MechRecordBlock& design);
/// "  (run of walk + 1)" with Triple Strength Myomer, else the walking note.
std::string RunningNote(const MechRecordBlock& design);

}  // namespace kolvar
