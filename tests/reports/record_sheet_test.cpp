// The record sheet as it is laid out: the inventory's numbers against the equipment table for
// every sample design, and a page on which no box or mark overlaps another and every mark is
// big enough for a pencil, from the lightest design to the heaviest, two-legged or quad.

#include "reports/record_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "form/load_design.h"
#include "model/mech_record.h"
#include "model/recalculate.h"
#include "model/structure_table.h"
#include "model/tables.h"
#include "support/files.h"

namespace kolvar {
namespace {

const std::string kData = KOLVAR_TEST_DATA;
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

const DataTables& ShippedTables() {
  static const DataTables tables = [] {
    DataTables t;
    EXPECT_EQ(LoadEquipmentTable(kData + "/WEAPONS", t.equipment), TableStatus::Loaded);
    EXPECT_EQ(LoadEngineTable(kData + "/ENGINES", t.engines), TableStatus::Loaded);
    return t;
  }();
  return tables;
}

std::vector<MechRecordBlock> Samples() {
  const std::string bytes = testing::ReadBytes(kData + "/SAMPLES.MIX");
  std::vector<MechRecordBlock> designs;
  for (size_t at = 0; at + kMechRecordSize <= bytes.size(); at += kMechRecordSize) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data() + at);
    designs.push_back(
        LoadDesign(ReadMechRecord(std::span<const uint8_t, kMechRecordSize>(data, kMechRecordSize)),
                   ShippedTables()));
  }
  return designs;
}

const EquipmentList& ListOf(const MechRecordBlock& design) {
  return ShippedTables().equipment.ForTechBase(design.record.techBase);
}

// A cell of the equipment table as a player reads it: a dash for none.
std::string Expected(uint8_t cell) {
  if (cell == 0) return "\u2014";
  if (cell == kCellZero) return "0";
  if (cell == kCellStar) return "*";
  return std::to_string(cell);
}

// The texts on each baseline of the inventory (left of the heat sink block, between its
// column headings and the armour diagram's heading), left to right, top to bottom.
std::vector<std::vector<std::string>> InventoryRows(const SheetDrawing& page) {
  double top = -1, bottom = page.Height();
  for (const SheetText& text : page.Texts()) {
    if (text.text == "Qty") top = text.y;
    if (text.text.rfind("ARMOR", 0) == 0) bottom = text.y;
  }
  std::map<double, std::vector<const SheetText*>> rows;
  for (const SheetText& text : page.Texts())
    if (text.y > top && text.y < bottom && text.x < 280) rows[text.y].push_back(&text);
  std::vector<std::vector<std::string>> result;
  for (auto& [y, texts] : rows) {
    std::sort(texts.begin(), texts.end(),
              [](const SheetText* a, const SheetText* b) { return a->x < b->x; });
    std::vector<std::string> row;
    for (const SheetText* text : texts) row.push_back(text->text);
    result.push_back(row);
  }
  return result;
}

