// Recalculation: option clamps, movement, engine, structure, armour, equipment weights, the
// Filler row and the record corrections.

#include <gtest/gtest.h>

#include <string>

#include "model/recalculate.h"
#include "model_fixture.h"

namespace kolvar {
namespace {

using fixture::Design;

// The rating is tonnage times walking MP. Above 400 the walk drops to 400 div tonnage and the
// rating is computed again, so 45 tons walking 11 ends at 8 and 360, not at 400. Running is one
// and a half times the walk, rounded up: walking 3 gives 4.5, so 5.
TEST(Movement, ShouldClampTheRatingAndDeriveTheRunningMP) {
  struct Case {
    int tonnage, walk;
    int walkAfter, rating, run;
  };
  const Case cases[] = {
      {50, 10, 8, 400, 12},  // 500 is over 400: walk 400 div 50
      {45, 11, 8, 360, 12},  // 495: walk 400 div 45 = 8, rating recomputed
      {10, 0, 2, 20, 3},     // walk 0 becomes 2
      {10, 1, 1, 10, 2},    {10, 3, 3, 30, 5},     {10, 5, 5, 50, 8},     {100, 5, 4, 400, 6},
      {100, 4, 4, 400, 6},  {20, 21, 20, 400, 30}, {10, 30, 30, 300, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tonnage) + " tons walking " + std::to_string(c.walk));
    Design d;
    d.record().tonnage = static_cast<uint8_t>(c.tonnage);
    d.record().walkMP = static_cast<uint8_t>(c.walk);
    const DesignTotals& t = d.Recalc();
    // The corrected walk is written back into the record, while the rating and the running MP are
    // found in the totals.
    EXPECT_EQ(d.record().walkMP, c.walkAfter);
    EXPECT_EQ(t.engineRating, c.rating);
    EXPECT_EQ(t.runMP, c.run);
    EXPECT_EQ(t.jumpMP, 0);
  }
}

TEST(Movement, ShouldOfferWalkingMPUpTo400DivTonnageButNeverAbove30) {
  struct Case {
    int tonnage, maxWalk;
  };
  // Division drops the remainder, so 15 tons may walk 26. For 10 tons the quotient is 40 and the
  // fixed bound of 30 takes over.
  const Case cases[] = {{10, 30}, {15, 26}, {45, 8}, {50, 8}, {100, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tonnage);
    Design d;
    d.record().tonnage = static_cast<uint8_t>(c.tonnage);
    EXPECT_EQ(d.Recalc().limits.maxWalkMP, c.maxWalk);
  }
}

// The corrections depend on each other. A Clan OmniMech has to lose its LAM gear before the
// tonnage is capped, or its 60 tons would be cut to 55. On an Inner Sphere design the OmniMech
// flag goes instead and the gear stays, so the cap of 55 applies.
TEST(OptionClamps, ShouldCorrectTonnageOmniMechLamGearAndHeatSinks) {
  struct Case {
    const char* what;
    uint8_t techBase, tonnage, omni, lam, heatSinks;
    uint8_t tonnageAfter, omniAfter, lamAfter, heatSinksAfter;
    int maxTonnage;
  };
  const Case cases[] = {
      {"tonnage 0 becomes 10", 0, 0, 0, 0, 10, 10, 0, 0, 10, 100},
      {"tonnage above 100 becomes 100", 0, 120, 0, 0, 10, 100, 0, 0, 10, 100},
      {"LAM gear caps tonnage at 55", 0, 60, 0, 1, 10, 55, 0, 1, 10, 55},
      {"an Inner Sphere OmniMech is a standard design", 0, 50, 1, 0, 10, 50, 0, 0, 10, 100},
      {"Inner Sphere OmniMech with LAM keeps the gear", 0, 50, 1, 1, 10, 50, 0, 1, 10, 55},
      {"a Clan OmniMech loses LAM gear", 1, 60, 1, 1, 10, 60, 1, 0, 10, 100},
      {"heat sinks 0 become 10", 0, 50, 0, 0, 0, 50, 0, 0, 10, 100},
      {"heat sinks 9 become 10", 0, 50, 0, 0, 9, 50, 0, 0, 10, 100},
      {"heat sinks 11 stay", 0, 50, 0, 0, 11, 50, 0, 0, 11, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Design d;
    d.record().techBase = c.techBase;
    d.record().tonnage = c.tonnage;
    d.record().omniMech = c.omni;
    d.record().lamGear = c.lam;
    d.record().heatSinkCount = c.heatSinks;
    const DesignTotals& t = d.Recalc();
    EXPECT_EQ(d.record().tonnage, c.tonnageAfter);
    EXPECT_EQ(d.record().omniMech, c.omniAfter);
    EXPECT_EQ(d.record().lamGear, c.lamAfter);
    EXPECT_EQ(d.record().heatSinkCount, c.heatSinksAfter);
    EXPECT_EQ(t.limits.maxTonnage, c.maxTonnage);
  }
}

// A new design weighs 10 tons and walks 1, which gives rating 10. Its ten heat sinks add no
// weight.
TEST(Weights, ShouldSumTheNewDesignsTonsUsed) {
  Design d;
  const DesignTotals& t = d.Recalc();
  // Cockpit 3 + engine 0.5 (rating 10) + gyro 1 + structure 1.0; no armour, no equipment.
  EXPECT_EQ(t.engineRating, 10);
  EXPECT_EQ(t.engineWeight, 0.5);
  EXPECT_EQ(t.engineName, "Maker10");
  EXPECT_EQ(t.gyroWeight, 1);
  EXPECT_EQ(t.structureWeight, 1.0);
  EXPECT_EQ(t.armorWeight, 0.0);
  EXPECT_EQ(t.equipmentWeight, 0.0);
  EXPECT_EQ(t.tonsUsed, 5.5);
  EXPECT_EQ(d.record().heatSinkCount, 10);
  EXPECT_EQ(t.ruleMessage, "");
}

TEST(Weights, ShouldWeighEveryEngineNothingWithoutAnEngineTable) {
  Design d;
  DataTables noEngines;
  // Copying just the equipment leaves the engine list empty. Only the engine's 0.5 t drops out of
  // the 5.5 t of a new design; the gyro still weighs 1 t, as it follows the rating and not the
  // engine's weight.
  noEngines.equipment = fixture::FixtureTables().equipment;
  const DesignTotals& t = d.Recalc(noEngines);
  EXPECT_EQ(t.engineWeight, 0.0);
  EXPECT_EQ(t.engineName, "");
  EXPECT_EQ(t.tonsUsed, 5.0);
  EXPECT_EQ(t.cost, 673494);  // the engine's cost does not depend on its weight
}

// XL engines and Endo-Steel weigh half of the standard engine and of the standard structure, which
// is a tenth of the tonnage. Strictness 1 (Rigid) rounds the halved weight up to the next half
// ton, so 4.75 becomes 5.0, while 2.5 is already a half-ton step and stays. Strictness 0 and 2
// keep the quarter tons.
TEST(Weights, ShouldHalveXlEnginesAndEndoSteelAndRoundThemUpOnlyWhenRigid) {
  struct Case {
    const char* what;
    uint8_t tonnage, walk, engineType, structureType, strictness;
    double engine, structure;
  };
  const Case cases[] = {
      {"standard 190 engine as listed", 95, 2, 0, 0, 0, 9.5, 9.5},
      {"XL 190 halves to 4.75", 95, 2, 1, 0, 0, 4.75, 9.5},
      {"XL 190 Munchkin keeps 4.75", 95, 2, 1, 0, 2, 4.75, 9.5},
      {"XL 190 Rigid rounds up to 5.0", 95, 2, 1, 0, 1, 5.0, 9.5},
      {"XL 250 Rigid rounds 6.25 up to 6.5", 50, 5, 1, 0, 1, 6.5, 5.0},
      {"Endo-Steel 55 tons weighs 2.75", 55, 2, 0, 1, 0, 5.5, 2.75},
      {"Endo-Steel 55 tons Rigid weighs 3.0", 55, 2, 0, 1, 1, 5.5, 3.0},
      {"Endo-Steel 50 tons Rigid stays 2.5", 50, 2, 0, 1, 1, 5.0, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Design d;
    d.record().tonnage = c.tonnage;
    d.record().walkMP = c.walk;
    d.record().engineType = c.engineType;
    d.record().structureType = c.structureType;
    d.record().strictness = c.strictness;
    const DesignTotals& t = d.Recalc();
    EXPECT_EQ(t.engineWeight, c.engine);
    EXPECT_EQ(t.structureWeight, c.structure);
    // The gyro is taken from the totals, as it has its own test. Exact comparison works here
    // because quarters of a ton have no rounding error in a double.
    EXPECT_EQ(t.tonsUsed, 3.0 + c.engine + t.gyroWeight + c.structure);
  }
}

TEST(Weights, ShouldRoundTheGyroUpToWholeTons) {
  struct Case {
    uint8_t tonnage, walk;
    int gyro;
  };
  // The gyro weighs a ton for each 100 points of rating, rounded up: 65 tons walking 4 has rating
  // 260 and needs 3 t, while 50 tons walking 4 has exactly 200 and needs 2 t.
  const Case cases[] = {{10, 1, 1}, {50, 4, 2}, {95, 2, 2}, {50, 5, 3}, {100, 4, 4}, {65, 4, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tonnage) + "/" + std::to_string(c.walk));
    Design d;
    d.record().tonnage = c.tonnage;
    d.record().walkMP = c.walk;
    EXPECT_EQ(d.Recalc().gyroWeight, c.gyro);
  }
}

TEST(Weights, ShouldAddHeatSinksBeyondTenLamGearAndTheTurret) {
  Design sinks;
  sinks.record().tonnage = 50;
  sinks.record().walkMP = 4;  // rating 200: 10 t engine, 2 t gyro, 5 t structure
  sinks.record().heatSinkCount = 15;
  // Ten sinks are free, so fifteen add 5 t. The sum reads cockpit, sinks, engine, gyro, structure.
  EXPECT_EQ(sinks.Recalc().tonsUsed, 3.0 + 5 + 10.0 + 2 + 5.0);
  EXPECT_EQ(sinks.totals().heatSinkWeight, 5.0);
  EXPECT_EQ(sinks.totals().lamGearWeight, 0.0);
  sinks.record().heatSinkType = 1;  // doubles weigh the same
  EXPECT_EQ(sinks.Recalc().tonsUsed, 3.0 + 5 + 10.0 + 2 + 5.0);

  Design lam;
  lam.record().tonnage = 50;
  lam.record().walkMP = 4;
  lam.record().lamGear = 1;
  // The gear of a 50-ton design adds 5 t beside the 5 t of its structure. With ten sinks nothing
  // is added for heat sinks.
  EXPECT_EQ(lam.Recalc().tonsUsed, 3.0 + 10.0 + 2 + 5.0 + 5.0);
  EXPECT_EQ(lam.totals().lamGearWeight, 5.0);
  EXPECT_EQ(lam.totals().heatSinkWeight, 0.0);

  Design turret;
  turret.record().tonnage = 50;
  turret.record().walkMP = 4;
  turret.record().bodyType = 1;
  turret.record().turret = 2;
  const DesignTotals& t = turret.Recalc();
  // The turret's 2.5 t are counted within the structure weight, on top of the 5 t for 50 tons, so
  // the sum below has no term of its own for it.
  EXPECT_EQ(t.structureWeight, 7.5);
  EXPECT_EQ(t.tonsUsed, 3.0 + 10.0 + 2 + 7.5);
}

// What the main screen and the sheets show beside the weights: the heat the sinks dissipate,
// the cockpit's weight, and the slots each location and the whole body offer.
TEST(Weights, ShouldCountDissipationCockpitAndSlotCapacitiesByBodyAndSinkType) {
  struct Case {
    const char* what;
    uint8_t bodyType, heatSinkType, heatSinks;
    int dissipation, armSlots, slotLimit;
  };
  const Case cases[] = {
      {"two legs, ten single sinks", 0, 0, 10, 10, 11, 53},
      {"two legs, fifteen double sinks", 0, 1, 15, 30, 11, 53},
      {"quad, twelve single sinks", 1, 0, 12, 12, 2, 35},
      {"quad, ten double sinks", 1, 1, 10, 20, 2, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Design d;
    d.record().bodyType = c.bodyType;
    d.record().heatSinkType = c.heatSinkType;
    d.record().heatSinkCount = c.heatSinks;
    const DesignTotals& t = d.Recalc();
    EXPECT_EQ(t.heat.dissipated, c.dissipation);
    EXPECT_EQ(t.cockpitWeight, 3.0);
    // Index 0 stands for no location and holds no slots; the locations start at 1. A quad's front
    // legs take the two arm places and offer 2 slots each instead of 11.
    const std::array<int32_t, kBodyLocations + 1> capacity = {
        0, 1, 2, 12, 12, c.armSlots, c.armSlots, 2, 2};  // head, CT, LT, RT, LA, RA, LL, RL
    EXPECT_EQ(t.slotCapacity, capacity);
    // The limit is the sum of the capacities: 1 + 2 + 12 + 12 + 11 + 11 + 2 + 2 = 53 on two legs,
    // and 35 on a quad, which loses 9 slots at each arm place.
    EXPECT_EQ(t.slotLimit, c.slotLimit);
  }
}

TEST(InternalStructure, ShouldCountPointsForTwoLeggedAndQuadBodies) {
  struct Case {
    uint8_t tonnage, body;
    int points;
  };
  // The total is head, centre torso and twice the sum of side torso, arm and leg. At 50 tons that
  // is 3 + 16 + 2 * (12 + 8 + 12) = 83. A quad counts leg points in place of arm points, so 3 + 16
  // + 2 * (12 + 12 + 12) = 91.
  const Case cases[] = {
      {10, 0, 19}, {10, 1, 21}, {50, 0, 83}, {50, 1, 91}, {100, 0, 3 + 31 + 2 * (21 + 17 + 21)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tonnage) + (c.body ? " quad" : ""));
    Design d;
    d.record().tonnage = c.tonnage;
    d.record().bodyType = c.body;
    EXPECT_EQ(d.Recalc().internalStructurePoints, c.points);
  }
}

// The smallest multiple of the step whose points, rounded up, reach P; computed in whole
// numbers: h halves (or quarters) of a ton hold h * hundredths / 200 (or / 400) points.
double ReferenceArmorWeight(int points, int hundredths, bool munchkin) {
  // Munchkin steps are quarter tons, and here a step suffices once it holds more than points -
  // 0.5. With 17.92 points per ton a quarter ton holds 4.48: enough for 4 points, but not for 5,
  // which need more than 4.5 and so take half a ton.
  if (munchkin) {
    int q = 0;
    while (static_cast<int64_t>(q) * hundredths <= 200LL * (2 * points - 1)) ++q;
    return q / 4.0;
  }
  // A step suffices once it holds more than points - 1, since rounding up then reaches the count.
  // For 169 points at 16 per ton, 21 halves hold exactly 168 and fail, so 22 halves give 11.0 t.
  // With 0 points the right side is negative, the loop does not run and the weight is 0.
  int h = 0;
  while (static_cast<int64_t>(h) * hundredths <= 200LL * (points - 1)) ++h;
  return h / 2.0;
}

TEST(Armor, ShouldWeighTheExamplesOfEachStrictness) {
  struct Case {
    const char* what;
    uint8_t techBase, armorType, strictness;
    int points;
    double weight;
    int factor;  // the points the weight holds, rounded up
  };
  const Case cases[] = {
      {"standard 169 points", 0, 0, 0, 169, 11.0, 176},
      {"standard 168 points", 0, 0, 0, 168, 10.5, 168},
      {"standard 169 points Rigid", 0, 0, 1, 169, 11.0, 176},
      {"standard 160 points is exactly 10", 0, 0, 0, 160, 10.0, 160},
      {"Inner Sphere Ferro-Fibrous 9 points", 0, 1, 0, 9, 0.5, 9},
      {"Inner Sphere Ferro-Fibrous 224 points is exactly 12.5", 0, 1, 0, 224, 12.5, 224},
      {"Inner Sphere Ferro-Fibrous 225 points", 0, 1, 0, 225, 13.0, 233},
      {"Inner Sphere Ferro-Fibrous 179 points", 0, 1, 0, 179, 10.0, 180},
      {"Clan Ferro-Fibrous 192 points is exactly 10", 1, 1, 0, 192, 10.0, 192},
      {"Clan Ferro-Fibrous 193 points", 1, 1, 0, 193, 10.5, 202},
      {"Munchkin standard 100 points", 0, 0, 2, 100, 6.25, 100},
      {"Munchkin Ferro-Fibrous 4 points", 0, 1, 2, 4, 0.25, 5},
      {"Munchkin Ferro-Fibrous 5 points", 0, 1, 2, 5, 0.5, 9},
      {"Blazer weighs as standard", 0, 2, 0, 169, 11.0, 176},
      {"no armour weighs nothing", 0, 1, 0, 0, 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Design d;
    // SetArmorPoints spreads its points for a 100-ton body on two legs, so the tonnage and body
    // type have to match or the armour clamps would cut the fields.
    d.record().tonnage = 100;
    d.record().walkMP = 3;
    d.record().techBase = c.techBase;
    d.record().armorType = c.armorType;
    d.record().strictness = c.strictness;
    fixture::SetArmorPoints(d.record(), c.points);
    const DesignTotals& t = d.Recalc();
    // A clamp that changed the points would make the two checks below meaningless, so the test
    // stops here in that case.
    ASSERT_EQ(t.armorPoints, c.points);
    EXPECT_EQ(t.armorWeight, c.weight);
    EXPECT_EQ(t.armorFactor, c.factor);
  }
}

TEST(Armor, ShouldWeighEveryPointCountAsTheSmallestSufficientStep) {
  struct Type {
    uint8_t techBase, armorType;
    int hundredths;
  };
  // The last column is points per ton in hundredths: 16.00 for standard and for armour types 2 and
  // 3, 17.92 for Inner Sphere Ferro-Fibrous and 19.20 for Clan Ferro-Fibrous. Whole numbers keep
  // the reference free of rounding error.
  const Type types[] = {{0, 0, 1600}, {0, 1, 1792}, {0, 2, 1600},
                        {0, 3, 1600}, {1, 0, 1600}, {1, 1, 1920}};
  for (const Type& type : types) {
    for (uint8_t strictness = 0; strictness <= 2; ++strictness) {
      // The range 0 to 307 runs to the most a 100-ton body on two legs can carry: 9 on the head
      // and twice the structure elsewhere, 9 + 2 * (31 + 2 * (21 + 17 + 21)) = 307.
      for (int points = 0; points <= 307; ++points) {
        SCOPED_TRACE("tech " + std::to_string(type.techBase) + " armour " +
                     std::to_string(type.armorType) + " strictness " + std::to_string(strictness) +
                     " points " + std::to_string(points));
        Design d;
        d.record().tonnage = 100;
        d.record().walkMP = 3;
        d.record().techBase = type.techBase;
        d.record().armorType = type.armorType;
        d.record().strictness = strictness;
        fixture::SetArmorPoints(d.record(), points);
        const DesignTotals& t = d.Recalc();
        // These checks stop at the first failure, as the loops build 6 * 3 * 308 = 5544 designs
        // and one wrong rule could fail in thousands of them.
        ASSERT_EQ(t.armorPoints, points);
        ASSERT_EQ(t.armorPointsPerTon.hundredths, type.hundredths);
        ASSERT_EQ(t.armorWeight, ReferenceArmorWeight(points, type.hundredths, strictness == 2));
      }
    }
  }
}

TEST(Armor, ShouldGiveClanDesignsStandardOrFerroFibrousOnly) {
  for (uint8_t type : {uint8_t{2}, uint8_t{3}}) {
    SCOPED_TRACE(static_cast<int>(type));
    Design d;
    d.record().techBase = 1;
    d.record().armorType = type;
    const DesignTotals& t = d.Recalc();
    // Types 2 and 3 both fall to 1, the highest a Clan design may have, and not to standard. The
    // points per ton must follow the corrected type.
    EXPECT_EQ(d.record().armorType, 1);
    EXPECT_EQ(t.armorPointsPerTon.hundredths, 1920);
    EXPECT_EQ(t.limits.maxArmorType, 1);
  }
  Design is;
  is.record().armorType = 3;
  EXPECT_EQ(is.Recalc().limits.maxArmorType, 3);
  EXPECT_EQ(is.record().armorType, 3);
}

// Front and rear of a torso share a bound of twice its structure, 32 for the centre and 24 for a
// side at 50 tons. The rear is clamped first, and the front gets what is left: 30 in front with 10
// behind becomes 22 and 10. Clamping the front first would keep the 30 and cut the rear to 2.
TEST(ArmorClamps, ShouldKeepEachFrontAndRearPairWithinTwiceTheStructure) {
  // 50 tons: structure CT 16, side torso 12, arm 8, leg 12.
  struct Armor {
    int head, ct, ctRear, st, stRear, arm, leg;
  };
  // The offered maximum of one side is the shared bound less what the other side holds after
  // clamping. With 20 in front and 10 behind, the centre torso offers 32 - 10 = 22 in front and 32
  // - 20 = 12 behind.
  struct Maxima {
    int ct, ctRear, st, stRear, arm, leg;
  };
  struct Case {
    const char* what;
    uint8_t body;
    Armor in, out;
    Maxima maxima;
  };
  // clang-format off
  const Case cases[] = {
      {"values inside stay", 0,
       {9, 20, 10, 14, 6, 16, 24}, {9, 20, 10, 14, 6, 16, 24}, {22, 12, 18, 10, 16, 24}},
      {"head above 9 becomes 9", 0,
       {12, 0, 0, 0, 0, 0, 0}, {9, 0, 0, 0, 0, 0, 0}, {32, 32, 24, 24, 16, 24}},
      {"front cut to the room left by the rear", 0,
       {0, 30, 10, 20, 10, 0, 0}, {0, 22, 10, 14, 10, 0, 0}, {22, 10, 14, 10, 16, 24}},
      {"lowering the rear first frees room", 0,
       {0, 30, 0, 20, 0, 0, 0}, {0, 30, 0, 20, 0, 0, 0}, {32, 2, 24, 4, 16, 24}},
      {"front above twice the structure with no rear", 0,
       {0, 40, 0, 30, 0, 0, 0}, {0, 32, 0, 24, 0, 0, 0}, {32, 0, 24, 0, 16, 24}},
      {"a rear over the whole bound leaves no room for the front", 0,
       {0, 5, 40, 3, 30, 0, 0}, {0, 0, 32, 0, 24, 0, 0}, {0, 32, 0, 24, 16, 24}},
      {"arms and legs cut to twice their structure", 0,
       {0, 0, 0, 0, 0, 20, 30}, {0, 0, 0, 0, 0, 16, 24}, {32, 32, 24, 24, 16, 24}},
      {"a quad's front legs use the leg structure", 1,
       {0, 0, 0, 0, 0, 30, 30}, {0, 0, 0, 0, 0, 24, 24}, {32, 32, 24, 24, 24, 24}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Design d;
    MechRecord& r = d.record();
    r.tonnage = 50;
    r.bodyType = c.body;
    r.armorHead = static_cast<uint8_t>(c.in.head);
    r.armorCenterTorso = static_cast<uint8_t>(c.in.ct);
    r.armorCenterTorsoRear = static_cast<uint8_t>(c.in.ctRear);
    r.armorSideTorso = static_cast<uint8_t>(c.in.st);
    r.armorSideTorsoRear = static_cast<uint8_t>(c.in.stRear);
    r.armorArm = static_cast<uint8_t>(c.in.arm);
    r.armorLeg = static_cast<uint8_t>(c.in.leg);
    const DesignTotals& t = d.Recalc();
    EXPECT_EQ(r.armorHead, c.out.head);
    EXPECT_EQ(r.armorCenterTorso, c.out.ct);
    EXPECT_EQ(r.armorCenterTorsoRear, c.out.ctRear);
    EXPECT_EQ(r.armorSideTorso, c.out.st);
    EXPECT_EQ(r.armorSideTorsoRear, c.out.stRear);
    EXPECT_EQ(r.armorArm, c.out.arm);
    EXPECT_EQ(r.armorLeg, c.out.leg);
    EXPECT_EQ(t.limits.maxArmorHead, 9);
    EXPECT_EQ(t.limits.maxArmorCenterTorso, c.maxima.ct);
    EXPECT_EQ(t.limits.maxArmorCenterTorsoRear, c.maxima.ctRear);
    EXPECT_EQ(t.limits.maxArmorSideTorso, c.maxima.st);
    EXPECT_EQ(t.limits.maxArmorSideTorsoRear, c.maxima.stRear);
    EXPECT_EQ(t.limits.maxArmorArm, c.maxima.arm);
    EXPECT_EQ(t.limits.maxArmorLeg, c.maxima.leg);
    // Side torso, arm and leg fields hold one side's points, so they count twice. The sum uses the
    // clamped record, not the values put in.
    EXPECT_EQ(t.armorPoints,
              r.armorHead + r.armorCenterTorso + r.armorCenterTorsoRear +
                  2 * (r.armorSideTorso + r.armorSideTorsoRear + r.armorArm + r.armorLeg));
  }
}

// Puts one item on row 1 of an otherwise new design, so the equipment weight is that row's alone.
double EquipmentWeightOf(uint8_t tonnage, int16_t id, uint8_t location, double amount) {
  Design d;
  d.record().tonnage = tonnage;
  d.Row(1, id, location, amount);
  return d.Recalc().equipmentWeight;
}

TEST(EquipmentWeight, ShouldWeighEachRowByItsKind) {
  using namespace fixture;
  struct Case {
    const char* what;
    uint8_t tonnage;
    int16_t id;
    double amount;
    double weight;
  };
  // Kinds differ in where their weight comes from: the item list, the row's amount or the design's
  // tonnage. Amounts are set on rows that must ignore them too, such as 5.0 on the autocannon,
  // which still weighs 12 t. The tonnage-scaled item takes 50 / 15 = 3.33 up to 4 t, and 45 tons
  // give exactly 3.
  const Case cases[] = {
      {"General: the item weight, whatever the amount", 50, kAutocannon, 5.0, 12.0},
      {"kind 10 is General", 50, kKindTen, 0.0, 2.0},
      {"Bulk: the amount", 50, kCargo, 1.5, 1.5},
      {"Ammo: the amount", 50, kAmmo, 2.0, 2.0},
      {"MASC: the amount", 50, kMasc, 3.0, 3.0},
      {"jump jet up to 55 tons", 55, kJumpJet, 7.0, 0.5},
      {"jump jet from 60 tons", 60, kJumpJet, 0.0, 1.0},
      {"jump jet up to 85 tons", 85, kJumpJet, 0.0, 1.0},
      {"jump jet from 90 tons", 90, kJumpJet, 0.0, 2.0},
      {"light booster: tonnage / 5", 50, kLightBooster, 0.0, 10.0},
      {"heavy booster: 3 x tonnage / 10", 55, kHeavyBooster, 0.0, 16.5},
      {"tonnage-scaled rounds tonnage / 15 up", 50, kHatchet, 0.0, 4.0},
      {"tonnage-scaled at a whole multiple", 45, kHatchet, 0.0, 3.0},
      {"Triple Strength Myomer weighs nothing", 50, kTsm, 4.0, 0.0},
      {"head-and-centre item: its weight", 50, kConsole, 0.0, 3.0},
      {"CASE: its weight", 50, kCase, 0.0, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EquipmentWeightOf(c.tonnage, c.id, 1, c.amount), c.weight);
  }
}

TEST(EquipmentRows, ShouldSkipEmptyAndNegativeRowsAndClearUnknownIds) {
  using namespace fixture;
  Design d;
  d.record().tonnage = 50;
  // Rows are numbered from 1 here, but the record's arrays and Amount start at 0, so row 3 is read
  // back at index 2.
  d.Row(1, -5, 3, 2.0).Row(2, kAlien, 2, 1.0).Row(3, kAdjuster, 4, 1.5).Row(4, 0, 5, 9.0);
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(t.equipmentWeight, 0.0);
  // A negative identifier is skipped and kept as stored; a positive one that the design's list
  // does not hold is set to 0.
  EXPECT_EQ(d.record().equipmentId[0], -5);
  EXPECT_EQ(d.record().equipmentId[1], 0);  // tech base 2 is in neither list
  EXPECT_EQ(d.record().equipmentId[2], 0);  // a Clan item on an Inner Sphere design
  // Location and amount of a cleared row stay.
  EXPECT_EQ(d.record().equipmentLocation[2], 4);
  EXPECT_EQ(d.record().Amount(2), 1.5);
  Design empty;
  empty.record().tonnage = 50;
  // A design without rows is the yardstick: skipped and cleared rows may leave no trace in cost or
  // combat value.
  EXPECT_EQ(t.cost, empty.Recalc().cost);
  EXPECT_EQ(t.combatValue, empty.totals().combatValue);
}

TEST(Filler, ShouldTakeTheTonnageThatIsLeft) {
  using namespace fixture;
  Design d;
  d.Row(1, kMediumLaser, 1).Row(2, kFiller, 5, 9.0);  // 5.5 + 1 = 6.5 of 10 tons
  const DesignTotals& t = d.Recalc();
  // The stored 9.0 is overwritten with what the other weights leave: 10 - 6.5 = 3.5. The filler
  // then counts as equipment, 1 + 3.5 = 4.5, and the design comes out at exactly its tonnage.
  EXPECT_EQ(d.record().Amount(1), 3.5);
  EXPECT_EQ(d.record().equipmentLocation[1], 5);  // left as stored
  EXPECT_EQ(t.equipmentWeight, 4.5);
  EXPECT_EQ(t.tonsUsed, 10.0);
  EXPECT_EQ(t.ruleMessage, "");
  EXPECT_EQ(t.locationChoice[1], LocationChoice::Unchanged);
  // The filler has no cost line and no combat value.
  EXPECT_EQ(t.cost, Design().Row(1, kMediumLaser, 1).Recalc().cost);
  EXPECT_EQ(t.combatValue, Design().Row(1, kMediumLaser, 1).Recalc().combatValue);
}

TEST(Filler, ShouldGiveTheRemainderToTheLastFillerRowOnly) {
  using namespace fixture;
  Design d;
  d.Row(1, kFiller, 0, 2.0).Row(2, kMediumLaser, 1).Row(3, kFiller, 0, 1.0);
  d.Recalc();
  // The earlier filler's old amount of 2.0 must be set to 0 and not be counted as used, or the
  // last row would get 1.5 instead of 3.5.
  EXPECT_EQ(d.record().Amount(0), 0.0);
  EXPECT_EQ(d.record().Amount(2), 3.5);
  EXPECT_EQ(d.totals().tonsUsed, 10.0);
}

TEST(Filler, ShouldBeZeroWhenNothingIsLeft) {
  using namespace fixture;
  Design over;
  over.Row(1, kAutocannon, 2).Row(2, kFiller, 0, 7.0);
  const DesignTotals& t = over.Recalc();
  // The autocannon's 12 t bring a 10-ton design to 17.5 t. The remainder of -7.5 becomes 0, since
  // a negative filler would hide the overweight.
  EXPECT_EQ(over.record().Amount(1), 0.0);
  EXPECT_EQ(t.tonsUsed, 17.5);
  EXPECT_EQ(t.ruleMessage, "Mech is overweight");

  Design exact;
  // The edge case: 5.5 + 4.5 fills the 10 tons exactly, so the stored 7.0 drops to 0.
  exact.Row(1, kCargo, 2, 4.5).Row(2, kFiller, 0, 7.0);
  exact.Recalc();
  EXPECT_EQ(exact.record().Amount(1), 0.0);
  EXPECT_EQ(exact.totals().tonsUsed, 10.0);
}

TEST(TechBaseSwitch, ShouldClearItemsMissingFromTheClanListAndFixArmourAndEngineName) {
  using namespace fixture;
  Design d;
  d.record().tonnage = 50;
  d.record().walkMP = 5;
  d.record().armorType = 2;
  d.Row(1, kAutocannon, 3).Row(2, kMediumLaser, 4, 2.5).Row(3, kJumpJet, 2);
  // This first pass runs under the Inner Sphere lists and accepts the three rows and armour type
  // 2, so the changes seen later come from the switch alone.
  d.Recalc();
  EXPECT_EQ(d.totals().engineName, "Maker250");

  d.record().techBase = 1;
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(d.record().equipmentId[0], kAutocannon);  // "Clan Autocannon" has the same id
  // The laser has no Clan entry under its identifier, so just the identifier is cleared; location
  // and amount survive.
  EXPECT_EQ(d.record().equipmentId[1], 0);
  EXPECT_EQ(d.record().equipmentLocation[1], 4);
  EXPECT_EQ(d.record().Amount(1), 2.5);
  EXPECT_EQ(d.record().equipmentId[2], kJumpJet);
  EXPECT_EQ(d.record().armorType, 1);
  EXPECT_EQ(t.engineName, "Unknown");
  // Rows that stay are weighed anew from the Clan list: the autocannon now weighs 10 t instead of
  // 12, and the jump jet still 0.5 t.
  EXPECT_EQ(t.equipmentWeight, 10.0 + 0.5);
  EXPECT_EQ(t.jumpMP, 1);
}

TEST(Recalculate, ShouldRebuildEverythingFromScratchEachTime) {
  using namespace fixture;
  Design d;
  d.record().tonnage = 50;
  d.Row(1, kAutocannon, 3).Row(2, kAmmo, 3, 1.0).Row(3, kJumpJet, 2).Row(4, kCase, 3);
  d.Recalc();
  // A copy is needed, as totals() returns a reference to the block that the second pass writes
  // over.
  const DesignTotals first = d.totals();
  const auto firstLines = d.Lines();
  d.Recalc();
  EXPECT_EQ(d.totals().tonsUsed, first.tonsUsed);
  EXPECT_EQ(d.totals().cost, first.cost);
  EXPECT_EQ(d.totals().combatValue, first.combatValue);
  EXPECT_EQ(d.totals().totalSlots, first.totalSlots);
  EXPECT_EQ(d.totals().usedSlots, first.usedSlots);
  EXPECT_EQ(d.totals().hasCase, first.hasCase);
  EXPECT_EQ(d.totals().jumpMP, first.jumpMP);
  EXPECT_EQ(d.totals().criticals, first.criticals);
  // Totals or billing lines that were added to instead of started afresh would differ after the
  // second pass, for instance by listing the costs twice.
  EXPECT_EQ(d.Lines(), firstLines);
}

TEST(Recalculate, ShouldLeaveReservedBytesAndTheNameUntouched) {
  Design d;
  // The comparison below covers the whole record, so any field the recalculation corrected would
  // fail the test as well.
  d.record().heatSinkCount = 10;  // nothing for the recalculation to correct
  d.record().reserved49 = 0xAB;
  d.record().reserved50 = 0xCD;
  d.record().nameChars[30] = 'Z';  // beyond the name's length
  const auto before = RecordBytes(d.record());
  d.Recalc();
  const auto after = RecordBytes(d.record());
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace kolvar
