// Any bytes a file can hold: the recalculation neither crashes nor hangs, its totals stay
// finite, and a second recalculation of the corrected record changes nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "model/mech_record.h"
#include "model/recalculate.h"
#include "model_fixture.h"

namespace kolvar {
namespace {

using namespace fixture;

// Holds a corrected record and its totals to bounds that do not depend on the input, so random and
// hand-made records can share it. It must run after a recalculation, since raw bytes may break
// these bounds.
void ExpectSane(const MechRecordBlock& block, const ReportLines& lines) {
  const DesignTotals& t = block.totals;
  EXPECT_TRUE(std::isfinite(t.tonsUsed));
  EXPECT_TRUE(std::isfinite(t.engineWeight));
  EXPECT_TRUE(std::isfinite(t.structureWeight));
  EXPECT_TRUE(std::isfinite(t.armorWeight));
  EXPECT_TRUE(std::isfinite(t.equipmentWeight));
  EXPECT_TRUE(std::isfinite(t.mascTons));
  EXPECT_LE(t.ruleMessage.size(), 255u);
  EXPECT_LE(t.engineName.size(), 20u);
  for (int i = 0; i < lines.LineCount(); ++i) EXPECT_LE(lines.LineText(i).size(), 255u);
  for (int g = 1; g <= kSlotGroups; ++g) {
    for (int s = 1; s <= kSlotsPerGroup; ++s) EXPECT_LE(t.criticals.Slot(g, s).Text().size(), 20u);
  }
  const MechRecord& r = block.record;
  // The lower bound is 1 and not 10, so a record with tonnage 1 or 7 may keep its value.
  EXPECT_GE(r.tonnage, 1);
  EXPECT_LE(r.tonnage, 100);
  // The flag is read after correction, so a Clan OmniMech that lost its LAM gear may stay above 55
  // tons.
  if (r.lamGear == 1) {
    EXPECT_LE(r.tonnage, 55);
  }
  EXPECT_GE(r.heatSinkCount, 10);
  EXPECT_GE(r.walkMP, 1);
  EXPECT_LE(r.armorHead, 9);
  if (r.techBase == 1) {
    EXPECT_LE(r.armorType, 1);
  }
  // The index line must keep its fixed width whatever the name length byte says, even 200.
  EXPECT_EQ(FormatIndexLine(block).size(), 77u);
}

// Takes a block that was already recalculated with the fixture tables, copies its results and runs
// the same pass again in place. Corrections that feed on their own output would show here: if a
// filler's stored 3.5 tons counted as used, the second pass would find nothing left and set it to
// 0. A NaN total would fail too, as it does not equal itself.
void ExpectStableOnSecondPass(MechRecordBlock& block, ReportLines& lines) {
  const auto bytes = RecordBytes(block.record);
  const DesignTotals first = block.totals;
  const auto firstLines = lines.Lines();
  Recalculate(block, FixtureTables());
  lines = BillingLines(block, FixtureTables());
  EXPECT_EQ(RecordBytes(block.record), bytes);
  EXPECT_EQ(block.totals.cost, first.cost);
  EXPECT_EQ(block.totals.combatValue, first.combatValue);
  EXPECT_EQ(block.totals.tonsUsed, first.tonsUsed);
  EXPECT_EQ(block.totals.totalSlots, first.totalSlots);
  EXPECT_EQ(block.totals.usedSlots, first.usedSlots);
  EXPECT_EQ(block.totals.ruleMessage, first.ruleMessage);
  EXPECT_EQ(lines.Lines(), firstLines);
}

// The list includes ids that a lookup must reject: kAlien is in neither tech base's list, and
// kAdjuster is missing from the Inner Sphere one. Random rows therefore reach the clearing of
// unknown ids as well as the rules.
const int16_t kAllIds[] = {kAutocannon, kAmmo,    kMediumLaser,  kLrm,          kSplitCannon,
                           kDualCannon, kJumpJet, kLightBooster, kHeavyBooster, kMasc,
                           kTsm,        kCase,    kHatchet,      kConsole,      kCargo,
                           kFiller,     kMystery, kDrain,        kFrontGun,     kGauss,
                           kSplitGauss, kPadding, kShim,         kSrmAmmo,      kKindTen,
                           kPriceTag,   kMedal,   kAdjuster,     kAlien};

TEST(Robustness, ShouldRecalculateRandomRecordsWithoutFault) {
  // The fixed seed repeats the same records on each run with the same standard library, so the
  // record number in a failure's trace is enough to find it again.
  std::mt19937 random(2024);
  // The distribution uses int because the standard does not allow uint8_t as its type; the results
  // are narrowed afterwards.
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> pick(0, std::size(kAllIds) - 1);
  std::uniform_real_distribution<double> tons(-3.0, 40.0);
  for (int n = 0; n < 2000; ++n) {
    std::array<uint8_t, kMechRecordSize> bytes;
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(byte(random));
    Design d;
    d.block.record = ReadMechRecord(bytes);
    if (n % 2 == 1) {
      // Half the records use real items with plausible amounts and options, so that the
      // rules and not only the lookups are exercised.
      MechRecord& r = d.record();
      // Gives 0 to 105 in steps of 5, so both ends fall outside the valid range and exercise the
      // tonnage clamp.
      r.tonnage = static_cast<uint8_t>(byte(random) % 22 * 5);
      r.techBase = static_cast<uint8_t>(byte(random) % 2);
      r.walkMP = static_cast<uint8_t>(byte(random) % 12);
      for (int row = 0; row < kEquipmentRows; ++row) {
        // About a third of the rows keep their random bytes, which mixes unknown ids and odd
        // amounts with real items.
        if (byte(random) % 3 == 0) continue;
        r.equipmentId[row] = kAllIds[pick(random)];
        r.equipmentAmount[row] = Float48::FromDouble(std::round(tons(random) * 4) / 4);
        r.equipmentLocation[row] = static_cast<uint8_t>(byte(random) % 20);
      }
    }
    SCOPED_TRACE("record " + std::to_string(n));
    d.Recalc();
    ExpectSane(d.block, d.billing);
    ExpectStableOnSecondPass(d.block, d.billing);
    // Stops at the first bad record, so that one fault does not flood the output with up to 2000
    // similar reports.
    if (HasFailure()) break;
  }
}

struct EdgeCase {
  const char* what;
  std::function<void(MechRecord&)> setup;
};

TEST(Robustness, ShouldRecalculateRecordsOutsideTheWrittenRanges) {
  auto fill = [](int16_t id, double amount, uint8_t location) {
    // The values are captured by copy because the returned function runs after fill has ended;
    // references to its parameters would dangle by then.
    return [=](MechRecord& r) {
      for (int row = 0; row < kEquipmentRows; ++row) {
        r.equipmentId[row] = id;
        r.equipmentAmount[row] = Float48::FromDouble(amount);
        r.equipmentLocation[row] = location;
      }
    };
  };
  Float48 largest;
  // The bytes are set directly to reach the end of the format's range. The negative twin differs
  // in the top bit of the last byte alone, 0x7F against 0xFF, which is the sign.
  largest.bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  Float48 mostNegative = largest;
  mostNegative.bytes[5] = 0xFF;
  const EdgeCase cases[] = {
      {"location codes above 17", fill(kMediumLaser, 1.0, 200)},
      {"jump jets at code 255", fill(kJumpJet, 0.0, 255)},
      {"filler at code 99", fill(kFiller, 0.0, 99)},
      {"tonnage not a multiple of 5",
       [](MechRecord& r) {
         r.tonnage = 52;
         r.walkMP = 7;
       }},
      {"tonnage 1", [](MechRecord& r) { r.tonnage = 1; }},
      {"tonnage 7 walking 0",
       [](MechRecord& r) {
         r.tonnage = 7;
         r.walkMP = 0;
       }},
      {"tonnage 9 walking 255",
       [](MechRecord& r) {
         // Both walking limits matter here: 400 div 9 is 44, still above the fixed limit of 30.
         r.tonnage = 9;
         r.walkMP = 255;
       }},
      {"tonnage 255", [](MechRecord& r) { r.tonnage = 255; }},
      {"name length 200", [](MechRecord& r) { r.nameLength = 200; }},
      {"tech base 7",
       [](MechRecord& r) {
         r.techBase = 7;
         r.armorType = 3;
         r.omniMech = 1;
       }},
      {"all option bytes 255",
       [](MechRecord& r) {
         r.strictness = r.engineType = r.structureType = r.lamGear = r.omniMech = 255;
         r.heatSinkType = r.armorType = r.bodyType = r.turret = 255;
         r.handActuators = r.lowerArmActuators = r.upperArmActuators = 255;
       }},
      {"armour bytes 255",
       [](MechRecord& r) {
         r.armorHead = r.armorCenterTorso = r.armorCenterTorsoRear = r.armorSideTorso = 255;
         r.armorSideTorsoRear = r.armorArm = r.armorLeg = 255;
       }},
      {"255 single heat sinks", [](MechRecord& r) { r.heatSinkCount = 255; }},
      {"255 double heat sinks",
       [](MechRecord& r) {
         r.heatSinkCount = 255;
         r.heatSinkType = 1;
       }},
      {"255 Clan double heat sinks on a quad",
       [](MechRecord& r) {
         r.heatSinkCount = 255;
         r.heatSinkType = 1;
         r.techBase = 1;
         r.bodyType = 1;
       }},
      {"walking 255", [](MechRecord& r) { r.walkMP = 255; }},
      {"huge bulk amounts", fill(kCargo, 1.0e30, 2)},
      {"huge negative ammunition amounts", fill(kAmmo, -1.0e30, 3)},
      {"huge MASC", fill(kMasc, 1.0e30, 1)},
      {"tiny amounts", fill(kCargo, 1.0e-30, 2)},
      {"negative amounts", fill(kAmmo, -5.0, 2)},
      {"the largest Float48 amount",
       [=](MechRecord& r) {
         for (auto& a : r.equipmentAmount) a = largest;
         for (auto& id : r.equipmentId) id = kCargo;
       }},
      {"the most negative Float48 amount",
       [=](MechRecord& r) {
         for (auto& a : r.equipmentAmount) a = mostNegative;
         for (auto& id : r.equipmentId) id = kMasc;
       }},
      {"thirty splittable items in the head", fill(kSplitCannon, 0.0, 0)},
      {"thirty splittable big guns in an arm", fill(kSplitGauss, 0.0, 4)},
      {"thirty boosters", fill(kHeavyBooster, 0.0, 0)},
      {"thirty myomer rows", fill(kTsm, 0.0, 0)},
      {"thirty items costing a billion", fill(kGoldPlating, 0.0, 2)},
      {"thirty items worth 1000 each", fill(kMedal, 0.0, 2)},
      {"thirty tonnage-scaled items", fill(kHatchet, 0.0, 2)},
      {"thirty filler rows", fill(kFiller, 1.0e30, 2)},
      {"negative ids", fill(-32768, 1.0, 2)},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (uint8_t body : {uint8_t{0}, uint8_t{1}}) {
      Design d;
      d.record().tonnage = 100;
      d.record().walkMP = 3;
      // The defaults must be set before setup runs, so that a case can override them, as the quad
      // case does with the body type.
      d.record().bodyType = body;
      c.setup(d.record());
      d.Recalc();
      ExpectSane(d.block, d.billing);
      ExpectStableOnSecondPass(d.block, d.billing);
    }
  }
}

TEST(Robustness, ShouldRecalculateWithEmptyTables) {
  const DataTables empty;
  Design d;
  d.Row(1, kAutocannon, 2);
  // The 5.0 tons below are cockpit 3, gyro 1 and structure 1, with no engine weight. There is no
  // second-pass check, because that helper recalculates with the fixture tables and would bring
  // the engine's weight back.
  d.Recalc(empty);
  EXPECT_EQ(d.record().equipmentId[0], 0);  // no such item
  EXPECT_EQ(d.totals().tonsUsed, 5.0);
  EXPECT_EQ(d.totals().cost, 673494);
}

}  // namespace
}  // namespace kolvar