TEST(RecordSheet, TheInventoryShowsTheEquipmentTablesNumbersOfEveryRow) {
  const std::vector<MechRecordBlock> samples = Samples();
  ASSERT_EQ(samples.size(), 37u);
  for (const MechRecordBlock& design : samples) {
    SCOPED_TRACE(design.record.Name());
    const EquipmentList& list = ListOf(design);
    const std::vector<InventoryLine> inventory = RecordSheetInventory(design, list);
    const auto rows = InventoryRows(BuildRecordSheet(design, list));
    ASSERT_EQ(rows.size(), inventory.size());
    // Every row of the design is counted once, in a line of its item and location.
    std::map<std::pair<int, int>, int> rowsOf, counted;
    for (int row = 0; row < kEquipmentRows; ++row) {
      const EquipmentItem* item = list.Find(design.record.equipmentId[row]);
      if (design.record.equipmentId[row] > 0 && item != nullptr &&
          item->Kind() != EquipmentKind::Filler)
        ++rowsOf[{item->id, design.record.equipmentLocation[row]}];
    }
    for (size_t i = 0; i < inventory.size(); ++i) {
      const InventoryLine& line = inventory[i];
      const EquipmentItem& e = *line.item;
      SCOPED_TRACE(e.name);
      counted[{e.id, line.location}] += line.quantity;
      const std::string damage = e.Kind() == EquipmentKind::SplittableDualDamage
                                     ? std::to_string(e.damage) + "/" + std::to_string(e.damage / 2)
                                     : Expected(e.damage);
      ASSERT_EQ(rows[i].size(), 9u);
      EXPECT_EQ(rows[i][0], std::to_string(line.quantity));
      EXPECT_EQ(rows[i][2].substr(0, 2), std::string(LocationText(line.location)).substr(0, 2));
      const std::vector<std::string> numbers(rows[i].begin() + 3, rows[i].end());
      EXPECT_EQ(numbers, (std::vector<std::string>{Expected(e.heat), damage, Expected(e.minRange),
                                                   Expected(e.shortRange), Expected(e.mediumRange),
                                                   Expected(e.longRange)}));
    }
    EXPECT_EQ(counted, rowsOf);
  }
}

TEST(RecordSheet, CountsIdenticalItemsOfOneLocationTogether) {
  const DataTables& tables = ShippedTables();
  MechRecordBlock design;
  design.record = NewDesignRecord();
  design.record.tonnage = 60;
  const EquipmentList& list = tables.equipment.ForTechBase(0);
  const int laser = list.AtPosition(list.FindByName("Medium Laser"))->id;
  // Three lasers in the right arm (not side by side), one in the left arm.
  const std::array<uint8_t, 5> locations = {5, 4, 5, 3, 5};
  for (size_t i = 0; i < locations.size(); ++i) {
    design.record.equipmentId[i] = static_cast<int16_t>(i == 3 ? 0 : laser);
    design.record.equipmentLocation[i] = locations[i];
  }
  Recalculate(design, tables);
  const std::vector<InventoryLine> inventory = RecordSheetInventory(design, list);
  ASSERT_EQ(inventory.size(), 2u);
  EXPECT_EQ(inventory[0].quantity, 3);
  EXPECT_EQ(LocationText(inventory[0].location), "RA");
  EXPECT_EQ(inventory[1].quantity, 1);
  EXPECT_EQ(LocationText(inventory[1].location), "LA");
}

// ---------------------------------------------------------------- the page

struct Ink {
  Box box;
  std::string what;
};

std::vector<Ink> InkOf(const SheetDrawing& page) {
  std::vector<Ink> ink;
  for (const SheetText& text : page.Texts()) ink.push_back({text.Bounds(), "text " + text.text});
  for (const MarkRun& run : page.Marks())
    for (int i = 0; i < run.count; ++i) ink.push_back({run.MarkBox(i), "a mark"});
  return ink;
}

std::string Where(const Box& box) {
  return "(" + std::to_string(box.left) + ", " + std::to_string(box.top) + ")-(" +
         std::to_string(box.right) + ", " + std::to_string(box.bottom) + ")";
}

// Nothing overlaps, everything is on the page at its full size, every mark is 2.5 mm or more.
void ExpectAFairPage(const SheetDrawing& page) {
  EXPECT_EQ(page.Width(), kRecordSheetWidth);
  EXPECT_EQ(page.Height(), kRecordSheetHeight) << "drawn smaller to fit";
  const Box sheet{0, 0, kRecordSheetWidth, kRecordSheetHeight};
  const std::vector<Ink> ink = InkOf(page);
  int overlaps = 0;
  for (size_t i = 0; i < ink.size(); ++i) {
    EXPECT_TRUE(sheet.Contains(ink[i].box)) << ink[i].what << " at " << Where(ink[i].box);
    for (size_t j = i + 1; j < ink.size() && overlaps < 5; ++j) {
      if (!ink[i].box.Overlaps(ink[j].box)) continue;
      ++overlaps;
      ADD_FAILURE() << ink[i].what << " at " << Where(ink[i].box) << " overlaps " << ink[j].what
                    << " at " << Where(ink[j].box);
    }
  }
  for (const MarkRun& run : page.Marks()) {
    EXPECT_GE(run.size, 2.5 * kPointsPerMillimetre);
    EXPECT_GE(run.pitch, run.size);
  }
}

