// The recovery file in the editor: the unsaved design kept while the program waits for keys,
// offered back after an index file is opened, and left alone when it cannot be.

#include <ctime>

#include "base/file_io.h"
#include "base/scope_exit.h"
#include "editor/editor.h"
#include "editor/recovery_prompt.h"
#include "tui/message_box.h"

namespace kolvar {

std::string Editor::ShownFileName() const { return BaseNameOf(fileName_); }

void Editor::NoticeSaved() {
  ui_.ShowNotice("Saved '" + state_.currentDesign.record.Name() + "' as record " +
                 std::to_string(currentPosition_ + 1) + " of " +
                 std::to_string(index_.RecordCount()) + " in " + ShownFileName());
}

bool Editor::OfferRecovery() {
  // The copy this session keeps itself is no earlier session's work; a blocked one (the file
  // may only be read here) is left alone.
  if (recovery_.Owns() || recovery_.Blocked()) return false;
  const std::string& path = recovery_.Path();
  const RecoveryLookup found = ReadRecoveryFile(path, recovery_.Identity());
  const std::string shown = BaseNameOf(path);
  switch (found.state) {
    case RecoveryState::None:
      return false;
    case RecoveryState::Damaged:
      recovery_.Block();
      tui::ShowMessageBox(ui_, " Warning ", RecoveryLeftAlone(shown, found.reason));
      return false;
    case RecoveryState::Foreign:
      recovery_.Block();
      tui::ShowMessageBox(ui_, " Warning ",
                          RecoveryLeftAlone(shown, "belongs to another index file: " +
                                                       found.content.indexFile.path));
      return false;
    case RecoveryState::Found:
      break;
  }
  const RecoveryContent& kept = found.content;
  // A design kept for a record the file no longer has would be saved as a new one.
  const bool isNew = kept.newDesign || kept.position >= index_.RecordCount();
  if (!isNew) {
    // A copy of the stored design itself (the program ended between a save and the removal)
    // has nothing to give back.
    auto stored = index_.ReadRecord(kept.position);
    if (stored && stored.Value() == kept.record) {
      static_cast<void>(RemoveRecoveryFile(path));
      return false;
    }
  }
  const MechRecord record = ReadMechRecord(kept.record);
  const int position = isNew ? index_.RecordCount() : kept.position;
  if (!tui::AskProceed(
          ui_, RecoveryQuestion(record.Name(), position, isNew, ShownFileName(), kept.keptAt))) {
    static_cast<void>(RemoveRecoveryFile(path));
    return false;
  }
  // The stored design (or a blank new one) first: discarding the changes brings it back.
  if (isNew || !LoadRecord(position)) NewDesign();
  state_.browseMode = false;
  history_.Start(state_.currentDesign.record, true);
  state_.savedCopy = state_.currentDesign;
  LoadDesignNow(record);
  state_.designModified = true;
  history_.Record(state_.currentDesign.record, StepKind::Other);
  ApplyModeAndPage(true);
  return true;
}

void Editor::KeepRecovery() {
  if (keeping_) return;
  if (!state_.designModified || state_.browseMode) {
    recovery_.Drop();
    return;
  }
  keeping_ = true;
  const ScopeExit done([this] { keeping_ = false; });
  // What the form holds: name typing has not reached the record yet.
  MechRecord record = state_.currentDesign.record;
  FormToRecord(form_, *state_.equipmentList, record);
  const bool isNew = currentPosition_ >= index_.RecordCount();
  recovery_.Keep(RecordBytes(record), currentPosition_, isNew, std::time(nullptr));
  if (const std::optional<StorageError> failure = recovery_.TakeFailure())
    tui::ShowMessageBox(ui_, " Warning ", RecoveryNotKept(*failure));
}

}  // namespace kolvar
