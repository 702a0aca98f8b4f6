// The editor's undo history: every change the command loop recalculates is a step that Ctrl-Z
// takes back and Ctrl-Y makes again, from entering edit mode until leaving it.

#include "editor/editor.h"

namespace kolvar {

namespace {

/// `before` with the name of `after`: the name typing of a pass on its own.
MechRecord WithNameOf(const MechRecord& before, const MechRecord& after) {
  MechRecord named = before;
  named.nameLength = after.nameLength;
  named.nameChars = after.nameChars;
  return named;
}

}  // namespace

void Editor::TrackHistory() {
  if (state_.browseMode) {
    history_.End();
    return;
  }
  if (!history_.Active()) {
    // Edit mode begins (Edit, Create, Append): the design as it stands is the first state.
    history_.Start(state_.currentDesign.record, !state_.designModified);
    lastNameEdit_ = kNoNameEdit;
  } else {
    // A pass that changed nothing records nothing.
    RecordChange(state_.currentDesign.record);
  }
  // A write (Append in edit mode) made the design the stored one.
  if (!state_.designModified) history_.MarkClean();
}

void Editor::RecordChange(const MechRecord& after) {
  // The name field ends no pass while the user types, so a pass can end on another change
  // with typing before it: the typing is a step of its own, the other change the next. The
  // name takes no part in the recalculation, so the design with only the new name is sound.
  // A state equal to the current one records nothing, so a pass that changed only the name
  // (or left it alone) makes one step here.
  history_.Record(WithNameOf(history_.Current(), after), StepKind::Name);
  history_.Record(after, StepKind::Other);
}

bool Editor::UndoStep(bool undo) {
  if (state_.browseMode || !history_.Active()) return false;
  // Typing in the name that no pass has ended yet is the newest step: it goes first.
  FormToRecordNow();
  RecordChange(state_.currentDesign.record);
  history_.Seal();
  const MechRecord* target = undo ? history_.Undo() : history_.Redo();
  if (target == nullptr) {
    // Nothing to take back, yet a change was counted that left the design as it is stored (a
    // choice typed that was already shown): the design is the stored one.
    if (undo && state_.designModified && history_.AtClean()) state_.designModified = false;
    return false;
  }
  // Leaving the stored design: the discard question brings it back from this copy.
  if (!state_.designModified) state_.savedCopy = state_.currentDesign;
  const bool nameChanged = !(WithNameOf(*target, state_.currentDesign.record) == *target);
  LoadDesignNow(*target);
  state_.designModified = !history_.AtClean();
  for (RowState& row : form_.rows) {
    row.item.typedPrefix.clear();
    row.location.typedPrefix.clear();
  }
  // A name that changed is edited on from its end.
  if (nameChanged) {
    form_.name.End();
    form_.name.savedCursor = 0;
  }
  ApplyModeAndPage(false);
  return true;
}

}  // namespace kolvar
