#pragma once
// Filling the critical slot table during one recalculation: the placing operations, the fixed
// components, and the spread queue of components that take any free slot.

#include <array>
#include <string_view>

#include "model/design.h"

namespace kolvar {

/// Places texts into totals.criticals and counts slots into totals.usedSlots and totalSlots.
/// Components that may go anywhere wait in the spread queue until FlushSpread, which empties
/// it last-in first, so the component queued last is placed first.
class SlotPlacer {
 public:
  explicit SlotPlacer(DesignTotals& totals) : totals_(totals) {}

  /// Empties the table and the queue and sets the continuations for the body type.
  void Reset(bool quad);
  /// Head, centre torso engine and gyro, and the leg actuators; counted nowhere.
  void PlaceFixedComponents();

  void SetSlot(int group, int slot, std::string_view text);
  /// The first empty slot of the group, else of its continuation; false when both are full.
  bool PlaceInGroup(int group, std::string_view text);
  void PlaceMany(int group, std::string_view text, int count);
  /// Counts n slots in body location b (even when they cannot all be written), then writes.
  void PlaceInLocation(int location, int count, std::string_view text);
  void QueueSpread(int count, std::string_view text);
  int FreeSlots(int group) const;
  bool PlaceBlock(int group, int count, std::string_view text);
  bool PlaceBlockAnywhere(int count, std::string_view text);
  bool PlaceBlocks(int blocks, int count, std::string_view text);
  void FlushSpread();

  /// The split rule for items that may spill from an arm into its side torso or back.
  struct Split {
    bool spilled = false;  // part of the item went to the adjacent location
    int adjacent = 0;      // that location, when spilled
  };
  Split PlaceSplittable(int location, int count, std::string_view text);

 private:
  struct SpreadEntry {
    std::string_view text;
    int count = 0;
  };
  static constexpr int kMaxSpread = 8;

  DesignTotals& totals_;
  bool quad_ = false;
  std::array<SpreadEntry, kMaxSpread> spread_{};
  int spreadCount_ = 0;
};

/// The location next to b that a splittable item may spill into: side torso for an arm and the
/// arm for a side torso; 0 for the others.
int AdjacentLocation(int location);

}  // namespace kolvar
