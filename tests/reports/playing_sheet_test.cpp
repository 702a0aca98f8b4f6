/*
 * Builds the text playing sheet for small hand-made designs and compares exact rows and columns of
 * the result, both counted from 1. Most tests change a few fields of TestDesign, pass it through
 * PlayingOf, then cut pieces with Strip, Columns or LineAt, or find a heading's row with RowOf.
 * Derived totals such as running MP, cost and heat dissipated are written straight into the
 * design, so a test must set each total it wants printed. Many expected rows are a base row plus
 * shifts: l for the Airmech line, n for equipment lines, m for rows of heat sink marks and a for
 * rear armour.
 */
#include "reports/playing_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_test_support.h"

namespace kolvar {
namespace {

using namespace kolvar::testing;

// Uses the standard test equipment list. A test that needs an item of its own has to call
// BuildPlayingSheet itself with the extended list.
std::vector<std::string> PlayingOf(const MechRecordBlock& design) {
  return LinesOf(BuildPlayingSheet(design, TestEquipment()));
}

// Rows first..last of a column strip, each padded to `width`.
std::vector<std::string> Strip(const std::vector<std::string>& lines, int first, int last,
                               int column, int width) {
  // Both ends are included, so rows 8 to 12 give five strings.
  std::vector<std::string> strip;
  for (int row = first; row <= last; ++row) strip.push_back(Columns(lines, row, column, width));
  return strip;
}

// Text longer than `width` is cut as well as shorter text filled, so an expected string that is
// too long would lose its tail without notice.
std::string Padded(std::string text, int width) {
  text.resize(static_cast<size_t>(width), ' ');
  return text;
}

// The row whose text at `column` begins with `text`, or 0.
int RowOf(const std::vector<std::string>& lines, int column, std::string_view text) {
  // Searches from the top and stops at the first match, comparing only as many characters as
  // `text` has. Choose a column where no earlier row carries the same text.
  for (int row = 1; row <= static_cast<int>(lines.size()); ++row)
    if (Columns(lines, row, column, static_cast<int>(text.size())) == text) return row;
  // Rows count from 1, so 0 can't be mistaken for a match; the CASE check below relies on this to
  // show that a line is absent.
  return 0;
}

// Marks fill a row of ten before starting the next: an arm's 12 points of armour print as 10 and
// 2, and the centre torso's 16 points of structure as 10 and 6. The strip stops at column 95,
// short of the right-hand column that begins at 97.
TEST(PlayingSheet, ArmorAndStructureBoxesHoldTenMarksARow) {
  // clang-format off
  const std::vector<std::string> expected = {
      "External:  Left Arm    Head        Right Arm     Internal: Left Arm    Head        Right Arm   ",
      "           oooooooooo  ooooooooo   oooooooooo              oooooooo    ooo         oooooooo    ",
      "           oo                      oo                                                          ",
      "                                                                                               ",
      "                                                                                               ",
      "                                                           Lt. Torso   Ct. Torso   Rt. Torso   ",
      "                                                           oooooooooo  oooooooooo  oooooooooo  ",
      "           Lt. Torso   Ct. Torso   Rt. Torso               oo          oooooo      oo          ",
      "           oooooooooo  oooooooooo  oooooooooo                                                  ",
      "           ooooo       oooooooooo  ooooo                                                       ",
      "                                                                                               ",
      "                                                           Left Leg                Right Leg   ",
      "                                                           oooooooooo              oooooooooo  ",
      "                                                           oo                      oo          ",
      "           Left Leg                Right Leg                                                   ",
      "           oooooooooo              oooooooooo                                                  ",
      "           oooooo                  oooooo      Rear Armor:  Lt. Torso   Ct. Torso   Rt. Torso  ",
      "                                                            ooooo       oooooo      ooooo      ",
  };
  // clang-format on
  const std::vector<std::string> strip = Strip(PlayingOf(TestDesign()), 1, 18, 1, 95);
  EXPECT_EQ(strip, expected) << Visible(strip);
}

TEST(PlayingSheet, QuadFrontLegsShowLegStructure) {
  MechRecordBlock design = TestDesign();
  MakeQuad(design);
  const std::vector<std::string> lines = PlayingOf(design);
  // Twelve points, 10 and 2, stand where the two-legged design shows 8 for an arm. The head
  // between them keeps its 3.
  EXPECT_EQ(Columns(lines, 2, 60, 34), "oooooooooo  ooo         oooooooooo");
  EXPECT_EQ(Columns(lines, 3, 60, 34), "oo                      oo        ");
}

TEST(PlayingSheet, ArmorOfZeroOrAMultipleOfTenEndsWithAnEmptyMarksRow) {
  MechRecordBlock design = TestDesign();
  design.record.armorHead = 0;
  design.record.armorCenterTorso = 20;
  const std::vector<std::string> lines = PlayingOf(design);
  // With no armour the title still prints, and the rows under it stay blank.
  EXPECT_EQ(Strip(lines, 1, 3, 24, 10),
            (std::vector<std::string>{"Head      ", "          ", "          "}));
  // Twenty points fill rows 9 and 10 exactly, so nothing is left over for row 11.
  EXPECT_EQ(Strip(lines, 8, 12, 24, 10),
            (std::vector<std::string>{"Ct. Torso ", "oooooooooo", "oooooooooo", "          ",
                                      "          "}));
  // The empty row is still written: it pads row 11, which nothing else reaches, to column 23.
  EXPECT_EQ(lines[10], std::string(23, ' '));
}

// Seven equipment rows are filled but five lines come out, because the unlisted id and CASE give
// none. That makes n = 5, which puts the heat sinks on row 9 + 5 = 14 and the pilot box on row 11
// + 5 + 1 = 17.
TEST(PlayingSheet, RightHandColumnListsNameMovementEquipmentAndHeatSinks) {
  MechRecordBlock design = TestDesign();
  SetRow(design.record, 0, kLaser, 5);
  SetRow(design.record, 1, 99, 5);  // not in the list: skipped without a gap
  SetRow(design.record, 2, kAutocannon, 3);
  SetRow(design.record, 3, kCase, 2);  // taken, but gives no line
  // Ammunition takes its label from the last weapon above it, here the autocannon, even with the
  // CASE row in between. Two tons give the 20 shots shown.
  SetRow(design.record, 4, kAmmo, 2, 2.0);
  SetRow(design.record, 5, kJumpJet, 1);
  SetRow(design.record, 6, kMyomer, kLocationWholeBody);
  const std::vector<std::string> expected = {
      "  Name: Test Walker",
      "  Tonnage: 50",
      "  Movement:",
      "     Walking MP:   4",
      "     Running MP:   6",
      "     Jumping MP:   0",
      "  Equipment:",
      "     Medium Laser         RA",
      "     Autocannon/10        RT",
      "     AC/10 Ammo (20)      LT",
      "     Jump Jet             CT",
      "     Triple Str. Myomer   ***",
      "",
      "  Single Heat Sinks: 10",
      "  oooooooooo",
      "",
      "Pilot: _______________________",
      "Gunnery: _____ Piloting: _____",
      "Hits Taken:",
      "1st 2nd 3rd 4th  5th  6th",
      "(3) (5) (7) (10) (11) (DEAD)",
      "",
      "Heat Scale",
      "",
      "30 Shutdown",
  };
  // Strip returns strings of exactly the asked width, so the expected texts must be filled to 35
  // characters, columns 97 to 131, before they can be equal.
  std::vector<std::string> padded;
  padded.reserve(std::size(expected));
  for (const std::string& text : expected) padded.push_back(Padded(text, 35));
  const std::vector<std::string> strip = Strip(PlayingOf(design), 1, 25, 97, 35);
  EXPECT_EQ(strip, padded) << Visible(strip);
}

TEST(PlayingSheet, AmmunitionBeforeAnyWeaponIsLabelledUnknownAndNotCut) {
  MechRecordBlock design = TestDesign();
  SetRow(design.record, 0, kAmmo, 2, 1.0);
  SetRow(design.record, 1, kMissiles, 2);
  SetRow(design.record, 2, kAmmo, 2, 1.5);  // 6 shots a ton x 1.5
  const std::vector<std::string> lines = PlayingOf(design);
  // With no weapon above it, the ammunition has neither a name to borrow nor a shot count, hence
  // "Unknown" and 0. The row below the launcher shows the normal case.
  EXPECT_EQ(Columns(lines, 8, 102, 24), "Unknown Ammo (0)     LT ");
  EXPECT_EQ(Columns(lines, 10, 102, 24), "LRM 10 Ammo (9)      LT ");
}

TEST(PlayingSheet, LongAmmunitionLabelIsOverwrittenByTheLocationColumn) {
  // The extra item has to be in the list handed to BuildPlayingSheet, so this test goes round
  // PlayingOf.
  EquipmentList list = TestEquipment();
  list.Add(Item(40, "Twenty Char Ammo Bin", EquipmentKind::Ammo, 1.0, 1));
  MechRecordBlock design = TestDesign();
  SetRow(design.record, 0, 40, 7, 1.0);
  // "Unknown " and "Twenty Char A" take columns 102 to 122; the location RL then replaces the "mm"
  // of "Ammo" in columns 123 and 124, and the label goes on with "o Bin (" up to the row's end.
  const std::vector<std::string> lines = LinesOf(BuildPlayingSheet(design, list));
  // Column 123 is the 22nd character of the label, and the row ends at column 131.
  EXPECT_EQ(LineAt(lines, 8).substr(101), "Unknown Twenty Char ARLo Bin (");
}

TEST(PlayingSheet, MovementNotesAndLamGearShiftTheColumnOneRowDown) {
  MechRecordBlock design = TestDesign();
  design.record.lamGear = 1;
  design.record.walkMP = 5;
  design.totals.runMP = 8;
  design.totals.jumpMP = 3;
  design.totals.mascTons = 1.0;
  SetRow(design.record, 0, kLaser, 0);
  const std::vector<std::string> lines = PlayingOf(design);
  EXPECT_EQ(Columns(lines, 4, 102, 22), "Walking MP:   5  (10) ");
  EXPECT_EQ(Columns(lines, 5, 102, 22), "Running MP:   8  (10) ");
  EXPECT_EQ(Columns(lines, 7, 102, 20), "Airmech MP: 1/2/9   ");  // walk 5 div 3 = 1
  EXPECT_EQ(RowOf(lines, 99, "Equipment:"), 8);
  EXPECT_EQ(RowOf(lines, 102, "Medium Laser"), 9);
  // Here l = 1 for the Airmech line, n = 1 for the laser and m = 1 for one row of heat sink marks,
  // so the heat sinks stand on 9 + 1 + 1 and the pilot box on 11 + 1 + 1 + 1.
  EXPECT_EQ(RowOf(lines, 99, "Single Heat Sinks: 10"), 11);  // 9 + l + n
  EXPECT_EQ(RowOf(lines, 97, "Pilot:"), 14);                 // 11 + l + n + m
  EXPECT_EQ(RowOf(lines, 97, "30 Shutdown"), 22);
  // p is l + n + m, here 3. The scale has one row for each level, from 30 on row 19 + p down to 0
  // on row 49 + p.
  EXPECT_EQ(RowOf(lines, 97, "0 "), 52);  // 49 + p
}

TEST(PlayingSheet, AirmechLineRoundsRunningUp) {
  MechRecordBlock design = TestDesign();
  design.record.lamGear = 1;
  design.record.walkMP = 8;
  design.totals.jumpMP = 5;
  // 8 div 3 = 2 drops the fraction, while the running figure comes out one higher, as it does for
  // walk 5 above. The last figure is three times the jump: 3 x 5 = 15.
  EXPECT_EQ(Columns(PlayingOf(design), 7, 102, 20), "Airmech MP: 2/3/15  ");
}

TEST(PlayingSheet, ThirtyEquipmentLinesEndAtRow37PlusLamAndCaseRowsCloseUp) {
  struct TestCase {
    int lam;
    int caseRow;  // row index holding CASE, -1 for none
    // Sheet row of the last laser: 7 + lam + the number of lines printed. With lam 1 and one CASE
    // row that is 7 + 1 + 29 = 37.
    int lastLine;
  };
  for (const TestCase& c :
       {TestCase{0, -1, 37}, TestCase{1, -1, 38}, TestCase{0, 10, 36}, TestCase{1, 0, 37}}) {
    MechRecordBlock design = TestDesign();
    design.record.lamGear = static_cast<uint8_t>(c.lam);
    for (int r = 0; r < kEquipmentRows; ++r) SetRow(design.record, r, kLaser, 5);
    // Replaces one of the 30 lasers, so one line fewer is printed and the later ones move up.
    if (c.caseRow >= 0) SetRow(design.record, c.caseRow, kCase, 5);
    const std::vector<std::string> lines = PlayingOf(design);
    const std::string what = "lam " + std::to_string(c.lam) + " case " + std::to_string(c.caseRow);
    EXPECT_EQ(Columns(lines, c.lastLine, 102, 24), "Medium Laser         RA ") << what;
    EXPECT_EQ(Columns(lines, c.lastLine + 1, 99, 33), std::string(33, ' ')) << what;
    // One blank row separates the list from the heat sinks, however long the list is.
    EXPECT_EQ(RowOf(lines, 99, "Single Heat Sinks:"), c.lastLine + 2) << what;
    EXPECT_EQ(RowOf(lines, 102, "CASE"), 0) << what;
  }
}

TEST(PlayingSheet, NinetyNineHeatSinksTakeFiveMarkRows) {
  MechRecordBlock design = TestDesign();
  design.record.heatSinkCount = 99;
  design.record.heatSinkType = 1;
  design.totals.heat.dissipated = 198;
  const std::vector<std::string> lines = PlayingOf(design);
  EXPECT_EQ(Columns(lines, 9, 99, 30), Padded("Double Heat Sinks: 99 [198]", 30));
  // Twenty marks go on a row: 99 makes four full rows, 10 to 13, and 19 marks on row 14.
  for (int row = 10; row <= 13; ++row)
    EXPECT_EQ(Columns(lines, row, 99, 21), std::string(20, 'o') + " ") << row;
  EXPECT_EQ(Columns(lines, 14, 99, 21), std::string(19, 'o') + "  ");
  EXPECT_EQ(Columns(lines, 15, 97, 35), std::string(35, ' '));
  EXPECT_EQ(RowOf(lines, 97, "Pilot:"), 16);  // m = 5
}

TEST(PlayingSheet, HeatSinkCountThatFillsItsLastRowLeavesAnEmptyMarksRow) {
  MechRecordBlock design = TestDesign();
  design.record.heatSinkCount = 40;
  const std::vector<std::string> lines = PlayingOf(design);
  EXPECT_EQ(Columns(lines, 10, 99, 21), std::string(20, 'o') + " ");
  EXPECT_EQ(Columns(lines, 11, 99, 21), std::string(20, 'o') + " ");
  // m counts only rows that hold marks, 40 / 20 = 2, so the pilot box is on 11 + 2 = 13 with row
  // 12 blank between.
  EXPECT_EQ(RowOf(lines, 97, "Pilot:"), 13);  // m = 2: the pilot box follows one row later
}

TEST(PlayingSheet, HeatScaleLevelNineNamesTripleStrengthMyomer) {
  MechRecordBlock design = TestDesign();
  // With no equipment and one row of heat sink marks p is 1, so level 30 is on row 19 + 1 and
  // level 9 is 21 rows below it, on row 41.
  EXPECT_EQ(LineAt(PlayingOf(design), 19 + 1 + 21).substr(96), "9");
  design.totals.tsmCount = 1;
  const std::vector<std::string> lines = PlayingOf(design);
  EXPECT_EQ(LineAt(lines, 41).substr(96), "9  +1 MP, x2 Punch & Kick");
  EXPECT_EQ(LineAt(lines, 40).substr(96), "10 -2 Movement Points");
  EXPECT_EQ(LineAt(lines, 50).substr(96), "0");
}

TEST(PlayingSheet, FortyCharacterNameIsCutAtColumn131) {
  MechRecordBlock design = TestDesign();
  design.record.SetName("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");
  const std::vector<std::string> lines = PlayingOf(design);
  EXPECT_EQ(lines[0].size(), 131u);
  // The name starts at column 105, which leaves 27 characters up to column 131: the 26 letters and
  // the first digit.
  EXPECT_EQ(lines[0].substr(98), "Name: ABCDEFGHIJKLMNOPQRSTUVWXYZ0");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 131u) << line;
}

TEST(PlayingSheet, RearArmorMovesTheCriticalTablesDown) {
  struct TestCase {
    int sideRear;
    int centerRear;
    // Rows by which the rear armour pushes the tables down. The cases fit the larger of two
    // figures: the side torso's rows of marks, and the centre torso's rows less one. For 12 and 25
    // these are 2 and 3 - 1 = 2; for 0 and 31 they are 0 and 4 - 1 = 3.
    int a;
  };
  const std::vector<TestCase> cases = {
      {0, 0, 0}, {5, 6, 1}, {10, 0, 1}, {12, 25, 2}, {0, 10, 0}, {0, 31, 3}, {20, 30, 2},
  };
  for (const TestCase& c : cases) {
    MechRecordBlock design = TestDesign();
    design.record.armorSideTorsoRear = static_cast<uint8_t>(c.sideRear);
    design.record.armorCenterTorsoRear = static_cast<uint8_t>(c.centerRear);
    const std::vector<std::string> lines = PlayingOf(design);
    // Column 30 is where the critical table's head title starts. The armour diagram's "Head" on
    // row 1 starts at column 24, so the search passes it by.
    EXPECT_EQ(RowOf(lines, 30, "Head"), 20 + c.a) << c.sideRear << "/" << c.centerRear;
    EXPECT_EQ(RowOf(lines, 28, "        Cost: "), 59 + c.a) << c.sideRear << "/" << c.centerRear;
  }
}

TEST(PlayingSheet, TwoLeggedLayoutStacksTablesSixteenRowsApart) {
  MechRecordBlock design = TestDesign();  // a = 1
  // Groups 9 and 10 are the upper and lower six slots of the right arm. Their first slots print on
  // rows 23 and 30: six slots and a blank row apart.
  design.totals.criticals.SetSlotText(9, 1, "Shoulder");
  design.totals.criticals.SetSlotText(10, 1, "Medium Laser");
  design.totals.combatValue = 1234;
  design.totals.cost = 4567890;
  const std::vector<std::string> lines = PlayingOf(design);
  EXPECT_EQ(Columns(lines, 21, 1, 70), Padded("  Left Arm" + std::string(19, ' ') + "Head" +
                                                  std::string(23, ' ') + "Right Arm",
                                              70));
  EXPECT_EQ(Columns(lines, 23, 55, 15), "  1. Shoulder  ");
  EXPECT_EQ(Columns(lines, 24, 55, 4), "L 2.");
  EXPECT_EQ(Columns(lines, 30, 55, 19), "  1. Medium Laser  ");
  EXPECT_EQ(Columns(lines, 31, 55, 4), "H 2.");
  EXPECT_EQ(Columns(lines, 37, 1, 70),
            Padded("  Left Torso" + std::string(17, ' ') + "Center Torso" + std::string(15, ' ') +
                       "Right Torso",
                   70));
  EXPECT_EQ(Columns(lines, 53, 1, 70),
            Padded("  Left Leg" + std::string(46, ' ') + "Right Leg", 70));
  const std::vector<std::string> hits = {" Engine Hits: ooo",    "   Gyro Hits: ooo",
                                         " Sensor Hits: oo",     "Life Support: o",
                                         "Combat Value: 1,234 ", "        Cost: 4,567,890  "};
  // They stand between the two leg tables, on the rows of the legs' slots.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(LineAt(lines, 55 + i).substr(27, hits[i].size()), hits[i]) << i;
    // The leg title is on row 53 and its slots start two rows below. An empty slot prints only its
    // number, so nothing may follow it.
    EXPECT_EQ(LineAt(lines, 55 + i).substr(56), std::to_string(i + 1) + ". ") << i;
  }
  EXPECT_EQ(lines.size(), 60u);  // the cost line is the last row written
}

