#include "form/load_design.h"

#include "model/recalculate.h"

namespace kolvar {

void LoadDesign(const MechRecord& record, const DataTables& tables, MechRecordBlock& design) {
  design.record = record;
  PassThroughForm(design.record, tables.equipment.ForTechBase(record.techBase));
  // Every total is rebuilt here. The form then shows the record without changing it: the pass
  // above left only ids of the list, which the recalculation (whose tech base may fall back
  // from an unknown value to Inner Sphere, the list already used) keeps.
  Recalculate(design, tables);
}

MechRecordBlock LoadDesign(const MechRecord& record, const DataTables& tables) {
  MechRecordBlock design;
  LoadDesign(record, tables, design);
  return design;
}

}  // namespace kolvar
