// Construction checks: which message a design ends with, and what the checks decide (jumping
// MP, the MASC rating, whether Triple Strength Myomer counts).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/recalculate.h"
#include "model_fixture.h"

namespace kolvar {
namespace {

using namespace fixture;

// One design and what it must end with. An empty message means that no check may fail. The jumping
// MP uses -1 for unchecked because 0 is a valid result, and cases that leave it out get that
// default.
struct CheckCase {
  const char* what;
  std::function<void(Design&)> setup;
  std::string message;
  int jumpMP = -1;  // -1: not checked
};

void RunChecks(const std::vector<CheckCase>& cases) {
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new design for each case, so rows and settings of one case cannot reach the next. The
    // totals reference below belongs to it and is used only while it lives.
    Design d;
    c.setup(d);
    const DesignTotals& t = d.Recalc();
    EXPECT_EQ(t.ruleMessage, c.message);
    if (c.jumpMP >= 0) {
      EXPECT_EQ(t.jumpMP, c.jumpMP);
    }
  }
}

// Tonnage times walking MP gives the engine rating, which decides how many heat sinks need no
// slots. The 50 and 5 used in many cases give 250; at 4 sinks for a rating of 100, that engine
// holds 10.
void Tons(Design& d, uint8_t tonnage, uint8_t walk) {
  d.record().tonnage = tonnage;
  d.record().walkMP = walk;
}

// Changes the body type alone; the arm actuator bytes keep their values, which the big gun cases
// rely on.
void Quad(Design& d) { d.record().bodyType = 1; }

// Both settings are needed, because the OmniMech flag has no effect on an Inner Sphere design.
void ClanOmni(Design& d) {
  d.record().techBase = 1;
  d.record().omniMech = 1;
  Tons(d, 50, 5);
}

// The message is that of the last check to fail, so each case that breaks two rules also fixes
// their order: total slots before weight, locations after both, and the MASC tonnage after the
// heat sink blocks.
TEST(ConstructionChecks, ShouldReportTheLastFailingCheckInOrder) {
  RunChecks({
      {"a legal design has no message", [](Design&) {}, ""},
      {"overweight and over total slots reports overweight",
       [](Design& d) { d.record().heatSinkCount = 60; }, "Mech is overweight"},
      {"over total slots alone",
       [](Design& d) {
         Tons(d, 100, 1);  // the 100 engine holds 4 heat sinks: 21 more take slots
         // 25 sinks less the 4 in the engine leave 21 in slots. The structure and armour types set
         // below take slots as well, and together with the rest of the design they account for the
         // other 34 of the 55.
         d.record().heatSinkCount = 25;
         d.record().structureType = 1;
         d.record().armorType = 1;
       },
       "Mech is over criticals (55>53)"},
      {"two locations over capacity report the later",
       [](Design& d) {
         // Locations 8 to 15 are the rear sides of 0 to 7, so the laser at 15 joins the two at 7
         // and fills 3 slots of the right leg. The left arm is over as well, at 12 of 11, but is
         // checked earlier.
         Tons(d, 50, 5);
         d.Row(1, kAutocannon, 4).Row(2, kMediumLaser, 4).Row(3, kMediumLaser, 4);
         d.Row(4, kMediumLaser, 7).Row(5, kMediumLaser, 7).Row(6, kMediumLaser, 15);
       },
       "Over criticals in the Right Leg (3>2)"},
      {"one arm over capacity",
       [](Design& d) {
         // The laser at 12 sits on the rear of the left arm, location 4, and counts toward the
         // same 11 slots.
         Tons(d, 50, 5);
         d.Row(1, kAutocannon, 4).Row(2, kMediumLaser, 4).Row(3, kMediumLaser, 4);
         d.Row(4, kMediumLaser, 12);
       },
       "Over criticals in the Left Arm (13>11)"},
      {"a jump count after the weight check wins",
       [](Design& d) { d.Row(1, kAutocannon, 2).Row(2, kJumpJet, 2).Row(3, kJumpJet, 3); },
       "Too many jump jets. (2>1)"},
      {"a weight check after a row check wins",
       [](Design& d) { d.Row(1, kJumpJet, 0).Row(2, kAutocannon, 2); }, "Mech is overweight"},
      {"a MASC message after a heat sink block failure wins",
       [](Design& d) {
         // The engine takes 10 of the 12 sinks, so 2 still have to be placed. The padding and
         // shims crowd the side torsos and arms until no block is left for them. The single ton of
         // MASC then falls short of the 3 required and supplies the later message.
         Tons(d, 50, 5);
         d.record().heatSinkCount = 12;
         d.record().heatSinkType = 1;
         d.Row(1, kPadding, 2).Row(2, kPadding, 2).Row(3, kPadding, 3).Row(4, kPadding, 3);
         d.Row(5, kPadding, 4).Row(6, kShim, 4).Row(7, kPadding, 5).Row(8, kShim, 5);
         d.Row(9, kMasc, 1, 1.0);
       },
       "Improper MASC Tonnage. (1.00 <> 3.00)"},
  });
}

// Rows are read in order, and the booster messages depend on it: "don't mix" comes from a jet that
// follows a booster, "Don't Mix" from a booster that follows jets. Whichever kind came first
// decides the jumping MP: two jets give 2, a light booster gives 4.
TEST(ConstructionChecks, ShouldCountJumpJetsAndBoosters) {
  RunChecks({
      {"two jets with walk 1", [](Design& d) { d.Row(1, kJumpJet, 2).Row(2, kJumpJet, 3); },
       "Too many jump jets. (2>1)", 2},
      {"a light booster instead of the jets", [](Design& d) { d.Row(1, kLightBooster, 0); }, "", 4},
      {"jets after a booster",
       [](Design& d) { d.Row(1, kLightBooster, 0).Row(2, kJumpJet, 2).Row(3, kJumpJet, 3); },
       "Jump Jets and Jump Boosters don't mix", 4},
      {"jets before a light booster",
       [](Design& d) {
         // Walking 3 allows both jets, so the count check, which runs after the rows, cannot
         // replace the message wanted here.
         d.record().walkMP = 3;
         d.Row(1, kJumpJet, 2).Row(2, kJumpJet, 3).Row(3, kLightBooster, 0);
       },
       "Jump Jets and Jump Boosters Don't Mix", 2},
      {"jets before a heavy booster",
       [](Design& d) {
         Tons(d, 50, 3);
         d.Row(1, kJumpJet, 1).Row(2, kHeavyBooster, 0);
       },
       "Jump Jets and Jump Boosters Don't Mix", 1},
      {"jets before a booster still count against walking",
       [](Design& d) { d.Row(1, kJumpJet, 2).Row(2, kJumpJet, 3).Row(3, kLightBooster, 0); },
       "Too many jump jets. (2>1)", 2},
      {"two light boosters", [](Design& d) { d.Row(1, kLightBooster, 0).Row(2, kLightBooster, 0); },
       "Multiple Jump Boosters", 4},
      // A heavy and a light booster need 3 slots in each leg, so the leg message comes last;
      // the jumping MP shows which booster was accepted.
      {"a heavy booster after a light one does not jump",
       [](Design& d) {
         // The light booster takes 1 slot in each leg and the heavy one 2, together 3 of 2. The MP
         // of 4 shows that the first booster was kept; the next case swaps the rows and gets 8.
         Tons(d, 50, 1);
         d.Row(1, kLightBooster, 0).Row(2, kHeavyBooster, 0);
       },
       "Over criticals in the Right Leg (3>2)", 4},
      {"a light booster after a heavy one does not jump",
       [](Design& d) {
         Tons(d, 50, 1);
         d.Row(1, kHeavyBooster, 0).Row(2, kLightBooster, 0);
       },
       "Over criticals in the Right Leg (3>2)", 8},
      {"a heavy booster below 60 tons jumps 8",
       [](Design& d) {
         Tons(d, 55, 1);
         d.Row(1, kHeavyBooster, 0);
       },
       "", 8},
      {"a heavy booster from 60 tons jumps 6",
       [](Design& d) {
         // 60 is the first tonnage with the lower value; the case above stays just below it, at
         // 55.
         Tons(d, 60, 1);
         d.Row(1, kHeavyBooster, 0);
       },
       "", 6},
      {"a quad may not use a booster but it still counts",
       [](Design& d) {
         Quad(d);
         d.Row(1, kLightBooster, 0);
       },
       "Quad Mechs may not use Jump Boosters.", 4},
      {"a quad with two boosters reports the second booster",
       [](Design& d) {
         // The second booster breaks two rules, and the one about multiple boosters is noted after
         // the one about quads, so it supplies the message.
         Quad(d);
         d.Row(1, kLightBooster, 0).Row(2, kLightBooster, 0);
       },
       "Multiple Jump Boosters", 4},
      {"a rear jet in the head moves front and is reported but jumps",
       [](Design& d) { d.Row(1, kJumpJet, 8); },
       "Jump Jets may only be mounted in torso or leg locations", 1},
      {"a jet in an arm of a two-legged design", [](Design& d) { d.Row(1, kJumpJet, 5); },
       "Jump Jets may only be mounted in torso or leg locations", 1},
      {"a rear jet in an arm moves front and is reported",
       [](Design& d) { d.Row(1, kJumpJet, 12); },
       "Jump Jets may only be mounted in torso or leg locations", 1},
      {"jets in the arms of a quad are legal",
       [](Design& d) {
         // Locations 4 and 5 are the front legs of a quad, so jets are allowed there. Walking 2
         // keeps two jets within the count.
         Quad(d);
         d.record().walkMP = 2;
         d.Row(1, kJumpJet, 4).Row(2, kJumpJet, 5);
       },
       "", 2},
      {"jets in torso and legs are legal",
       [](Design& d) {
         // Four jets at walking 4 sit exactly on the limit. Location 15 is the rear of the right
         // leg and is legal too.
         d.record().walkMP = 4;
         d.Row(1, kJumpJet, 1).Row(2, kJumpJet, 2).Row(3, kJumpJet, 6).Row(4, kJumpJet, 15);
       },
       "", 4},
  });
}

TEST(ConstructionChecks, ShouldCheckTripleStrengthMyomerAndMasc) {
  RunChecks({
      {"two myomer rows",
       [](Design& d) {
         Tons(d, 50, 5);
         d.Row(1, kTsm, 0).Row(2, kTsm, 0);
       },
       "Triple Strength Myomer need only be allocated once."},
      {"myomer with MASC",
       [](Design& d) {
         // The MASC weighs the required 3 tons, so its own tonnage message stays out of the way.
         Tons(d, 50, 5);
         d.Row(1, kMasc, 2, 3.0).Row(2, kTsm, 0);
       },
       "Triple Strength Myomer and MASC don't mix."},
      {"50 tons with 2 tons of MASC",
       [](Design& d) {
         Tons(d, 50, 5);
         d.Row(1, kMasc, 2, 2.0);
       },
       "Improper MASC Tonnage. (2.00 <> 3.00)"},
      {"50 tons with 2.5 tons of MASC",
       [](Design& d) {
         // The recalculation takes the amount as the record holds it; cutting MASC to whole tons
         // happens on the form, which is not used here, so 2.50 appears in the message.
         Tons(d, 50, 5);
         d.Row(1, kMasc, 2, 2.5);
       },
       "Improper MASC Tonnage. (2.50 <> 3.00)"},
      {"MASC spread over two rows adds up",
       [](Design& d) {
         Tons(d, 50, 5);
         d.Row(1, kMasc, 2, 2.0).Row(2, kMasc, 3, 1.0);
       },
       ""},
      {"Clan 10 tons with 2 tons of MASC",
       [](Design& d) {
         // The same 2 tons are wrong for a different reason: a Clan design of 10 tons needs just
         // 1.
         d.record().techBase = 1;
         d.Row(1, kMasc, 2, 2.0);
       },
       "Improper MASC Tonnage. (2.00 <> 1.00)"},
      {"Clan myomer is dropped without a message, even with MASC",
       [](Design& d) {
         // One ton is the correct MASC here, so an empty message proves that the dropped myomer
         // takes no part in the mixing rule.
         d.record().techBase = 1;
         d.Row(1, kMasc, 2, 1.0).Row(2, kTsm, 0);
       },
       ""},
  });
}

TEST(ConstructionChecks, ShouldDropClanMyomerSilently) {
  Design d;
  d.record().techBase = 1;
  d.Row(1, kTsm, 3);
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(t.tsmCount, 0);
  EXPECT_EQ(t.ruleMessage, "");
  // Slot texts hold just the first 20 characters of the name, while the report lines searched
  // below carry it in full.
  EXPECT_EQ(CountSlots(t, "Triple Strength Myom"), 0);
  // The row is moved from location 3 to 17 although its myomer is not counted.
  EXPECT_EQ(d.record().equipmentLocation[0], 17);
  // Every line has to be searched for the myomer name, so the standard musculature is noted in a
  // flag instead of ending the loop.
  bool standard = false;
  for (const std::string& line : d.Lines()) {
    EXPECT_EQ(line.find("Triple Strength Myomer"), std::string::npos) << line;
    if (line == CostLine("20,000", "Standard Musculature")) standard = true;
  }
  EXPECT_TRUE(standard);
  EXPECT_EQ(t.combatValue, 369);  // no per-ton bonus either
  EXPECT_EQ(t.cost, 673494);
}

// Both rows are counted in tsmCount, but the myomer fills its 6 slots once. The total of 12 is
// those 6 plus 6 that the design uses without it; spreading both rows would give 18. The location
// given in the second row makes no difference.
TEST(ConstructionChecks, ShouldSpreadMyomerOnceWhenTwoRowsHoldIt) {
  Design d;
  Tons(d, 50, 5);
  d.Row(1, kTsm, 0).Row(2, kTsm, 3);
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(t.tsmCount, 2);
  EXPECT_EQ(CountSlots(t, "Triple Strength Myom"), 6);
  EXPECT_EQ(t.totalSlots, 6 + 6);
}

TEST(ConstructionChecks, ShouldRateMascByTonnageAndTechBase) {
  struct Case {
    uint8_t techBase, tonnage;
    int rating;
  };
  // The pairs stand on either side of each change of rating. Inner Sphere values match tonnage /
  // 20 with halves rounded up: 45 gives 2.25 and so 2, 50 gives 2.5 and so 3. Clan values match
  // tonnage / 25, but at least 1: 35 gives 1.4 and so 1, 40 gives 1.6 and so 2.
  const Case cases[] = {
      {0, 10, 1}, {0, 25, 1}, {0, 30, 2}, {0, 45, 2},  {0, 50, 3}, {0, 65, 3},
      {0, 70, 4}, {0, 85, 4}, {0, 90, 5}, {0, 100, 5}, {1, 10, 1}, {1, 35, 1},
      {1, 40, 2}, {1, 60, 2}, {1, 65, 3}, {1, 85, 3},  {1, 90, 4}, {1, 100, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.techBase) + "/" + std::to_string(c.tonnage));
    Design d;
    Tons(d, c.tonnage, 1);
    d.record().techBase = c.techBase;
    // The amount equals the expected rating, so a wrong rating would also bring up the tonnage
    // message.
    d.Row(1, kMasc, 2, c.rating);
    const DesignTotals& t = d.Recalc();
    EXPECT_EQ(t.mascTons, c.rating);
    EXPECT_EQ(t.mascRating, c.rating);
    EXPECT_EQ(t.ruleMessage, "");
  }
  Design none;
  // This line must run first: totals() in the next one reads what this recalculation stored.
  EXPECT_EQ(none.Recalc().mascRating, 0);
  EXPECT_EQ(none.totals().mascTons, 0.0);
}

