#pragma once
// The 336-byte design record, the unit of an index file, and its location vocabularies.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/float48.h"

namespace kolvar {

constexpr int kMechRecordSize = 336;
constexpr int kEquipmentRows = 30;
constexpr int kMaxNameLength = 40;

/// Option codes of the record.
enum Strictness : uint8_t { TechReport = 0, Rigid = 1, Munchkin = 2 };
enum TechBase : uint8_t { InnerSphere = 0, Clan = 1 };
enum ArmorType : uint8_t { StandardArmor = 0, FerroFibrous = 1, Blazer = 2, Glazed = 3 };

/// Location code of an equipment row: 0..7 front, 8..15 the same places rear,
/// 16 none ("   "), 17 the whole body ("***").
constexpr uint8_t kLocationNone = 16;
constexpr uint8_t kLocationWholeBody = 17;
/// The text of each location code in code order, as the rows' location fields offer them.
inline constexpr std::array<std::string_view, 18> kLocationTexts = {
    "HD",  "CT",  "LT",  "RT",  "LA",  "RA",  "LL",  "RL",  "HDR",
    "CTR", "LTR", "RTR", "LAR", "RAR", "LLR", "RLR", "   ", "***"};
/// The three-character text of a location code ("HD" .. "RLR", "   ", "***").
std::string_view LocationText(uint8_t code);

/// Body location index 1..8 of per-location totals.
enum BodyLocation : int {
  Head = 1,
  CenterTorso = 2,
  LeftTorso = 3,
  RightTorso = 4,
  LeftArm = 5,
  RightArm = 6,
  LeftLeg = 7,
  RightLeg = 8
};
constexpr int kBodyLocations = 8;
/// Name of a body location as messages use it ("Head" .. "Right Leg").
std::string_view BodyLocationName(int location);
/// Code 0..15 to body location 1..8.
constexpr int BodyLocationOf(uint8_t code) { return (code % 8) + 1; }

/// One design as stored. Rows are indexed 0..29 here (row n of the form is index n - 1).
/// The name keeps its raw length byte and all 40 character bytes, so that a record read and
/// written unchanged is byte-identical.
struct MechRecord {
  uint8_t nameLength = 0;
  std::array<uint8_t, kMaxNameLength> nameChars{};
  uint8_t strictness = 0;
  uint8_t techBase = 0;
  uint8_t tonnage = 0;
  uint8_t engineType = 0;
  uint8_t structureType = 0;
  uint8_t walkMP = 0;
  uint8_t lamGear = 0;
  uint8_t omniMech = 0;
  uint8_t reserved49 = 0;
  uint8_t reserved50 = 0;
  uint8_t heatSinkCount = 0;
  uint8_t heatSinkType = 0;
  uint8_t armorHead = 0;
  uint8_t armorCenterTorso = 0;
  uint8_t armorCenterTorsoRear = 0;
  uint8_t armorSideTorso = 0;
  uint8_t armorSideTorsoRear = 0;
  uint8_t armorArm = 0;
  uint8_t armorLeg = 0;
  uint8_t armorType = 0;
  uint8_t bodyType = 0;
  uint8_t handActuators = 0;
  uint8_t lowerArmActuators = 0;
  uint8_t upperArmActuators = 0;
  uint8_t turret = 0;
  std::array<int16_t, kEquipmentRows> equipmentId{};
  std::array<Float48, kEquipmentRows> equipmentAmount{};
  std::array<uint8_t, kEquipmentRows> equipmentLocation{};

  /// The name: its first min(length byte, 40) characters.
  std::string Name() const;
  /// The same without a copy; valid while the record is.
  std::string_view NameView() const {
    return {reinterpret_cast<const char*>(nameChars.data()),
            nameLength < kMaxNameLength ? nameLength : static_cast<size_t>(kMaxNameLength)};
  }
  /// Sets the name, cut to 40 characters; bytes beyond the new length are left as they are.
  void SetName(std::string_view name);
  /// The amount of row index r as a number.
  double Amount(int r) const { return equipmentAmount[r].Value(); }
  /// Sets the amount of row index r; the stored bytes stay untouched when the value is equal.
  void SetAmount(int r, double value);
  /// Empties row index r (id 0, amount 0, location 0).
  void ClearRow(int r);

  bool operator==(const MechRecord&) const = default;
};

/// Reads a record field by field from its 336 bytes.
MechRecord ReadMechRecord(std::span<const uint8_t, kMechRecordSize> bytes);
/// Writes a record field by field into 336 bytes.
void WriteMechRecord(const MechRecord& record, std::span<uint8_t, kMechRecordSize> bytes);
/// The record as a 336-byte array.
std::array<uint8_t, kMechRecordSize> RecordBytes(const MechRecord& record);

/// The record a new design starts from: "Unnamed Mech", 10 tons, walk 1, both arms' actuators.
MechRecord NewDesignRecord();

}  // namespace kolvar