// Every point of armour and structure, every heat sink and slot gets a mark; so do the six
// pilot hits, the 31 heat levels and the eight engine, gyro, sensor and life support hits.
int MarksWanted(const MechRecordBlock& design) {
  const bool quad = design.record.bodyType != 0;
  const int slots = quad ? 13 * 6 - 2 * 6 : 13 * 6;  // a quad's front legs have 6 slots
  return design.totals.armorPoints + design.totals.internalStructurePoints +
         design.record.heatSinkCount + 6 + 31 + slots + 8;
}

// A design of `tonnage` with the most armour it can take and, with `rows`, 30 different items
// (whether or not they fit: an illegal design is drawn all the same).
MechRecordBlock Extreme(int tonnage, bool quad, bool rows, int heatSinks) {
  const DataTables& tables = ShippedTables();
  MechRecordBlock design;
  MechRecord& r = design.record;
  r = NewDesignRecord();
  r.tonnage = static_cast<uint8_t>(tonnage);
  r.bodyType = quad ? 1 : 0;
  r.heatSinkCount = static_cast<uint8_t>(heatSinks);
  const StructurePoints s = StructureFor(tonnage);
  const auto split = [](int most, int rear, uint8_t& front, uint8_t& back) {
    back = static_cast<uint8_t>(std::min(most, rear));
    front = static_cast<uint8_t>(most - back);
  };
  r.armorHead = 9;
  split(2 * s.centerTorso, 10, r.armorCenterTorso, r.armorCenterTorsoRear);
  split(2 * s.sideTorso, 8, r.armorSideTorso, r.armorSideTorsoRear);
  r.armorArm = static_cast<uint8_t>(2 * (quad ? s.leg : s.arm));
  r.armorLeg = static_cast<uint8_t>(2 * s.leg);
  if (rows) {
    const EquipmentList& list = tables.equipment.ForTechBase(0);
    int row = 0;
    for (int position = 2; position <= list.Count() && row < kEquipmentRows; ++position) {
      const EquipmentItem& item = *list.AtPosition(position);
      const EquipmentKind kind = item.Kind();
      if (kind == EquipmentKind::Filler || kind == EquipmentKind::Ammo ||
          kind == EquipmentKind::Bulk || kind == EquipmentKind::Masc)
        continue;
      r.equipmentId[row] = item.id;
      r.equipmentLocation[row] = static_cast<uint8_t>(row % 8);
      ++row;
    }
    EXPECT_EQ(row, kEquipmentRows);
  }
  Recalculate(design, tables);
  return design;
}

TEST(RecordSheet, NothingOverlapsAndEveryMarkIsBigEnough) {
  const std::vector<MechRecordBlock> samples = Samples();
  struct Case {
    const char* what;
    MechRecordBlock design;
  };
  const Case cases[] = {
      {"the lightest sample", samples[0]},
      {"the heaviest sample", samples[18]},
      {"a quad sample", samples[20]},
      {"the heaviest Clan sample", samples[36]},
      {"10 t, all armour, no rows", Extreme(10, false, false, 10)},
      {"100 t two-legged, all armour, 30 different rows", Extreme(100, false, true, 10)},
      {"100 t quad, all armour, 30 different rows", Extreme(100, true, true, 10)},
      {"100 t, all armour, 99 heat sinks", Extreme(100, false, false, 99)},
      {"10 t quad, all armour, 30 rows", Extreme(10, true, true, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SheetDrawing page = BuildRecordSheet(c.design, ListOf(c.design));
    ExpectAFairPage(page);
    EXPECT_EQ(page.MarkCount(), MarksWanted(c.design));
  }
}

}  // namespace
}  // namespace kolvar