TEST(ConstructionChecks, ShouldLimitInnerSphereCaseToTorsos) {
  RunChecks({
      {"Inner Sphere CASE in the centre torso", [](Design& d) { d.Row(1, kCase, 1); }, ""},
      {"Inner Sphere CASE in a side torso", [](Design& d) { d.Row(1, kCase, 3); }, ""},
      {"Inner Sphere CASE in an arm", [](Design& d) { d.Row(1, kCase, 4); },
       "Inner Sphere Mechs may only CASE torso locations."},
      {"Inner Sphere CASE in the head", [](Design& d) { d.Row(1, kCase, 0); },
       "Inner Sphere Mechs may only CASE torso locations."},
      {"Inner Sphere CASE in a leg", [](Design& d) { d.Row(1, kCase, 7); },
       "Inner Sphere Mechs may only CASE torso locations."},
      {"Clan CASE in an arm",
       [](Design& d) {
         d.record().techBase = 1;
         d.Row(1, kCase, 4);
       },
       ""},
  });
  Design d;
  d.Row(1, kCase, 5);
  // Location 5 is the right arm. Breaking a rule only adds a message; the effect of the equipment
  // stays in the totals.
  EXPECT_EQ(d.Recalc().hasCase[RightArm], 1);  // reported, and still protected
}

