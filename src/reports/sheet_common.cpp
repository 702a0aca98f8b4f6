#include "reports/sheet_common.h"

#include "base/text_format.h"
#include "model/rounding.h"

namespace kolvar {

namespace {

std::string Bracketed(int64_t n) { return "  (" + Decimal(n) + ")"; }

}  // namespace

std::string WalkingNote(const MechRecordBlock& design) {
  const int walk = design.record.walkMP;
  if (design.totals.mascTons > 0) return Bracketed(2 * walk);
  if (design.totals.tsmCount > 0) return Bracketed(walk + 1);
  return {};
}

std::string RunningNote(const MechRecordBlock& design) {
  const int walk = design.record.walkMP;
  if (design.totals.tsmCount > 0) return Bracketed(RoundUpWhole(1.5 * (walk + 1)));
  return WalkingNote(design);
}

}  // namespace kolvar
