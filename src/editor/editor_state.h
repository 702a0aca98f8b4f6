#pragma once
// The editor's state: the current design, its undo copy and the modes of the command loop.

#include <cstdint>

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
  /// Set by a field when the user changed it; cleared by the loop after every pass.
  bool fieldChanged = false;
  /// 0, or Ins (338) / Del (339) handed over by an equipment row field.
  int pendingRowKey = 0;
  /// The equipment list of the design's tech base as of the last recalculation.
  const EquipmentList* equipmentList = nullptr;

  /// When the name field last changed the name (the toolkit's clock, milliseconds), or
  /// kNoNameEdit. A pause of kNamePauseMs ends a burst of typing: one undo step.
  static constexpr int64_t kNoNameEdit = INT64_MIN;
  static constexpr int64_t kNamePauseMs = 1000;
  int64_t lastNameEdit = kNoNameEdit;
  /// The name field ended the pass at such a pause; the loop closes the typing's step.
  bool namePause = false;
};

}  // namespace kolvar
