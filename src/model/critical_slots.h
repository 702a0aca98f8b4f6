#pragma once
// Filling the critical slot table during one recalculation: the placing operations, the fixed
// components, and the spread queue of components that take any free slot.

#include <algorithm>
#include <array>
#include <string_view>

#include "model/design.h"
#include "model/tables.h"

namespace kolvar {

static_assert(kMaxItemName == kMaxSlotText, "an item name fills a slot as it is");

/// Places slot codes into totals.criticals and counts slots into totals.usedSlots and
/// totalSlots. A code is a SlotKind or the text of an equipment row (SetRowText, then
/// CriticalTable::RowCode). Components that may go anywhere wait in the spread queue until
/// FlushSpread, which empties it last-in first, so the component queued last is placed first.

class SlotPlacer {
 public:
  using SlotCode = CriticalTable::SlotCode;

  explicit SlotPlacer(DesignTotals& totals) : totals_(totals) {}

  /// Empties the table and the queue and sets the continuations for the body type.
  void Reset(bool quad);
  /// Head, centre torso engine and gyro, and the leg actuators; counted nowhere.
  void PlaceFixedComponents();
  /// The text the slots of equipment row `row` show; returns the row's code.
  SlotCode SetRowText(int row, std::string_view text);
  SlotCode SetRowText(int row, const FixedText<kMaxSlotText>& text) {
    totals_.criticals.rowTexts[row] = text;
    return CriticalTable::RowCode(row);
  }

  void SetSlot(int group, int slot, SlotCode code);
  /// The first empty slot of the group, else of its continuation; false when both are full.
  bool PlaceInGroup(int group, SlotCode code);
  /// Counts n slots in body location b (even when they cannot all be written), then writes.
  [[gnu::always_inline]] void PlaceInLocation(int location, int count, SlotCode code) {
    totals_.usedSlots[location] += count;
    totals_.totalSlots += count;
    const int group = kFirstGroupOf[location];
    if (count == 1 && free_[group] > 0) {  // most components: one slot into a group with room
      CriticalTable::SlotCode* const slots = totals_.criticals.groups[group - 1].data();
      int index = firstFree_[group];
      while (slots[index] != CriticalTable::kEmpty) ++index;
      slots[index] = code;
      free_[group] -= 1;
      firstFree_[group] = index + 1;
    } else if (count > 0 && free_[group] + free_[totals_.criticals.continuation[group]] > 0) {
      PlaceMany(group, code, count);  // (a continuation has no continuation of its own)
    }
  }
  void QueueSpread(int count, SlotCode code);
  /// Places `blocks` blocks of `count` contiguous slots, each in the first group (with its
  /// continuation) that has room; false when one finds none.
  bool PlaceBlocks(int blocks, int count, SlotCode code);
  void FlushSpread();

  /// The split rule for items that may spill from an arm into its side torso or back.
  struct Split {
    bool spilled = false;  // part of the item went to the adjacent location
    int adjacent = 0;      // that location, when spilled
  };
  Split PlaceSplittable(int location, int count, SlotCode code);

  static constexpr SlotCode Code(SlotKind kind) { return static_cast<SlotCode>(kind); }

 private:
  struct SpreadEntry {
    SlotCode code = CriticalTable::kEmpty;
    int count = 0;
  };
  static constexpr int kMaxSpread = 8;

  /// PlaceInGroup n times (nothing when n <= 0); returns the slots written.
  int PlaceMany(int group, SlotCode code, int count);
  /// A block of `count` slots in the group and its continuation; false when they lack room.
  bool PlaceBlock(int group, int count, SlotCode code);
  /// Fills an empty group with the given slots.
  void SetGroup(int group, const std::array<SlotKind, kSlotsPerGroup>& kinds);
  /// Writes up to count empty slots of the group itself, in order; returns how many.
  int FillGroup(int group, SlotCode code, int count);
  /// PlaceBlock into the first of groups first..13 with room: the group that took it, or 0.
  int PlaceBlockFrom(int first, int count, SlotCode code);

  DesignTotals& totals_;
  bool quad_ = false;
  std::array<SpreadEntry, kMaxSpread> spread_{};
  int spreadCount_ = 0;
  // Per group (index 1..13; 0 stands for "no group" and has no room): empty slots left, and
  // the index before which no slot is empty (slots only fill during a recalculation, so both
  // only move one way).
  std::array<int, kSlotGroups + 1> free_{};
  std::array<int, kSlotGroups + 1> firstFree_{};
};

inline int SlotPlacer::FillGroup(int group, SlotCode code, int count) {
  // An empty slot lies at or after firstFree_ whenever the group has one, since none lies
  // before it.
  const int n = std::min<int>(free_[group], count);
  if (n <= 0) return 0;
  SlotCode* const slots = totals_.criticals.groups[group - 1].data();
  int index = firstFree_[group];
  for (int k = 0; k < n; ++k) {
    while (slots[index] != CriticalTable::kEmpty) ++index;
    slots[index++] = code;
  }
  free_[group] = free_[group] - n;
  firstFree_[group] = index;
  return n;
}

inline int SlotPlacer::PlaceMany(int group, SlotCode code, int count) {
  // Group by group along the continuation, each slot into the first empty one (see FillGroup).
  CriticalTable& table = totals_.criticals;
  int left = count;
  for (int g = group; g != 0 && left > 0; g = table.continuation[g]) {
    int free = free_[g];
    if (free == 0) continue;
    SlotCode* const slots = table.groups[g - 1].data();
    int index = firstFree_[g];
    do {
      while (slots[index] != CriticalTable::kEmpty) ++index;
      slots[index++] = code;
      --free;
      --left;
    } while (free > 0 && left > 0);
    free_[g] = free;
    firstFree_[g] = index;
  }
  return std::max(count, 0) - std::max(left, 0);
}

}  // namespace kolvar
