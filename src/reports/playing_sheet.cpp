/*
 * Puts the playing sheet on a SheetCanvas at fixed rows and columns, except where something above
 * can grow. On the right, DrawNameMovementEquipment returns its number of equipment lines, and
 * DrawPlayingSheet adds the LAM row and the heat sink rows to it to place what follows. On the
 * left, the rear armour decides where the critical tables begin, through CriticalTablesRow. Both
 * Build functions draw on a canvas of their own and read it back as lines, the second also as mark
 * cells and the line where the tables start.
 */
#include "reports/playing_sheet.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/text_format.h"
#include "model/rounding.h"
#include "model/structure_table.h"
#include "reports/sheet_common.h"

namespace kolvar {

namespace {

// CriticalTablesRow counts rear armour rows by the same ten, written there as 10 and 10.0. Change
// them together, or the tables and the boxes drift apart.
constexpr int kArmorMarksPerRow = 10;
constexpr int kHeatSinkMarksPerRow = 20;
constexpr int kRightColumn = 99;
constexpr int kMovementColumn = 102;
constexpr int kItemColumn = 102;
constexpr int kItemLocationColumn = 123;
// The leftmost column of the right-hand side, so it sets the border. Canvas columns count from 1
// and kLeftPartColumns from 0, hence the 1 between 97 and 96.
constexpr int kPilotColumn = 97;
static_assert(PlayingSheet::kLeftPartColumns == kPilotColumn - 1,
              "the right-hand column starts where the left part ends");

// The record holds one number for both arms, both legs and both side torsos, so left and right
// boxes are drawn from the same field.
void DrawArmorAndStructure(const MechRecord& record, SheetCanvas& canvas) {
  const auto marks = [&canvas](int row, int column, std::string_view label, int count) {
    canvas.PutMarks(row, column, label, count, kArmorMarksPerRow);
  };
  canvas.PutText(1, 1, "External:");
  marks(1, 12, "Left Arm", record.armorArm);
  marks(1, 24, "Head", record.armorHead);
  marks(1, 36, "Right Arm", record.armorArm);
  marks(8, 12, "Lt. Torso", record.armorSideTorso);
  marks(8, 24, "Ct. Torso", record.armorCenterTorso);
  marks(8, 36, "Rt. Torso", record.armorSideTorso);
  marks(15, 12, "Left Leg", record.armorLeg);
  marks(15, 36, "Right Leg", record.armorLeg);
  canvas.PutText(17, 48, "Rear Armor:");
  marks(17, 61, "Lt. Torso", record.armorSideTorsoRear);
  marks(17, 73, "Ct. Torso", record.armorCenterTorsoRear);
  marks(17, 85, "Rt. Torso", record.armorSideTorsoRear);

  const StructurePoints structure = StructureFor(record.tonnage);
  // A quad's front legs have leg structure.
  const int arm = record.bodyType != 0 ? structure.leg : structure.arm;
  canvas.PutText(1, 50, "Internal:");
  marks(1, 72, "Head", kHeadStructure);
  marks(1, 60, "Left Arm", arm);
  marks(1, 84, "Right Arm", arm);
  marks(6, 60, "Lt. Torso", structure.sideTorso);
  marks(6, 72, "Ct. Torso", structure.centerTorso);
  marks(6, 84, "Rt. Torso", structure.sideTorso);
  marks(12, 60, "Left Leg", structure.leg);
  marks(12, 84, "Right Leg", structure.leg);
}

// Name, movement and the equipment list; returns the number of equipment lines n.
int DrawNameMovementEquipment(const MechRecordBlock& design, const EquipmentList& list, int lam,
                              SheetCanvas& canvas) {
  const MechRecord& record = design.record;
  const DesignTotals& totals = design.totals;
  canvas.PutText(1, kRightColumn, "Name: " + record.Name());
  canvas.PutText(2, kRightColumn, "Tonnage: " + Decimal(record.tonnage));
  canvas.PutText(3, kRightColumn, "Movement:");
  canvas.PutText(4, kMovementColumn,
                 "Walking MP: " + FormatThousands(record.walkMP, 3) + WalkingNote(design));
  canvas.PutText(5, kMovementColumn,
                 "Running MP: " + FormatThousands(totals.runMP, 3) + RunningNote(design));
  canvas.PutText(6, kMovementColumn, "Jumping MP: " + FormatThousands(totals.jumpMP, 3));
  if (lam != 0) {
    // Whole division drops the rest. Walking 5 gives 5 / 3 = 1, running is 1.5 rounded up to 2,
    // and jumping 4 gives 12, shown as "1/2/12".
    const int airWalk = record.walkMP / 3;
    canvas.PutText(7, kMovementColumn,
                   "Airmech MP: " + Decimal(airWalk) + "/" + Decimal(RoundUpWhole(1.5 * airWalk)) +
                       "/" + Decimal(3 * totals.jumpMP));
  }
  // `lam` is also a row count: the Airmech line takes row 7 and pushes the rest down by one, so it
  // must be 0 or 1.
  canvas.PutText(7 + lam, kRightColumn, "Equipment:");

  // Carries state from row to row. Named is called before Follow for the same row, so an ammo line
  // is worded from what the earlier rows left behind.
  AmmoLabel ammo("Unknown");
  int lines = 0;
  for (int row = 0; row < kEquipmentRows; ++row) {
    if (record.equipmentId[row] <= 0) continue;
    const EquipmentItem* item = list.Find(record.equipmentId[row]);
    if (item == nullptr) continue;
    // CASE protects its location, which the critical tables show; it gets no line here.
    if (item->Kind() != EquipmentKind::Case) {
      std::string shown = item->name;
      if (item->Kind() == EquipmentKind::Ammo) {
        shown = ammo.Named(item->name, record.Amount(row));
      }
      // Counts printed lines, not record rows, so empty rows, unknown ids and CASE leave no gap.
      // It goes up before the text is put, which places the first item just under "Equipment:".
      ++lines;
      canvas.PutText(7 + lam + lines, kItemColumn, shown);
      canvas.PutText(7 + lam + lines, kItemLocationColumn,
                     LocationText(record.equipmentLocation[row]));
    }
    ammo.Follow(*item);
  }
  return lines;
}

// Double sinks also show in brackets what they dissipate: 12 of them with a total of 24 read
// "Double Heat Sinks: 12 [24]".
void DrawHeatSinks(const MechRecordBlock& design, int row, SheetCanvas& canvas) {
  const MechRecord& record = design.record;
  const int sinks = record.heatSinkCount;
  std::string label = record.heatSinkType == 0 ? "Single" : "Double";
  label += " Heat Sinks: " + Decimal(sinks);
  if (record.heatSinkType != 0) label += " [" + Decimal(design.totals.heat.dissipated) + "]";
  canvas.PutMarks(row, kRightColumn, label, sinks, kHeatSinkMarksPerRow);
}

// Pilot, hits and heat scale; p is the number of rows the column above them grew by.
void DrawPilotAndHeat(const DesignTotals& totals, int p, SheetCanvas& canvas) {
  canvas.PutText(11 + p, kPilotColumn, "Pilot: _______________________");
  canvas.PutText(12 + p, kPilotColumn, "Gunnery: _____ Piloting: _____");
  canvas.PutText(13 + p, kPilotColumn, "Hits Taken:");
  canvas.PutText(14 + p, kPilotColumn, "1st 2nd 3rd 4th  5th  6th");
  canvas.PutText(15 + p, kPilotColumn, "(3) (5) (7) (10) (11) (DEAD)");
  canvas.PutText(17 + p, kPilotColumn, "Heat Scale");
  // Levels 30 down to 0: the number, then its effect two columns on ("8  +1 modifier").
  for (int level = kHeatScaleTop; level >= 0; --level) {
    std::string text = Decimal(level);
    const std::string_view effect = HeatEffect(level, totals.tsmCount > 0);
    // One blank more after a one-digit level keeps all effects in the same column.
    if (!effect.empty()) text.append(level < 10 ? "  " : " ").append(effect);
    // Level 30 stands at row 19 + p and level 0 at row 49 + p.
    canvas.PutText(19 + p + kHeatScaleTop - level, kPilotColumn, text);
  }
}

// The canvas row of the critical tables' first titles: below the deepest rear armour box.
int CriticalTablesRow(const MechRecord& record) {
  // The centre torso may be one row of marks deeper than the sides before it counts. With 12 at
  // the side and 25 in the centre, max(12, 15) = 15 is rounded up to 2 rows, and the tables start
  // at row 22.
  const int deepest = std::max<int>(record.armorSideTorsoRear, record.armorCenterTorsoRear - 10);
  return 20 + RoundUpWhole(deepest / 10.0);
}

void DrawCriticalTables(const MechRecord& record, const DesignTotals& totals, SheetCanvas& canvas) {
  const int top = CriticalTablesRow(record);
  const int a = top - 20;
  canvas.PutCriticalTable(totals, top, 30, "Head", 11, Head);
  const bool twoGroupArms = canvas.PutCriticalTable(totals, top, 57, "Right Arm", 9, RightArm);
  canvas.PutCriticalTable(totals, top, 3, "Left Arm", 7, LeftArm);
  // Arms of 12 slots take 15 rows, arms of 6 (a quad's front legs) take 8.
  const int torsos = twoGroupArms ? 36 + a : 29 + a;
  canvas.PutCriticalTable(totals, torsos, 3, "Left Torso", 3, LeftTorso);
  canvas.PutCriticalTable(totals, torsos, 30, "Center Torso", 1, CenterTorso);
  canvas.PutCriticalTable(totals, torsos, 57, "Right Torso", 5, RightTorso);
  // Fifteen rows for a torso of 12 slots and a blank one, whatever the arms took.
  const int legs = torsos + 16;
  canvas.PutCriticalTable(totals, legs, 3, "Left Leg", 12, LeftLeg);
  canvas.PutCriticalTable(totals, legs, 57, "Right Leg", 13, RightLeg);
  // The hit marks and totals fill the space between the two leg tables, which start at columns 3
  // and 57.
  canvas.PutLabelledMarks(legs + 2, 28, " Engine Hits: ", 3);
  canvas.PutLabelledMarks(legs + 3, 28, "   Gyro Hits: ", 3);
  canvas.PutLabelledMarks(legs + 4, 28, " Sensor Hits: ", 2);
  canvas.PutLabelledMarks(legs + 5, 28, "Life Support: ", 1);
  canvas.PutText(legs + 6, 28,
                 "Combat Value: " + FormatThousands(totals.combatValue, 6, Align::Left));
  canvas.PutText(legs + 7, 28, "        Cost: " + FormatThousands(totals.cost, 11, Align::Left));
}

}  // namespace

void DrawPlayingSheet(const MechRecordBlock& design, const EquipmentList& list,
                      SheetCanvas& canvas) {
  const MechRecord& record = design.record;
  const int l = record.lamGear != 0 ? 1 : 0;
  DrawArmorAndStructure(record, canvas);
  const int n = DrawNameMovementEquipment(design, list, l, canvas);
  // The last equipment line is at row 7 + l + n, so one row stays blank. With l = 0 and n = 6 the
  // items take rows 8 to 13 and the heat sinks start at 15.
  DrawHeatSinks(design, 9 + l + n, canvas);
  const int sinks = record.heatSinkCount;
  // Rows of marks, rounded up: 20 sinks take 1 row, 25 take 2 and none take 0.
  const int m = sinks / kHeatSinkMarksPerRow + (sinks % kHeatSinkMarksPerRow != 0 ? 1 : 0);
  DrawPilotAndHeat(design.totals, l + n + m, canvas);
  DrawCriticalTables(record, design.totals, canvas);
}

ReportLines BuildPlayingSheet(const MechRecordBlock& design, const EquipmentList& list) {
  SheetCanvas canvas;
  DrawPlayingSheet(design, list, canvas);
  return canvas.ToLines();
}

PlayingSheet BuildPlayingSheetWithMarks(const MechRecordBlock& design, const EquipmentList& list) {
  SheetCanvas canvas;
  DrawPlayingSheet(design, list, canvas);
  return PlayingSheet{canvas.ToLines(), canvas.Marks(), CriticalTablesRow(design.record) - 1};
}

}  // namespace kolvar
