#include "model/critical_slots.h"

#include <algorithm>

namespace kolvar {

namespace {

constexpr int kHeadGroup = 11;
constexpr int kCenterGroup = 1;
constexpr CriticalTable::SlotCode kEmpty = CriticalTable::kEmpty;
constexpr std::array<SlotKind, 4> kLegActuators = {
    SlotKind::Hip, SlotKind::UpperLegActuator, SlotKind::LowerLegActuator, SlotKind::FootActuator};
// The groups in the order the spread queue fills them.
constexpr std::array<int, 13> kSpreadOrderBiped = {11, 1, 2, 3, 4, 5, 6, 12, 13, 7, 8, 9, 10};
constexpr std::array<int, 11> kSpreadOrderQuad = {11, 1, 2, 3, 4, 5, 6, 12, 13, 7, 9};

// The text of each SlotKind, in the order of the enumeration.
constexpr std::array<std::string_view, 23> kSlotKindTexts = {
    "",
    "Life Support",
    "Sensors",
    "Cockpit",
    "Engine",
    "Gyro",
    "Hip",
    "Upper Leg Actuator",
    "Lower Leg Actuator",
    "Foot Actuator",
    "Shoulder",
    "Upper Arm Actuator",
    "Lower Arm Actuator",
    "Hand Actuator",
    "XL Engine",
    "Turret",
    "Endo-Steel",
    "Ferro-Fibrous",
    "Blazer Armor",
    "Glazed Armor",
    "Double Heat Sink",
    "Heat Sink",
    "Triple Strength Myomer",
};
static_assert(kSlotKindTexts.size() == static_cast<size_t>(SlotKind::TripleStrengthMyomer) + 1);

// The location next to one that a splittable item may spill into: the side torso for an arm
// and the arm for a side torso; 0 for the others.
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

}  // namespace

SlotText CriticalTable::TextOf(SlotCode code) const {
  const auto value = static_cast<size_t>(code);
  if (code == kEmpty) return {};
  if (value >= kRowSlot) {
    const size_t row = value - kRowSlot;
    return {row < rowTexts.size() ? rowTexts[row].View() : std::string_view(), false};
  }
  // Texts longer than a slot are cut to its 20 characters ("Triple Strength Myomer").
  const std::string_view text = value < kSlotKindTexts.size() ? kSlotKindTexts[value] : "";
  return {text.substr(0, kMaxSlotText), false};
}

bool CriticalTable::SetSlotText(int group, int slot, std::string_view text) {
  SlotCode& target = groups[group - 1][slot - 1];
  target = kEmpty;
  for (int row = 0; row < kEquipmentRows; ++row) {
    const SlotCode code = RowCode(row);
    const bool used = std::any_of(groups.begin(), groups.end(), [code](const auto& g) {
      return std::find(g.begin(), g.end(), code) != g.end();
    });
    if (used) continue;
    rowTexts[row] = text;
    target = code;
    return true;
  }
  return false;
}

bool CriticalTable::operator==(const CriticalTable& other) const {
  if (continuation != other.continuation) return false;
  for (int g = 0; g < kSlotGroups; ++g)
    for (int s = 0; s < kSlotsPerGroup; ++s)
      if (!(TextOf(groups[g][s]) == other.TextOf(other.groups[g][s]))) return false;
  return true;
}

void SlotPlacer::Reset(bool quad) {
  quad_ = quad;
  spreadCount_ = 0;
  CriticalTable& table = totals_.criticals;
  for (auto& group : table.groups) group.fill(kEmpty);
  free_.fill(kSlotsPerGroup);
  free_[0] = 0;  // "no group" has no room, so a missing continuation needs no test
  firstFree_.fill(0);
  table.continuation.fill(0);
  table.continuation[1] = 2;
  table.continuation[3] = 4;
  table.continuation[5] = 6;
  if (!quad) {
    table.continuation[7] = 8;
    table.continuation[9] = 10;
  } else {
    free_[8] = free_[10] = 0;  // a quad has no such groups: they never receive a slot
  }
}

void SlotPlacer::PlaceFixedComponents() {
  // Written as the placing operations would write them: the head with its fourth slot free;
  // PlaceMany(1, Engine, 3), (1, Gyro, 4), (1, Engine, 3) over the centre torso and its
  // continuation; the leg actuators in slots 1 to 4 of both legs.
  using K = SlotKind;
  SetGroup(kHeadGroup,
           {K::LifeSupport, K::Sensors, K::Cockpit, K::Empty, K::Sensors, K::LifeSupport});
  SetGroup(kCenterGroup, {K::Engine, K::Engine, K::Engine, K::Gyro, K::Gyro, K::Gyro});
  SetGroup(kCenterGroup + 1, {K::Gyro, K::Engine, K::Engine, K::Engine, K::Empty, K::Empty});
  for (const int group : {12, 13})
    SetGroup(group, {kLegActuators[0], kLegActuators[1], kLegActuators[2], kLegActuators[3],
                     K::Empty, K::Empty});
}

void SlotPlacer::SetGroup(int group, const std::array<SlotKind, kSlotsPerGroup>& kinds) {
  // Only used on an empty group.
  auto& slots = totals_.criticals.groups[group - 1];
  int free = 0;
  int first = kSlotsPerGroup;
  for (int index = kSlotsPerGroup - 1; index >= 0; --index) {
    slots[index] = Code(kinds[index]);
    if (kinds[index] == SlotKind::Empty) {
      ++free;
      first = index;
    }
  }
  free_[group] = free;
  firstFree_[group] = first;
}

SlotPlacer::SlotCode SlotPlacer::SetRowText(int row, std::string_view text) {
  totals_.criticals.rowTexts[row] = text;
  return CriticalTable::RowCode(row);
}

void SlotPlacer::SetSlot(int group, int slot, SlotCode code) {
  auto& slots = totals_.criticals.groups[group - 1];
  if (slots[slot - 1] == kEmpty) --free_[group];
  slots[slot - 1] = code;
  int& first = firstFree_[group];  // kept on the first empty slot, where placing starts
  while (first < kSlotsPerGroup && slots[first] != kEmpty) ++first;
}

bool SlotPlacer::PlaceInGroup(int group, SlotCode code) { return PlaceMany(group, code, 1) == 1; }

void SlotPlacer::QueueSpread(int count, SlotCode code) {
  totals_.totalSlots += count;
  if (spreadCount_ < kMaxSpread) spread_[spreadCount_++] = SpreadEntry{code, count};
}

bool SlotPlacer::PlaceBlock(int group, int count, SlotCode code) {
  const int continuation = totals_.criticals.Continuation(group);
  const int free = free_[group];
  if (free < count && free + free_[continuation] < count) return false;
  // The group's empty slots first, the rest (there is room for it) in the continuation.
  const int written = FillGroup(group, code, count);
  return written == count || PlaceBlock(continuation, count - written, code);
}

int SlotPlacer::PlaceBlockFrom(int first, int count, SlotCode code) {
  const auto& continuation = totals_.criticals.continuation;
  for (int group = first; group <= kSlotGroups; ++group) {
    const int free = free_[group];
    if (free < count && free + free_[continuation[group]] < count) continue;  // no room
    PlaceBlock(group, count, code);
    return group;
  }
  return 0;
}

bool SlotPlacer::PlaceBlocks(int blocks, int count, SlotCode code) {
  // A group without room for a block never gains it, so each block is looked for from the
  // group that took the one before.
  int group = 1;
  for (int i = 0; i < blocks; ++i) {
    group = PlaceBlockFrom(group, count, code);
    if (group == 0) return false;
  }
  return true;
}

void SlotPlacer::FlushSpread() {
  const int* order = quad_ ? kSpreadOrderQuad.data() : kSpreadOrderBiped.data();
  const int groups = quad_ ? static_cast<int>(kSpreadOrderQuad.size())
                           : static_cast<int>(kSpreadOrderBiped.size());
  // The current entry is the last one with slots left; it fills empty slots in walking order
  // until it is used up, then the one before it goes on.
  int current = spreadCount_ - 1;
  auto skipUsedUp = [&] {
    while (current >= 0 && spread_[current].count <= 0) --current;
  };
  skipUsedUp();
  for (int i = 0; i < groups && current >= 0; ++i) {
    const int group = order[i];
    while (current >= 0 && free_[group] > 0) {
      SpreadEntry& entry = spread_[current];
      entry.count -= FillGroup(group, entry.code, entry.count);
      skipUsedUp();
    }
  }
  spreadCount_ = 0;
}

SlotPlacer::Split SlotPlacer::PlaceSplittable(int location, int count, SlotCode code) {
  const int used = totals_.usedSlots[location];
  const int capacity = totals_.slotCapacity[location];
  const int adjacent = AdjacentLocation(location);
  if (used + count <= capacity || adjacent == 0) {
    PlaceInLocation(location, count, code);
    return {};
  }
  // The own location ends exactly at its capacity (a negative count when it was already
  // over it); the adjacent location takes the rest.
  const int ownShare = capacity - used;
  PlaceInLocation(adjacent, count - ownShare, code);
  PlaceInLocation(location, ownShare, code);
  return Split{true, adjacent};
}

}  // namespace kolvar