TEST(PlayingSheet, QuadLayoutStacksTorsosNineRowsBelowTheFrontLegs) {
  MechRecordBlock design = TestDesign();  // a = 1
  MakeQuad(design);
  const std::vector<std::string> lines = PlayingOf(design);
  EXPECT_EQ(Columns(lines, 24, 55, 4), "  2.");  // no LOW beside a single group
  // A front leg has a single group of six slots, so title, gap, slots and blank row take 9 rows,
  // 21 to 29, instead of 16. Everything below stands seven rows higher than on a two-legged sheet,
  // and the cost line falls on 53 instead of 60.
  EXPECT_EQ(RowOf(lines, 57, "Right Torso"), 30);
  EXPECT_EQ(RowOf(lines, 3, "Left Leg"), 46);
  EXPECT_EQ(RowOf(lines, 28, " Engine Hits: ooo"), 48);
  EXPECT_EQ(RowOf(lines, 28, "        Cost: "), 53);
  EXPECT_EQ(lines.size(), 53u);  // the cost line is still the last row written
}

TEST(PlayingSheet, CaseShowsInTheTitleOfItsLocation) {
  MechRecordBlock design = TestDesign();
  design.totals.hasCase[LeftTorso] = 1;
  design.totals.hasCase[Head] = 1;
  const std::vector<std::string> lines = PlayingOf(design);
  EXPECT_EQ(Columns(lines, 37, 3, 18), "Left Torso (CASE) ");
  EXPECT_EQ(Columns(lines, 21, 30, 12), "Head (CASE) ");
  // A location without CASE keeps its plain title, even beside one that has it.
  EXPECT_EQ(Columns(lines, 37, 57, 12), "Right Torso ");
}

