#include "editor/main_screen.h"

#include "base/text_format.h"
#include "editor/equipment_line.h"
#include "model/equipment_rows.h"
#include "model/rounding.h"
#include "model/structure_table.h"
#include "tui/path_display.h"

namespace kolvar {

namespace {

using tui::Attribute;
using tui::Screen;

// CP437 single-line box characters.
constexpr uint8_t kHorizontal = 196, kVertical = 179;
constexpr uint8_t kTopLeft = 218, kTopRight = 191, kBottomLeft = 192, kBottomRight = 217;
constexpr uint8_t kTeeDown = 194, kTeeUp = 193;
constexpr int kDividerColumn = 67;

std::string N(int64_t n) { return Decimal(n); }

// The heat balance stands at the left of the slot counts on page 2 (page 1 keeps the place
// blank), in the panel's colour, or bright red on its background when the design makes more
// heat than it carries away.
constexpr int kHeatColumn = 2, kHeatRow = 44, kHeatWidth = 22;
constexpr Attribute kBrightRed = 0x0C, kYellow = 0x0E;

Attribute WarningOn(Attribute a) {
  const bool redGround = (a & 0x70) == 0x40;
  return static_cast<Attribute>((a & 0xF0) | (redGround ? kYellow : kBrightRed));
}

/// The two tonnage lines: actual tons with a sign, then what remains or is over.
void DrawTonnageLines(Screen& screen, int firstRow, const MechRecordBlock& design, Attribute a) {
  const double t = design.record.tonnage;
  const double u = design.totals.tonsUsed;
  std::string first = "Actual Tonnage:  " + WeightCell3(u);
  std::string second;
  if (t > u) {
    first += "+";
    second = "Remaining Tonnage:  " + WeightCell3(t - u);
  } else if (t < u) {
    first += "-";
    second = "          Over By:  " + WeightCell3(u - t);
  } else {
    first += " ";
    second = std::string(27, ' ');
  }
  screen.PutText(38, firstRow, first, a);
  screen.PutText(35, firstRow + 1, second, a);
}

// "Mech: 6/37" in the 12 columns before the name's label. A position and count too wide for
// the label beside them (from 10,000 records on) show without it, whole: "12345/32767".
std::string PositionText(int position, int count) {
  constexpr size_t kWidth = 12;
  const std::string numbers = N(position) + "/" + N(count);
  const std::string labelled = "Mech: " + numbers;
  return LeftJustify(labelled.size() <= kWidth ? labelled : numbers, kWidth);
}

void DrawCommonItems(Screen& screen, const StatusView& v, Attribute a) {
  const DesignTotals& t = v.design.totals;
  screen.PutChars(43, 2, v.readOnly ? "[Read-only]" : std::string(11, ' '));
  screen.PutChars(55, 2, v.designModified ? "[Modified]" : std::string(10, ' '));
  screen.PutChars(56, 3, t.ruleMessage.empty() ? std::string(9, ' ') : "[Illegal]");
  screen.PutChars(2, 48, RightJustify(t.ruleMessage, 62));
  screen.PutText(2, 2, "Page: " + N(v.page) + "/2   ", a);
  // A long path shows its end, the file name; the path itself is never cut.
  screen.PutText(2, 3, "File: " + LeftJustify(tui::FitPath(v.fileName, 48), 48), a);
  screen.PutText(2, 4, PositionText(v.currentPosition + 1, v.recordCount), a);
  screen.PutText(2, 46, "Combat Value: " + FormatThousands(t.combatValue, 8), a);
  screen.PutText(2, 47,
                 "Cost: " + FormatThousands(t.cost, 16) +
                     (t.usesLevelThree ? " (Level 3)" : std::string(10, ' ')),
                 a);
}

void DrawPageOne(Screen& screen, const StatusView& v, Attribute a) {
  const MechRecord& r = v.design.record;
  const DesignTotals& t = v.design.totals;
  const std::string xl = r.engineType != 0 ? " XL" : "";
  screen.PutText(
      5, 10,
      "Engine Rating:" + RightJustify(t.engineRating, 4) + " " + LeftJustify(t.engineName + xl, 11),
      a);
  screen.PutText(25, 11, "/" + RightJustify(t.jumpMP, 2), a);
  screen.PutText(44, 7, "Internal: -" + WeightCell3(t.structureWeight), a);
  screen.PutText(45, 8, "Cockpit: -" + LeftJustify(RightJustify("3.0 ", 6), 7), a);
  screen.PutText(46, 9, "Engine: -" + WeightCell2(t.engineWeight), a);
  screen.PutText(48, 10, "Gyro: -" + LeftJustify(RightJustify(N(t.gyroWeight) + ".0 ", 6), 7), a);
  screen.PutText(
      44, 11, r.lamGear != 0 ? "LAM Gear: -" + WeightCell2(r.tonnage / 10.0) : std::string(17, ' '),
      a);
  screen.PutText(41, 12,
                 t.mascTons > 0 ? "MASC Weight: -" + WeightCell2(t.mascTons) : std::string(20, ' '),
                 a);
  screen.PutText(42, 13,
                 "Heat Sinks: -" + LeftJustify(RightJustify(N(r.heatSinkCount - 10) + ".0 ", 6), 7),
                 a);
  screen.PutText(47, 14, "Armor: -" + WeightCell2(t.armorWeight), a);
  screen.PutText(43, 15, "Equipment: -" + WeightCell3(t.equipmentWeight), a);
  screen.PutText(56, 16, "------", a);
  DrawTonnageLines(screen, 17, v.design, a);
  const int dissipation = r.heatSinkType != 0 ? 2 * r.heatSinkCount : r.heatSinkCount;
  screen.PutText(8, 14, "Dissipates: " + N(dissipation) + " Heat   ", a);
  screen.PutText(8, 17, "Points/Ton:  " + WeightCell2(t.armorPointsPerTon.Value()), a);
  // The points the armour tonnage holds, rounded up, in exact arithmetic.
  const int64_t quarters = RoundHalfAway(t.armorWeight * 4);
  const int64_t factor = (quarters * t.armorPointsPerTon.hundredths + 399) / 400;
  screen.PutText(6, 18, "Armor Factor: " + RightJustify(t.armorPoints, 4) + "/" + N(factor) + "   ",
                 a);
  const StructurePoints s = StructureFor(r.tonnage);
  screen.PutText(16, 21, "Internal/External", a);
  screen.PutText(2, 22, "         Head:   3", a);
  screen.PutText(2, 23, " Center Torso:   " + LeftJustify(s.centerTorso, 2), a);
  screen.PutText(2, 24, "    L/R Torso:   " + LeftJustify(s.sideTorso, 2), a);
  screen.PutText(2, 25, "      L/R Arm:   " + LeftJustify(r.bodyType != 0 ? s.leg : s.arm, 2), a);
  screen.PutText(2, 26, "      L/R Leg:   " + LeftJustify(s.leg, 2), a);
  screen.PutText(kHeatColumn, kHeatRow, std::string(kHeatWidth, ' '), a);
}

void DrawPageTwo(Screen& screen, const StatusView& v, Attribute a) {
  const MechRecord& r = v.design.record;
  const DesignTotals& t = v.design.totals;
  screen.PutText(2, 6, "Name                 Ht  Dm Min Sht   Med    Lng    Wgt Crits Loc", a);
  AmmoLabel reference("Nothing");
  for (int n = 0; n < kEquipmentRows; ++n) {
    const int row = n + 8;
    const int id = r.equipmentId[n];
    const EquipmentItem* item = id != 0 ? v.list.Find(id) : nullptr;
    if (item == nullptr) {
      screen.PutText(22, row, std::string(29, ' '), a);
    } else {
      if (item->Kind() == EquipmentKind::Ammo) {
        const std::string description =
            std::string(reference.Text()) + " (" + N(reference.Shots(r.Amount(n))) + ")";
        screen.PutText(6, row, " " + LeftJustify(description, 45), a);
      } else {
        screen.PutText(22, row, EquipmentLine(item, 21, 48), a);
      }
      reference.Follow(*item);
    }
    screen.PutText(58, row,
                   id < 1 || item == nullptr
                       ? std::string(3, ' ')
                       : RightJustify(RowSlotCount(*item, r.Amount(n), r.tonnage), 3),
                   a);
  }
  const bool quad = r.bodyType != 0;
  const auto& used = t.usedSlots;
  screen.PutText(25, 38, "        Head:", a);
  screen.PutText(25, 39, "Center Torso:", a);
  screen.PutText(25, 40, "   L/R Torso:", a);
  screen.PutText(25, 41, "     L/R Arm:", a);
  screen.PutText(25, 42, "     L/R Leg:", a);
  screen.PutText(48, 38, N(used[Head]) + " of 1   ", a);
  screen.PutText(48, 39, N(used[CenterTorso]) + " of 2   ", a);
  screen.PutText(41, 40, N(used[LeftTorso]) + " of 12  ", a);
  screen.PutText(50, 40, " /   " + N(used[RightTorso]) + " of 12  ", a);
  const std::string armOf = quad ? " of 2   " : " of 11  ";
  screen.PutText(41, 41, N(used[LeftArm]) + armOf, a);
  screen.PutText(50, 41, " /   " + N(used[RightArm]) + armOf, a);
  screen.PutText(41, 42, N(used[LeftLeg]) + " of 2   ", a);
  screen.PutText(50, 42, " /   " + N(used[RightLeg]) + " of 2    ", a);
  screen.PutText(38, 44, "Criticals Used: " + N(t.totalSlots) + (quad ? " of 35  " : " of 53  "),
                 a);
  DrawTonnageLines(screen, 46, v.design, a);
  const HeatBalance& heat = t.heat;
  screen.PutText(kHeatColumn, kHeatRow,
                 LeftJustify("Heat: " + N(heat.generated) + " / " + N(heat.dissipated), kHeatWidth),
                 heat.Overheats() ? WarningOn(a) : a);
}

}  // namespace

std::string WeightCell2(double tons) {
  return LeftJustify(RightJustify(FormatWeight(tons, 2), 6), 7);
}
std::string WeightCell3(double tons) {
  return LeftJustify(RightJustify(FormatWeight(tons, 3), 7), 7);
}

void DrawMainWindow(Screen& screen, Attribute labelActive, Attribute labelActiveHotkey,
                    Attribute messageLine) {
  const int rows = screen.Rows();
  const int bottom = rows - 1;
  screen.Fill(1, 1, 80, bottom, ' ', labelActive);
  for (int c = 2; c < 80; ++c) {
    screen.Set(c, 1, {kHorizontal, labelActive});
    screen.Set(c, bottom, {kHorizontal, labelActive});
  }
  for (int r = 2; r < bottom; ++r) {
    screen.Set(1, r, {kVertical, labelActive});
    screen.Set(80, r, {kVertical, labelActive});
    screen.Set(kDividerColumn, r, {kVertical, labelActive});
  }
  screen.Set(1, 1, {kTopLeft, labelActive});
  screen.Set(80, 1, {kTopRight, labelActive});
  screen.Set(1, bottom, {kBottomLeft, labelActive});
  screen.Set(80, bottom, {kBottomRight, labelActive});
  screen.Set(kDividerColumn, 1, {kTeeDown, labelActive});
  screen.Set(kDividerColumn, bottom, {kTeeUp, labelActive});
  const std::string title = " Kolvar ";
  screen.PutText(1 + (80 - static_cast<int>(title.size())) / 2 + 1, 1, title, labelActiveHotkey);
  screen.Fill(1, rows, 80, rows, ' ', messageLine);
}

void ClearStatusArea(Screen& screen, Attribute labelActive) {
  screen.Fill(2, 2, 66, 37, ' ', labelActive);
}

void DrawStatusPanel(Screen& screen, const StatusView& view, Attribute calculatedField) {
  DrawCommonItems(screen, view, calculatedField);
  if (view.page == 1)
    DrawPageOne(screen, view, calculatedField);
  else
    DrawPageTwo(screen, view, calculatedField);
}

}  // namespace kolvar
