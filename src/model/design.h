#pragma once
// The current design in memory: the record followed by everything the recalculation derives.

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "base/fixed_text.h"
#include "model/mech_record.h"

namespace kolvar {

constexpr int kSlotGroups = 13;
constexpr int kSlotsPerGroup = 6;
constexpr int kMaxSlotText = 20;
constexpr int kMaxEngineName = 20;
constexpr int kMaxRuleMessage = 255;

/// What one critical slot shows: empty, or a text of at most 20 characters. A view into its
/// CriticalTable (or a constant), valid while the table is unchanged.
struct SlotText {
  std::string_view text;
  bool empty = true;

  std::string_view Text() const { return text; }
  bool operator==(const SlotText& other) const {
    return empty == other.empty && text == other.text;
  }
};

/// The texts of the fixed components and the components spread over free slots.
enum class SlotKind : uint8_t {
  Empty,
  LifeSupport,
  Sensors,
  Cockpit,
  Engine,
  Gyro,
  Hip,
  UpperLegActuator,
  LowerLegActuator,
  FootActuator,
  Shoulder,
  UpperArmActuator,
  LowerArmActuator,
  HandActuator,
  XlEngine,
  Turret,
  EndoSteel,
  FerroFibrous,
  BlazerArmor,
  GlazedArmor,
  DoubleHeatSink,
  HeatSink,
  TripleStrengthMyomer,
};

/// 13 groups of 6 slots. Group g (1..13) and slot s (1..6) are 1-based as in the slot tables:
/// head 11; centre torso 1 and 2; left torso 3, 4; right torso 5, 6; left arm 7, 8;
/// right arm 9, 10; left leg 12; right leg 13.
/// A slot holds one byte, so that filling and copying the table is cheap: a SlotKind for the
/// fixed texts, or kRowSlot + n for the text of equipment row n (its item's name or its
/// ammunition label), which the table keeps once per row.
struct CriticalTable {
  /// A distinct byte type (not a character type), so that writing slots cannot alias the
  /// placer's counters.
  enum class SlotCode : uint8_t {};
  static constexpr SlotCode kEmpty{0};
  static constexpr int kRowSlot = 64;

  std::array<std::array<SlotCode, kSlotsPerGroup>, kSlotGroups> groups{};
  std::array<FixedText<kMaxSlotText>, kEquipmentRows> rowTexts{};
  /// The continuation of each group (index 1..13), 0 for none.
  std::array<uint8_t, kSlotGroups + 1> continuation{};

  SlotText Slot(int group, int slot) const { return TextOf(groups[group - 1][slot - 1]); }
  int Continuation(int group) const { return continuation[group]; }
  SlotText TextOf(SlotCode code) const;
  /// For a table built by hand (tests, tools): puts a text into one slot, keeping it in a row
  /// text that no slot refers to; false when all 30 are in use.
  bool SetSlotText(int group, int slot, std::string_view text);
  void ClearSlot(int group, int slot) { groups[group - 1][slot - 1] = kEmpty; }
  static constexpr SlotCode RowCode(int row) { return static_cast<SlotCode>(kRowSlot + row); }
  /// The same text in every slot, and the same continuations.
  bool operator==(const CriticalTable& other) const;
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

/// The construction rules a design can break; RuleMessage gives each one's text.
enum class Rule : uint8_t {
  JumpJetLocation,
  JumpJetsWithBooster,
  QuadBooster,
  MultipleLightBoosters,
  MultipleHeavyBoosters,
  BoosterWithJumpJets,
  BigGunWithActuators,
  InnerSphereCase,
  DoubleHeatSinkBlocks,
  MascTonnage,  // numbers: MASC tons installed, MASC tons needed
  TsmWithMasc,
  TsmTwice,
  TotalSlots,  // numbers: slots counted, the body's limit
  Overweight,
  TooManyJumpJets,  // numbers: jump MP, walking MP
  LocationSlots,    // location; numbers: slots counted, capacity
};

/// One failing check: the rule and the values its message quotes.
struct RuleFailure {
  Rule rule = Rule::Overweight;
  uint8_t location = 0;  // body location 1..8 of LocationSlots
  double first = 0.0;
  double second = 0.0;
  bool operator==(const RuleFailure&) const = default;
};

/// The message a failing check reports, e.g. "Over criticals in the Left Arm (13>11)".
FixedText<kMaxRuleMessage> RuleMessage(const RuleFailure& failure);
inline std::ostream& operator<<(std::ostream& out, const RuleFailure& failure) {
  return out << RuleMessage(failure);
}

/// Every failing check of one recalculation, in order. Each row can fail at most two checks
/// (a jump jet's location and its booster, or a booster's body and its partner), and the checks
/// after the rows at most 15, so the list never overflows; were it full, it keeps the first.
class FailedRules {
 public:
  static constexpr int kCapacity = 2 * kEquipmentRows + 15;

  void Add(const RuleFailure& failure) {
    if (count_ < kCapacity) failures_[count_++] = failure;
  }
  void clear() { count_ = 0; }
  bool empty() const { return count_ == 0; }
  size_t size() const { return static_cast<size_t>(count_); }
  const RuleFailure& operator[](size_t i) const { return failures_[i]; }
  const RuleFailure& back() const { return failures_[count_ - 1]; }
  const RuleFailure* begin() const { return failures_.data(); }
  const RuleFailure* end() const { return failures_.data() + count_; }
  bool operator==(const FailedRules& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
  }

 private:
  std::array<RuleFailure, kCapacity> failures_{};
  int count_ = 0;
};

/// Heat the design makes in a turn of full fire against what its heat sinks carry away. Full
/// fire is every equipment row's heat (a heat that varies, "*", counts nothing) plus the heat
/// of moving flat out: running makes 2, a jump 1 a jumping MP and never less than 3, and a
/// design that can jump is taken to jump when that makes more.
struct HeatBalance {
  static constexpr int kRunningHeat = 2;
  static constexpr int kLeastJumpingHeat = 3;

  int weapons = 0;     // the rows' heat
  int movement = 0;    // running or jumping heat, whichever is larger
  int generated = 0;   // weapons + movement
  int dissipated = 0;  // one a heat sink, two a double heat sink
  bool Overheats() const { return generated > dissipated; }
  bool operator==(const HeatBalance&) const = default;
};

/// The results of one recalculation. Per-location arrays are indexed by body location 1..8.
struct DesignTotals {
  double tonsUsed = 0.0;
  int engineRating = 0;
  double engineWeight = 0.0;
  FixedText<kMaxEngineName> engineName;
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
  HeatBalance heat;

  // Derived beside the fields above.
  int internalStructurePoints = 0;
  bool jumpBoosterAccepted = false;
  CriticalTable criticals;
  FixedText<kMaxRuleMessage> ruleMessage;  // empty when the design is legal
  FailedRules failedRules;  // every failing check in order; the last gives ruleMessage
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