TEST(ConstructionChecks, ShouldForbidOmniMechBigGunsInArmsWithActuators) {
  RunChecks({
      {"a big gun in a right arm with only a left hand actuator",
       [](Design& d) {
         ClanOmni(d);
         // Bit 1 of an actuator byte is the left arm and 3 means both, so these values leave the
         // right arm, location 5, without a lower arm or hand.
         d.record().lowerArmActuators = 1;
         d.record().handActuators = 1;
         d.Row(1, kGauss, 5);
       },
       ""},
      {"a big gun in an arm with actuators",
       [](Design& d) {
         ClanOmni(d);
         d.Row(1, kGauss, 4);
       },
       "Omnimechs may not mount big guns with actuators."},
      {"a rear big gun in an arm with actuators",
       [](Design& d) {
         // Location 13 is the rear of the right arm and is tested like the arm itself.
         ClanOmni(d);
         d.Row(1, kGauss, 13);
       },
       "Omnimechs may not mount big guns with actuators."},
      {"a big gun in an arm with only the upper actuator",
       [](Design& d) {
         ClanOmni(d);
         d.record().lowerArmActuators = 0;
         // Without a lower arm there can be no hand, so the hand bits must not count by
         // themselves.
         d.record().handActuators = 3;  // masked away with the lower arm
         d.Row(1, kGauss, 4);
       },
       ""},
      {"a big gun in a torso",
       [](Design& d) {
         ClanOmni(d);
         d.Row(1, kGauss, 2);
       },
       ""},
      {"a standard design may mount it with actuators",
       [](Design& d) {
         ClanOmni(d);
         d.record().omniMech = 0;
         d.Row(1, kGauss, 4);
       },
       ""},
      {"an Inner Sphere OmniMech is a standard design",
       [](Design& d) {
         Tons(d, 50, 5);
         d.record().omniMech = 1;
         d.Row(1, kGauss, 4);
       },
       ""},
      {"a splittable big gun that fits is not tested",
       [](Design& d) {
         // This arm has its actuators, yet there is no message: a splittable gun is tested only
         // when it does not fit in its location and spills over.
         ClanOmni(d);
         d.Row(1, kSplitGauss, 4);
       },
       ""},
      {"a splittable big gun spilling into an arm with actuators",
       [](Design& d) {
         // Two padding rows fill the side torso so far that the gun at location 3 has to continue
         // in the arm next to it.
         ClanOmni(d);
         d.Row(1, kPadding, 3).Row(2, kPadding, 3).Row(3, kSplitGauss, 3);
       },
       "Omnimechs may not mount big guns with actuators."},
      {"a splittable big gun spilling into an arm without lower or hand actuators",
       [](Design& d) {
         // Only the left arm keeps its actuators. The spill from location 3 goes into the right
         // arm and is therefore allowed.
         ClanOmni(d);
         d.record().lowerArmActuators = 1;
         d.record().handActuators = 1;
         d.Row(1, kPadding, 3).Row(2, kPadding, 3).Row(3, kSplitGauss, 3);
       },
       ""},
      // A quad keeps the actuator bytes of its two-legged form, but its front legs carry no
      // arm actuators, so the bytes do not forbid a big gun there.
      {"a splittable big gun spilling out of a quad's front leg",
       [](Design& d) {
         ClanOmni(d);
         Quad(d);
         // No padding is needed here for the gun to spill, unlike in the arm of a two-legged
         // design.
         d.Row(1, kSplitGauss, 4);
       },
       ""},
      {"a splittable big gun spilling out of an arm with actuators",
       [](Design& d) {
         ClanOmni(d);
         d.Row(1, kPadding, 4).Row(2, kSplitGauss, 4);
       },
       "Omnimechs may not mount big guns with actuators."},
  });
}

