#pragma once
// The editor's state: the current design, its undo copy and the modes of the command loop.

#include "model/design.h"
#include "model/tables.h"

namespace kolvar {

/// One instance lives for the whole run, owned by the Editor and read by its fields.
struct EditorState {
  MechRecordBlock currentDesign;
  /// The whole block as it was before the first change; valid while designModified.
  MechRecordBlock savedCopy;
  bool designModified = false;
  bool browseMode = true;
  int currentPage = 1;
  /// The equipment list of the design's tech base as of the last recalculation.
  const EquipmentList* equipmentList = nullptr;
};

}  // namespace kolvar
