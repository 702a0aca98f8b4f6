/*
 * Builds the inputs of the model tests and reads their results back as plain text and counts. A
 * test fills the rows and record fields of a Design, then calls Recalc, which works out the totals
 * and after them the billing lines from one shared set of parsed tables. Changes to the record do
 * not reach the totals until Recalc runs again, so the slot helpers must be called after it.
 */
#include "model_fixture.h"

#include <algorithm>
#include <cstdio>

namespace kolvar::fixture {

std::string EnginesText() {
  std::string text;
  for (int rating = 10; rating <= 400; rating += 5) {
    char line[64];
    // %g drops trailing zeros, so rating 10 gives "10 Maker10 0.5" and rating 400 ends in "20".
    std::snprintf(line, sizeof line, "%d Maker%d %g\n", rating, rating,
                  FixtureEngineWeight(rating));
    text += line;
  }
  return text;
}

const DataTables& FixtureTables() {
  // Parsed on the first call and then shared by all callers as a const reference, so no test can
  // alter the tables of another.
  static const DataTables tables = [] {
    DataTables t;
    t.engines = ParseEngineTable(EnginesText());
    t.equipment = ParseEquipmentTable(kWeaponsText);
    return t;
  }();
  return tables;
}

Design::Design() { block.record = NewDesignRecord(); }

// Rows count from 1 but the arrays from 0, so row must be at least 1. Leaving out the amount
// stores 0.0 over an earlier one. Returns the design so that calls can be chained.
Design& Design::Row(int row, int16_t id, uint8_t location, double amount) {
  block.record.equipmentId[row - 1] = id;
  block.record.equipmentLocation[row - 1] = location;
  block.record.equipmentAmount[row - 1] = Float48::FromDouble(amount);
  return *this;
}

const DesignTotals& Design::Recalc() { return Recalc(FixtureTables()); }

const DesignTotals& Design::Recalc(const DataTables& tables) {
  Recalculate(block, tables);
  // Must follow Recalculate, since the block passed here carries the totals just worked out.
  billing = BillingLines(block, tables);
  return block.totals;
}

// Returned without a recalculation, so callers can change it first and must then call Recalc. The
// side fields count twice: 9 + 25 + 6 + 2 x (12 + 6 + 8 + 4) = 100 points.
Design FullDesign() {
  Design d;
  MechRecord& r = d.record();
  r.tonnage = 50;
  r.walkMP = 5;
  r.engineType = 1;
  r.heatSinkCount = 12;
  r.heatSinkType = 1;
  r.armorType = 1;
  r.armorHead = 9;
  r.armorCenterTorso = 25;
  r.armorCenterTorsoRear = 6;
  r.armorSideTorso = 12;
  r.armorSideTorsoRear = 6;
  r.armorArm = 8;
  r.armorLeg = 4;
  d.Row(1, kAutocannon, 3).Row(2, kAmmo, 3, 1.0).Row(3, kMediumLaser, 4);
  d.Row(4, kJumpJet, 2).Row(5, kJumpJet, 3);
  return d;
}

void SetArmorPoints(MechRecord& record, int points) {
  // Maxima of a 100-ton two-legged design: head 9, centre torso 62 front and rear together,
  // side torsos 42, arms 34, legs 42 (one side each; the side pairs count twice).
  record.armorHead = static_cast<uint8_t>(std::min(9, points));
  int rest = points - record.armorHead;
  int centre = std::min(62, rest);
  // What is left goes to left and right pairs and must be even. For 300 points, 291 remain after
  // the head; centre 62 would leave 229, so it drops to 61 and each side gets 115: 42, 34 and 39.
  if ((rest - centre) % 2 != 0) --centre;
  record.armorCenterTorso = static_cast<uint8_t>(centre);
  record.armorCenterTorsoRear = 0;
  int half = (rest - centre) / 2;
  const int side = std::min(42, half);
  half -= side;
  const int arm = std::min(34, half);
  half -= arm;
  const int leg = std::min(42, half);
  record.armorSideTorso = static_cast<uint8_t>(side);
  record.armorSideTorsoRear = 0;
  record.armorArm = static_cast<uint8_t>(arm);
  record.armorLeg = static_cast<uint8_t>(leg);
}

std::string SlotString(const DesignTotals& totals, int group, int slot) {
  const SlotText& s = totals.criticals.Slot(group, slot);
  return s.empty ? std::string("(empty)") : std::string(s.Text());
}

std::vector<std::string> GroupStrings(const DesignTotals& totals, int group) {
  std::vector<std::string> texts;
  for (int slot = 1; slot <= kSlotsPerGroup; ++slot)
    texts.push_back(SlotString(totals, group, slot));
  return texts;
}

// Empty slots are skipped before the text is compared, and only the whole text matches, so "CASE"
// does not count "Clan CASE".
int CountSlotsInGroup(const DesignTotals& totals, int group, std::string_view text) {
  int count = 0;
  for (int slot = 1; slot <= kSlotsPerGroup; ++slot) {
    const SlotText& s = totals.criticals.Slot(group, slot);
    if (!s.empty && s.Text() == text) ++count;
  }
  return count;
}

int CountSlots(const DesignTotals& totals, std::string_view text) {
  int count = 0;
  for (int group = 1; group <= kSlotGroups; ++group)
    count += CountSlotsInGroup(totals, group, text);
  return count;
}

}  // namespace kolvar::fixture