// Every row of this quad breaks two rules, and four checks after the rows fail too: the list
// of failed rules keeps all of them in order, and the message is the last.
TEST(ConstructionChecks, EveryFailingCheckIsKeptInOrderEvenWhenAllRowsFailTwice) {
  Design d;
  d.record().bodyType = 1;
  // Rows count from 1 in Design::Row, while the record's arrays start at 0.
  for (int row = 1; row <= kEquipmentRows; ++row) d.Row(row, kLightBooster, 0);
  const DesignTotals& t = d.Recalc();
  // The first booster breaks just the quad rule, since there is no earlier one to clash with. Each
  // later row adds the quad message and then the one about multiple boosters.
  std::vector<std::string> expected = {"Quad Mechs may not use Jump Boosters."};
  for (int row = 2; row <= kEquipmentRows; ++row) {
    expected.emplace_back("Quad Mechs may not use Jump Boosters.");
    expected.emplace_back("Multiple Jump Boosters");
  }
  // Each of the 30 rows puts 1 slot into either rear leg, hence 30 of 2. Those 60 slots and 10
  // others make the 70 in the total.
  for (const char* after :
       {"Mech is over criticals (70>35)", "Mech is overweight",
        "Over criticals in the Left Leg (30>2)", "Over criticals in the Right Leg (30>2)"})
    expected.emplace_back(after);
  std::vector<std::string> failed;
  // Each text is copied into a string of its own at once, so the list does not depend on the
  // message object it was read from.
  for (const RuleFailure& failure : t.failedRules) failed.emplace_back(RuleMessage(failure).View());
  EXPECT_EQ(failed, expected);
  EXPECT_EQ(t.ruleMessage, expected.back());
}

}  // namespace
}  // namespace kolvar