TEST(PlayingSheet, CombatValueAndCostAreLeftAlignedAndDropCommasWhenTooWide) {
  struct TestCase {
    int32_t combatValue;
    int32_t cost;
    std::string combatLine;
    std::string costLine;
  };
  // The value has 6 characters for combat and 11 for cost. 99,999 and 999,999,999 just fit with
  // commas; 123,456 would need 7 and 1,000,000,000 would need 13, so these print as bare digits.
  // The last cost is the largest an int32_t can hold.
  const std::vector<TestCase> cases = {
      {0, 0, "Combat Value: 0     ", "        Cost: 0          "},
      {123456, 999999999, "Combat Value: 123456", "        Cost: 999,999,999"},
      {-5, 1000000000, "Combat Value: -5    ", "        Cost: 1000000000 "},
      {99999, 2147483647, "Combat Value: 99,999", "        Cost: 2147483647 "},
  };
  for (const TestCase& c : cases) {
    MechRecordBlock design = TestDesign();
    design.totals.combatValue = c.combatValue;
    design.totals.cost = c.cost;
    const std::vector<std::string> lines = PlayingOf(design);
    // Rows 59 and 60 hold only while TestDesign's rear armour gives a = 1. The compared widths
    // include the trailing blanks, which proves the values are left-aligned.
    EXPECT_EQ(LineAt(lines, 59).substr(27, 20), c.combatLine) << c.combatValue;
    EXPECT_EQ(LineAt(lines, 60).substr(27, 25), c.costLine) << c.cost;
  }
}

}  // namespace
}  // namespace kolvar
