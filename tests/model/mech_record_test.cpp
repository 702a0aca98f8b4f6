// The 336-byte design record: byte-exact reading and writing, field offsets, the new design.

#include "model/mech_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace kolvar {
namespace {

using RecordArray = std::array<uint8_t, kMechRecordSize>;

// As 37 is odd, the values repeat only after 256 bytes, so neighbouring bytes differ and a shifted
// or swapped field shows up. Bytes 1 and 2, for example, are 48 and 85. Byte 0 is then replaced by
// the wanted name length.
RecordArray Pattern(uint8_t nameLength) {
  RecordArray bytes;
  for (int i = 0; i < kMechRecordSize; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
  bytes[0] = nameLength;
  return bytes;
}

// The output starts as zeros, so a byte the writer leaves out differs from any nonzero input byte.
RecordArray RoundTrip(const RecordArray& in) {
  const MechRecord record = ReadMechRecord(in);
  RecordArray out{};
  WriteMechRecord(record, out);
  return out;
}

// Lengths 200 and 255 exceed the 40 name bytes. The length byte must still come back as it was
// read, not cut to 40.
TEST(MechRecord, ShouldWriteBackEveryByteOfARecordReadUnchanged) {
  // The pattern puts junk in the reserved bytes, the name bytes beyond the length, the
  // Float48 amounts (some with a zero exponent) and the location codes.
  for (uint8_t nameLength : {uint8_t{0}, uint8_t{12}, uint8_t{40}, uint8_t{200}, uint8_t{255}}) {
    SCOPED_TRACE(static_cast<int>(nameLength));
    const RecordArray in = Pattern(nameLength);
    const RecordArray out = RoundTrip(in);
    for (int i = 0; i < kMechRecordSize; ++i) {
      ASSERT_EQ(out[i], in[i]) << "byte " << i;
    }
    EXPECT_EQ(RecordBytes(ReadMechRecord(in)), in);
  }
}

TEST(MechRecord, ShouldKeepLocationCodes16And17AndZeroExponentAmounts) {
  RecordArray in{};
  // The location of row i is at offset 305 + i, so these are rows 1 and 2.
  in[306] = 16;
  in[307] = 17;
  // Row 1 amount: exponent 0 with junk behind it.
  in[126] = 0;
  for (int i = 127; i < 132; ++i) in[i] = 0xA5;
  const MechRecord record = ReadMechRecord(in);
  EXPECT_EQ(record.equipmentLocation[0], 16);
  EXPECT_EQ(record.equipmentLocation[1], 17);
  EXPECT_EQ(record.Amount(0), 0.0);
  // The amount reads as 0.0, yet its five 0xA5 bytes must survive. This holds only if the record
  // keeps the raw bytes and does not rebuild them from the number.
  EXPECT_EQ(RoundTrip(in), in);
}

TEST(MechRecord, ShouldReadAllFortyCharactersWhenTheLengthIsForty) {
  RecordArray in{};
  in[0] = 40;
  // The letters start again at i = 27, and i = 40 gives 'A' + 13 = 'N', the last character
  // expected below.
  for (int i = 1; i <= 40; ++i) in[i] = static_cast<uint8_t>('A' + (i - 1) % 26);
  const MechRecord record = ReadMechRecord(in);
  EXPECT_EQ(record.Name(), "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN");
}

TEST(MechRecord, ShouldCutALongerNameToFortyCharacters) {
  MechRecord record;
  record.SetName("0123456789012345678901234567890123456789ABCDE");
  EXPECT_EQ(record.nameLength, 40);
  EXPECT_EQ(record.Name(), "0123456789012345678901234567890123456789");
}

// Pins the layout: the length byte, 40 name bytes, 25 single-byte fields from offset 41, then 30
// identifiers of two bytes from 66, 30 amounts of six bytes from 126 and 30 location codes from
// 306. That makes 1 + 40 + 25 + 60 + 180 + 30 = 336.
TEST(MechRecord, ShouldPlaceEachFieldAtItsOffset) {
  MechRecord record;
  record.SetName("Atlas");
  record.strictness = 2;
  record.techBase = 1;
  record.tonnage = 100;
  record.engineType = 1;
  record.structureType = 1;
  record.walkMP = 3;
  record.lamGear = 1;
  record.omniMech = 1;
  record.reserved49 = 0x49;
  record.reserved50 = 0x50;
  record.heatSinkCount = 20;
  record.heatSinkType = 1;
  record.armorHead = 9;
  record.armorCenterTorso = 47;
  record.armorCenterTorsoRear = 14;
  record.armorSideTorso = 32;
  record.armorSideTorsoRear = 10;
  record.armorArm = 34;
  record.armorLeg = 41;
  record.armorType = 3;
  record.bodyType = 1;
  record.handActuators = 1;
  record.lowerArmActuators = 2;
  record.upperArmActuators = 3;
  record.turret = 2;
  for (int i = 1; i <= kEquipmentRows; ++i) {
    // The high and low bytes differ in each row, so a wrong byte order is noticed; row 1 holds
    // 0x1201, stored as 01 12. Row 30 covers a negative identifier.
    record.equipmentId[i - 1] = static_cast<int16_t>(i == 30 ? -2 : 0x1200 + i);
    record.equipmentAmount[i - 1] = Float48::FromDouble(i == 1 ? 3.0 : 0.5 * i);
    // Runs through codes 0 to 17, including 16 and 17, which are no body locations; row 18 starts
    // again at 0.
    record.equipmentLocation[i - 1] = static_cast<uint8_t>(i % 18);
  }
  const RecordArray b = RecordBytes(record);

  EXPECT_EQ(b[0], 5);
  EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 6), "Atlas");
  const uint8_t scalars[] = {2,  1,  100, 1,  1,  3,  1, 1, 0x49, 0x50, 20, 1, 9,
                             47, 14, 32,  10, 34, 41, 3, 1, 1,    2,    3,  2};
  // The list follows the file order, so a field's index plus 41 is its offset. The value 0x49 at
  // index 8 lands on offset 49.
  for (int k = 0; k < 25; ++k) EXPECT_EQ(b[41 + k], scalars[k]) << "offset " << 41 + k;

