// The heat balance: full fire at full speed against the heat sinks, worked out by hand.

#include <gtest/gtest.h>

#include <string>

#include "model/recalculate.h"
#include "model_fixture.h"

namespace kolvar {

// How a failing case prints its balance.
void PrintTo(const HeatBalance& heat, std::ostream* out) {
  *out << "weapons " << heat.weapons << " + movement " << heat.movement << " = " << heat.generated
       << " against " << heat.dissipated;
}

namespace {

using namespace fixture;

// Movement heat is the larger of running, 2, and jumping, which is the jump MP but at least 3.
// Jumping 2 MP thus makes 3 and jumping 5 makes 5, never added to the running heat.
TEST(HeatBalance, ShouldAddEveryWeaponAndTheLargerOfRunningAndJumpingHeat) {
  struct Case {
    const char* what;
    Design design;
    HeatBalance heat;
  };
  // Medium laser 3, autocannon 3, LRM-5 2.
  Design singles;
  singles.record().tonnage = 50;
  singles.record().walkMP = 4;
  // Three lasers and the launcher make 3 * 3 + 2 = 11; with 2 for running that is 13 against 10,
  // so this design overheats.
  singles.Row(1, kMediumLaser, 4).Row(2, kMediumLaser, 5).Row(3, kMediumLaser, 1);
  singles.Row(4, kLrm, 2);
  Design jumper = FullDesign();  // its two jets jump 2 MP, which still make the least jump heat
  Design farJumper = FullDesign();
  farJumper.Row(6, kJumpJet, 6).Row(7, kJumpJet, 7).Row(8, kJumpJet, 1);  // five jets
  Design noRows;
  noRows.record().heatSinkCount = 14;
  Case cases[] = {
      {"a new design: running alone, ten single heat sinks", Design(), {0, 2, 2, 10}},
      {"14 single heat sinks, no weapon", noRows, {0, 2, 2, 14}},
      {"three lasers and a launcher on ten single heat sinks", singles, {11, 2, 13, 10}},
      {"12 double heat sinks, jumping 2 makes 3", jumper, {6, 3, 9, 24}},
      {"jumping 5 makes 5", farJumper, {6, 5, 11, 24}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Recalc must come first, as the Overheats check below reads the totals it leaves behind.
    EXPECT_EQ(c.design.Recalc().heat, c.heat);
    EXPECT_EQ(c.design.totals().heat.Overheats(), c.heat.generated > c.heat.dissipated);
  }
}

TEST(HeatBalance, ShouldCountAHeatThatVariesOrIsARealZeroAsNothing) {
  // Items 40 and 41 use identifiers that the fixture list leaves free. Their heat fields hold "*"
  // and "z" in place of a number.
  const DataTables tables{FixtureTables().engines,
                          ParseEquipmentTable(std::string(kWeaponsText) +
                                              "40;0;Flamer;*;2;0;1;2;3;1;1;0;7500;6;0;\n"
                                              "41;0;Cold Gun;z;2;0;1;2;3;1;1;0;7500;6;0;\n")};
  Design d;
  d.record().tonnage = 50;
  d.Row(1, 40, 4).Row(2, 41, 5).Row(3, kMediumLaser, 1);
  // The laser alone counts: 3 for weapons, 2 for running, 5 against ten single sinks.
  EXPECT_EQ(d.Recalc(tables).heat, (HeatBalance{3, 2, 5, 10}));
}

TEST(HeatBalance, ShouldCountRowsOfItemsMissingFromTheListAsNothing) {
  Design d;
  // Identifier 99 is in neither fixture list, so the laser's 3 is the whole sum.
  d.Row(1, 99, 1).Row(2, kMediumLaser, 1);
  EXPECT_EQ(d.Recalc().heat.weapons, 3);
}

}  // namespace
}  // namespace kolvar
