#include "editor/main_screen.h"

#include "base/text_format.h"
#include "editor/equipment_line.h"
#include "model/equipment_rows.h"
#include "model/structure_table.h"
#include "tui/draw.h"
#include "tui/path_display.h"

namespace kolvar {

namespace {

using tui::Attribute;
using tui::Screen;

constexpr int kDividerColumn = 67;
constexpr std::string_view kTitle = " Kolvar ";
// The tonnage lines: the first at column 38, the second at 35; page 1 at row 17, page 2 at 46.
constexpr int kPageTwoTonnageColumn = 35;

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
  // "+" means there is room left. A 50 ton design using 48.5 shows "+" and 1.5 remaining; one
  // using 51 shows "-" and 1 over. Both labels are 20 characters wide, so the second figure stands
  // under the first.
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
    // 27 blanks cover the 20-character label and its 7-wide cell, so an earlier remainder does not
    // stay on the screen.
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
  screen.PutText(45, 8, "Cockpit: -" + WeightCell2(t.cockpitWeight), a);
  screen.PutText(46, 9, "Engine: -" + WeightCell2(t.engineWeight), a);
  screen.PutText(48, 10, "Gyro: -" + LeftJustify(RightJustify(N(t.gyroWeight) + ".0 ", 6), 7), a);
  screen.PutText(
      44, 11, r.lamGear != 0 ? "LAM Gear: -" + WeightCell2(t.lamGearWeight) : std::string(17, ' '),
      a);
  screen.PutText(41, 12,
                 t.mascTons > 0 ? "MASC Weight: -" + WeightCell2(t.mascTons) : std::string(20, ' '),
                 a);
  screen.PutText(42, 13, "Heat Sinks: -" + WeightCell2(t.heatSinkWeight), a);
  screen.PutText(47, 14, "Armor: -" + WeightCell2(t.armorWeight), a);
  screen.PutText(43, 15, "Equipment: -" + WeightCell3(t.equipmentWeight), a);
  screen.PutText(56, 16, "------", a);
  DrawTonnageLines(screen, 17, v.design, a);
  screen.PutText(8, 14, "Dissipates: " + N(t.heat.dissipated) + " Heat   ", a);
  screen.PutText(8, 17, "Points/Ton:  " + WeightCell2(t.armorPointsPerTon.Value()), a);
  screen.PutText(
      6, 18, "Armor Factor: " + RightJustify(t.armorPoints, 4) + "/" + N(t.armorFactor) + "   ", a);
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
  const auto& used = t.usedSlots;
  // "N of C" with C left-justified in `width` columns.
  const auto of = [&t](int location, int width = 4) {
    return " of " + LeftJustify(t.slotCapacity[location], width);
  };
  screen.PutText(25, 38, "        Head:", a);
  screen.PutText(25, 39, "Center Torso:", a);
  screen.PutText(25, 40, "   L/R Torso:", a);
  screen.PutText(25, 41, "     L/R Arm:", a);
  screen.PutText(25, 42, "     L/R Leg:", a);
  screen.PutText(48, 38, N(used[Head]) + of(Head), a);
  screen.PutText(48, 39, N(used[CenterTorso]) + of(CenterTorso), a);
  screen.PutText(41, 40, N(used[LeftTorso]) + of(LeftTorso), a);
  screen.PutText(50, 40, " /   " + N(used[RightTorso]) + of(RightTorso), a);
  screen.PutText(41, 41, N(used[LeftArm]) + of(LeftArm), a);
  screen.PutText(50, 41, " /   " + N(used[RightArm]) + of(RightArm), a);
  screen.PutText(41, 42, N(used[LeftLeg]) + of(LeftLeg), a);
  screen.PutText(50, 42, " /   " + N(used[RightLeg]) + of(RightLeg, 5), a);
  screen.PutText(38, 44,
                 "Criticals Used: " + N(t.totalSlots) + " of " + LeftJustify(t.slotLimit, 4), a);
  DrawTonnageLines(screen, 46, v.design, a);
  const HeatBalance& heat = t.heat;
  screen.PutText(kHeatColumn, kHeatRow,
                 LeftJustify("Heat: " + N(heat.generated) + " / " + N(heat.dissipated), kHeatWidth),
                 heat.Overheats() ? WarningOn(a) : a);
}

}  // namespace

// Two decimals end at place 6 and a blank fills place 7, which puts the point in place 4, just
// where WeightCell3 has it with three decimals ending at place 7.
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
  const tui::Rect frame{1, 1, 80, bottom};
  tui::DrawBox(screen, frame, tui::BorderStyle::Single, labelActive);
  tui::DrawDivider(screen, kDividerColumn, frame, tui::BorderStyle::Single, labelActive);
  // This window's title stands one column right of where a window of columns 1..80 centres
  // it: centred over columns 3..80, as the main screen has always shown it.
  tui::DrawTitle(screen, tui::Rect{2, 1, 81, bottom}, kTitle, labelActiveHotkey);
  screen.Fill(1, rows, 80, rows, ' ', messageLine);
}

void ClearStatusArea(Screen& screen, Attribute labelActive) {
  screen.Fill(2, 2, 66, 37, ' ', labelActive);
  // Page 2's slot summary (rows 38 to 44) and its tonnage lines (rows 46 and 47, from column
  // 35) lie below the form: left there, page 1 would show a second, stale tonnage. The common
  // items left of column 34 and the rule message on row 48 stay; the panel rewrites them.
  screen.Fill(2, 38, 66, 44, ' ', labelActive);
  screen.Fill(kPageTwoTonnageColumn, 46, 66, 47, ' ', labelActive);
}

// Any page other than 1 is drawn as page two.
void DrawStatusPanel(Screen& screen, const StatusView& view, Attribute calculatedField) {
  DrawCommonItems(screen, view, calculatedField);
  if (view.page == 1)
    DrawPageOne(screen, view, calculatedField);
  else
    DrawPageTwo(screen, view, calculatedField);
}

void StatusPanelKeeper::Draw(tui::Screen& screen, const StatusView& view,
                             tui::Attribute calculatedField) {
  Shown shown{view.design.record, &view.list,      view.fileName, view.currentPosition,
              view.recordCount,   view.designModified, view.page,   view.readOnly,
              calculatedField};
  if (shown_ == shown) return;
  DrawStatusPanel(screen, view, calculatedField);
  shown_ = std::move(shown);
}

}  // namespace kolvar
