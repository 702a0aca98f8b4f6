// Whole sheets of recalculated fixture designs compared line by line with golden files.
// KOLVAR_UPDATE_GOLDENS=1 rewrites the golden files from the current output instead; read
// every rewritten file against the sheet rules before keeping it. Golden lines keep their
// trailing blanks, and every line ends with LF.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/recalculate.h"
#include "model/tables.h"
#include "reports/playing_sheet.h"
#include "reports/status_sheet.h"

namespace kolvar {
namespace {

const std::string kFixtureDir = std::string(KOLVAR_TEST_FIXTURES) + "/sheets/";

// Location codes used below.
enum : uint8_t { HD = 0, CT = 1, LT = 2, RT = 3, LA = 4, RA = 5, LL = 6, RL = 7, CTR = 9 };

struct Row {
  int16_t id;
  uint8_t location;
  double amount = 0.0;
};

// Fills the record from row 0 in list order, which matters because ammunition takes its label from
// the nearest earlier weapon with shots. Rows past the end of the list keep their old values, and
// the list must not be longer than the record's rows.
void SetRows(MechRecord& record, const std::vector<Row>& rows) {
  for (size_t r = 0; r < rows.size(); ++r) {
    record.equipmentId[r] = rows[r].id;
    record.equipmentLocation[r] = rows[r].location;
    record.SetAmount(static_cast<int>(r), rows[r].amount);
  }
}

// 65 tons, XL engine, CASE beside the autocannon ammunition, rear armour deep enough to push
// the critical tables two rows down.
MechRecord TwoLeggedWithCase() {
  MechRecord record = NewDesignRecord();
  record.SetName("Warden WDN-3C");
  record.tonnage = 65;
  record.walkMP = 4;
  record.engineType = 1;
  record.heatSinkCount = 12;
  record.armorHead = 9;
  record.armorCenterTorso = 17;
  record.armorCenterTorsoRear = 25;
  record.armorSideTorso = 18;
  record.armorSideTorsoRear = 12;
  record.armorArm = 20;
  record.armorLeg = 30;
  // The ids belong to the WEAPONS file of the fixtures, not to the TestItem enum of the hand-built
  // sheet tests, where 4, for one, is a jump jet and not ammunition.
  SetRows(record, {{2, RT}, {4, RT, 2.0}, {6, RT}, {1, LA}, {1, RA}, {1, CTR}, {5, LL}, {5, RL}});
  return record;
}

// A quad with a turret in the right torso and twelve double heat sinks.
MechRecord QuadWithTurret() {
  MechRecord record = NewDesignRecord();
  record.SetName("Strider Quad");
  record.tonnage = 60;
  record.walkMP = 5;
  record.bodyType = 1;
  record.turret = 1;
  record.handActuators = 0;
  record.lowerArmActuators = 0;
  record.upperArmActuators = 0;
  record.heatSinkCount = 12;
  record.heatSinkType = 1;
  record.armorHead = 9;
  record.armorCenterTorso = 28;
  record.armorCenterTorsoRear = 8;
  record.armorSideTorso = 20;
  record.armorSideTorsoRear = 6;
  // On a quad the arm value is the armour of the front legs, printed on the Foreleg line of the
  // status sheet; armorLeg covers the hind legs.
  record.armorArm = 22;
  record.armorLeg = 22;
  SetRows(record, {{3, RT}, {4, RT, 1.0}, {1, LT}, {1, LT}, {12, CT}});
  return record;
}

// 50-ton LAM with MASC and jump jets.
MechRecord LamWithMasc() {
  MechRecord record = NewDesignRecord();
  record.SetName("Skyhopper LAM-1");
  record.tonnage = 50;
  record.walkMP = 6;
  record.lamGear = 1;
  record.structureType = 1;
  record.armorType = FerroFibrous;
  record.armorHead = 8;
  record.armorCenterTorso = 20;
  record.armorCenterTorsoRear = 6;
  record.armorSideTorso = 16;
  record.armorSideTorsoRear = 4;
  record.armorArm = 12;
  record.armorLeg = 16;
  SetRows(record, {{7, CT, 2.0}, {5, LT}, {5, RT}, {5, CT}, {10, HD}, {1, RA}, {9, LA}});
  return record;
}

// Triple Strength Myomer, a 40-character name, and ammunition before any weapon.
MechRecord TsmAmmunitionFirst() {
  MechRecord record = NewDesignRecord();
  // The status sheet keeps 37 characters of a name, so this one loses its last three and ends in
  // "Forty C".
  record.SetName("Ironclaw IRC-7 With A Name Of Forty Chrs");
  record.tonnage = 70;
  record.walkMP = 4;
  record.heatSinkCount = 14;
  record.armorHead = 9;
  record.armorCenterTorso = 34;
  record.armorCenterTorsoRear = 10;
  record.armorSideTorso = 22;
  record.armorSideTorsoRear = 8;
  record.armorArm = 22;
  record.armorLeg = 30;
  SetRows(
      record,
      {{4, LT, 1.0}, {2, RT}, {4, RT, 2.0}, {8, kLocationWholeBody}, {1, LA}, {1, RA}, {5, LL}});
  return record;
}

// A Clan design: its ammunition brings CASE along, its myomer is dropped, an Inner Sphere
// item is cleared from its row, and the engine has no maker.
MechRecord ClanWithAmmunition() {
  MechRecord record = NewDesignRecord();
  record.SetName("Kitefox Prime");
  record.techBase = Clan;
  record.omniMech = 1;
  record.tonnage = 45;
  record.walkMP = 6;
  record.engineType = 1;
  record.heatSinkCount = 10;
  record.heatSinkType = 1;
  record.armorType = FerroFibrous;
  record.armorHead = 9;
  record.armorCenterTorso = 20;
  record.armorCenterTorsoRear = 8;
  record.armorSideTorso = 16;
  record.armorSideTorsoRear = 6;
  record.armorArm = 14;
  record.armorLeg = 20;
  SetRows(record, {{102, LA},
                   {103, LT, 1.0},
                   {104, kLocationWholeBody},
                   {2, CT},
                   {101, RA},
                   {101, RT},
                   {105, LL},
                   {105, RL}});
  return record;
}

// Thirty equipment rows and 99 heat sinks: the right-hand column at its longest.
MechRecord ThirtyRowsNinetyNineSinks() {
  MechRecord record = NewDesignRecord();
  record.SetName("Bastion BST-99");
  record.tonnage = 100;
  record.walkMP = 3;
  record.heatSinkCount = 99;
  record.armorHead = 9;
  record.armorCenterTorso = 47;
  record.armorCenterTorsoRear = 15;
  record.armorSideTorso = 32;
  record.armorSideTorsoRear = 10;
  record.armorArm = 34;
  record.armorLeg = 41;
  std::vector<Row> rows;
  rows.reserve(kEquipmentRows);
  const uint8_t places[] = {LA, RA, LT, RT, CT, HD};
  // Item and place move together: an even i puts item 10 in LA, LT or CT, an odd i puts item 13 in
  // RA, RT or HD. The 24 turns fill each place four times; the next loop and the three single rows
  // add six more, which makes thirty.
  for (int i = 0; i < 24; ++i)
    rows.push_back({static_cast<int16_t>(i % 2 == 0 ? 10 : 13), places[i % 6]});
  for (int i = 0; i < 3; ++i) rows.push_back({11, places[i]});
  rows.push_back({4, LT, 0.5});
  rows.push_back({9, RA});
  rows.push_back({1, RL});
  SetRows(record, rows);
  return record;
}

// The name is both the stem of the golden file names and the gtest parameter name, so it must be
// unique and hold only letters, digits and underscores. Renaming a fixture means renaming its two
// golden files.
struct Fixture {
  std::string name;
  std::function<MechRecord()> build;
};

const std::vector<Fixture>& Fixtures() {
  static const std::vector<Fixture> fixtures = {
      {"new_design", NewDesignRecord},
      {"two_legged_case", TwoLeggedWithCase},
      {"quad_turret", QuadWithTurret},
      {"lam_masc", LamWithMasc},
      {"tsm_ammo_first", TsmAmmunitionFirst},
      {"clan_ammo", ClanWithAmmunition},
      {"thirty_rows", ThirtyRowsNinetyNineSinks},
  };
  return fixtures;
}

// Loads the tables on first use and shares them between the fixtures. A failed load is reported in
// the test that asks first; later tests reuse the same tables without loading again.
const DataTables& FixtureTables() {
  static const DataTables tables = [] {
    DataTables loaded;
    // EXPECT is needed here because ASSERT would leave with a plain return, which does not compile
    // in a lambda that returns a value.
    EXPECT_TRUE(LoadEngineTable(kFixtureDir + "ENGINES", loaded.engines).Ok());
    EXPECT_TRUE(LoadEquipmentTable(kFixtureDir + "WEAPONS", loaded.equipment).Ok());
    return loaded;
  }();
  return tables;
}

bool UpdatingGoldens() {
  const char* value = std::getenv("KOLVAR_UPDATE_GOLDENS");
  return value != nullptr && std::string(value) == "1";
}

std::vector<std::string> ReadGolden(const std::string& path, bool& found) {
  // Binary mode turns off line-end translation, so a golden file saved with CRLF keeps its
  // carriage returns and mismatches.
  std::ifstream file(path, std::ios::binary);
  // Taken before the first read, since reaching the end of the file puts the stream into a failed
  // state. It tells a missing file from an empty one.
  found = static_cast<bool>(file);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(file, line)) lines.push_back(line);
  return lines;
}

void WriteGolden(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) file << line << '\n';
  // Stream errors stay set, so this one check covers a failed open as well as a failed write in
  // the loop.
  ASSERT_TRUE(file.good()) << "cannot write " << path;
}

