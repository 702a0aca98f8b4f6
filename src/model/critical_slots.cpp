#include "model/critical_slots.h"

#include <algorithm>

namespace kolvar {

namespace {

constexpr int kHeadGroup = 11;
constexpr int kCenterGroup = 1;
constexpr std::array<std::string_view, 4> kLegActuators = {"Hip", "Upper Leg Actuator",
                                                           "Lower Leg Actuator", "Foot Actuator"};
// The groups in the order the spread queue fills them.
constexpr std::array<int, 13> kSpreadOrderBiped = {11, 1, 2, 3, 4, 5, 6, 12, 13, 7, 8, 9, 10};
constexpr std::array<int, 11> kSpreadOrderQuad = {11, 1, 2, 3, 4, 5, 6, 12, 13, 7, 9};

}  // namespace

void SlotText::Set(std::string_view text) {
  length = static_cast<uint8_t>(std::min<size_t>(text.size(), kMaxSlotText));
  std::copy_n(text.data(), length, chars.data());
  empty = false;
}

int AdjacentLocation(int location) {
  switch (location) {
    case LeftArm:
      return LeftTorso;
    case RightArm:
      return RightTorso;
    case LeftTorso:
      return LeftArm;
    case RightTorso:
      return RightArm;
    default:
      return 0;
  }
}

void SlotPlacer::Reset(bool quad) {
  quad_ = quad;
  spreadCount_ = 0;
  CriticalTable& table = totals_.criticals;
  for (auto& group : table.groups)
    for (SlotText& slot : group) slot = SlotText{};
  table.continuation.fill(0);
  table.continuation[1] = 2;
  table.continuation[3] = 4;
  table.continuation[5] = 6;
  if (!quad) {
    table.continuation[7] = 8;
    table.continuation[9] = 10;
  }
}

void SlotPlacer::PlaceFixedComponents() {
  SetSlot(kHeadGroup, 1, "Life Support");
  SetSlot(kHeadGroup, 2, "Sensors");
  SetSlot(kHeadGroup, 3, "Cockpit");
  SetSlot(kHeadGroup, 5, "Sensors");
  SetSlot(kHeadGroup, 6, "Life Support");
  PlaceMany(kCenterGroup, "Engine", 3);
  PlaceMany(kCenterGroup, "Gyro", 4);
  PlaceMany(kCenterGroup, "Engine", 3);
  for (const int group : {12, 13})
    for (int s = 0; s < 4; ++s) SetSlot(group, s + 1, kLegActuators[s]);
}

void SlotPlacer::SetSlot(int group, int slot, std::string_view text) {
  totals_.criticals.Slot(group, slot).Set(text);
}

bool SlotPlacer::PlaceInGroup(int group, std::string_view text) {
  CriticalTable& table = totals_.criticals;
  for (int g = group; g != 0; g = table.Continuation(g)) {
    for (SlotText& slot : table.groups[g - 1]) {
      if (slot.empty) {
        slot.Set(text);
        return true;
      }
    }
  }
  return false;
}

void SlotPlacer::PlaceMany(int group, std::string_view text, int count) {
  // Once the group and its continuation are full nothing more can be written.
  for (int i = 0; i < count; ++i)
    if (!PlaceInGroup(group, text)) break;
}

void SlotPlacer::PlaceInLocation(int location, int count, std::string_view text) {
  totals_.usedSlots[location] += count;
  totals_.totalSlots += count;
  PlaceMany(kFirstGroupOf[location], text, count);
}

void SlotPlacer::QueueSpread(int count, std::string_view text) {
  totals_.totalSlots += count;
  if (spreadCount_ < kMaxSpread) spread_[spreadCount_++] = SpreadEntry{text, count};
}

int SlotPlacer::FreeSlots(int group) const {
  if (group < 1 || group > kSlotGroups) return 0;
  const auto& slots = totals_.criticals.groups[group - 1];
  return static_cast<int>(
      std::count_if(slots.begin(), slots.end(), [](const SlotText& s) { return s.empty; }));
}

bool SlotPlacer::PlaceBlock(int group, int count, std::string_view text) {
  const int continuation = totals_.criticals.Continuation(group);
  const int free = FreeSlots(group);
  if (free < count && free + FreeSlots(continuation) < count) return false;
  int written = 0;
  for (SlotText& slot : totals_.criticals.groups[group - 1]) {
    if (written == count) break;
    if (slot.empty) {
      slot.Set(text);
      ++written;
    }
  }
  return written == count || PlaceBlock(continuation, count - written, text);
}

bool SlotPlacer::PlaceBlockAnywhere(int count, std::string_view text) {
  for (int group = 1; group <= kSlotGroups; ++group) {
    if (quad_ && (group == 8 || group == 10)) continue;  // a quad has no such groups
    if (PlaceBlock(group, count, text)) return true;
  }
  return false;
}

bool SlotPlacer::PlaceBlocks(int blocks, int count, std::string_view text) {
  for (int i = 0; i < blocks; ++i)
    if (!PlaceBlockAnywhere(count, text)) return false;
  return true;
}

void SlotPlacer::FlushSpread() {
  const int* order = quad_ ? kSpreadOrderQuad.data() : kSpreadOrderBiped.data();
  const int groups = quad_ ? static_cast<int>(kSpreadOrderQuad.size())
                           : static_cast<int>(kSpreadOrderBiped.size());
  int current = spreadCount_ - 1;
  while (current >= 0 && spread_[current].count <= 0) --current;
  for (int i = 0; i < groups && current >= 0; ++i) {
    for (SlotText& slot : totals_.criticals.groups[order[i] - 1]) {
      if (current < 0) break;
      if (!slot.empty) continue;
      slot.Set(spread_[current].text);
      if (--spread_[current].count == 0) {
        --current;
        while (current >= 0 && spread_[current].count <= 0) --current;
      }
    }
  }
  spreadCount_ = 0;
}

SlotPlacer::Split SlotPlacer::PlaceSplittable(int location, int count, std::string_view text) {
  const int used = totals_.usedSlots[location];
  const int capacity = totals_.slotCapacity[location];
  const int adjacent = AdjacentLocation(location);
  if (used + count <= capacity || adjacent == 0) {
    PlaceInLocation(location, count, text);
    return {};
  }
  // The own location ends exactly at its capacity (a negative count when it was already
  // over it); the adjacent location takes the rest.
  const int ownShare = capacity - used;
  PlaceInLocation(adjacent, count - ownShare, text);
  PlaceInLocation(location, ownShare, text);
  return Split{true, adjacent};
}

}  // namespace kolvar
