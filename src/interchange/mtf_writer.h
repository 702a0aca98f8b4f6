#pragma once
// Writing a design as an MTF file, as the suite's reader needs it: the keys it requires (the
// era, a rules level, the heat sink count where it looks), no blank after a number's colon,
// the exact "Weapons:" count, and 12 lines for every location, each slot as this program's
// placement put it. What the format cannot say is listed beside the text.

#include <string>
#include <string_view>
#include <vector>

#include "interchange/mtf_names.h"
#include "model/design.h"
#include "model/tables.h"

namespace kolvar {

/// An MTF text and what of the design it does not carry, one line each.
struct MtfText {
  std::string text;
  std::vector<std::string> losses;
};

/// Line ends of a written file.
enum class MtfLineEnd : uint8_t { CrLf, Lf };

/// The MTF text of a loaded design (LoadDesign: the record and its totals agree).
MtfText WriteMtf(const MechRecordBlock& design, const DataTables& tables, const MtfNames& names,
                 MtfLineEnd lineEnd = MtfLineEnd::CrLf);

/// The year written as the era (the format requires one): 3025 for the Inner Sphere, 3050 for
/// the Clans.
int MtfEra(int techBase);
/// The rules level written for a loaded design: 3 with a Level 3 item, else 1 for an Inner
/// Sphere design of the Succession Wars' technology only, else 2.
int MtfRulesLevel(const MechRecordBlock& design);

/// A file name for a design's MTF file from its name (PC bytes): UTF-8, no "/", no control
/// byte, no leading dot, never empty; without the ".mtf".
std::string MtfFileStem(std::string_view pcName);

}  // namespace kolvar
