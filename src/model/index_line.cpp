#include <string>

#include "model/recalculate.h"
#include "model/text_format.h"

namespace kolvar {

std::string FormatIndexLine(const MechRecordBlock& design) {
  const MechRecord& r = design.record;
  const DesignTotals& t = design.totals;
  std::string line;
  line.reserve(77);
  line += LeftJustify(r.Name(), 20);
  line += RightJustify(r.tonnage, 3);
  line += " tons ";
  line += RightJustify(r.walkMP, 2);
  line += '/';
  line += RightJustify(t.runMP, 2);
  line += '/';
  line += RightJustify(t.jumpMP, 2);
  line += "  ";
  line += RightJustify(r.heatSinkCount, 2);
  line += r.heatSinkType != 0 ? " DS " : " HS ";
  line += FormatThousands(t.combatValue, 7);
  line += " CV ";
  line += FormatThousands(t.cost, 12);
  line += " C-Bills ";
  return line;
}

}  // namespace kolvar
