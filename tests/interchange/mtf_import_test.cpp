// Reading MTF files into designs: both header styles and every line end, the slot blocks as
// the only source of equipment, and every refusal and change with its reason.

#include "interchange/mtf_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shipped_tables.h"

namespace kolvar {
namespace {

using testing::MtfFixture;
using testing::ShippedTables;

MtfImport Import(const std::string& text) {
  const ShippedTables& s = ShippedTables::Get();
  return ImportMtf(text, s.tables, s.names);
}

// Every line gets a newline, the last one too. BaseDesign is built with this, and the patterns
// given to Replace count on "\n" ends.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// What the tests compare of an equipment row. The amount is in tons for ammunition and 0 for the
// weapons here. The location is an int so that a failed check prints it as a number, where a byte
// would print as a character.
struct Row {
  int id;
  int location;
  double amount;
  bool operator==(const Row&) const = default;
};
// GoogleTest finds this operator when a comparison of rows fails and prints the values with it
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << "{" << r.id << " @" << r.location << " x" << r.amount << "}";
}
std::vector<Row> Rows(const MechRecord& r) {
  std::vector<Row> rows;
  // An id of 0 marks an empty row and is left out. The order of the rows is kept, so the tests
  // check it, but a gap between two rows does not show.
  for (int i = 0; i < kEquipmentRows; ++i)
    if (r.equipmentId[i] != 0)
      rows.push_back({r.equipmentId[i], r.equipmentLocation[i], r.Amount(i)});
  return rows;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // Only the first match is replaced, so a pattern must be long enough to hit the right place. A
  // pattern that is not found fails the test; otherwise a case would go on to import the unchanged
  // design and prove nothing.
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Line ends changed throughout: the file as another system would have written it.
std::string WithLineEnds(const std::string& text, const std::string& end) {
  // Dropping each "\r" first turns "\r\n" into a single "\n", which then becomes one new line end
  // and not two. The input must therefore end its lines in "\n" or "\r\n": lines parted by "\r"
  // alone would run together.
  std::string out;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n')
      out += end;
    else
      out += c;
  }
  return out;
}

TEST(MtfImportTest, LegacyHeaderWithARearWeaponAndASplitLbxComesInUnchanged) {
  const MtfImport imported = Import(MtfFixture("legacy_split_rear.mtf"));
  // The ASSERT ends the test on a refusal and prints the reason, so the checks below do not run on
  // the record of a refused file.
  ASSERT_TRUE(imported.Accepted()) << imported.refusal;
  EXPECT_TRUE(imported.changes.empty()) << Joined(imported.changes);
  const MechRecord& r = imported.record;
  EXPECT_EQ(r.Name(), "Lao Hu LHU-2X");
  EXPECT_EQ(r.strictness, Rigid);
  EXPECT_EQ(r.tonnage, 65);
  EXPECT_EQ(r.walkMP, 4);
  EXPECT_EQ(r.heatSinkCount, 12);
  EXPECT_EQ(r.armorArm, 18);
  EXPECT_EQ(r.armorCenterTorsoRear, 10);
  // The right arm's third slot is the autocannon: no lower arm or hand actuator there.
  EXPECT_EQ(r.upperArmActuators, 3);
  // The actuator fields hold a bit for each arm: 3 above is both arms, and 1 here is the left arm
  // alone, as the right one has neither of these two actuators.
  EXPECT_EQ(r.lowerArmActuators, 1);
  EXPECT_EQ(r.handActuators, 1);
  // The LB 20-X (10 slots in the arm, 1 in the torso) is one row of the right arm; the laser
  // marked (R) is mounted in the rear of the centre torso; two bins are 2 t.
  EXPECT_EQ(Rows(r), (std::vector<Row>{{101, 4, 0}, {216, 5, 0}, {217, 3, 2.0}, {101, 9, 0}}));
}

TEST(MtfImportTest, KeyHeaderAndEveryLineEndReadAlike) {
  // The keyed text must be made from the fixture as it is stored, because the pattern contains
  // "\r\n". WithLineEnds runs only afterwards, in the loop.
  const std::string legacy = MtfFixture("legacy_split_rear.mtf");
  // The same design with "chassis:"/"model:" keys instead of the legacy header.
  const std::string keyed =
      Replace(legacy, "Version:1.1\r\nLao Hu\r\nLHU-2X\r\n", "chassis:Lao Hu\r\nmodel:LHU-2X\r\n");
  // One import of the untouched fixture is the measure for all six combinations of three line ends
  // and two header styles. Whole records are compared, so a field that reads differently in just
  // one of them fails.
  const MechRecord expected = Import(legacy).record;
  for (const char* end : {"\n", "\r\n", "\r"}) {
    for (const std::string& text : {legacy, keyed}) {
      const MtfImport imported = Import(WithLineEnds(text, end));
      ASSERT_TRUE(imported.Accepted()) << imported.refusal;
      EXPECT_TRUE(imported.changes.empty()) << Joined(imported.changes);
      EXPECT_EQ(imported.record, expected);
    }
  }
}

TEST(MtfImportTest, ClanOmniMechWithDoubleHeatSinksEndoSteelAndAHalfTonBin) {
  const MtfImport imported = Import(MtfFixture("clan_omni.mtf"));
  ASSERT_TRUE(imported.Accepted()) << imported.refusal;
  EXPECT_TRUE(imported.changes.empty()) << Joined(imported.changes);
  const MechRecord& r = imported.record;
  EXPECT_EQ(r.Name(), "Kit Fox Prime");
  EXPECT_EQ(r.techBase, Clan);
  EXPECT_EQ(r.omniMech, 1);
  EXPECT_EQ(r.engineType, 1);
  EXPECT_EQ(r.structureType, 1);
  EXPECT_EQ(r.heatSinkCount, 10);
  EXPECT_EQ(r.heatSinkType, 1);
  // Neither arm has a lower arm actuator, while both bits of the upper arm actuators are set.
  EXPECT_EQ(r.lowerArmActuators, 0);
  EXPECT_EQ(r.upperArmActuators, 3);
  // The heat sink and Endo-Steel slots are no rows; the "- Half" bin is half a ton.
  EXPECT_EQ(Rows(r), (std::vector<Row>{{104, 4, 0}, {104, 5, 0}, {200, 1, 0}, {201, 1, 0.5}}));
}

TEST(MtfImportTest, QuadReadsItsLegBlocksAndArmour) {
  const MtfImport imported = Import(MtfFixture("quad.mtf"));
  ASSERT_TRUE(imported.Accepted()) << imported.refusal;
  EXPECT_TRUE(imported.changes.empty()) << Joined(imported.changes);
  const MechRecord& r = imported.record;
  EXPECT_EQ(r.bodyType, 1);
  EXPECT_EQ(r.armorArm, 18);  // the front legs
  EXPECT_EQ(r.armorLeg, 20);  // the rear legs
  // A quad has no arms, so no actuator bit is set, although the armour of its front legs is kept
  // in the arm field.
  EXPECT_EQ(r.upperArmActuators, 0);
  EXPECT_EQ(Rows(r), (std::vector<Row>{{109, 2, 0}, {314, 3, 0}, {315, 3, 1.0}}));
}

// A small design whose lines the cases below change one at a time.
std::string BaseDesign() {
  // The values must agree with each other, or the cases would meet a second problem besides their
  // own: the engine rating 200 is walking MP 4 x 50 t. The blocks stop after their last used slot
  // and are not filled up to 12 lines. The laser stands both in the weapon list and in the Left
  // Arm block, so patterns aimed at the slot begin with a newline and run on to "Right Arm:".
  std::vector<std::string> lines = {"chassis:Test",
                                    "model:TST-1",
                                    "Config:Biped",
                                    "techbase:Inner Sphere",
                                    "era:3025",
                                    "rules level:1",
                                    "mass:50",
                                    "engine:200 Fusion Engine",
                                    "structure:IS Standard",
                                    "heat sinks:10 Single",
                                    "walk mp:4",
                                    "jump mp:0",
                                    "armor:Standard(Inner Sphere)",
                                    "LA armor:16",
                                    "RA armor:16",
                                    "LT armor:20",
                                    "RT armor:20",
                                    "CT armor:26",
                                    "HD armor:9",
                                    "LL armor:20",
                                    "RL armor:20",
                                    "RTL armor:4",
                                    "RTR armor:4",
                                    "RTC armor:5",
                                    "Weapons:1",
                                    "Medium Laser, Left Arm",
                                    "Left Arm:",
                                    "Shoulder",
                                    "Upper Arm Actuator",
                                    "Lower Arm Actuator",
                                    "Hand Actuator",
                                    "Medium Laser",
                                    "Right Arm:",
                                    "Shoulder",
                                    "Upper Arm Actuator",
                                    "Lower Arm Actuator",
                                    "Hand Actuator",
                                    "Left Torso:",
                                    "Right Torso:",
                                    "Center Torso:",
                                    "Head:",
                                    "Life Support",
                                    "Sensors",
                                    "Cockpit",
                                    "-Empty-",
                                    "Sensors",
                                    "Life Support",
                                    "Left Leg:",
                                    "Right Leg:"};
  return Joined(lines);
}

// The cases below rest on this test. As the base design imports without a refusal or a change,
// whatever a case reports comes from the one piece of text it replaced.
TEST(MtfImportTest, TheBaseDesignComesInUnchanged) {
  const MtfImport imported = Import(BaseDesign());
  ASSERT_TRUE(imported.Accepted()) << imported.refusal;
  EXPECT_TRUE(imported.changes.empty()) << Joined(imported.changes);
  EXPECT_EQ(Rows(imported.record), (std::vector<Row>{{101, 4, 0}}));
}

TEST(MtfImportTest, WhatCannotBeHeldIsRefusedWithItsReason) {
  struct Case {
    // The text to find in the base design, what takes its place, and a part of the refusal that
    // must follow. Matching only a part leaves the rest of the message free to change.
    const char* from;
    std::string to;
    const char* reason;
  };
  // This holds one block of 12 guns, and the last case below builds 31 from it: 12 in each side
  // torso and 7 in the centre torso. "Machine Gun" and its newline are 12 characters, so substr(0,
  // 7 * 12) cuts after exactly 7 guns. With the laser that makes 32 rows, more than a record
  // holds.
  std::string thirtyOne;
  for (int i = 0; i < 12; ++i) thirtyOne += "Machine Gun\n";
  const std::vector<Case> cases = {
      {"mass:50", "mass:120", "superheavy"},
      {"mass:50", "mass:52", "52 t is no tonnage here"},
      {"Config:Biped", "Config:Tripod", "a tripod"},
      {"Config:Biped", "Config:QuadVee", "a QuadVee"},
      {"techbase:Inner Sphere", "techbase:Mixed (IS Chassis)", "mixed technology"},
      {"engine:200 Fusion Engine", "engine:200 XXL Engine", "only standard fusion and XL"},
      {"engine:200 Fusion Engine", "engine:200 Light Engine", "only standard fusion and XL"},
      {"engine:200 Fusion Engine", "engine:210 Fusion Engine", "not walking MP x 50 t"},
      {"structure:IS Standard", "structure:IS Endo-Composite", "only standard and Endo-Steel"},
      {"armor:Standard(Inner Sphere)", "armor:Hardened(Inner Sphere)", "armour: not held"},
      {"armor:Standard(Inner Sphere)", "armor:Patchwork", "armour: not held"},
      {"heat sinks:10 Single", "heat sinks:10 Laser", "only single and double heat sinks"},
      {"heat sinks:10 Single", "heat sinks:10 Compact", "only single and double heat sinks"},
      {"Config:Biped", "Config:Biped\ngyro:Compact Gyro", "only the standard gyro"},
      {"Config:Biped", "Config:Biped\ncockpit:Small Cockpit", "only the standard cockpit"},
      {"\nMedium Laser\nRight Arm:", "\nISRotaryAC5\nRight Arm:",
       "'ISRotaryAC5' (Left Arm) has no item"},
      {"\nMedium Laser\nRight Arm:", "\nIS Plasma Rifle\nRight Arm:",
       "no item here for the slot 'IS Plasma Rifle'"},
      {"\nMedium Laser\nRight Arm:", "\nCLERMediumLaser\nRight Arm:", "mixed technology"},
      {"\nMedium Laser\nRight Arm:", "\nMedium Laser (ARMORED)\nRight Arm:", "armoured component"},
      {"\nMedium Laser\nRight Arm:", "\nMedium Laser|Small Laser\nRight Arm:", "superheavy"},
      {"LA armor:16\n", "", "no LA armor line"},
      {"Left Torso:\nRight Torso:\n",
       "Left Torso:\n" + thirtyOne + "Right Torso:\n" + thirtyOne + "Center Torso:\n" +
           thirtyOne.substr(0, 7 * 12),
       "needs 32 equipment rows"},  // with the base design's laser
  };
  for (const Case& c : cases) {
    const MtfImport imported = Import(Replace(BaseDesign(), c.from, c.to));
    // EXPECT lets the loop go on after a failure, so one run shows every case that is not refused,
    // or is refused for another reason.
    EXPECT_FALSE(imported.Accepted()) << c.to;
    EXPECT_NE(imported.refusal.find(c.reason), std::string::npos)
        << c.to << "\nrefused: " << imported.refusal;
  }
}

TEST(MtfImportTest, WhatIsHeldButChangedIsOneLineEach) {
  struct Case {
    const char* from;
    std::string to;
    const char* change;
  };
  // With the chassis and a blank, the name is "Test " and 40 characters, 45 in all. It is cut to
  // 40, which leaves 35 of the X's, as checked after the loop.
  const std::string longModel(40, 'X');
  // The two munition cases put their slots in front of the actuators that already follow "Right
  // Arm:". The block then has 4 + 3 + 4 = 11 lines, so little room is left for more slots. The
  // base design's era 3025 and rules level 1 give no line, which is why these cases need other
  // values. The head armour case shows that changes made while the design is loaded reach the
  // importer's list too.
  const std::vector<Case> cases = {
      {"RA armor:16", "RA armor:12", "left and right arm armour differ (16 and 12): both take 12"},
      {"model:TST-1", "model:" + longModel, "is cut to 40 characters"},
      {"Config:Biped", "Config:Biped Omnimech", "an Inner Sphere OmniMech: imported as a standard"},
      {"\nMedium Laser\nRight Arm:",
       "\nMedium Laser\nRight Arm:\nShoulder\nUpper Arm Actuator\n"
       "Lower Arm Actuator\nHand Actuator\nSRM 6\nSRM 6\n"
       "IS Ammo SRM-6 Artemis-capable",
       "is a special munition: taken as standard SRM-6 ammunition"},
      {"\nMedium Laser\nRight Arm:",
       "\nMedium Laser\nRight Arm:\nShoulder\nUpper Arm Actuator\n"
       "Lower Arm Actuator\nHand Actuator\nSRM 6\nSRM 6\n"
       "IS Ammo SRM-6 Inferno",
       "is a special munition"},
      {"era:3025", "era:3067", "the era 3067 is dropped"},
      {"rules level:1", "rules level:3", "the rules level 3 is dropped"},
      {"Config:Biped", "Config:Biped\noverview:A fine design.", "the fluff dropped"},
      {"Config:Biped", "Config:Biped\nquirk:easy_maintain", "the quirks dropped"},
      {"Config:Biped", "Config:Biped\nsource:TRO 3025", "the source dropped"},
      {"HD armor:9", "HD armor:12", "the head armour 12 becomes 9 as the design is loaded"},
      {"\nMedium Laser\nRight Arm:", "\nMedium Laser (T)\nRight Arm:", "turret"},
      {"jump mp:0", "jump mp:3", "jump mp:3 in the file, but its jump jets give 0"},
  };
  for (const Case& c : cases) {
    const MtfImport imported = Import(Replace(BaseDesign(), c.from, c.to));
    // Unlike the refusal cases, a refusal here ends the whole test, because the changes of a
    // refused import say nothing about the case.
    ASSERT_TRUE(imported.Accepted()) << c.to << "\nrefused: " << imported.refusal;
    // The expected text may stand anywhere in the list. On its own this would let extra lines
    // pass, so the size is checked as well.
    const auto found = std::find_if(
        imported.changes.begin(), imported.changes.end(),
        [&](const std::string& change) { return change.find(c.change) != std::string::npos; });
    EXPECT_NE(found, imported.changes.end()) << c.change << "\n" << Joined(imported.changes);
    // Exactly one line: an edit must not also be reported under a second heading, nor set off
    // another change.
    EXPECT_EQ(imported.changes.size(), 1u) << Joined(imported.changes);
  }
  // The changes act as they say: the smaller armour, the cut name, a standard design.
  MechRecord r = Import(Replace(BaseDesign(), "RA armor:16", "RA armor:12")).record;
  // The record has one armour value for both arms, so the smaller side, 12, counts for the left
  // arm too, although the file gives it 16.
  EXPECT_EQ(r.armorArm, 12);
  r = Import(Replace(BaseDesign(), "model:TST-1", "model:" + longModel)).record;
  EXPECT_EQ(r.Name(), "Test " + longModel.substr(0, 35));
  r = Import(Replace(BaseDesign(), "Config:Biped", "Config:Biped Omnimech")).record;
  EXPECT_EQ(r.omniMech, 0);
}

TEST(MtfImportTest, ToleratesWhatTheSuiteTolerates) {
  std::string text = BaseDesign();
  // Keys in another case and order, comments and blank lines, suffixes, Windows-1252 text.
  text = Replace(text, "mass:50", "# a comment\n\nMASS:50");
  text = Replace(text, "chassis:Test",
                 "chassis:L\xFC"
                 "neburg");  // 0xFC: u with diaeresis
  text = Replace(text, "\nMedium Laser\nRight Arm:", "\nmedium laser (OMNIPOD)\nRight Arm:");
  // The line lands after the "Right Leg:" header. A key must therefore be recognised inside a slot
  // block too and not be taken for a piece of equipment.
  text += "structure:IS Standard\n";  // a duplicate key: the last wins
  text = Replace(text, "armor:Standard(Inner Sphere)", "ARMOR:IS Standard");
  const MtfImport imported = Import(text);
  ASSERT_TRUE(imported.Accepted()) << imported.refusal;
  EXPECT_TRUE(imported.changes.empty()) << Joined(imported.changes);
  // The record keeps names in the PC's character set. The single byte 0xFC here and the UTF-8 pair
  // 0xC3 0xBC below are the same letter, and both must end as the byte 0x81.
  EXPECT_EQ(imported.record.Name(), "L\x81neburg TST-1");  // CP437 0x81
  EXPECT_EQ(Rows(imported.record), (std::vector<Row>{{101, 4, 0}}));
  // The same name in UTF-8.
  const MtfImport utf8 = Import(Replace(BaseDesign(), "chassis:Test", "chassis:L\xC3\xBCneburg"));
  EXPECT_EQ(utf8.record.Name(), "L\x81neburg TST-1");
}

// The weapon list is skipped unread, as the suite's reader skips it: a list that names
// weapons the slots do not hold adds nothing.
TEST(MtfImportTest, EquipmentComesFromTheSlotsOnly) {
  // The new list leaves out the laser and names two weapons that stand in no slot. The laser must
  // still come in, and the PPC and the Gauss Rifle must not.
  const std::string text = Replace(BaseDesign(), "Weapons:1\nMedium Laser, Left Arm",
                                   "Weapons:2\nPPC, Right Arm\nGauss Rifle, Left Torso");
  const MtfImport imported = Import(text);
  ASSERT_TRUE(imported.Accepted()) << imported.refusal;
  EXPECT_EQ(Rows(imported.record), (std::vector<Row>{{101, 4, 0}}));
}

// A split of an item that does not split here, and a part of an item alone, are imported as
// whole items with a line each.
TEST(MtfImportTest, SplitsTheTablesDoNotAllowAreReported) {
  // The arm gets two of the three slots a PPC takes. The next import adds the third in the left
  // torso, which makes the item complete but split. The later import uses this text as it is, with
  // the third slot nowhere.
  const std::string split =
      Replace(BaseDesign(), "\nMedium Laser\nRight Arm:", "\nMedium Laser\nPPC\nPPC\nRight Arm:");
  const MtfImport imported = Import(Replace(split, "Left Torso:\n", "Left Torso:\nPPC\n"));
  ASSERT_TRUE(imported.Accepted()) << imported.refusal;
  ASSERT_EQ(imported.changes.size(), 1u) << Joined(imported.changes);
  EXPECT_NE(imported.changes[0].find("'PPC' is split between the Left Arm and the Left Torso"),
            std::string::npos)
      << imported.changes[0];
  // The parts become one PPC in the left arm and not a row for each location. The laser stays
  // first because its slot comes before them.
  EXPECT_EQ(Rows(imported.record), (std::vector<Row>{{101, 4, 0}, {109, 4, 0}}));
  const MtfImport part = Import(split);
  ASSERT_TRUE(part.Accepted()) << part.refusal;
  // An incomplete item does not refuse the file. It is reported in one line, which gives the slots
  // found and the slots needed.
  ASSERT_EQ(part.changes.size(), 1u) << Joined(part.changes);
  EXPECT_NE(part.changes[0].find("2 of its 3 slots stand in the Left Arm"), std::string::npos)
      << part.changes[0];
}

}  // namespace
}  // namespace kolvar
