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

/// The highest level of the heat scale (the lowest is 0).
constexpr int kHeatScaleTop = 30;
/// What a heat level does to the Mech, empty for none ("Shutdown, avoid on 8+" at 22); level
/// 9 reads differently with Triple Strength Myomer.
std::string_view HeatEffect(int level, bool tripleStrengthMyomer);

}  // namespace kolvar
