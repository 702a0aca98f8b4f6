/*
 * Checks the text of the status sheet by line and column, using designs whose fields and totals
 * are set by hand. Each test starts from TestDesign, changes the record or the totals, and has
 * StatusOf build the sheet with the TestEquipment list. No recalculation runs in between, so a
 * test must also set any total that the checked line prints. Line indexes are 0-based, and without
 * LAM gear the first equipment row stands at index 28, which many checks rely on.
 */
#include "reports/status_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_format.h"
#include "sheet_test_support.h"

namespace kolvar {
namespace {

using namespace kolvar::testing;

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

std::vector<std::string> StatusOf(const MechRecordBlock& design) {
  return LinesOf(BuildStatusSheet(design, TestEquipment()));
}

// The first line that starts with `prefix`, or "" when none does.
std::string LineStarting(const std::vector<std::string>& lines, std::string_view prefix) {
  for (const std::string& line : lines)
    if (line.starts_with(prefix)) return line;
  return "";
}

TEST(StatusSheet, ReadsLineForLineWithWeightsInColumns43To48) {
  MechRecordBlock design = TestDesign();
  // Lines follow row order, and the skipped row 4 leaves the hatchet directly below the jump jet.
  // The ammunition shows 20 shots, 10 per ton times 2.0 tons; the hatchet takes 50 / 15 rounded up
  // to 4; the plating takes 2 slots for its 1.5 tons.
  SetRow(design.record, 0, kLaser, 5);
  SetRow(design.record, 1, kAutocannon, 3);
  SetRow(design.record, 2, kAmmo, 2, 2.0);
  SetRow(design.record, 3, kJumpJet, 1, 7.0);  // a jet's amount plays no part
  SetRow(design.record, 4, 99, 4);             // not in the list: no line, no gap
  SetRow(design.record, 5, kHatchet, 5);
  SetRow(design.record, 6, kCase, 2);
  SetRow(design.record, 7, kPlating, 11, 1.5);
  // An equipment line has 20 columns for the name, 5 blanks, 3 for the location, 8 blanks, 3 for
  // the crits, 3 blanks and 6 for the tons, together 48. The gyro and cockpit line adds the 2 and
  // 3.0 tons of TestDesign.
  const std::vector<std::string> expected = {
      "Type: Test Walker" + Blanks(26) + " Mass",
      "",
      "Tonnage:" + Blanks(34) + " 50.00",
      "",
      "Internal Structure:" + Blanks(23) + "  5.00",
      "",
      "Engine:" + Blanks(8) + "Maker 200" + Blanks(7) + Blanks(11) + "  8.50",
      "   Walking MP:" + Blanks(8) + "  4",
      "   Running MP:" + Blanks(8) + "  6",
      "   Jumping MP:" + Blanks(8) + "  0",
      "",
      "HeatSinks:" + Blanks(12) + " 10" + Blanks(17) + "  0.00",
      "",
      "Gyro & Cockpit:" + Blanks(27) + "  5.00",
      "",
      "Armor Factor:" + Blanks(10) + "143" + Blanks(15) + "  9.00",
      "",
      Blanks(21) + "Internal     Armor",
      Blanks(21) + "Structure    Value",
      "     Head:" + Blanks(15) + "3" + Blanks(8) + "  9",
      "     Center Torso:" + Blanks(5) + " 16" + Blanks(7) + " 20/6",
      "     Lt./Rt. Torso:" + Blanks(4) + " 12" + Blanks(7) + " 15/5",
      "     Lt./Rt. Arm:" + Blanks(6) + "  8" + Blanks(8) + " 12",
      "     Lt./Rt. Leg:" + Blanks(6) + " 12" + Blanks(8) + " 16",
      "",
      "Weapons and Ammo:",
      "Type                  Location      Crits",
      "",
      "Medium Laser" + Blanks(8) + Blanks(5) + "RA " + Blanks(8) + "  1" + Blanks(3) + "  1.00",
      "Autocannon/10" + Blanks(7) + Blanks(5) + "RT " + Blanks(8) + "  7" + Blanks(3) + " 12.00",
      "Ammo AC/10 (20)" + Blanks(5) + Blanks(5) + "LT " + Blanks(8) + "  2" + Blanks(3) + "  2.00",
      "Jump Jet" + Blanks(12) + Blanks(5) + "CT " + Blanks(8) + "  1" + Blanks(3) + "  0.50",
      "Hatchet" + Blanks(13) + Blanks(5) + "RA " + Blanks(8) + "  4" + Blanks(3) + "  4.00",
      "CASE" + Blanks(16) + Blanks(5) + "LT " + Blanks(8) + "  1" + Blanks(3) + "  0.50",
      "Extra Plating" + Blanks(7) + Blanks(5) + "RTR" + Blanks(8) + "  2" + Blanks(3) + "  1.50",
  };
  const std::vector<std::string> lines = StatusOf(design);
  EXPECT_EQ(lines, expected) << Visible(lines);
  // Only the equipment rows are held to 48 columns here; the movement lines, the headings and the
  // armour factor line are shorter.
  for (size_t i = 28; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 48u) << lines[i];
}

TEST(StatusSheet, TonnageStandsRightAlignedEndingInColumn48) {
  struct TestCase {
    int tonnage;
    std::string columns43To48;
  };
  // 100.00 fills the six columns exactly and 20.00 leaves one blank in front, so the pair would
  // expose a field that is too narrow or aligned to the left.
  for (const TestCase& c : {TestCase{100, "100.00"}, TestCase{20, " 20.00"}}) {
    MechRecordBlock design = TestDesign();
    design.record.tonnage = static_cast<uint8_t>(c.tonnage);
    const std::vector<std::string> lines = StatusOf(design);
    EXPECT_EQ(Columns(lines, 3, 43, 6), c.columns43To48) << "tonnage " << c.tonnage;
    EXPECT_EQ(lines[2].size(), 48u) << "tonnage " << c.tonnage;
  }
}

TEST(StatusSheet, NameIsCutOrPaddedTo37SoMassEndsInColumn48) {
  for (const std::string name : {"Short", "A Name Longer Than Thirty-Seven Characters", ""}) {
    MechRecordBlock design = TestDesign();
    design.record.SetName(name);
    const std::string first = StatusOf(design)[0];
    // Six characters of label, 37 of name and 5 of " Mass" make 48. The 42-character name loses
    // its last five, and the empty one becomes 37 blanks.
    EXPECT_EQ(first, "Type: " + LeftJustify(name, 37) + " Mass") << name;
    EXPECT_EQ(first.size(), 48u) << name;
    EXPECT_EQ(first.substr(43), " Mass") << name;  // columns 44 to 48
  }
}

TEST(StatusSheet, MovementNotesFollowMascAndTripleStrengthMyomer) {
  struct TestCase {
    std::string what;
    int walk;
    int run;
    double mascTons;
    int tsmCount;
    std::string walking;
    std::string running;
  };
  // With myomer alone, walking 4 is noted as 5, and running as 5 x 1.5 = 7.5, rounded up to 8.
  // MASC alone puts twice the walking value, 2 x 5 = 10, in both notes. With both, the walking
  // note stays at 10 and the running note follows the myomer: 6 x 1.5 = 9.
  const std::vector<TestCase> cases = {
      {"neither", 4, 6, 0, 0, "   Walking MP:          4", "   Running MP:          6"},
      {"myomer", 4, 6, 0, 1, "   Walking MP:          4  (5)", "   Running MP:          6  (8)"},
      {"masc only", 5, 8, 2, 0, "   Walking MP:          5  (10)",
       "   Running MP:          8  (10)"},
      {"both", 5, 8, 2, 1, "   Walking MP:          5  (10)", "   Running MP:          8  (9)"},
  };
  for (const TestCase& c : cases) {
    MechRecordBlock design = TestDesign();
    design.record.walkMP = static_cast<uint8_t>(c.walk);
    design.totals.runMP = c.run;
    design.totals.jumpMP = 3;
    design.totals.mascTons = c.mascTons;
    design.totals.tsmCount = c.tsmCount;
    const std::vector<std::string> lines = StatusOf(design);
    EXPECT_EQ(lines[7], c.walking) << c.what;
    EXPECT_EQ(lines[8], c.running) << c.what;
    EXPECT_EQ(lines[9], "   Jumping MP:          3") << c.what;
  }
}

TEST(StatusSheet, LamGearAddsAnEmptyLineAndItsWeightAfterTheJumpingLine) {
  MechRecordBlock design = TestDesign();
  design.record.lamGear = 1;
  design.totals.lamGearWeight = 5.0;  // a tenth of the 50 tons, as the recalculation weighs it
  const std::vector<std::string> lines = StatusOf(design);
  EXPECT_EQ(lines[9], "   Jumping MP:          0");
  EXPECT_EQ(lines[10], "");
  EXPECT_EQ(lines[11], "LAM Gear:" + Blanks(33) + "  5.00");
  EXPECT_EQ(lines[12], "");
  // The two added lines push the heat sink line from index 11 to 13, and the lines after it move
  // down by two as well.
  EXPECT_TRUE(lines[13].starts_with("HeatSinks:"));
  EXPECT_EQ(lines.size(), StatusOf(TestDesign()).size() + 2);
}

TEST(StatusSheet, HeatSinkLineShowsDoubleCapacityInItsOwnField) {
  struct TestCase {
    int count;
    int type;
    int dissipation;  // as the recalculation counts and weighs them
    double weight;
    std::string line;
  };
  // The bracketed capacity takes six columns, padded in " [24] " and full in " [198]". Single
  // sinks leave 17 blanks in place of those 6 and the 11 after them, so the weight starts in
  // column 43 either way. The weights are the count less ten: 12 gives 2 and 99 gives 89.
  const std::vector<TestCase> cases = {
      {12, 1, 24, 2, "HeatSinks:" + Blanks(12) + " 12" + " [24] " + Blanks(11) + "  2.00"},
      {10, 1, 20, 0, "HeatSinks:" + Blanks(12) + " 10" + " [20] " + Blanks(11) + "  0.00"},
      {99, 1, 198, 89, "HeatSinks:" + Blanks(12) + " 99" + " [198]" + Blanks(11) + " 89.00"},
      {15, 0, 15, 5, "HeatSinks:" + Blanks(12) + " 15" + Blanks(17) + "  5.00"},
  };
  for (const TestCase& c : cases) {
    MechRecordBlock design = TestDesign();
    design.record.heatSinkCount = static_cast<uint8_t>(c.count);
    design.record.heatSinkType = static_cast<uint8_t>(c.type);
    design.totals.heat.dissipated = c.dissipation;
    design.totals.heatSinkWeight = c.weight;
    const std::string line = LineStarting(StatusOf(design), "HeatSinks:");
    EXPECT_EQ(line, c.line) << c.count << " type " << c.type;
    EXPECT_EQ(line.size(), 48u);
  }
}

TEST(StatusSheet, EngineLineMarksAnXlEngineInsideItsField) {
  MechRecordBlock design = TestDesign();
  design.record.engineType = 1;
  design.totals.engineName = "Unknown";
  design.totals.engineWeight = 4.25;
  EXPECT_EQ(StatusOf(design)[6],
            "Engine:" + Blanks(8) + "Unknown 200 XL  " + Blanks(11) + "  4.25");
  // Name, rating and XL mark share 16 columns. "Unknown 200 XL" needs 14 and gets two blanks; this
  // name fills the field alone, so the rating and the mark are cut off while the weight keeps its
  // columns.
  design.totals.engineName = "A Very Long Maker Name";
  EXPECT_EQ(StatusOf(design)[6],
            "Engine:" + Blanks(8) + "A Very Long Make" + Blanks(11) + "  4.25");
}

TEST(StatusSheet, QuadShowsForelegAndHindlegWithLegStructure) {
  MechRecordBlock design = TestDesign();
  MakeQuad(design);
  const std::vector<std::string> lines = StatusOf(design);
  // The front legs take their armour from armorArm, 12, but have the leg structure of 12 and not
  // the 8 shown for an arm on the same design with two legs.
  EXPECT_EQ(lines[22], "     Lt./Rt. Foreleg:  " + std::string(" 12") + Blanks(8) + " 12");
  EXPECT_EQ(lines[23], "     Lt./Rt. Hindleg:  " + std::string(" 12") + Blanks(8) + " 16");
}

TEST(StatusSheet, AmmunitionTakesItsLabelFromTheNearestEarlierWeaponWithShots) {
  MechRecordBlock design = TestDesign();
  SetRow(design.record, 0, kAmmo, 2, 1.0);  // before any weapon
  SetRow(design.record, 1, kAutocannon, 3);
  SetRow(design.record, 2, kLaser, 5);  // no shots: the label stays
  SetRow(design.record, 3, kAmmo, 3, 2.0);
  SetRow(design.record, 4, kMissiles, 4);
  SetRow(design.record, 5, kAmmo, 4, 0.5);  // 6 shots x 0.5 = 3
  const std::vector<std::string> lines = StatusOf(design);
  // Each of the six rows gives a line, so row r stands at index 28 + r.
  ASSERT_EQ(lines.size(), 34u) << Visible(lines);
  EXPECT_EQ(lines[28].substr(0, 20), "Ammo Unknown Weapon ");  // cut to 20
  EXPECT_EQ(lines[28].substr(25), "LT           1     1.00");
  EXPECT_EQ(lines[31].substr(0, 20), "Ammo AC/10 (20)     ");
  EXPECT_EQ(lines[33].substr(0, 20), "Ammo LRM 10 (3)     ");
  EXPECT_EQ(lines[33].substr(36), "  1     0.50");  // half a ton still takes a slot
}

TEST(StatusSheet, RowsWithoutAListedItemGiveNoLine) {
  MechRecordBlock design = TestDesign();
  SetRow(design.record, 0, 0, 0);
  SetRow(design.record, 1, -3, 0);
  SetRow(design.record, 2, kLaser, 0);
  SetRow(design.record, 3, 1234, 0);
  // A filled row far below the others shows that the empty rows in between neither end the scan
  // nor leave gaps.
  SetRow(design.record, 29, kMissiles, 1);
  const std::vector<std::string> lines = StatusOf(design);
  ASSERT_EQ(lines.size(), 30u) << Visible(lines);
  EXPECT_TRUE(lines[28].starts_with("Medium Laser"));
  EXPECT_TRUE(lines[29].starts_with("LRM 10"));
}

TEST(StatusSheet, CritsAndTonsFollowTheItemKind) {
  struct TestCase {
    int16_t id;
    int tonnage;
    double amount;
    std::string critsAndTons;  // columns 37 to 48
  };
  // The amount counts for the plating and the MASC, while the 3.0 given to a jet and the 9.0 given
  // to the autocannon leave no trace. Jet weight goes up in steps with tonnage: 0.50 at 55, 1.00
  // at 60 and 2.00 at 90.
  const std::vector<TestCase> cases = {
      {kPlating, 50, 2.5, "  3     2.50"},  // bulk: the amount, slots rounded up
      {kMasc, 50, 2.0, "  2     2.00"},
      {kJumpJet, 55, 3.0, "  1     0.50"},  // jets weigh by tonnage
      {kJumpJet, 60, 0.0, "  1     1.00"},
      {kJumpJet, 90, 0.0, "  1     2.00"},
      {kHatchet, 45, 0.0, "  3     3.00"},  // 45 / 15 is whole
      {kHatchet, 50, 0.0, "  4     4.00"},
      {kAutocannon, 50, 9.0, "  7    12.00"},  // the item's own slots and weight
      {kMyomer, 50, 0.0, "  6     0.00"},
      {kBooster, 50, 0.0, "  2     0.00"},
  };
  for (const TestCase& c : cases) {
    MechRecordBlock design = TestDesign();
    design.record.tonnage = static_cast<uint8_t>(c.tonnage);
    // Location 16 prints as three blanks, so columns 21 to 36 are wholly blank and can be checked
    // in one piece.
    SetRow(design.record, 0, c.id, 16, c.amount);
    const std::vector<std::string> lines = StatusOf(design);
    ASSERT_EQ(lines.size(), 29u) << "item " << c.id;
    EXPECT_EQ(lines[28].substr(20, 16), Blanks(16)) << "item " << c.id;  // location "   "
    EXPECT_EQ(lines[28].substr(36), c.critsAndTons) << "item " << c.id << " " << c.tonnage;
  }
}

TEST(StatusSheet, ArmorFactorLineEndsOneColumnShort) {
  MechRecordBlock design = TestDesign();
  design.totals.armorPoints = 7;
  design.totals.armorWeight = 0.5;
  const std::string line = LineStarting(StatusOf(design), "Armor Factor:");
  // 13 + 10 + 3 + 15 + 6 makes 47, so the weight stands in columns 42 to 47, one to the left of
  // the other weights. A check for 48 columns must leave this line out.
  EXPECT_EQ(line, "Armor Factor:" + Blanks(10) + "  7" + Blanks(15) + "  0.50");
  EXPECT_EQ(line.size(), 47u);
}

}  // namespace
}  // namespace kolvar
