// What loading changed in a design, a line for each change: what an importer tells the user
// instead of storing a design that reports something else than its file said.

#include "form/load_changes.h"

#include <gtest/gtest.h>

#include <functional>

#include "form/load_design.h"
#include "form_fixture.h"

namespace kolvar {
namespace {

using namespace form_fixture;
using Lines = std::vector<std::string>;

// The record as read goes in first and its loaded copy second, so each line gives the file's value
// before the one that replaced it.
Lines ChangesOf(const MechRecord& read) {
  return LoadChanges(read, LoadDesign(read, FixtureTables()).record, FixtureTables());
}

// Loading leaves these three rows alone. The cases below edit them by index, while the expected
// lines count from 1: index 1, the ammunition, is "row 2".
MechRecord ArmedRecord() {
  MechRecord r = BaseRecord();
  PutRow(r, 0, kJumpJet, 0, 2);
  PutRow(r, 1, kAmmo, 1.0, 3);
  PutRow(r, 2, kLaser, 0, 4);
  return r;
}

TEST(LoadChanges, ADesignThatLoadsAsItIsGivesNoLine) {
  const MechRecord r = ArmedRecord();
  // Comparing the bytes first proves that loading keeps this record as it is. Otherwise the cases
  // below could not tell the line of their own edit from one that the fixture causes.
  ASSERT_EQ(RecordBytes(LoadDesign(r, FixtureTables()).record), RecordBytes(r));
  EXPECT_EQ(ChangesOf(r), Lines{});
}

struct ChangeCase {
  const char* what;
  std::function<void(MechRecord&)> change;
  std::string line;
};

TEST(LoadChanges, EachChangeIsOneLineWithTheFieldAndBothValues) {
  const ChangeCase cases[] = {
      {"tonnage off the 5-ton steps", [](MechRecord& r) { r.tonnage = 57; },
       "tonnage 57 becomes 55 (a multiple of 5)"},
      {"too few heat sinks", [](MechRecord& r) { r.heatSinkCount = 4; }, "heat sinks 4 becomes 10"},
      {"more head armour than a head holds", [](MechRecord& r) { r.armorHead = 12; },
       "HD armor 12 becomes 9"},
      {"an engine beyond the largest", [](MechRecord& r) { r.walkMP = 20; },
       "walking MP 20 becomes 8"},
      {"an armour a Clan design cannot have",
       [](MechRecord& r) {
         // The tech base is set before loading, so it is the same in both records and gives no
         // line of its own.
         r.techBase = Clan;
         r.armorType = Blazer;
         r.ClearRow(0);  // the jump jets are in the Inner Sphere's list only
       },
       "armor type Blazer becomes Ferro-Fibrous"},
      {"an OmniMech of the Inner Sphere", [](MechRecord& r) { r.omniMech = 1; },
       "design Omnimech becomes Standard"},
      {"an id in no list", [](MechRecord& r) { PutRow(r, 4, kNowhere, 0, 3); },
       "row 5: id 999 is no item of the Inner Sphere list and is removed"},
      {"an id of the other tech base's list", [](MechRecord& r) { PutRow(r, 4, kClanLaser, 0, 3); },
       "row 5: id 9 is no item of the Inner Sphere list and is removed"},
      {"ammunition between the half-ton steps", [](MechRecord& r) { r.SetAmount(1, 1.3); },
       "row 2 (Ammo): amount 1.3 becomes 1"},
      {"jump jets at the back", [](MechRecord& r) { r.equipmentLocation[0] = 10; },
       "row 1 (Jump Jet): location LTR becomes LT"},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh record for each case keeps the edits apart. The comparison with a list of one line
    // also fails if an edit brings a second change with it.
    MechRecord r = ArmedRecord();
    c.change(r);
    EXPECT_EQ(ChangesOf(r), Lines{c.line});
  }
}

TEST(LoadChanges, SeveralChangesComeInRecordOrder) {
  MechRecord r = ArmedRecord();
  r.tonnage = 52;
  r.heatSinkCount = 3;
  // Row 7 is edited before the amount in row 2, yet its line is expected last. The amount goes
  // down to the half ton below, 2.7 to 2.5.
  PutRow(r, 6, kNowhere, 0, 3);
  r.SetAmount(1, 2.7);
  EXPECT_EQ(ChangesOf(r),
            (Lines{"tonnage 52 becomes 50 (a multiple of 5)", "heat sinks 3 becomes 10",
                   "row 2 (Ammo): amount 2.7 becomes 2.5",
                   "row 7: id 999 is no item of the Inner Sphere list and is removed"}));
}

TEST(LoadChanges, AnyDifferenceOfTwoRecordsIsSaidEvenWhereLoadingNeverMakesIt) {
  // The comparison serves any importer: it names what differs, whatever made the difference.
  const MechRecord read = ArmedRecord();
  // The second record is a copy edited by hand, without LoadDesign, so the comparison meets
  // differences such as a new name.
  MechRecord other = read;
  other.SetName("Renamed");
  other.reserved49 = 7;
  other.engineType = 1;
  // The id changes to another item instead of being cleared, so the line gives both ids and does
  // not speak of a removal.
  other.equipmentId[2] = kCargo;
  EXPECT_EQ(LoadChanges(read, other, FixtureTables()),
            (Lines{"name \"Fixture\" becomes \"Renamed\"", "engine type Standard becomes XL Engine",
                   "reserved byte 49 0 becomes 7", "row 3: id 1 becomes 3"}));
}

}  // namespace
}  // namespace kolvar
