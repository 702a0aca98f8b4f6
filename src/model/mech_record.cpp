/*
 * Converts design records between the struct and their 336 stored bytes, and holds the small edits
 * and lookups that go with them. Reading and writing walk the same offsets and the same option
 * field list, so the two stay mirror images as long as both use them. Raw values are carried over
 * unchecked; bringing them into range is left to the recalculation.
 */
#include "model/mech_record.h"

#include <algorithm>
#include <cstring>

namespace kolvar {

namespace {

constexpr std::array<std::string_view, 9> kBodyLocationNames = {
    "",         "Head",      "Center Torso", "Left Torso", "Right Torso",
    "Left Arm", "Right Arm", "Left Leg",     "Right Leg"};

// Byte offsets of the record layout.
constexpr int kOffsetOptions = 41;   // strictness .. turret, 25 single bytes
// Each block starts where the one before ends: 41 + 25 = 66, 66 + 30 * 2 = 126, 126 + 30 * 6 =
// 306, and 306 + 30 = 336, the record size.
constexpr int kOffsetIds = 66;       // 30 signed 16-bit ids
constexpr int kOffsetAmounts = 126;  // 30 Float48
constexpr int kOffsetLocations = 306;

// The single-byte fields from offset 41 to 65, in file order.
template <typename Record>
auto OptionFields(Record& r) {
  // The position in this list is the file offset less 41, so moving or inserting an entry shifts
  // every later field for reader and writer alike.
  return std::array{&r.strictness,     &r.techBase,           &r.tonnage,
                    &r.engineType,     &r.structureType,      &r.walkMP,
                    &r.lamGear,        &r.omniMech,           &r.reserved49,
                    &r.reserved50,     &r.heatSinkCount,      &r.heatSinkType,
                    &r.armorHead,      &r.armorCenterTorso,   &r.armorCenterTorsoRear,
                    &r.armorSideTorso, &r.armorSideTorsoRear, &r.armorArm,
                    &r.armorLeg,       &r.armorType,          &r.bodyType,
                    &r.handActuators,  &r.lowerArmActuators,  &r.upperArmActuators,
                    &r.turret};
}

}  // namespace

std::string_view LocationText(uint8_t code) {
  // Codes above 17 read as three blanks, the same text as code 16.
  return code < kLocationTexts.size() ? kLocationTexts[code] : std::string_view("   ");
}

std::string_view BodyLocationName(int location) {
  return location >= 1 && location <= kBodyLocations ? kBodyLocationNames[location]
                                                     : std::string_view();
}

std::string MechRecord::Name() const { return std::string(NameView()); }

void MechRecord::SetName(std::string_view name) {
  const size_t length = std::min<size_t>(name.size(), kMaxNameLength);
  nameLength = static_cast<uint8_t>(length);
  // Leftover bytes of a longer old name still take part in operator==, so two records showing the
  // same name can compare unequal.
  std::memcpy(nameChars.data(), name.data(), length);
}

void MechRecord::SetAmount(int r, double value) {
  // Zero has many encodings, since an exponent byte of 0 hides the rest; comparing values first
  // keeps the stored one.
  if (equipmentAmount[r].Value() != value) equipmentAmount[r] = Float48::FromDouble(value);
}

void MechRecord::ClearRow(int r) {
  equipmentId[r] = 0;
  equipmentAmount[r] = Float48{};
  equipmentLocation[r] = 0;
}

MechRecord ReadMechRecord(std::span<const uint8_t, kMechRecordSize> bytes) {
  MechRecord r;
  r.nameLength = bytes[0];
  std::copy_n(bytes.begin() + 1, kMaxNameLength, r.nameChars.begin());
  int offset = kOffsetOptions;
  for (uint8_t* field : OptionFields(r)) *field = bytes[offset++];
  for (int i = 0; i < kEquipmentRows; ++i) {
    const int at = kOffsetIds + 2 * i;
    // Low byte first; FF FF becomes -1, and the cast back to unsigned when writing restores the
    // same two bytes.
    r.equipmentId[i] = static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
    std::copy_n(bytes.begin() + kOffsetAmounts + 6 * i, 6, r.equipmentAmount[i].bytes.begin());
    r.equipmentLocation[i] = bytes[kOffsetLocations + i];
  }
  return r;
}

void WriteMechRecord(const MechRecord& record, std::span<uint8_t, kMechRecordSize> bytes) {
  const MechRecord& r = record;
  bytes[0] = r.nameLength;
  std::copy_n(r.nameChars.begin(), kMaxNameLength, bytes.begin() + 1);
  int offset = kOffsetOptions;
  for (const uint8_t* field : OptionFields(r)) bytes[offset++] = *field;
  for (int i = 0; i < kEquipmentRows; ++i) {
    const int at = kOffsetIds + 2 * i;
    const auto id = static_cast<uint16_t>(r.equipmentId[i]);
    bytes[at] = static_cast<uint8_t>(id & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>(id >> 8);
    std::copy_n(r.equipmentAmount[i].bytes.begin(), 6, bytes.begin() + kOffsetAmounts + 6 * i);
    bytes[kOffsetLocations + i] = r.equipmentLocation[i];
  }
}

std::array<uint8_t, kMechRecordSize> RecordBytes(const MechRecord& record) {
  std::array<uint8_t, kMechRecordSize> bytes{};
  WriteMechRecord(record, bytes);
  return bytes;
}

MechRecord NewDesignRecord() {
  MechRecord r;
  r.SetName("Unnamed Mech");
  r.tonnage = 10;
  r.walkMP = 1;
  // Bit 0 is the left arm and bit 1 the right, so 3 means both.
  r.upperArmActuators = 3;
  r.lowerArmActuators = 3;
  r.handActuators = 3;
  return r;
}

}  // namespace kolvar
