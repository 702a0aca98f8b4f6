#pragma once
// The undo history of one stretch of editing: the designs the user passed through, so that
// Ctrl-Z can take back the last change and Ctrl-Y do it again.
//
//   UndoHistory history;
//   history.Start(loaded, /*clean=*/true);       // entering edit mode
//   history.Record(afterChange, StepKind::Other);  // after every recalculated change
//   if (const MechRecord* back = history.Undo()) show(*back);
//   bool modified = !history.AtClean();

#include <cstdint>
#include <vector>

#include "model/mech_record.h"

namespace kolvar {

/// What made a step. Name steps fold into the open name step before them, so that typing a
/// name is one step per burst of typing rather than one per character.
enum class StepKind : uint8_t { Name, Other };

/// A bounded list of design states s0 .. sn with a current position p: s0 is the design when
/// editing began, each change adds the state after it, Undo moves p back and Redo forward. A
/// change while p < n drops the states after p (they can no longer be redone). When the list
/// is full the oldest state goes. One state is marked clean: the design as it is stored; it is
/// forgotten (nothing is clean any more) when it drops out of the list.
///
/// Invariants: 1 <= Size() <= Depth() + 1 while Active(); 0 <= p < Size(); the clean mark, if
/// any, is below Size(). The storage is reserved once, so no step allocates.
class UndoHistory {
 public:
  /// Steps kept (states beyond the first).
  static constexpr int kDefaultDepth = 256;

  explicit UndoHistory(int depth = kDefaultDepth);

  /// Begins a history at `first`; when `clean`, that state is the stored design.
  void Start(const MechRecord& first, bool clean);
  /// Ends the history (leaving edit mode); nothing can be undone until the next Start.
  void End();
  bool Active() const { return size_ > 0; }

  /// Adds the design after a change and returns true; a state equal to the current one adds
  /// nothing and returns false. A Name step replaces the current state instead when that is an
  /// open Name step (one added since the last Seal, and not the clean state); when that
  /// leaves it equal to the state before it, the open step goes altogether.
  bool Record(const MechRecord& state, StepKind kind);
  /// Closes the open Name step: the next step is a new one.
  void Seal() { open_ = false; }

  /// Moves one state back and returns it; nullptr when there is none.
  const MechRecord* Undo();
  /// Moves one state forward and returns it; nullptr when there is none.
  const MechRecord* Redo();
  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ + 1 < size_; }

  /// The current state is the stored design (after a write).
  void MarkClean();
  /// Whether the current state is the stored design.
  bool AtClean() const { return Active() && clean_ == position_; }

  /// The state at the current position (only while Active).
  const MechRecord& Current() const { return At(position_); }
  int Size() const { return size_; }
  int Position() const { return position_; }
  int Depth() const { return static_cast<int>(states_.size()) - 1; }

 private:
  static constexpr int kNoClean = -1;

  const MechRecord& At(int index) const;
  MechRecord& At(int index);
  void Push(const MechRecord& state);

  std::vector<MechRecord> states_;  // a ring of Depth() + 1 states
  int first_ = 0;                   // ring index of state 0
  int size_ = 0;
  int position_ = 0;
  int clean_ = kNoClean;
  bool open_ = false;  // the current state is a Name step that later Name steps replace
};

}  // namespace kolvar