  for (int i = 1; i <= kEquipmentRows; ++i) {
    SCOPED_TRACE(i);
    // Without the cast, -2 >> 8 would give -1 and not match the stored byte 0xFF. As unsigned it
    // is 0xFFFE, which splits into FE and FF.
    const uint16_t id = static_cast<uint16_t>(record.equipmentId[i - 1]);
    EXPECT_EQ(b[64 + 2 * i], id & 0xFF);
    EXPECT_EQ(b[64 + 2 * i + 1], id >> 8);
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(b[120 + 6 * i + k], record.equipmentAmount[i - 1].bytes[k]);
    EXPECT_EQ(b[305 + i], i % 18);
  }
  // Row 1: 3.0 is 82 00 00 00 00 40; row 30: -2 is FE FF.
  EXPECT_EQ(b[126], 0x82);
  EXPECT_EQ(b[131], 0x40);
  EXPECT_EQ(b[124], 0xFE);
  EXPECT_EQ(b[125], 0xFF);
  EXPECT_EQ(ReadMechRecord(b), record);
}

TEST(MechRecord, ShouldStartANewDesignAsUnnamedTenTonsWalkingOneWithAllArmActuators) {
  const MechRecord record = NewDesignRecord();
  EXPECT_EQ(record.Name(), "Unnamed Mech");
  EXPECT_EQ(record.tonnage, 10);
  EXPECT_EQ(record.walkMP, 1);
  EXPECT_EQ(record.upperArmActuators, 3);
  EXPECT_EQ(record.lowerArmActuators, 3);
  EXPECT_EQ(record.handActuators, 3);
  // Everything else is zero.
  MechRecord expected = record;
  // Clears just the fields checked above, so a nonzero value left in another field makes the
  // comparison with an empty record fail. A new default in NewDesignRecord needs a line here too.
  expected.nameLength = 0;
  expected.nameChars = {};
  expected.tonnage = 0;
  expected.walkMP = 0;
  expected.upperArmActuators = 0;
  expected.lowerArmActuators = 0;
  expected.handActuators = 0;
  EXPECT_EQ(expected, MechRecord{});
}

// Codes 0 to 7 are the front locations, with body number code + 1. Codes 8 to 15 are the rear
// ones, with the same bodies and an R added to the text: 11 is 3 + 8, so body 4 and "RTR".
TEST(MechRecord, ShouldMapLocationCodesToBodyLocationsAndNames) {
  struct Case {
    uint8_t code;
    int body;
    const char* text;
    const char* name;
  };
  const Case cases[] = {
      {0, 1, "HD", "Head"},          {1, 2, "CT", "Center Torso"}, {2, 3, "LT", "Left Torso"},
      {3, 4, "RT", "Right Torso"},   {4, 5, "LA", "Left Arm"},     {5, 6, "RA", "Right Arm"},
      {6, 7, "LL", "Left Leg"},      {7, 8, "RL", "Right Leg"},    {8, 1, "HDR", "Head"},
      {11, 4, "RTR", "Right Torso"}, {15, 8, "RLR", "Right Leg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    EXPECT_EQ(BodyLocationOf(c.code), c.body);
    EXPECT_EQ(LocationText(c.code), c.text);
    EXPECT_EQ(BodyLocationName(c.body), c.name);
  }
  EXPECT_EQ(LocationText(16), "   ");
  EXPECT_EQ(LocationText(17), "***");
}

}  // namespace
}  // namespace kolvar
