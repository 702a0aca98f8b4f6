#pragma once
// The current design in memory: the record followed by everything the recalculation derives.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/mech_record.h"

namespace kolvar {

constexpr int kSlotGroups = 13;
constexpr int kSlotsPerGroup = 6;
constexpr int kMaxSlotText = 20;

/// One critical slot: empty, or a text of at most 20 characters.
struct SlotText {
  std::array<char, kMaxSlotText> chars{};
  uint8_t length = 0;
  bool empty = true;

  std::string_view Text() const { return {chars.data(), length}; }
  void Set(std::string_view text);
  bool operator==(const SlotText& other) const {
    return empty == other.empty && Text() == other.Text();
  }
};

/// 13 groups of 6 slots. Group g (1..13) and slot s (1..6) are 1-based as in the slot tables:
/// head 11; centre torso 1 and 2; left torso 3, 4; right torso 5, 6; left arm 7, 8;
/// right arm 9, 10; left leg 12; right leg 13.
struct CriticalTable {
  std::array<std::array<SlotText, kSlotsPerGroup>, kSlotGroups> groups{};
  /// The continuation of each group (index 1..13), 0 for none.
  std::array<uint8_t, kSlotGroups + 1> continuation{};

  const SlotText& Slot(int group, int slot) const { return groups[group - 1][slot - 1]; }
  SlotText& Slot(int group, int slot) { return groups[group - 1][slot - 1]; }
  int Continuation(int group) const { return continuation[group]; }
};

/// The first slot group of each body location (index 1..8).
constexpr std::array<int, 9> kFirstGroupOf = {0, 11, 1, 3, 5, 7, 9, 12, 13};

/// Which location codes a row's location field offers. Unchanged: the recalculation fixed the
/// row's location itself, and the field keeps whatever it offered before.
enum class LocationChoice : uint8_t { Unchanged, FrontOnly, FrontAndRear };

/// Limits the design form applies, as the last recalculation set them.
struct FormLimits {
  int maxTonnage = 100;  // 55 with LAM gear
  int maxWalkMP = 30;
  int maxArmorHead = 9;
  int maxArmorCenterTorso = 0;
  int maxArmorCenterTorsoRear = 0;
  int maxArmorSideTorso = 0;
  int maxArmorSideTorsoRear = 0;
  int maxArmorArm = 0;
  int maxArmorLeg = 0;
  int maxArmorType = 3;  // 1 for Clan
};

/// Points per ton of an armour type as an exact fraction of hundredths (1600, 1792, 1920), so
/// that the armour weight and factor never depend on floating-point noise.
struct PointsPerTon {
  int hundredths = 1600;
  double Value() const { return hundredths / 100.0; }
};

/// The results of one recalculation. Per-location arrays are indexed by body location 1..8.
struct DesignTotals {
  double tonsUsed = 0.0;
  int engineRating = 0;
  double engineWeight = 0.0;
  std::string engineName;
  int runMP = 0;
  int jumpMP = 0;
  int mascRating = 0;
  double mascTons = 0.0;
  int32_t combatValue = 0;
  int32_t cost = 0;  // C-Bills, saturated to the 32-bit range
  double structureWeight = 0.0;
  int gyroWeight = 0;
  std::array<int32_t, kBodyLocations + 1> usedSlots{};
  std::array<int32_t, kBodyLocations + 1> slotCapacity{};
  uint8_t usesLevelThree = 0;
  int32_t totalSlots = 0;
  int armorPoints = 0;
  double armorWeight = 0.0;
  double equipmentWeight = 0.0;
  PointsPerTon armorPointsPerTon;
  int tsmCount = 0;
  std::array<uint8_t, kBodyLocations + 1> hasCase{};

  // Derived beside the fields above.
  int internalStructurePoints = 0;
  bool jumpBoosterAccepted = false;
  CriticalTable criticals;
  std::string ruleMessage;               // empty when the design is legal
  std::vector<std::string> failedRules;  // every failing check in order; the last is ruleMessage
  FormLimits limits;
  std::array<LocationChoice, kEquipmentRows> locationChoice{};
};

/// The record followed by its totals; the current design and the undo copy are such blocks.
/// Only the record goes to and comes from a file.
struct MechRecordBlock {
  MechRecord record;
  DesignTotals totals;
};

}  // namespace kolvar
