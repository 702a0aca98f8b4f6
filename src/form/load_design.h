#pragma once
// Loading a record: what a design read from a file is, for every reader of it. The editor
// shows it, the index list lists it, and the batch interface reports, checks and exports it,
// all through this one operation, so that they never disagree.
//
//   MechRecordBlock design;           // may be reused from record to record
//   LoadDesign(record, tables, design);
//   FormatIndexLine(design);
//   RecordToForm(design, context, form);  // the editor then shows it

#include "form/design_form_state.h"
#include "model/design.h"
#include "model/tables.h"

namespace kolvar {

/// The record after the form pass, recalculated: what the editor holds once it has shown the
/// record on its form, taken it back (so that what the form cannot show is corrected as the
/// form corrects it: the tonnage to a multiple of 5, an id missing from the tech base's list
/// removed, a Bulk, Ammo or Masc amount through its choices), recalculated it and shown it
/// again (which then changes nothing). `design` receives the record and its totals; nothing it
/// held before counts. The form pass needs no form and allocates nothing.
void LoadDesign(const MechRecord& record, const DataTables& tables, MechRecordBlock& design);

/// The same into a new block.
MechRecordBlock LoadDesign(const MechRecord& record, const DataTables& tables);

}  // namespace kolvar
