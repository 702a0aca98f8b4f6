// Critical slots: fixed components, placement by kind, the split rule, heat sinks, the spread
// queue, quads, ammunition labels, CASE and the location fix-ups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/recalculate.h"
#include "model_fixture.h"

namespace kolvar {
namespace {

using fixture::CountSlots;
using fixture::CountSlotsInGroup;
using fixture::Design;
using fixture::GroupStrings;
using Strings = std::vector<std::string>;

constexpr const char* E = "(empty)";
constexpr const char* kTsmSlot = "Triple Strength Myom";  // slot texts are cut to 20

/// A 50-ton design walking 5: its 250 engine holds all ten heat sinks, so nothing is spread.
Design Roomy() {
  Design d;
  // The rating is 50 x 5 = 250, and the engine holds one heat sink per 25 of rating.
  d.record().tonnage = 50;
  d.record().walkMP = 5;
  return d;
}

// Groups are runs of six slots. Group 11 is the head, 1 and 2 the centre torso, 3 and 4 the left
// torso, 5 and 6 the right torso, 7 and 8 the left arm, 9 and 10 the right arm, 12 and 13 the
// legs. The second group of a torso or arm takes what the first cannot hold.
TEST(FixedComponents, ShouldFillHeadCentreTorsoLegsAndArms) {
  Design d;
  d.record().walkMP = 25;  // rating 250: no heat sink needs a slot
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(GroupStrings(t, 11),
            (Strings{"Life Support", "Sensors", "Cockpit", E, "Sensors", "Life Support"}));
  EXPECT_EQ(GroupStrings(t, 1), (Strings{"Engine", "Engine", "Engine", "Gyro", "Gyro", "Gyro"}));
  EXPECT_EQ(GroupStrings(t, 2), (Strings{"Gyro", "Engine", "Engine", "Engine", E, E}));
  const Strings leg{"Hip", "Upper Leg Actuator", "Lower Leg Actuator", "Foot Actuator", E, E};
  EXPECT_EQ(GroupStrings(t, 12), leg);
  EXPECT_EQ(GroupStrings(t, 13), leg);
  const Strings arm{"Shoulder", "Upper Arm Actuator", "Lower Arm Actuator", "Hand Actuator", E, E};
  EXPECT_EQ(GroupStrings(t, 7), arm);
  EXPECT_EQ(GroupStrings(t, 9), arm);
  for (int g : {3, 4, 5, 6, 8, 10}) EXPECT_EQ(GroupStrings(t, g), Strings(6, E)) << "group " << g;

  // Index 0 is a filler so that the index is the location number. Built-in parts do not count as
  // used and are already taken off the capacity: the head has one free slot and the centre torso
  // two. An arm shows four parts but counts three, because the shoulder is left out and the
  // capacity is 11 instead of 12.
  const std::array<int32_t, 9> used{0, 0, 0, 0, 0, 3, 3, 0, 0};
  const std::array<int32_t, 9> capacity{0, 1, 2, 12, 12, 11, 11, 2, 2};
  for (int b = 1; b <= 8; ++b) {
    EXPECT_EQ(t.usedSlots[b], used[b]) << "location " << b;
    EXPECT_EQ(t.slotCapacity[b], capacity[b]) << "location " << b;
  }
  EXPECT_EQ(t.totalSlots, 6);
}

// A rating of 10 holds no heat sink, so all ten need slots: one in the head, two in the centre
// torso, six in group 3 and one in group 4. They raise the total from 6 to 16, while the arms keep
// their three actuators.
TEST(FixedComponents, ShouldSpreadTheNewDesignsTenHeatSinks) {
  Design d;
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(t.usedSlots[LeftArm], 3);
  EXPECT_EQ(t.usedSlots[RightArm], 3);
  EXPECT_EQ(t.totalSlots, 16);
  EXPECT_EQ(CountSlots(t, "Heat Sink"), 10);
  // Spread order: head, then centre torso, then left torso.
  EXPECT_EQ(fixture::SlotString(t, 11, 4), "Heat Sink");
  EXPECT_EQ(GroupStrings(t, 2),
            (Strings{"Gyro", "Engine", "Engine", "Engine", "Heat Sink", "Heat Sink"}));
  EXPECT_EQ(GroupStrings(t, 3), Strings(6, "Heat Sink"));
  EXPECT_EQ(GroupStrings(t, 4), (Strings{"Heat Sink", E, E, E, E, E}));
}

// The engine takes three slots in each side torso for tech base 0 and two for tech base 1. Unlike
// the engine slots in the centre torso these count as used, so the totals are 12 and 10.
TEST(FixedComponents, ShouldPlaceXlEngineSlotsInBothSideTorsos) {
  struct Case {
    uint8_t techBase;
    int slots;
  };
  for (const Case& c : {Case{0, 3}, Case{1, 2}}) {
    SCOPED_TRACE(static_cast<int>(c.techBase));
    Design d = Roomy();
    d.record().techBase = c.techBase;
    d.record().engineType = 1;
    const DesignTotals& t = d.Recalc();
    EXPECT_EQ(t.usedSlots[LeftTorso], c.slots);
    EXPECT_EQ(t.usedSlots[RightTorso], c.slots);
    EXPECT_EQ(CountSlotsInGroup(t, 3, "XL Engine"), c.slots);
    EXPECT_EQ(CountSlotsInGroup(t, 5, "XL Engine"), c.slots);
    EXPECT_EQ(t.totalSlots, 6 + 2 * c.slots);
  }
}

// A hand needs a lower arm and a lower arm needs an upper arm on the same side, with bit 1 for
// left and bit 2 for right. For 3, 2, 1 the lower mask stays 2 and the hand becomes 1 & 2 = 0,
// which leaves one counted actuator on the left and two on the right. The reduced masks are stored
// in the record, so the stored design changes on recalculation.
TEST(ArmActuators, ShouldMaskLowerAndHandActuatorsAndWriteTheMasksBack) {
  struct Case {
    uint8_t upper, lower, hand;
    uint8_t lowerAfter, handAfter;
    int leftArm, rightArm;
  };
  const Case cases[] = {
      {3, 3, 3, 3, 3, 3, 3}, {1, 3, 3, 1, 1, 3, 0}, {3, 0, 3, 0, 0, 1, 1},
      {3, 2, 1, 2, 0, 1, 2}, {0, 3, 3, 0, 0, 0, 0}, {2, 3, 2, 2, 2, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.upper) + std::to_string(c.lower) + std::to_string(c.hand));
    Design d = Roomy();
    d.record().upperArmActuators = c.upper;
    d.record().lowerArmActuators = c.lower;
    d.record().handActuators = c.hand;
    const DesignTotals& t = d.Recalc();
    EXPECT_EQ(d.record().upperArmActuators, c.upper);
    EXPECT_EQ(d.record().lowerArmActuators, c.lowerAfter);
    EXPECT_EQ(d.record().handActuators, c.handAfter);
    EXPECT_EQ(t.usedSlots[LeftArm], c.leftArm);
    EXPECT_EQ(t.usedSlots[RightArm], c.rightArm);
    // The shoulder is there whatever the masks say, even with no actuators at all.
    EXPECT_EQ(fixture::SlotString(t, 7, 1), "Shoulder");
    EXPECT_EQ(fixture::SlotString(t, 9, 1), "Shoulder");
  }
  // Looks at the slot texts for one of the mixed masks: a removed actuator leaves an empty slot
  // that equipment can use.
  Design d = Roomy();
  d.record().lowerArmActuators = 2;
  d.record().handActuators = 1;
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(GroupStrings(t, 7), (Strings{"Shoulder", "Upper Arm Actuator", E, E, E, E}));
  EXPECT_EQ(GroupStrings(t, 9),
            (Strings{"Shoulder", "Upper Arm Actuator", "Lower Arm Actuator", E, E, E}));
}

// The amount sets the slot count only for bulk goods and MASC, and a part of a ton takes a whole
// slot. Other kinds take a count from the item, the tonnage or the kind itself. Boosters and the
// head-and-centre item ignore the location they are given.
TEST(Placement, ShouldPlaceEachKindInItsLocations) {
  using namespace fixture;
  struct Case {
    const char* what;
    int16_t id;
    uint8_t location;
    double amount;
    // Elements left out are zero, and index 0 is not a location.
    std::array<int32_t, 9> used;  // beyond the arm actuators
    int group;                    // where the first slot shows
    // Can be less than the used count when an item runs on into the next group. The seven-slot
    // autocannon shows six in group 5 and its seventh in group 6, and the hatchet shows two of its
    // four behind the arm's actuators.
    int count;                    // slots of the item's text in that group
    std::string text;
  };
  // clang-format off
  const Case cases[] = {
      {"Bulk takes its amount rounded up", kCargo, 2, 2.5, {0, 0, 0, 3}, 3, 3, "Cargo"},
      {"MASC takes its amount rounded up", kMasc, 3, 2.0, {0, 0, 0, 0, 2}, 5, 2, "MASC"},
      {"a jump jet takes one slot", kJumpJet, 6, 0.0, {0, 0, 0, 0, 0, 0, 0, 1}, 12, 1,
       "Jump Jet"},
      {"General takes the item's slots", kAutocannon, 3, 4.0, {0, 0, 0, 0, 7}, 5, 6,
       "Autocannon/10"},
      {"FrontMounted takes the item's slots", kFrontGun, 2, 0.0, {0, 0, 0, 2}, 3, 2,
       "Front Gun"},
      {"CASE takes the item's slots", kCase, 2, 0.0, {0, 0, 0, 1}, 3, 1, "CASE"},
      {"a big gun takes the item's slots", kGauss, 3, 0.0, {0, 0, 0, 0, 7}, 5, 6,
       "Gauss Rifle"},
      {"tonnage-scaled: tonnage / 15 rounded up", kHatchet, 4, 0.0, {0, 0, 0, 0, 0, 4}, 7, 2,
       "Hatchet"},
      {"a light booster takes one slot in each leg", kLightBooster, 0, 0.0,
       {0, 0, 0, 0, 0, 0, 0, 1, 1}, 12, 1, "Light Booster"},
      {"a heavy booster takes two slots in each leg", kHeavyBooster, 0, 0.0,
       {0, 0, 0, 0, 0, 0, 0, 2, 2}, 13, 2, "Heavy Booster"},
      {"head-and-centre: one in the head", kConsole, 3, 0.0, {0, 1, 1}, 11, 1,
       "Command Console"},
      {"head-and-centre: one in the centre torso", kConsole, 3, 0.0, {0, 1, 1}, 2, 1,
       "Command Console"},
      {"Triple Strength Myomer takes no slot of its own row", kTsm, 2, 0.0, {0}, 3, 0,
       "Myomer Bundle"},
      {"Filler takes no slot", kFiller, 2, 0.0, {0}, 3, 0, "Filler"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Design d = Roomy();
    d.Row(1, c.id, c.location, c.amount);
    const DesignTotals& t = d.Recalc();
    for (int b = 1; b <= 8; ++b) {
      // These designs keep all their actuators, three counted per arm, so they are added to the
      // item's own slots here.
      const int actuators = (b == LeftArm || b == RightArm) ? 3 : 0;
      EXPECT_EQ(t.usedSlots[b], c.used[b] + actuators) << "location " << b;
    }
    EXPECT_EQ(CountSlotsInGroup(t, c.group, c.text), c.count);
  }
}

// Codes 0 and 8 are the front and the rear of the same head, which has one free slot. The second
// laser gets no slot text but still counts, and that is how the rule check sees 2 against 1.
TEST(Placement, ShouldCountAnItemThatFindsNoEmptySlot) {
  using namespace fixture;
  Design d = Roomy();
  d.Row(1, kMediumLaser, 0).Row(2, kMediumLaser, 8);  // head front and head rear
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(t.usedSlots[Head], 2);
  EXPECT_EQ(t.totalSlots, 8);
  EXPECT_EQ(CountSlots(t, "Medium Laser"), 1);
  EXPECT_EQ(t.ruleMessage, "Over criticals in the Head (2>1)");
}

// With 10 of 11 slots used, one slot of the three-slot cannon stays in the arm and two go to the
// left torso. The autocannon fills the last two slots of group 7 and five of group 8, so the split
// cannon starts at the end of group 8.
TEST(SplitRule, ShouldSpillFromAFullArmIntoItsSideTorso) {
  using namespace fixture;
  Design d = Roomy();
  d.Row(1, kAutocannon, 4).Row(2, kSplitCannon, 4);  // 3 actuators + 7 = 10 of 11
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(t.usedSlots[LeftArm], 11);
  EXPECT_EQ(t.usedSlots[LeftTorso], 2);
  EXPECT_EQ(t.totalSlots, 6 + 7 + 3);
  EXPECT_EQ(GroupStrings(t, 8), (Strings{"Autocannon/10", "Autocannon/10", "Autocannon/10",
                                         "Autocannon/10", "Autocannon/10", "Split Cannon"}));
  EXPECT_EQ(GroupStrings(t, 3), (Strings{"Split Cannon", "Split Cannon", E, E, E, E}));
  EXPECT_EQ(t.ruleMessage, "");
}

// An item splits only when it does not fit, and only between an arm and the side torso next to it.
// In the fourth case two fillers of five leave two free torso slots, so one slot moves to the arm
// and makes it 3 + 1 = 4. Elsewhere the whole item stays and goes over the limit.
TEST(SplitRule, ShouldApplyToEachSplittableKindAndBothDirections) {
  using namespace fixture;
  struct Case {
    const char* what;
    int16_t fillId;
    uint8_t fillLocation;
    int fillRows;
    int16_t id;
    uint8_t location;
    int leftArm, leftTorso, centre, head;
    std::string message;
  };
  const Case cases[] = {
      {"an item that fits stays whole", kShim, 4, 0, kSplitCannon, 4, 6, 0, 0, 0, ""},
      {"dual-damage items split too", kAutocannon, 4, 1, kDualCannon, 4, 11, 2, 0, 0, ""},
      {"a splittable big gun splits too", kAutocannon, 4, 1, kSplitGauss, 12, 11, 5, 0, 0, ""},
      {"from a full side torso into the arm", kPadding, 2, 2, kSplitCannon, 2, 4, 12, 0, 0, ""},
      {"the head has no neighbour and goes over", kShim, 4, 0, kSplitCannon, 0, 3, 0, 0, 3,
       "Over criticals in the Head (3>1)"},
      {"the centre torso has no neighbour", kShim, 4, 0, kSplitCannon, 9, 3, 0, 3, 0,
       "Over criticals in the Center Torso (3>2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Design d = Roomy();
    int row = 1;
    // The fillers come in the earlier rows because rows are placed in order, so the location is
    // already full when the tested item's turn comes.
    for (int i = 0; i < c.fillRows; ++i) d.Row(row++, c.fillId, c.fillLocation);
    d.Row(row, c.id, c.location);
    const DesignTotals& t = d.Recalc();
    EXPECT_EQ(t.usedSlots[LeftArm], c.leftArm);
    EXPECT_EQ(t.usedSlots[LeftTorso], c.leftTorso);
    EXPECT_EQ(t.usedSlots[CenterTorso], c.centre);
    EXPECT_EQ(t.usedSlots[Head], c.head);
    EXPECT_EQ(t.ruleMessage, c.message);
  }
}

TEST(SplitRule, ShouldBringAnArmAlreadyOverCapacityBackToItsCapacity) {
  using namespace fixture;
  Design d = Roomy();
  // 3 actuators + 7 + 1 + 1 = 12 of 11; the 3-slot item puts 3 - (11 - 12) = 4 slots in the
  // left torso and -1 in the arm.
  d.Row(1, kAutocannon, 4).Row(2, kMediumLaser, 4).Row(3, kMediumLaser, 4).Row(4, kSplitCannon, 4);
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(t.usedSlots[LeftArm], 11);
  EXPECT_EQ(t.usedSlots[LeftTorso], 4);
  // The total counts the cannon's own three slots although four are written in the torso. It still
  // agrees with the locations, 11 + 4 + 3 = 18, because the arm gave one back.
  EXPECT_EQ(t.totalSlots, 6 + 7 + 1 + 1 + 3);
  EXPECT_EQ(CountSlotsInGroup(t, 3, "Split Cannon"), 4);
  EXPECT_EQ(CountSlots(t, "Split Cannon"), 4);
  EXPECT_EQ(t.ruleMessage, "");
}

// Only heat sinks beyond what the engine holds need slots. With 12 doubles and room for ten, two
// remain, each a block of three for tech base 0 or two for tech base 1. A rating of 300 holds all
// ten singles and leaves nothing to spread.
TEST(HeatSinks, ShouldGiveSlotsOnlyToHeatSinksTheEngineDoesNotHold) {
  struct Case {
    const char* what;
    uint8_t techBase, tonnage, walk, count, type;
    int spread, doubles, totalSlots;
  };
  const Case cases[] = {
      {"15 singles with rating 250 spread 5", 0, 50, 5, 15, 0, 5, 0, 6 + 5},
      {"10 singles with rating 300 take none", 0, 60, 5, 10, 0, 0, 0, 6},
      {"12 Inner Sphere doubles with rating 250 take two blocks of 3", 0, 50, 5, 12, 1, 0, 6, 12},
      {"12 Clan doubles with rating 250 take two blocks of 2", 1, 50, 5, 12, 1, 0, 4, 10},
      {"doubles the engine holds take none", 0, 50, 5, 10, 1, 0, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Design d;
    d.record().techBase = c.techBase;
    d.record().tonnage = c.tonnage;
    d.record().walkMP = c.walk;
    d.record().heatSinkCount = c.count;
    d.record().heatSinkType = c.type;
    const DesignTotals& t = d.Recalc();
    // The count compares the whole text, so a slot with a double heat sink does not count as a
    // plain one.
    EXPECT_EQ(CountSlots(t, "Heat Sink"), c.spread);
    EXPECT_EQ(CountSlots(t, "Double Heat Sink"), c.doubles);
    EXPECT_EQ(t.totalSlots, c.totalSlots);
    EXPECT_EQ(t.ruleMessage, "");
  }
}

// Blocks take the first place where all their slots fit together, unlike single heat sinks, which
// fill any gap. A block of two fits the centre torso's free pair, so only the second one goes on
// to the left torso.
TEST(HeatSinks, ShouldPlaceEachDoubleBlockInsideOneLocation) {
  Design d = Roomy();
  d.record().heatSinkCount = 12;
  d.record().heatSinkType = 1;
  const DesignTotals& t = d.Recalc();
  // The centre torso's two free slots cannot hold a block of 3.
  EXPECT_EQ(GroupStrings(t, 2), (Strings{"Gyro", "Engine", "Engine", "Engine", E, E}));
  EXPECT_EQ(GroupStrings(t, 3), Strings(6, "Double Heat Sink"));

  Design clan = Roomy();
  clan.record().techBase = 1;
  clan.record().heatSinkCount = 12;
  clan.record().heatSinkType = 1;
  const DesignTotals& c = clan.Recalc();
  EXPECT_EQ(GroupStrings(c, 2), (Strings{"Gyro", "Engine", "Engine", "Engine", "Double Heat Sink",
                                         "Double Heat Sink"}));
  EXPECT_EQ(GroupStrings(c, 3), (Strings{"Double Heat Sink", "Double Heat Sink", E, E, E, E}));
}

// Groups 3 and 4 are one location, so the free slot at the end of group 3 and the first two of
// group 4 form a block of three. The second block follows directly after it.
TEST(HeatSinks, ShouldLetABlockRunOnIntoTheContinuationGroup) {
  using namespace fixture;
  Design d = Roomy();
  d.record().heatSinkCount = 12;
  d.record().heatSinkType = 1;
  d.Row(1, kPadding, 2);  // left torso group 3 keeps one free slot
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(GroupStrings(t, 3),
            (Strings{"Padding", "Padding", "Padding", "Padding", "Padding", "Double Heat Sink"}));
  EXPECT_EQ(GroupStrings(t, 4), (Strings{"Double Heat Sink", "Double Heat Sink", "Double Heat Sink",
                                         "Double Heat Sink", "Double Heat Sink", E}));
  EXPECT_EQ(t.ruleMessage, "");
}

TEST(HeatSinks, ShouldReportDoublesWithoutRoomAndStillCountTheirSlots) {
  using namespace fixture;
  Design d = Roomy();
  d.record().heatSinkCount = 12;
  d.record().heatSinkType = 1;
  // Leave fewer than 3 free slots in every location: torsos 10 of 12, arms 9 of 11.
  d.Row(1, kPadding, 2).Row(2, kPadding, 2).Row(3, kPadding, 3).Row(4, kPadding, 3);
  d.Row(5, kPadding, 4).Row(6, kShim, 4).Row(7, kPadding, 5).Row(8, kShim, 5);
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(t.ruleMessage, "Insufficient contiguous criticals for heatsinks");
  // The last 6 are the two blocks that found no place. Counting them keeps the total independent
  // of the layout.
  EXPECT_EQ(t.totalSlots, 6 + 10 + 10 + 6 + 6 + 6);
  EXPECT_EQ(CountSlots(t, "Double Heat Sink"), 0);
}

// The left torso holds 5 + 4 = 9 of 12, so one block fits there and stays. No other location can
// take three, so the second block fails and sets the message, and both blocks count in the total.
TEST(HeatSinks, ShouldStopPlacingBlocksAtTheFirstThatFails) {
  using namespace fixture;
  Design d = Roomy();
  d.record().bodyType = 1;
  d.record().heatSinkCount = 12;
  d.record().heatSinkType = 1;
  // The left torso keeps 3 free slots (one block), the right torso 2.
  d.Row(1, kPadding, 2).Row(2, kShim, 2).Row(3, kShim, 2).Row(4, kShim, 2).Row(5, kShim, 2);
  d.Row(6, kPadding, 3).Row(7, kPadding, 3);
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(GroupStrings(t, 4), (Strings{"Shim", "Shim", "Shim", "Double Heat Sink",
                                         "Double Heat Sink", "Double Heat Sink"}));
  EXPECT_EQ(CountSlots(t, "Double Heat Sink"), 3);
  EXPECT_EQ(t.totalSlots, 19 + 6);
  EXPECT_EQ(t.ruleMessage, "Insufficient contiguous criticals for heatsinks");
}

// Both torsos are filled to 10 of 12, so the only long free runs are the six empty slots of groups
// 8 and 10. A quad has no such slots, and the search must pass them over and report failure.
TEST(HeatSinks, ShouldNeverPutADoubleBlockIntoTheMissingArmGroupsOfAQuad) {
  using namespace fixture;
  Design d = Roomy();
  d.record().bodyType = 1;
  d.record().heatSinkCount = 12;
  d.record().heatSinkType = 1;
  d.Row(1, kPadding, 2).Row(2, kPadding, 2).Row(3, kPadding, 3).Row(4, kPadding, 3);
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(GroupStrings(t, 8), Strings(6, E));
  EXPECT_EQ(GroupStrings(t, 10), Strings(6, E));
  EXPECT_EQ(CountSlots(t, "Double Heat Sink"), 0);
  EXPECT_EQ(t.totalSlots, 20 + 6);
  EXPECT_EQ(t.ruleMessage, "Insufficient contiguous criticals for heatsinks");
}

// The queue is emptied in one fixed order of groups: 11, 1, 2, 3, 4, 5, 6, 12, 13, 7, 8, 9, 10.
// Six myomer slots, two heat sinks, 14 of armour and 14 of structure follow each other without
// gaps, so a change in order or amount shifts what comes after it. The two heat sinks are the ones
// a rating of 200 cannot hold.
TEST(SpreadQueue, ShouldPlaceMyomerThenHeatSinksThenArmourThenEndoSteelInGroupOrder) {
  using namespace fixture;
  Design d;
  d.record().tonnage = 50;
  d.record().walkMP = 4;  // rating 200 holds 8 of the 10 heat sinks
  d.record().structureType = 1;
  d.record().armorType = 1;
  d.Row(1, kTsm, 0);
  const DesignTotals& t = d.Recalc();
  const char* H = "Heat Sink";
  const char* F = "Ferro-Fibrous";
  const char* N = "Endo-Steel";
  const char* T = kTsmSlot;
  EXPECT_EQ(GroupStrings(t, 11),
            (Strings{"Life Support", "Sensors", "Cockpit", T, "Sensors", "Life Support"}));
  EXPECT_EQ(GroupStrings(t, 1), (Strings{"Engine", "Engine", "Engine", "Gyro", "Gyro", "Gyro"}));
  EXPECT_EQ(GroupStrings(t, 2), (Strings{"Gyro", "Engine", "Engine", "Engine", T, T}));
  EXPECT_EQ(GroupStrings(t, 3), (Strings{T, T, T, H, H, F}));
  EXPECT_EQ(GroupStrings(t, 4), Strings(6, F));
  EXPECT_EQ(GroupStrings(t, 5), Strings(6, F));
  EXPECT_EQ(GroupStrings(t, 6), (Strings{F, N, N, N, N, N}));
  EXPECT_EQ(GroupStrings(t, 12),
            (Strings{"Hip", "Upper Leg Actuator", "Lower Leg Actuator", "Foot Actuator", N, N}));
  EXPECT_EQ(GroupStrings(t, 13),
            (Strings{"Hip", "Upper Leg Actuator", "Lower Leg Actuator", "Foot Actuator", N, N}));
  EXPECT_EQ(GroupStrings(t, 7), (Strings{"Shoulder", "Upper Arm Actuator", "Lower Arm Actuator",
                                         "Hand Actuator", N, N}));
  EXPECT_EQ(GroupStrings(t, 8), (Strings{N, N, N, E, E, E}));
  EXPECT_EQ(GroupStrings(t, 9), (Strings{"Shoulder", "Upper Arm Actuator", "Lower Arm Actuator",
                                         "Hand Actuator", E, E}));
  EXPECT_EQ(GroupStrings(t, 10), Strings(6, E));
  // Counts the equipment row, not the six slots the myomer takes.
  EXPECT_EQ(t.tsmCount, 1);
  // In order: arm actuators, armour, structure, heat sinks and myomer, 42 in all.
  EXPECT_EQ(t.totalSlots, 6 + 14 + 14 + 2 + 6);
  EXPECT_EQ(t.ruleMessage, "");
}

// Each case uses one kind of spread material on a design that needs no other, so the whole rise
// over the six arm actuators belongs to it. Armour and structure take half as many slots for tech
// base 1, 7 instead of 14.
TEST(SpreadQueue, ShouldPlaceBlazerAndGlazedArmourAndClanAmounts) {
  struct Case {
    uint8_t techBase, armorType, structureType;
    std::string text;
    int count;
  };
  const Case cases[] = {
      {0, 2, 0, "Blazer Armor", 16}, {0, 3, 0, "Glazed Armor", 17}, {1, 1, 0, "Ferro-Fibrous", 7},
      {1, 0, 1, "Endo-Steel", 7},    {0, 0, 1, "Endo-Steel", 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Design d = Roomy();
    d.record().techBase = c.techBase;
    d.record().armorType = c.armorType;
    d.record().structureType = c.structureType;
    const DesignTotals& t = d.Recalc();
    EXPECT_EQ(CountSlots(t, c.text), c.count);
    EXPECT_EQ(t.totalSlots, 6 + c.count);
  }
}

// The engine holds 8 of 20 heat sinks, so 12 are spread, then 14 slots of armour. The structure
// gets one slot in group 6 and two in each of the four legs, where groups 7 and 9 are the front
// pair. The five slots without a place still count, giving 40 against a capacity of 35.
TEST(Quad, ShouldSpreadInItsGroupOrderAndLeaveGroups8And10Empty) {
  Design d;
  d.record().tonnage = 50;
  d.record().walkMP = 4;  // holds 8 heat sinks
  d.record().bodyType = 1;
  d.record().heatSinkCount = 20;
  d.record().structureType = 1;
  d.record().armorType = 1;
  const DesignTotals& t = d.Recalc();
  const char* H = "Heat Sink";
  const char* F = "Ferro-Fibrous";
  const char* N = "Endo-Steel";
  const Strings leg{"Hip", "Upper Leg Actuator", "Lower Leg Actuator", "Foot Actuator", N, N};
  EXPECT_EQ(fixture::SlotString(t, 11, 4), H);
  EXPECT_EQ(GroupStrings(t, 2), (Strings{"Gyro", "Engine", "Engine", "Engine", H, H}));
  EXPECT_EQ(GroupStrings(t, 3), Strings(6, H));
  EXPECT_EQ(GroupStrings(t, 4), (Strings{H, H, H, F, F, F}));
  EXPECT_EQ(GroupStrings(t, 5), Strings(6, F));
  EXPECT_EQ(GroupStrings(t, 6), (Strings{F, F, F, F, F, N}));
  EXPECT_EQ(GroupStrings(t, 12), leg);
  EXPECT_EQ(GroupStrings(t, 13), leg);
  EXPECT_EQ(GroupStrings(t, 7), leg);
  EXPECT_EQ(GroupStrings(t, 9), leg);
  EXPECT_EQ(GroupStrings(t, 8), Strings(6, E));
  EXPECT_EQ(GroupStrings(t, 10), Strings(6, E));
  EXPECT_EQ(CountSlots(t, N), 9);  // the other 5 find no slot
  EXPECT_EQ(t.usedSlots[LeftArm], 0);
  EXPECT_EQ(t.usedSlots[RightArm], 0);
  // The front legs reuse the arm locations with the capacity of a leg, 2 instead of 11.
  EXPECT_EQ(t.slotCapacity[LeftArm], 2);
  EXPECT_EQ(t.slotCapacity[RightArm], 2);
  EXPECT_EQ(t.totalSlots, 12 + 14 + 14);
  EXPECT_EQ(t.ruleMessage, "Mech is over criticals (40>35)");
}

// The front leg shows two of the autocannon's seven slots. The other five get no text and must not
// run on into group 8, yet all seven count and break the limit. The splittable cannon avoids this
// by sending its third slot to the side torso.
TEST(Quad, ShouldKeepFrontLegItemsOutOfTheMissingArmGroups) {
  using namespace fixture;
  Design d = Roomy();
  d.record().bodyType = 1;
  d.Row(1, kAutocannon, 4).Row(2, kSplitCannon, 5);
  const DesignTotals& t = d.Recalc();
  const Strings leg{"Hip", "Upper Leg Actuator", "Lower Leg Actuator", "Foot Actuator"};
  Strings left = leg;
  left.insert(left.end(), {"Autocannon/10", "Autocannon/10"});
  Strings right = leg;
  right.insert(right.end(), {"Split Cannon", "Split Cannon"});
  EXPECT_EQ(GroupStrings(t, 7), left);
  EXPECT_EQ(GroupStrings(t, 9), right);
  EXPECT_EQ(GroupStrings(t, 8), Strings(6, E));
  EXPECT_EQ(GroupStrings(t, 10), Strings(6, E));
  EXPECT_EQ(t.usedSlots[LeftArm], 7);
  // The 3-slot item spills from the 2-slot front leg into the right torso.
  EXPECT_EQ(t.usedSlots[RightArm], 2);
  EXPECT_EQ(t.usedSlots[RightTorso], 1);
  EXPECT_EQ(CountSlotsInGroup(t, 5, "Split Cannon"), 1);
  EXPECT_EQ(t.ruleMessage, "Over criticals in the Left Arm (7>2)");
}

// The turret takes both free slots of the centre torso for either value of the byte. The total is
// just those two, as a quad has no arm actuators to count.
TEST(Quad, ShouldPutTheTurretInTheCentreTorsoWhicheverSideItNames) {
  for (uint8_t side : {uint8_t{1}, uint8_t{2}}) {
    SCOPED_TRACE(static_cast<int>(side));
    Design d = Roomy();
    d.record().bodyType = 1;
    d.record().turret = side;
    const DesignTotals& t = d.Recalc();
    EXPECT_EQ(GroupStrings(t, 2),
              (Strings{"Gyro", "Engine", "Engine", "Engine", "Turret", "Turret"}));
    EXPECT_EQ(t.usedSlots[CenterTorso], 2);
    EXPECT_EQ(t.totalSlots, 2);
    EXPECT_EQ(t.usesLevelThree, 1);
    EXPECT_EQ(t.ruleMessage, "");
  }
  // The same byte on a two-legged design has no effect on slots or level.
  Design biped = Roomy();
  biped.record().turret = 1;
  const DesignTotals& t = biped.Recalc();
  EXPECT_EQ(CountSlots(t, "Turret"), 0);
  EXPECT_EQ(t.usesLevelThree, 0);
}

// Each ammunition row takes its name and shots per ton from the last row above it that has shots.
// After the autocannon 2 tons x 10 give 20, and after the launcher 1.5 tons x 24 give 36 over two
// slots. Row 7 brings its own shots and becomes the source for row 8, where half of 50 gives 25.
// Moving a row can therefore change the labels below it.
TEST(AmmoLabels, ShouldNameAmmunitionAfterTheNearestEarlierRowWithShots) {
  using namespace fixture;
  Design d = Roomy();
  d.Row(1, kAmmo, 2, 1.0)  // no weapon yet
      .Row(2, kAutocannon, 3)
      .Row(3, kAmmo, 3, 2.0)  // 2 tons of 10 shots
      .Row(4, kLrm, 2)
      .Row(5, kMediumLaser, 2)  // no shots: the label stays
      .Row(6, kAmmo, 2, 1.5)
      .Row(7, kSrmAmmo, 2, 1.0)  // its own shots
      .Row(8, kAmmo, 2, 0.5);
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(GroupStrings(t, 3),
            (Strings{"Unknown Ammo (0)", "LRM-5", "Medium Laser", "LRM-5 Ammo (36)",
                     "LRM-5 Ammo (36)", "SRM-2 SRM Ammo (50)"}));
  EXPECT_EQ(GroupStrings(t, 4), (Strings{"SRM-2 Ammo (25)", E, E, E, E, E}));
  EXPECT_EQ(GroupStrings(t, 6),
            (Strings{"Autocannon/10", "AC/10 Ammo (20)", "AC/10 Ammo (20)", E, E, E}));
  EXPECT_EQ(t.usedSlots[LeftTorso], 7);
  EXPECT_EQ(t.ruleMessage, "");
}

// A quarter ton of 10 shots is 2.5 and shows as 2, so a part of a shot is never promised. The
// slots round the other way: 0.25 tons take one and 2.75 tons take three.
TEST(AmmoLabels, ShouldTruncateTheShotCount) {
  using namespace fixture;
  Design d = Roomy();
  d.Row(1, kAutocannon, 3).Row(2, kAmmo, 2, 0.25).Row(3, kLrm, 2).Row(4, kAmmo, 2, 2.75);
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(GroupStrings(t, 3), (Strings{"AC/10 Ammo (2)", "LRM-5", "LRM-5 Ammo (66)",
                                         "LRM-5 Ammo (66)", "LRM-5 Ammo (66)", E}));
}

// Protection belongs to the location, not to the row, and a rear code protects the same location
// as its front code. For tech base 1 ammunition brings the protection with it, without a CASE row.
TEST(Case, ShouldProtectTheLocationOfCaseAndOfClanAmmunition) {
  using namespace fixture;
  struct Case {
    const char* what;
    uint8_t techBase;
    int16_t id;
    uint8_t location;
    int protectedLocation;  // 0: none
  };
  const Case cases[] = {
      {"Inner Sphere CASE", 0, kCase, 2, LeftTorso},
      {"rear CASE moves to the front", 0, kCase, 11, RightTorso},
      {"Clan CASE", 1, kCase, 1, CenterTorso},
      {"Clan ammunition", 1, kAmmo, 3, RightTorso},
      {"Inner Sphere ammunition", 0, kAmmo, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Design d = Roomy();
    d.record().techBase = c.techBase;
    d.Row(1, c.id, c.location, 1.0);
    const DesignTotals& t = d.Recalc();
    // The loop starts at 1, so a protected location of 0 matches nothing and all eight flags must
    // be clear.
    for (int b = 1; b <= 8; ++b) EXPECT_EQ(t.hasCase[b], b == c.protectedLocation ? 1 : 0) << b;
  }
}

// Codes 0 to 7 are front locations and the same plus 8 are their rear, while 16 is blank and 17
// the whole body. Front-only kinds turn a rear code into its front one, so 15 becomes 7, and kinds
// that allow both keep it. For both, a code of 16 or more falls back to 0, the head. Kinds without
// a choice get a fixed code, and Filler is not touched.
TEST(LocationFixUps, ShouldMoveEachKindToTheCodesItAllows) {
  using namespace fixture;
  struct Case {
    const char* what;
    int16_t id;
    uint8_t location, after;
    LocationChoice choice;
  };
  const Case cases[] = {
      {"rear jump jet moves front", kJumpJet, 9, 1, LocationChoice::FrontOnly},
      {"jump jet code above 15", kJumpJet, 20, 0, LocationChoice::FrontOnly},
      {"jump jet code 16", kJumpJet, 16, 0, LocationChoice::FrontOnly},
      {"rear ammunition", kAmmo, 10, 2, LocationChoice::FrontOnly},
      {"bulk code 17", kCargo, 17, 0, LocationChoice::FrontOnly},
      {"rear MASC", kMasc, 15, 7, LocationChoice::FrontOnly},
      {"rear front-mounted", kFrontGun, 13, 5, LocationChoice::FrontOnly},
      {"rear CASE", kCase, 11, 3, LocationChoice::FrontOnly},
      {"rear tonnage-scaled", kHatchet, 8, 0, LocationChoice::FrontOnly},
      {"General keeps a rear code", kMediumLaser, 12, 12, LocationChoice::FrontAndRear},
      {"General code 16", kMediumLaser, 16, 0, LocationChoice::FrontAndRear},
      {"General code 200", kMediumLaser, 200, 0, LocationChoice::FrontAndRear},
      {"kind 10 keeps a rear code", kKindTen, 14, 14, LocationChoice::FrontAndRear},
      {"splittable keeps a rear code", kSplitCannon, 13, 13, LocationChoice::FrontAndRear},
      {"dual-damage keeps a rear code", kDualCannon, 9, 9, LocationChoice::FrontAndRear},
      {"big gun keeps a rear code", kGauss, 11, 11, LocationChoice::FrontAndRear},
      {"splittable big gun keeps a rear code", kSplitGauss, 10, 10, LocationChoice::FrontAndRear},
      {"splittable code 17", kSplitCannon, 17, 0, LocationChoice::FrontAndRear},
      {"light booster is blank", kLightBooster, 3, 16, LocationChoice::Unchanged},
      {"heavy booster is blank", kHeavyBooster, 0, 16, LocationChoice::Unchanged},
      {"head-and-centre is blank", kConsole, 5, 16, LocationChoice::Unchanged},
      {"Triple Strength Myomer is the whole body", kTsm, 2, 17, LocationChoice::Unchanged},
      {"Filler is left as stored", kFiller, 7, 7, LocationChoice::Unchanged},
      {"Filler keeps code 17", kFiller, 17, 17, LocationChoice::Unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Design d = Roomy();
    d.Row(1, c.id, c.location, 1.0);
    const DesignTotals& t = d.Recalc();
    // The new code is written back to the record. Row 1 is element 0 of the stored arrays.
    EXPECT_EQ(d.record().equipmentLocation[0], c.after);
    EXPECT_EQ(t.locationChoice[0], c.choice);
  }
}

// Taking 8 off a rear code gives the location, so 12 is the left arm and 11 the right torso. The
// laser goes into slot 5, the first one after the hand, and raises the arm from 3 to 4.
TEST(LocationFixUps, ShouldPlaceARearMountedItemInItsBodyLocation) {
  using namespace fixture;
  Design d = Roomy();
  d.Row(1, kMediumLaser, 12).Row(2, kAutocannon, 11);
  const DesignTotals& t = d.Recalc();
  EXPECT_EQ(fixture::SlotString(t, 7, 5), "Medium Laser");
  EXPECT_EQ(t.usedSlots[LeftArm], 4);
  EXPECT_EQ(t.usedSlots[RightTorso], 7);
}

}  // namespace
}  // namespace kolvar
