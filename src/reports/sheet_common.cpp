/*
 * Builds the short texts that go with movement values and heat levels. The two movement notes test
 * MASC and Triple Strength Myomer in opposite order, so a design with both gets its walking note
 * from the first and its running note from the second. Heat texts come from a table indexed by
 * level.
 */
#include "reports/sheet_common.h"

#include <array>

#include "base/text_format.h"
#include "model/rounding.h"

namespace kolvar {

namespace {

std::string Bracketed(int64_t n) { return "  (" + Decimal(n) + ")"; }

// Levels 0 to 30.
constexpr std::array<std::string_view, kHeatScaleTop + 1> kHeatEffects = {
    "",
    "",
    "",
    "",
    "",
    "-1 Movement Point",
    "",
    "",
    "+1 modifier to fire",
    "",
    "-2 Movement Points",
    "",
    "",
    "+2 modifier to fire",
    "Shutdown, avoid on 4+",
    "-3 Movement Points",
    "",
    "+3 modifier to fire",
    "Shutdown, avoid on 6+",
    "Ammo explosion, avoid on 4+",
    "-4 Movement Points",
    "",
    "Shutdown, avoid on 8+",
    "Ammo explosion, avoid on 8+",
    "+4 modifier to fire",
    "-5 Movement Points",
    "Shutdown, avoid on 10+",
    "",
    "Ammo explosion, avoid on 8+",
    "",
    "Shutdown",
};
constexpr int kTsmLevel = 9;

}  // namespace

// MASC wins when both are fitted: walk 5 gives 10 with it and 6 with the myomer alone.
std::string WalkingNote(const MechRecordBlock& design) {
  const int walk = design.record.walkMP;
  if (design.totals.mascTons > 0) return Bracketed(2 * walk);
  if (design.totals.tsmCount > 0) return Bracketed(walk + 1);
  return {};
}

// The myomer is tested first here: walk 5 gives 1.5 x 6 = 9.
std::string RunningNote(const MechRecordBlock& design) {
  const int walk = design.record.walkMP;
  if (design.totals.tsmCount > 0) return Bracketed(RoundUpWhole(1.5 * (walk + 1)));
  return WalkingNote(design);
}

std::string_view HeatEffect(int level, bool tripleStrengthMyomer) {
  if (level < 0 || level > kHeatScaleTop) return {};
  // The table is blank at level 9, so without the myomer that level has no effect text.
  if (level == kTsmLevel && tripleStrengthMyomer) return "+1 MP, x2 Punch & Kick";
  return kHeatEffects[static_cast<size_t>(level)];
}

}  // namespace kolvar
