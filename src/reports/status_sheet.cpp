/*
 * Builds a fixed-width text report of one design. BuildStatusSheet runs three steps in order
 * (chassis figures, armour by location, equipment table), and each appends to the same
 * ReportLines, so the call order is the page order. Most chassis figures are taken as stored in
 * the design's record and totals, while structure points and the crits and tons of equipment rows
 * are worked out on the way. Columns come from literal runs of spaces joined to padded fields, so
 * changing a label or a width shifts everything to its right.
 */
#include "reports/status_sheet.h"

#include <string>
#include <string_view>

#include "base/text_format.h"
#include "model/rounding.h"
#include "model/structure_table.h"
#include "reports/sheet_common.h"

namespace kolvar {

namespace {

// Fills the 48 columns of the title line: 6 for "Type: ", 37 for the name and 5 for " Mass".
constexpr int kNameWidth = 37;
constexpr int kItemNameWidth = 20;
constexpr int kWeightWidth = 6;

// A weight or tonnage in its 6-column field.
std::string Tons(double x) { return FormatDecimal(x, 2, kWeightWidth); }
// A small count in its 3-column field.
std::string Count3(int64_t n) { return FormatThousands(n, 3); }

void AddChassis(const MechRecordBlock& design, ReportLines& lines) {
  const MechRecord& record = design.record;
  const DesignTotals& totals = design.totals;
  lines.Append("Type: " + LeftJustify(record.Name(), kNameWidth) + " Mass");
  lines.Append("");
  lines.Append("Tonnage:                                  " + Tons(record.tonnage));
  lines.Append("");
  lines.Append("Internal Structure:                       " + Tons(totals.structureWeight));
  lines.Append("");
  // The suffix is three characters wide either way. The label (15), the engine field (16) and the
  // gap (11) make the 42 columns that stand before the weight.
  const std::string engine = totals.engineName + " " + Count3(totals.engineRating) +
                             (record.engineType != 0 ? " XL" : "   ");
  lines.Append("Engine:        " + LeftJustify(engine, 16) + "           " +
               Tons(totals.engineWeight));
  lines.Append("   Walking MP:        " + Count3(record.walkMP) + WalkingNote(design));
  lines.Append("   Running MP:        " + Count3(totals.runMP) + RunningNote(design));
  lines.Append("   Jumping MP:        " + Count3(totals.jumpMP));
  // This block adds two lines, so the position of every later line depends on the design.
  if (record.lamGear != 0) {
    lines.Append("");
    lines.Append("LAM Gear:                                 " + Tons(totals.lamGearWeight));
  }
  lines.Append("");
  const int sinks = record.heatSinkCount;
  // Both branches put 17 columns between count and weight: here a bracketed figure padded to 6
  // plus a gap of 11, so " [20]" gains one space; below, 17 plain spaces.
  if (record.heatSinkType != 0) {
    lines.Append("HeatSinks:            " + Count3(sinks) +
                 LeftJustify(" [" + Decimal(totals.heat.dissipated) + "]", 6) + "           " +
                 Tons(totals.heatSinkWeight));
  } else {
    lines.Append("HeatSinks:            " + Count3(sinks) + "                 " +
                 Tons(totals.heatSinkWeight));
  }
  lines.Append("");
  lines.Append("Gyro & Cockpit:                           " +
               Tons(totals.gyroWeight + totals.cockpitWeight));
  lines.Append("");
  // One column shorter than the other weight lines: the armour weight ends in column 47.
  lines.Append("Armor Factor:          " + Count3(totals.armorPoints) + "               " +
               Tons(totals.armorWeight));
  lines.Append("");
}

void AddLocations(const MechRecordBlock& design, ReportLines& lines) {
  const MechRecord& record = design.record;
  const StructurePoints structure = StructureFor(record.tonnage);
  const bool quad = record.bodyType != 0;
  lines.Append("                     Internal     Armor");
  lines.Append("                     Structure    Value");
  // The head's 3 structure points are the same at every tonnage, so they are literal and not
  // looked up.
  lines.Append("     Head:               3        " + Count3(record.armorHead));
  // Torso rows show front and rear armour as one pair: 30 in front and 10 behind print as "
  // 30/10".
  lines.Append("     Center Torso:     " + Count3(structure.centerTorso) + "       " +
               Count3(record.armorCenterTorso) + "/" + Decimal(record.armorCenterTorsoRear));
  lines.Append("     Lt./Rt. Torso:    " + Count3(structure.sideTorso) + "       " +
               Count3(record.armorSideTorso) + "/" + Decimal(record.armorSideTorsoRear));
  // A quad's forelegs keep their armour in the arm field but take the leg's structure points;
  // structure.arm goes unused for them.
  if (quad) {
    lines.Append("     Lt./Rt. Foreleg:  " + Count3(structure.leg) + "        " +
                 Count3(record.armorArm));
    lines.Append("     Lt./Rt. Hindleg:  " + Count3(structure.leg) + "        " +
                 Count3(record.armorLeg));
  } else {
    lines.Append("     Lt./Rt. Arm:      " + Count3(structure.arm) + "        " +
                 Count3(record.armorArm));
    lines.Append("     Lt./Rt. Leg:      " + Count3(structure.leg) + "        " +
                 Count3(record.armorLeg));
  }
  lines.Append("");
}

// Crits and tons of one row as the readout shows them.
struct RowFigures {
  int crits = 0;
  double tons = 0.0;
};

// Crits come from RowSlotCount for every kind, but the source of the tons depends on the kind. For
// bulk items, ammo and MASC the row's stored amount is itself the tonnage; otherwise the figure
// comes from the design's tonnage, the crits or the equipment list.
RowFigures FiguresOf(const EquipmentItem& item, const MechRecord& record, int row) {
  const int crits = RowSlotCount(item, record.Amount(row), record.tonnage);
  switch (item.Kind()) {
    case EquipmentKind::Bulk:
    case EquipmentKind::Ammo:
    case EquipmentKind::Masc:
      return {crits, record.Amount(row)};
    case EquipmentKind::JumpJet:
      return {crits, JumpJetWeight(record.tonnage)};
    case EquipmentKind::TonnageScaled:
      // One ton per crit: a row that takes 4 crits shows 4.00 tons.
      return {crits, static_cast<double>(crits)};
    default:
      return {crits, item.weight};
  }
}

void AddEquipment(const MechRecordBlock& design, const EquipmentList& list, ReportLines& lines) {
  const MechRecord& record = design.record;
  lines.Append("Weapons and Ammo:");
  lines.Append("Type                  Location      Crits");
  lines.Append("");
  // Lives outside the loop because it carries state from row to row: the text of an ammo row
  // depends on the items followed before it.
  AmmoLabel ammo("Unknown Weapon");
  for (int row = 0; row < kEquipmentRows; ++row) {
    if (record.equipmentId[row] <= 0) continue;
    const EquipmentItem* item = list.Find(record.equipmentId[row]);
    // An id the list does not hold drops the row from the sheet, and the ammo label never hears of
    // it.
    if (item == nullptr) continue;
    std::string shown = item->name;
    if (item->Kind() == EquipmentKind::Ammo) {
      shown +=
          " " + std::string(ammo.Text()) + " (" + Decimal(ammo.Shots(record.Amount(row))) + ")";
    }
    // Comes after the ammo text is built, so that text reflects the rows above and not the row
    // itself.
    ammo.Follow(*item);
    const RowFigures figures = FiguresOf(*item, record, row);
    lines.Append(LeftJustify(shown, kItemNameWidth) + "     " +
                 LeftJustify(LocationText(record.equipmentLocation[row]), 3) + "        " +
                 RightJustify(figures.crits, 3) + "   " + Tons(figures.tons));
  }
}

}  // namespace

ReportLines BuildStatusSheet(const MechRecordBlock& design, const EquipmentList& list) {
  ReportLines lines;
  AddChassis(design, lines);
  AddLocations(design, lines);
  AddEquipment(design, list, lines);
  return lines;
}

}  // namespace kolvar
