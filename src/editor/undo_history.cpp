#include "editor/undo_history.h"

#include <algorithm>

namespace kolvar {

UndoHistory::UndoHistory(int depth) : states_(static_cast<size_t>(std::max(depth, 1) + 1)) {}

const MechRecord& UndoHistory::At(int index) const {
  return states_[static_cast<size_t>((first_ + index) % static_cast<int>(states_.size()))];
}

MechRecord& UndoHistory::At(int index) {
  return states_[static_cast<size_t>((first_ + index) % static_cast<int>(states_.size()))];
}

void UndoHistory::Start(const MechRecord& first, bool clean) {
  first_ = 0;
  size_ = 1;
  position_ = 0;
  states_[0] = first;
  clean_ = clean ? 0 : kNoClean;
  open_ = false;
}

void UndoHistory::End() {
  size_ = 0;
  position_ = 0;
  clean_ = kNoClean;
  open_ = false;
}

void UndoHistory::Push(const MechRecord& state) {
  // What lay ahead of the position cannot be redone after a new change.
  size_ = position_ + 1;
  if (clean_ >= size_) clean_ = kNoClean;
  if (size_ == static_cast<int>(states_.size())) {
    // Full: the oldest state goes, and every index moves down by one.
    first_ = (first_ + 1) % static_cast<int>(states_.size());
    --size_;
    --position_;
    clean_ = clean_ > 0 ? clean_ - 1 : kNoClean;
  }
  At(size_) = state;
  ++size_;
  ++position_;
}

bool UndoHistory::Record(const MechRecord& state, StepKind kind) {
  if (!Active() || state == Current()) return false;
  const bool fold = kind == StepKind::Name && open_ && position_ > 0 && position_ != clean_;
  if (fold && state == At(position_ - 1)) {
    // The typing was taken back by hand (typed, then rubbed out): no step is left.
    --position_;
    size_ = position_ + 1;
    open_ = false;
    return true;
  }
  if (fold) {
    At(position_) = state;
  } else {
    Push(state);
  }
  open_ = kind == StepKind::Name;
  return true;
}

const MechRecord* UndoHistory::Undo() {
  if (!CanUndo()) return nullptr;
  open_ = false;
  --position_;
  return &At(position_);
}

const MechRecord* UndoHistory::Redo() {
  if (!CanRedo()) return nullptr;
  open_ = false;
  ++position_;
  return &At(position_);
}

void UndoHistory::MarkClean() {
  if (!Active()) return;
  clean_ = position_;
  open_ = false;
}

}  // namespace kolvar
