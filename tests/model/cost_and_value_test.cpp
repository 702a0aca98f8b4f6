// Billing lines, cost in C-Bills and combat value.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/recalculate.h"
#include "model_fixture.h"

namespace kolvar {
namespace {

using namespace fixture;
using Strings = std::vector<std::string>;

// The whole line has to match, right-aligned amount included, so a test that uses this pins the
// price and the column layout together with the text.
bool HasLine(const Design& d, const std::string& line) {
  const Strings lines = d.Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Matches a part of a line, so a check that something is not billed holds whatever amount would
// have stood in front of it.
bool HasLineContaining(const Design& d, const std::string& text) {
  for (const std::string& line : d.Lines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// Returns the last n lines in order. The min keeps the start iterator inside the vector when the
// bill is shorter than n, in which case the whole bill comes back and the comparison fails
// normally.
Strings Tail(const Design& d, size_t n) {
  const Strings lines = d.Lines();
  return Strings(lines.end() - static_cast<long>(std::min(n, lines.size())), lines.end());
}

// The amounts are rounded line by line before they are added, which is why the subtotal is a whole
// 612,267. The size multiplier then gives 612,267 x 1.10 = 673,493.7, billed as 673,494. The
// armour line stays in the bill at 0, and other tests use it as a landmark.
TEST(Billing, ShouldBillTheNewDesignLineByLine) {
  Design d;
  const DesignTotals& t = d.Recalc();
  const Strings expected{
      "      Cost Item",
      "---------- ---------------------------------",
      "   200,000 Cockpit",
      "    50,000 Life Support",
      "    20,000 Sensors",
      "     6,667 Standard Engine (10 Rating)",
      "   300,000 Gyro",
      "     4,000 Standard Internal Structure",
      "     3,000 Upper Leg Actuators (2)",
      "     1,600 Lower Leg Actuators (2)",
      "     2,400 Foot Actuators (2)",
      "     1,000 Left Upper Arm Actuator",
      "     1,000 Right Upper Arm Actuator",
      "       500 Left Lower Arm Actuator",
      "       500 Right Lower Arm Actuator",
      "       800 Left Hand Actuator",
      "       800 Right Hand Actuator",
      "         0 Standard Armor",
      "    20,000 Standard Musculature",
      "----------",
      "   612,267",
      "* [1 + (10/100)]",
      "----------",
      "   673,494",
  };
  EXPECT_EQ(d.Lines(), expected);
  EXPECT_EQ(t.cost, 673494);
  // Structure 19 points + 10 tons x (3 engine + 10 + 6 heat sinks + 8 legs + 2 + 6 arms).
  EXPECT_EQ(t.combatValue, 369);
  EXPECT_EQ(t.usesLevelThree, 0);
}

// Fixes the order of the bill when optional parts are present: heat sinks between engine and gyro,
// equipment rows between armour and musculature, jump jets last. The jets cost 200 x 50 tons x 2 x
// 2 = 40,000, so the price grows with the square of the jump MP.
TEST(Billing, ShouldBillAFullDesignLineByLine) {
  Design d = FullDesign();
  const DesignTotals& t = d.Recalc();
  const Strings expected{
      "      Cost Item",
      "---------- ---------------------------------",
      "   200,000 Cockpit",
      "    50,000 Life Support",
      "   100,000 Sensors",
      " 3,333,333 XL Engine (250 Rating)",
      "    72,000 Double Heat Sinks",
      "   900,000 Gyro",
      "    20,000 Standard Internal Structure",
      "    15,000 Upper Leg Actuators (2)",
      "     8,000 Lower Leg Actuators (2)",
      "    12,000 Foot Actuators (2)",
      "     5,000 Left Upper Arm Actuator",
      "     5,000 Right Upper Arm Actuator",
      "     2,500 Left Lower Arm Actuator",
      "     2,500 Right Lower Arm Actuator",
      "     4,000 Left Hand Actuator",
      "     4,000 Right Hand Actuator",
      "   120,000 Ferro-Fibrous Armor",
      "   200,000 Autocannon/10",
      "     6,000 1.00t of Ammo",
      "    40,000 Medium Laser",
      "   100,000 Standard Musculature",
      "    40,000 Jump Jets",
      "----------",
      " 5,239,333",
      "* [1 + (50/100)]",
      "----------",
      " 7,859,000",  // 7,858,999.5 rounds away from zero
  };
  EXPECT_EQ(d.Lines(), expected);
  EXPECT_EQ(t.ruleMessage, "");
  EXPECT_EQ(t.cost, 7859000);
  EXPECT_EQ(t.armorWeight, 6.0);
  // Each weight is a multiple of a quarter ton, which a double holds exactly, so the sum of 40.25
  // can be compared without a tolerance.
  EXPECT_EQ(t.tonsUsed, 3.0 + 2 + 6.25 + 3 + 5.0 + 6.0 + 12 + 1 + 1 + 0.5 + 0.5);
  EXPECT_EQ(t.jumpMP, 2);
  EXPECT_EQ(t.runMP, 8);
  // Per ton: XL 6, heat sinks 2 x 12 + 6, legs 8, arms 2 + 6, jets 2 = 54; structure 83;
  // armour Round(6.0 x 17.92) = 108; autocannon 123, laser 46.
  EXPECT_EQ(t.combatValue, 50 * 54 + 83 + 108 + 123 + 46);
}

// The front legs take the place of the arms: 612,267 less 4,600 of arm actuators plus a second
// 7,000 of leg actuators is 614,667. The combat value per ton stays at 35 because the 8 points of
// the arms become 8 points of legs.
TEST(Billing, ShouldBillQuadLegActuatorsTwiceAndNoArms) {
  Design d;
  d.record().bodyType = 1;
  const DesignTotals& t = d.Recalc();
  const Strings lines = d.Lines();
  // Stops the test before lines[14] and the iterator ranges below could run past the end of a
  // short bill.
  ASSERT_GE(lines.size(), 15u);
  const Strings legs{"     3,000 Upper Leg Actuators (2)", "     1,600 Lower Leg Actuators (2)",
                     "     2,400 Foot Actuators (2)"};
  EXPECT_EQ(Strings(lines.begin() + 8, lines.begin() + 11), legs);
  EXPECT_EQ(Strings(lines.begin() + 11, lines.begin() + 14), legs);
  EXPECT_EQ(lines[14], "         0 Standard Armor");
  EXPECT_FALSE(HasLineContaining(d, "Arm Actuator"));
  EXPECT_EQ(t.cost, 676134);           // 614,667 x 1.1
  EXPECT_EQ(t.combatValue, 21 + 350);  // quad structure points 21
}

// In the actuator masks bit 1 is left and bit 2 is right. The lower arm exists only on the right
// and the hand only on the left, where no lower arm carries it, so the hand is masked away and
// neither hand is billed.
TEST(Billing, ShouldBillOnlyTheArmActuatorsLeftAfterMasking) {
  Design d;
  d.record().lowerArmActuators = 2;
  d.record().handActuators = 1;
  const DesignTotals& t = d.Recalc();
  const Strings lines = d.Lines();
  ASSERT_GE(lines.size(), 15u);
  EXPECT_EQ(Strings(lines.begin() + 11, lines.begin() + 15),
            (Strings{"     1,000 Left Upper Arm Actuator", "     1,000 Right Upper Arm Actuator",
                     "       500 Right Lower Arm Actuator", "         0 Standard Armor"}));
  EXPECT_FALSE(HasLineContaining(d, "Hand Actuator"));
  // The arms now give 2 + 3 per ton instead of 2 + 6, so the value is 19 + 10 x 32 = 339.
  EXPECT_EQ(t.combatValue, 19 + 10 * (3 + 16 + 8 + 2 + 3));
}

// Singles are billed at 2,000 for each one beyond the first ten, so 15 cost 10,000. Doubles are
// billed at 6,000 for every one, the first ten included, so 10 already cost 60,000.
TEST(Billing, ShouldBillHeatSinksByType) {
  struct Case {
    uint8_t type, count;
    std::string line;  // empty: no heat sink line
  };
  const Case cases[] = {
      {0, 10, ""},
      {0, 11, "     2,000 Single Heat Sinks"},
      {0, 15, "    10,000 Single Heat Sinks"},
      {1, 10, "    60,000 Double Heat Sinks"},
      {1, 15, "    90,000 Double Heat Sinks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.count));
    Design d;
    d.record().heatSinkType = c.type;
    d.record().heatSinkCount = c.count;
    const DesignTotals& t = d.Recalc();
    const Strings lines = d.Lines();
    if (c.line.empty()) {
      EXPECT_FALSE(HasLineContaining(d, "Heat Sinks"));
      // With no heat sink line the gyro moves up into the place directly after the engine.
      EXPECT_EQ(lines[6], "   300,000 Gyro");
    } else {
      EXPECT_EQ(lines[6], c.line);  // right after the engine
    }
    // The plain design's 369 already contains ten points of cooling per ton. Fifteen doubles cool
    // 30, which is 20 more, and on 10 tons that adds 200.
    EXPECT_EQ(t.combatValue, 369 + 10 * ((c.type ? 2 : 1) * c.count - 10));
  }
}

// Each case puts one item in row 1 and reads the line it produces. The amount counts only for
// goods sold by the ton: 1.5 tons of cargo at 1,001 give 1,501.5. The hatchet scales with the
// design instead, as 50 / 15 rounds up to 4 units.
TEST(Billing, ShouldBillEquipmentRowsByKind) {
  struct Case {
    const char* what;
    uint8_t tonnage;
    int16_t id;
    double amount;
    std::string line;
  };
  const Case cases[] = {
      {"bulk at 1001 per ton rounds 1501.5 up", 10, kCargo, 1.5, "     1,502 1.50t of Cargo"},
      {"ammunition per ton", 10, kAmmo, 2.0, "    12,000 2.00t of Ammo"},
      {"half a ton of ammunition", 10, kAmmo, 0.5, "     3,000 0.50t of Ammo"},
      {"a General item", 10, kMediumLaser, 0.0, "    40,000 Medium Laser"},
      {"tonnage-scaled by tonnage / 15 rounded up", 50, kHatchet, 0.0, "    20,000 Hatchet"},
      {"a booster is billed as an item", 10, kLightBooster, 0.0, "   150,000 Light Booster"},
      {"CASE", 10, kCase, 0.0, "    50,000 CASE"},
      {"a \"?\" item costs 0", 10, kMystery, 0.0, "         0 Mystery Gadget"},
      {"a negative cost", 10, kRebate, 0.0, "    -1,500 Rebate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Design d;
    d.record().tonnage = c.tonnage;
    d.Row(1, c.id, 2, c.amount);
    d.Recalc();
    const Strings lines = d.Lines();
    // Equipment lines come right after the armour line.
    const auto armour = std::find(lines.begin(), lines.end(), "         0 Standard Armor");
    // Has to pass before the next check, since stepping beyond end() is undefined.
    ASSERT_NE(armour, lines.end());
    ASSERT_NE(armour + 1, lines.end());
    EXPECT_EQ(*(armour + 1), c.line);
  }
}

// These kinds have no line at their row's place among the equipment. MASC and the jets are billed
// later from the totals, on either side of the musculature, and Filler is not billed at all.
TEST(Billing, ShouldNotBillJetMascOrFillerRows) {
  Design d;
  d.record().walkMP = 2;
  d.Row(1, kJumpJet, 2).Row(2, kMasc, 2, 1.0).Row(3, kFiller, 3);
  d.Recalc();
  const Strings lines = d.Lines();
  ASSERT_GE(lines.size(), 22u);
  // Right after the armour line: no row lines, then MASC (rating 20 x 1 ton x 1000).
  EXPECT_EQ(Strings(lines.begin() + 17, lines.begin() + 22),
            (Strings{"         0 Standard Armor", "    20,000 MASC",
                     "    20,000 Standard Musculature", "     2,000 Jump Jets", "----------"}));
}

// Breaking a rule only sets the message. The jet in the head still gives its jump MP, its price
// and one point of combat value per ton.
TEST(Billing, ShouldPayForJumpingEvenFromAJetInTheHead) {
  Design d;
  d.Row(1, kJumpJet, 0);
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(t.ruleMessage, "Jump Jets may only be mounted in torso or leg locations");
  EXPECT_EQ(t.jumpMP, 1);
  EXPECT_TRUE(HasLine(d, "     2,000 Jump Jets"));  // Round(200 x 10 x 1 x 1)
  EXPECT_EQ(t.combatValue, 369 + 10);
}

// The jump MP of 4 comes from the booster, so the jet row neither raises it nor leads to a jump
// jet line.
TEST(Billing, ShouldNotBillJumpJetsWhenABoosterWasAccepted) {
  Design d;
  d.Row(1, kLightBooster, 0).Row(2, kJumpJet, 2);
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(t.jumpMP, 4);
  EXPECT_FALSE(HasLineContaining(d, "Jump Jets"));
  EXPECT_EQ(t.combatValue, 369 + 10);  // the jet row still adds to the per-ton factor
}

// MASC is priced as rating x its own tons x 1,000, here 250 x 3 x 1,000 = 750,000, and does not
// replace the musculature. It is worth one combat value point per ton, hence the 50.
TEST(Billing, ShouldBillMascBesideStandardMusculature) {
  Design d;
  d.record().tonnage = 50;
  d.record().walkMP = 5;
  d.Row(1, kMasc, 2, 3.0);
  const DesignTotals& t = d.Recalc();
  const Strings lines = d.Lines();
  const auto masc = std::find(lines.begin(), lines.end(), "   750,000 MASC");
  ASSERT_NE(masc, lines.end());
  ASSERT_NE(masc + 1, lines.end());
  EXPECT_EQ(*(masc + 1), "   100,000 Standard Musculature");
  // The same chassis without the item, so the difference shows the item's share alone and does not
  // depend on the rest of the formula.
  Design without;
  without.record().tonnage = 50;
  without.record().walkMP = 5;
  EXPECT_EQ(t.combatValue, without.Recalc().combatValue + 50);
}

// Unlike MASC, the myomer takes over the musculature line, so exactly one of the two is billed.
// Its combat value is 3 per ton, or 150 on 50 tons.
TEST(Billing, ShouldBillTripleStrengthMyomerInsteadOfStandardMusculature) {
  Design d;
  d.record().tonnage = 50;
  d.record().walkMP = 5;
  d.Row(1, kTsm, 0);
  const DesignTotals& t = d.Recalc();
  EXPECT_TRUE(HasLine(d, "   800,000 Triple Strength Myomer"));
  EXPECT_FALSE(HasLineContaining(d, "Standard Musculature"));
  Design without;
  without.record().tonnage = 50;
  without.record().walkMP = 5;
  EXPECT_EQ(t.combatValue, without.Recalc().combatValue + 150);
}

TEST(Billing, ShouldBillStructureAndArmourTypes) {
  Design endo;
  endo.record().structureType = 1;
  const DesignTotals& t = endo.Recalc();
  EXPECT_EQ(endo.Lines()[7], "    16,000 Endo-Steel Internal Structure");
  EXPECT_EQ(t.combatValue, 369 + 19);  // (structure type + 1) x structure points
  // The structure costs 12,000 more than the standard one: 624,267 x 1.10 = 686,693.7.
  EXPECT_EQ(t.cost, 686694);

  struct Case {
    uint8_t armorType;
    std::string line;  // empty: none
    int factor;        // armour combat value per point of Round(weight x points per ton)
  };
  // The 169 points are bought in half-ton steps. At 16 points a ton they need 10.56 tons, so 11.0,
  // and at 17.92 they need 9.43, so 9.5. Types 2 and 3 have no line in the bill, count double in
  // combat value and set the level three flag.
  for (const Case& c :
       {Case{0, "   110,000 Standard Armor", 1}, Case{1, "   190,000 Ferro-Fibrous Armor", 1},
        Case{2, "", 2}, Case{3, "", 2}}) {
    SCOPED_TRACE(static_cast<int>(c.armorType));
    Design d;
    d.record().tonnage = 100;
    d.record().walkMP = 3;
    d.record().armorType = c.armorType;
    SetArmorPoints(d.record(), 169);
    const DesignTotals& a = d.Recalc();
    if (c.line.empty()) {
      EXPECT_FALSE(HasLineContaining(d, "Armor"));
      EXPECT_EQ(a.usesLevelThree, 1);
    } else {
      EXPECT_TRUE(HasLine(d, c.line));
      EXPECT_EQ(a.usesLevelThree, 0);
    }
    Design bare;
    bare.record().tonnage = 100;
    bare.record().walkMP = 3;
    const int bareValue = bare.Recalc().combatValue;
    // 11.0 t standard holds 176 points, 9.5 t Ferro-Fibrous Round(170.24) = 170.
    const int armourValue = c.armorType == 1 ? 170 : 176;
    EXPECT_EQ(a.combatValue, bareValue + c.factor * armourValue);
  }
}

// The conversion is a quarter of the subtotal and is itself multiplied: 1,250,000 x 1.5 =
// 1,875,000. Adding the 250,000 after the multiplier would give only 1,750,000.
TEST(Billing, ShouldAddOmniMechConversionBeforeTheSizeMultiplier) {
  Design d;
  d.record().techBase = 1;
  d.record().omniMech = 1;
  d.record().tonnage = 50;
  d.Row(1, kAdjuster, 2);  // brings the subtotal to exactly 1,000,000
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(Tail(d, 9), (Strings{"   100,000 Standard Musculature", "----------", " 1,000,000",
                                 "   250,000 OmniMech Conversion Cost", "----------", " 1,250,000",
                                 "* [1 + (50/100)]", "----------", " 1,875,000"}));
  EXPECT_EQ(t.cost, 1875000);
}

// The conversion is three quarters of the subtotal, 459,200.25, and is rounded before it is added.
// The multiplier then works on 1,071,467 and gives 1,178,613.7. Costs are rounded to the nearest,
// while the combat value is truncated.
TEST(Billing, ShouldAddLamConversionAndMultiplyTheCombatValue) {
  Design d;
  d.record().lamGear = 1;
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(Tail(d, 9), (Strings{"    20,000 Standard Musculature", "----------", "   612,267",
                                 "   459,200 LAM Conversion Cost", "----------", " 1,071,467",
                                 "* [1 + (10/100)]", "----------", " 1,178,614"}));
  EXPECT_EQ(t.cost, 1178614);
  EXPECT_EQ(t.combatValue, 645);  // 369 x 1.75 = 645.75, truncated
  EXPECT_EQ(t.tonsUsed, 6.5);
}

TEST(Billing, ShouldRoundAnExactHalfOfTheSizeMultiplierAwayFromZero) {
  // 655,370 x 115 / 100 = 753,675.5 exactly; 655,370 x (1 + 0.15) in doubles falls below it.
  Design d;
  d.record().tonnage = 15;
  d.Row(1, kPriceTag, 2);
  // Rounding the slightly low double product would print 753,675, one less than the exact half
  // rounded up.
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(Tail(d, 4), (Strings{"   655,370", "* [1 + (15/100)]", "----------", "   753,676"}));
  EXPECT_EQ(t.cost, 753676);
}

// On 60 tons the first item adds 120, or 2 for each ton. The other two add a flat amount that does
// not depend on the tonnage.
TEST(CombatValue, ShouldTurnANegativeItemValueIntoAPerTonFactor) {
  struct Case {
    int16_t id;
    int change;
  };
  for (const Case& c : {Case{kDrain, 120}, Case{kMedal, 1000}, Case{kMediumLaser, 46}}) {
    SCOPED_TRACE(c.id);
    Design base;
    base.record().tonnage = 60;
    base.record().walkMP = 1;
    // The copy is taken before the row is added, so base stays free of the item and both designs
    // share tonnage and walking speed.
    Design d = base;
    d.Row(1, c.id, 2);
    EXPECT_EQ(d.Recalc().combatValue, base.Recalc().combatValue + c.change);
  }
}

// The result is exactly the plain design's 369, so the Filler row adds neither a flat value nor a
// per-ton factor.
TEST(CombatValue, ShouldSkipMascMyomerAndFillerRowValues) {
  Design d;
  d.Row(1, kFiller, 2);
  EXPECT_EQ(d.Recalc().combatValue, 369);
}

// The turret byte counts only together with the quad body type, which is why it appears twice with
// opposite results. The unpriced item sits in row 7 with the rows before it unused, so the flag
// depends on looking past empty rows.
TEST(LevelThree, ShouldBeSetByTurretBlazerGlazedAndUnpricedItems) {
  struct Case {
    const char* what;
    std::function<void(Design&)> setup;
    uint8_t expected;
  };
  const Case cases[] = {
      {"a plain design", [](Design&) {}, 0},
      {"Ferro-Fibrous armour", [](Design& d) { d.record().armorType = 1; }, 0},
      {"a quad's turret",
       [](Design& d) {
         d.record().bodyType = 1;
         d.record().turret = 1;
       },
       1},
      {"a turret byte on a two-legged design", [](Design& d) { d.record().turret = 1; }, 0},
      {"Blazer armour", [](Design& d) { d.record().armorType = 2; }, 1},
      {"Glazed armour", [](Design& d) { d.record().armorType = 3; }, 1},
      {"an item costed \"?\"", [](Design& d) { d.Row(7, kMystery, 2); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Design d;
    c.setup(d);
    EXPECT_EQ(d.Recalc().usesLevelThree, c.expected);
  }
}

}  // namespace
}  // namespace kolvar