void ExpectMatchesGolden(const std::string& path, const std::vector<std::string>& lines) {
  // An update run returns without comparing, so it passes whatever the sheets contain as long as
  // the files can be written.
  if (UpdatingGoldens()) {
    WriteGolden(path, lines);
    return;
  }
  bool found = false;
  const std::vector<std::string> golden = ReadGolden(path, found);
  ASSERT_TRUE(found) << path << " is missing; run with KOLVAR_UPDATE_GOLDENS=1 to create it";
  const size_t common = std::min(golden.size(), lines.size());
  int mismatches = 0;
  // One inserted line shifts everything after it, so reporting stops at ten mismatches. With 40
  // golden and 42 actual lines, the first 40 are compared and the count check below reports the
  // difference.
  for (size_t i = 0; i < common && mismatches < 10; ++i) {
    if (golden[i] != lines[i]) {
      ++mismatches;
      ADD_FAILURE() << path << " line " << i + 1 << "\n  golden: \"" << golden[i]
                    << "\"\n  actual: \"" << lines[i] << "\"";
    }
  }
  EXPECT_EQ(lines.size(), golden.size()) << path << ": line count differs";
}

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// Fixture; without it a failure would show the raw bytes of the struct.
void PrintTo(const Fixture& fixture, std::ostream* out) { *out << fixture.name; }

class SheetGolden : public ::testing::TestWithParam<Fixture> {};

TEST_P(SheetGolden, StatusAndPlayingSheetsMatchTheirGoldenFiles) {
  const Fixture& fixture = GetParam();
  MechRecordBlock design;
  design.record = fixture.build();
  // The builders fill only the record, and the sheets also read the totals, so the recalculation
  // has to come before either sheet is built.
  Recalculate(design, FixtureTables());
  const EquipmentList& list = FixtureTables().equipment.ForTechBase(design.record.techBase);

  // A missing golden file ends only this helper call, so the playing sheet is still compared
  // afterwards.
  ExpectMatchesGolden(kFixtureDir + fixture.name + ".status.txt",
                      BuildStatusSheet(design, list).Lines());
  ExpectMatchesGolden(kFixtureDir + fixture.name + ".playing.txt",
                      BuildPlayingSheet(design, list).Lines());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SheetGolden, ::testing::ValuesIn(Fixtures()),
                         [](const ::testing::TestParamInfo<Fixture>& info) {
                           // Test names end in the fixture name, as in "/clan_ammo", so a gtest
                           // filter can run a single design.
                           return info.param.name;
                         });

}  // namespace
}  // namespace kolvar
