/*
 * Draws the record sheet as text, lines and marks at positions in points. Most drawing functions
 * take the y where their block starts and return the y where it ends, and BuildRecordSheet stacks
 * the blocks with these values. Inventory and heat stand side by side over the diagrams, pilot and
 * heat scale fill the right column, and the critical slots go below whichever side is deeper.
 * Because of this the blocks must be drawn from top to bottom, and the page height is settled
 * last. RecordSheetInventory gathers the equipment lines without drawing anything.
 */
#include "reports/record_sheet.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/text_format.h"
#include "model/equipment_rows.h"
#include "model/structure_table.h"
#include "reports/sheet_common.h"

namespace kolvar {

namespace {

// Every length in points, y downwards from the top of the drawing.
// From one mark's centre to the next, across and down (8.6 points).
constexpr double kPitch = kRecordSheetMark * kMarkPitchPerSize;
constexpr double kGap = 4;  // between the blocks of a diagram
constexpr double kSectionGap = 9;
constexpr double kContentTop = 50;

constexpr double kLeftWidth = 402;  // inventory, heat sinks, diagrams
// Ten points right of where the left part ends.
constexpr double kRightColumn = 412;
constexpr double kRightWidth = kRecordSheetWidth - kRightColumn;

constexpr double kTitleSize = 7;
constexpr double kTextSize = 6.5;
constexpr double kLabelSize = 6;
constexpr double kSmallSize = 5.5;
constexpr double kStructureLabelSize = 5;

constexpr std::string_view kNone = "\u2014";  // an em dash

// A text of nothing but blanks becomes empty: the first erase removes it all, and in the second
// npos + 1 wraps to 0.
std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}
// n with "," between groups of three digits, no blanks.
std::string Grouped(int64_t n) { return Trimmed(FormatThousands(n, 20)); }

// A section's heading, bold, with a rule under it; the y below it.
double Heading(SheetDrawing& page, double x, double y, double width, std::string_view text) {
  // Text is placed by its baseline. A heading at y = 50 has its baseline at 57 and its rule at
  // 59.2, and what follows starts at 62.
  page.Text(x, y + kTitleSize, kTitleSize, text, true);
  page.Line(x, y + kTitleSize + 2.2, x + width, y + kTitleSize + 2.2, 0.6);
  return y + kTitleSize + 5;
}

// ---------------------------------------------------------------- diagrams

// One location of a diagram: its label and value over rows of marks.
struct Spot {
  std::string_view label;
  int count = 0;
  // Must be above zero, since RowsOf divides by it.
  int perRow = 5;
};

// Rounds up: 13 points at 5 a row take 17 / 5 = 3 rows. A location with no points still takes the
// height of one row, so its neighbours below do not move up into its label.
int RowsOf(const Spot& spot) { return std::max(1, (spot.count + spot.perRow - 1) / spot.perRow); }
double LabelHeight(double labelSize) { return labelSize + 2; }
double SpotHeight(const Spot& spot, double labelSize) {
  return LabelHeight(labelSize) + RowsOf(spot) * kPitch;
}
double SpotWidth(int perRow) { return perRow * kPitch; }

// The label at the top of the spot, then the marks row by row; the bottom of the spot.
double DrawSpot(SheetDrawing& page, double x, double y, double labelSize, const Spot& spot) {
  page.Text(x, y + labelSize, labelSize, std::string(spot.label) + " " + Decimal(spot.count));
  const double top = y + LabelHeight(labelSize);
  // Full rows first, then the rest: 13 points at 5 a row are drawn as 5, 5 and 3. A count of 0
  // draws no marks.
  for (int row = 0, left = spot.count; left > 0; ++row, left -= spot.perRow) {
    // MarkRow is given the centre of the first mark, hence half a pitch to the right and down.
    page.MarkRow(x + kPitch / 2, top + row * kPitch + kPitch / 2, kRecordSheetMark, kPitch,
                 std::min(left, spot.perRow), MarkShape::Circle);
  }
  // The same SpotHeight that DrawBody uses to place the next row of locations, so the two cannot
  // disagree.
  return y + SpotHeight(spot, labelSize);
}

// The locations of one diagram, front view. A quad's arms are its front legs.
struct BodyCounts {
  // Filled by position in DrawDiagrams, so the order of the fields matters: two swapped counts
  // would still compile.
  int head, centerTorso, leftTorso, rightTorso, leftArm, rightArm, leftLeg, rightLeg;
};

// How many marks a row holds for each kind of location. A quad's front legs use legPerRow and its
// diagram's width is worked out from torsoPerRow, so for a quad the three numbers are kept equal.
struct DiagramStyle {
  int armPerRow;
  int torsoPerRow;
  int legPerRow;
  double labelSize;
  std::array<std::string_view, 8> labels;  // head, CT, LT, RT, LA, RA, LL, RL
};

constexpr DiagramStyle kBipedArmor{
    4,
    5,
    6,  // the legs stand under the side torsos with room beside them
    kLabelSize,
    {"Head", "C.Torso", "L.Torso", "R.Torso", "L.Arm", "R.Arm", "L.Leg", "R.Leg"}};
constexpr DiagramStyle kQuadArmor{
    7,
    7,
    7,
    kLabelSize,
    {"Head", "C.Torso", "L.Torso", "R.Torso", "L.F.Leg", "R.F.Leg", "L.R.Leg", "R.R.Leg"}};
// Fewer marks a row than in the armour diagram, and shorter labels to fit the narrower columns, so
// that the structure has room at the right of the armour.
constexpr DiagramStyle kBipedStructure{
    2, 3, 3, kStructureLabelSize, {"HD", "CT", "LT", "RT", "LA", "RA", "LL", "RL"}};
constexpr DiagramStyle kQuadStructure{
    4, 4, 4, kStructureLabelSize, {"HD", "CT", "LT", "RT", "FLL", "FRL", "RLL", "RRL"}};

// The width of a diagram.
double DiagramWidth(const DiagramStyle& style, bool quad) {
  // Three columns for a quad, five for two legs. With a pitch of 8.6 the armour is 3 * 60.2 + 8 =
  // 188.6 points wide for a quad and 2 * 34.4 + 3 * 43 + 16 = 213.8 for two legs.
  if (quad) return 3 * SpotWidth(style.torsoPerRow) + 2 * kGap;
  return 2 * SpotWidth(style.armPerRow) + 3 * SpotWidth(style.torsoPerRow) + 4 * kGap;
}

// A two-legged body: the head over the centre torso, the arms beside the torsos, the legs
// under the side torsos. A quad: the front legs beside the head, the rear legs under the side
// torsos. Returns the bottom.
double DrawBody(SheetDrawing& page, double x, double y, const DiagramStyle& style, bool quad,
                const BodyCounts& n) {
  const auto& l = style.labels;
  const double size = style.labelSize;
  const Spot head{l[0], n.head, style.torsoPerRow};
  const Spot ct{l[1], n.centerTorso, style.torsoPerRow};
  const Spot lt{l[2], n.leftTorso, style.torsoPerRow};
  const Spot rt{l[3], n.rightTorso, style.torsoPerRow};
  // On a quad this is a front leg, so it gets the row length of the rear legs.
  const Spot la{l[4], n.leftArm, quad ? style.legPerRow : style.armPerRow};
  const Spot ra{l[5], n.rightArm, la.perRow};
  const Spot ll{l[6], n.leftLeg, style.legPerRow};
  const Spot rl{l[7], n.rightLeg, style.legPerRow};
  const double torso = SpotWidth(style.torsoPerRow);
  if (quad) {
    const double c0 = x, c1 = x + torso + kGap, c2 = x + 2 * (torso + kGap);
    // The tallest of the three decides where the next row starts, so a long column of marks does
    // not run into the location below it.
    const double top =
        std::max({SpotHeight(la, size), SpotHeight(head, size), SpotHeight(ra, size)});
    DrawSpot(page, c0, y, size, la);
    DrawSpot(page, c1, y, size, head);
    DrawSpot(page, c2, y, size, ra);
    const double body = y + top + kGap;
    const double torsos =
        std::max({SpotHeight(lt, size), SpotHeight(ct, size), SpotHeight(rt, size)});
    DrawSpot(page, c0, body, size, lt);
    DrawSpot(page, c1, body, size, ct);
    DrawSpot(page, c2, body, size, rt);
    const double legs = body + torsos + kGap;
    return std::max(DrawSpot(page, c0, legs, size, ll), DrawSpot(page, c2, legs, size, rl));
  }
  const double arm = SpotWidth(style.armPerRow);
  const double cLa = x, cLt = x + arm + kGap, cCt = cLt + torso + kGap, cRt = cCt + torso + kGap,
               cRa = cRt + torso + kGap;
  // The head is drawn first, because its bottom sets where the torsos and arms begin.
  const double body = DrawSpot(page, cCt, y, size, head) + kGap;
  const double torsos = std::max({SpotHeight(la, size), SpotHeight(lt, size), SpotHeight(ct, size),
                                  SpotHeight(rt, size), SpotHeight(ra, size)});
  DrawSpot(page, cLa, body, size, la);
  DrawSpot(page, cLt, body, size, lt);
  DrawSpot(page, cCt, body, size, ct);
  DrawSpot(page, cRt, body, size, rt);
  DrawSpot(page, cRa, body, size, ra);
  // Below the deepest arm or torso. The armour legs are 6 marks wide, 51.6 points, over a torso
  // column of 43 and a gap of 4, so they reach into the next column; that works because nothing
  // stands there at this height.
  const double legs = body + torsos + kGap;
  return std::max(DrawSpot(page, cLt, legs, size, ll), DrawSpot(page, cRt, legs, size, rl));
}

// Armour beside the rear torso locations, then the internal structure; the bottom.
double DrawDiagrams(SheetDrawing& page, double y, const MechRecordBlock& design) {
  const MechRecord& r = design.record;
  const bool quad = r.bodyType != 0;
  const DiagramStyle& armor = quad ? kQuadArmor : kBipedArmor;
  const DiagramStyle& inner = quad ? kQuadStructure : kBipedStructure;
  const double armorWidth = DiagramWidth(armor, quad);
  const double rearX = armorWidth + 2 * kGap;
  const double rearWidth = SpotWidth(5);
  // Set flush with the right end of the left part. For two legs the armour and the rear locations
  // end at 213.8 + 8 + 43 = 264.8, and the structure starts at 402 - 127.8 = 274.2. Wider rows in
  // a DiagramStyle use up this space of 9.4 points.
  const double innerX = kLeftWidth - DiagramWidth(inner, quad);

  const double top = Heading(page, 0, y, rearX + rearWidth,
                             "ARMOR  " + Decimal(design.totals.armorPoints) + " points");
  // The result is not needed: both headings start at the same y, so `top` holds for both diagrams.
  Heading(page, innerX, y, kLeftWidth - innerX,
          "INTERNAL STRUCTURE  " + Decimal(design.totals.internalStructurePoints));
  const BodyCounts front{r.armorHead, r.armorCenterTorso, r.armorSideTorso, r.armorSideTorso,
                         r.armorArm,  r.armorArm,         r.armorLeg,       r.armorLeg};
  double bottom = DrawBody(page, 0, top, armor, quad, front);

  // The rear of the torso stands beside the front, top to bottom.
  page.Text(rearX, top + kLabelSize, kLabelSize, "Rear", true);
  double rear = top + LabelHeight(kLabelSize);
  // Each rear location starts a gap below the last one. The third adds no gap, so that `rear` ends
  // as the true bottom of the column.
  rear = DrawSpot(page, rearX, rear, kLabelSize, {"L.Torso", r.armorSideTorsoRear, 5}) + kGap;
  rear = DrawSpot(page, rearX, rear, kLabelSize, {"C.Torso", r.armorCenterTorsoRear, 5}) + kGap;
  rear = DrawSpot(page, rearX, rear, kLabelSize, {"R.Torso", r.armorSideTorsoRear, 5});
  bottom = std::max(bottom, rear);

  const StructurePoints s = StructureFor(r.tonnage);
  const int arm = quad ? s.leg : s.arm;
  const BodyCounts structure{kHeadStructure, s.centerTorso, s.sideTorso, s.sideTorso, arm, arm,
                             s.leg,          s.leg};
  // The lowest of the front armour, the rear column and the structure, as any of them can be the
  // deepest.
  return std::max(bottom, DrawBody(page, innerX, top, inner, quad, structure));
}

// ---------------------------------------------------------------- inventory

struct InventoryColumn {
  std::string_view heading;
  double right;  // the column's texts end here
};
constexpr double kQuantityRight = 12;
constexpr double kNameLeft = 16;
constexpr double kLocationLeft = 122;
// The order must match `cells` in DrawInventory, which pairs the two by index.
constexpr std::array<InventoryColumn, 6> kNumberColumns = {
    {{"Ht", 160}, {"Dmg", 186}, {"Min", 206}, {"Sht", 228}, {"Med", 250}, {"Lng", 272}}};
constexpr double kInventoryPitch = 7.5;
constexpr double kHeadingRoom = 1.5;
constexpr double kInventoryWidth = 276;

// Drops the blanks that pad the location text; a text with nothing left is shown as a dash.
std::string LocationShown(uint8_t code) {
  std::string text(LocationText(code));
  text.erase(text.find_last_not_of(' ') + 1);
  return text.empty() ? std::string(kNone) : text;
}

double DrawInventory(SheetDrawing& page, double y, const MechRecordBlock& design,
                     const EquipmentList& list) {
  // `line` is a baseline, not a top, so the first one is a text size below the heading. With the
  // block at y = 50 the column titles stand at 68.5, their rule at 70.5 and the first item at 70 +
  // 7.5 = 77.5.
  double line = Heading(page, 0, y, kInventoryWidth, "WEAPONS AND EQUIPMENT") + kTextSize;
  page.TextRight(kQuantityRight, line, kLabelSize, "Qty", true);
  page.Text(kNameLeft, line, kLabelSize, "Item", true);
  page.Text(kLocationLeft, line, kLabelSize, "Loc", true);
  for (const InventoryColumn& column : kNumberColumns)
    page.TextRight(column.right, line, kLabelSize, column.heading, true);
  page.Line(0, line + 2, kInventoryWidth, line + 2, 0.3);
  line += kHeadingRoom;  // the first row's capitals stay clear of the rule
  const std::vector<InventoryLine> inventory = RecordSheetInventory(design, list);
  // A design without equipment still gets one row, so the table does not look cut off.
  if (inventory.empty()) {
    line += kInventoryPitch;
    page.Text(kNameLeft, line, kTextSize, "none");
  }
  for (const InventoryLine& item : inventory) {
    line += kInventoryPitch;
    page.TextRight(kQuantityRight, line, kTextSize, Decimal(item.quantity));
    // Names from the data pass through FromPc before they are drawn, while text made in this file
    // is drawn as it is.
    page.Text(kNameLeft, line, kTextSize, SheetDrawing::FromPc(item.name));
    page.Text(kLocationLeft, line, kTextSize, LocationShown(item.location));
    const EquipmentItem& e = *item.item;
    const std::array<std::string, 6> cells = {
        InventoryCell(e.heat),       InventoryDamage(e),           InventoryCell(e.minRange),
        InventoryCell(e.shortRange), InventoryCell(e.mediumRange), InventoryCell(e.longRange)};
    for (size_t i = 0; i < cells.size(); ++i)
      page.TextRight(kNumberColumns[i].right, line, kTextSize, cells[i]);
  }
  // The last baseline and the part of the letters below it, so the next block clears them.
  return line + kTextSize * kDrawingDescent;
}

// ---------------------------------------------------------------- heat

constexpr double kHeatLeft = 292;
constexpr double kHeatWidth = kLeftWidth - kHeatLeft;
// Ten marks are 86 points wide and fit the block's 110.
constexpr int kSinksPerRow = 10;

// A label with its value at the right end of the block.
void ValueLine(SheetDrawing& page, double y, std::string_view label, int value, bool bold = false) {
  page.Text(kHeatLeft, y, kTextSize, label, bold);
  page.TextRight(kLeftWidth, y, kTextSize, Decimal(value), bold);
}

double DrawHeatSinksAndBalance(SheetDrawing& page, double y, const MechRecordBlock& design) {
  const MechRecord& r = design.record;
  const HeatBalance& heat = design.totals.heat;
  double line = Heading(page, kHeatLeft, y, kHeatWidth, "HEAT SINKS") + kTextSize;
  const int sinks = r.heatSinkCount;
  page.Text(kHeatLeft, line, kTextSize,
            r.heatSinkType != 0 ? Decimal(sinks) + " double (" + Decimal(heat.dissipated) + ")"
                                : Decimal(sinks) + " single");
  double marks = line + 2;
  // Without sinks no row is drawn and `marks` stays just under the count, so the next heading
  // moves up.
  for (int left = sinks; left > 0; left -= kSinksPerRow) {
    page.MarkRow(kHeatLeft + kPitch / 2, marks + kPitch / 2, kRecordSheetMark, kPitch,
                 std::min(left, kSinksPerRow), MarkShape::Circle);
    marks += kPitch;
  }
  line = Heading(page, kHeatLeft, marks + kSectionGap, kHeatWidth, "HEAT AT FULL FIRE") + kTextSize;
  ValueLine(page, line, "Weapons", heat.weapons);
  line += kInventoryPitch;
  ValueLine(
      page, line,
      design.totals.jumpMP > 0 && heat.movement > HeatBalance::kRunningHeat ? "Jumping" : "Running",
      heat.movement);
  line += kInventoryPitch;
  ValueLine(page, line, "Generated", heat.generated, true);
  line += kInventoryPitch;
  ValueLine(page, line, "Dissipated", heat.dissipated, true);
  line += kInventoryPitch;
  // Generating 30 and dissipating 24 shows "Builds up 6 a turn" in bold. At 24 against 24 the
  // excess is 0 and the line says "Stays cool".
  const int excess = heat.generated - heat.dissipated;
  page.Text(kHeatLeft, line, kTextSize,
            excess > 0 ? "Builds up " + Decimal(excess) + " a turn" : "Stays cool", excess > 0);
  return line + kTextSize * kDrawingDescent;
}

// ---------------------------------------------------------------- right column

double DrawPilot(SheetDrawing& page, double y) {
  const double x = kRightColumn, right = kRecordSheetWidth;
  double line = Heading(page, x, y, kRightWidth, "PILOT") + kTextSize + 2;
  page.Text(x, line, kTextSize, "Name");
  page.Line(x + 22, line + 1, right, line + 1, 0.4);
  line += 11;
  page.Text(x, line, kTextSize, "Gunnery");
  page.Line(x + 30, line + 1, x + 52, line + 1, 0.4);
  page.Text(x + 60, line, kTextSize, "Piloting");
  page.Line(right - 26, line + 1, right, line + 1, 0.4);
  line += 11;
  page.Text(x, line, kTextSize, "Hits taken");
  // Six hits, each with the roll that keeps the pilot conscious after it.
  constexpr std::array<std::string_view, 6> kConsciousness = {"3", "5", "7", "10", "11", "Dead"};
  constexpr double kHitPitch = 20;
  const double boxes = line + 3 + kRecordSheetMark / 2;
  // The boxes and the numbers under them use the same pitch of 20 and the same half-pitch start,
  // so each number is centred under its box.
  page.MarkRow(x + kHitPitch / 2, boxes, kRecordSheetMark, kHitPitch, 6, MarkShape::Square);
  const double numbers = boxes + kRecordSheetMark / 2 + kSmallSize + 1;
  for (size_t i = 0; i < kConsciousness.size(); ++i)
    page.TextCentred(x + kHitPitch / 2 + static_cast<double>(i) * kHitPitch, numbers, kSmallSize,
                     kConsciousness[i]);
  return numbers + kSmallSize * kDrawingDescent;
}

double DrawHeatScale(SheetDrawing& page, double y, bool tripleStrengthMyomer) {
  const double x = kRightColumn;
  const double top = Heading(page, x, y, kRightWidth, "HEAT SCALE");
  for (int level = kHeatScaleTop; level >= 0; --level) {
    const double centre = top + (kHeatScaleTop - level) * kPitch + kPitch / 2;
    page.MarkRow(x + kPitch / 2, centre, kRecordSheetMark, kPitch, 1, MarkShape::Square);
    // The level right-aligned in two places and its effect, as one text.
    const std::string effect(HeatEffect(level, tripleStrengthMyomer));
    // A baseline 0.35 of the text size below the centre sets the text level with its box.
    page.Text(x + kPitch + 2, centre + kSmallSize * 0.35, kSmallSize,
              RightJustify(Decimal(level), 2) + (effect.empty() ? "" : " " + effect));
  }
  // One row more than the top level, as level 0 has a row too: 31 rows for levels 30 to 0.
  return top + (kHeatScaleTop + 1) * kPitch;
}

// ---------------------------------------------------------------- critical slots

constexpr double kSlotColumnWidth = kRecordSheetWidth / 5;

// One location's slots, a box each: title, then its group and the continuation; the bottom.
double DrawSlots(SheetDrawing& page, double x, double y, const DesignTotals& totals,
                 std::string_view title, int group, int location) {
  std::string heading(title);
  // hasCase goes by `location` and the slot table by `group`, two separate numberings, so callers
  // must pass a pair that belongs together.
  if (totals.hasCase[location] != 0) heading += " (CASE)";
  page.Text(x, y + kTextSize, kTextSize, heading, true);
  double top = y + kTextSize + 3;
  const CriticalTable& table = totals.criticals;
  const int next = table.Continuation(group);
  for (const int g : {group, next}) {
    // Continuation names the group with the location's further slots. A number outside 1 to
    // kSlotGroups ends the loop, so a location with one group is drawn as a single block.
    if (g < 1 || g > kSlotGroups) break;
    if (g != group) {
      // A thin rule between the two groups. It stops 8 points before the column's end to keep
      // clear of the next one.
      page.Line(x, top + 1.5, x + kSlotColumnWidth - 8, top + 1.5, 0.3);
      top += 3;
    }
    for (int slot = 1; slot <= kSlotsPerGroup; ++slot) {
      const double centre = top + kPitch / 2;
      const double baseline = centre + kLabelSize * 0.35;
      page.MarkRow(x + kPitch / 2, centre, kRecordSheetMark, kPitch, 1, MarkShape::Square);
      const SlotText text = table.Slot(g, slot);
      // Slots are numbered from 1 in each group, so the second one starts at 1 again. An empty
      // slot shows the dash that the section's heading explains.
      page.Text(x + kPitch + 1.5, baseline, kLabelSize,
                Decimal(slot) + " " +
                    (text.empty ? std::string(kNone) : SheetDrawing::FromPc(text.Text())));
      top += kPitch;
    }
  }
  return top;
}

double DrawHits(SheetDrawing& page, double x, double y) {
  page.Text(x, y + kTextSize, kTextSize, "Hits", true);
  // The same offset below the title as in DrawSlots, so the hit rows line up with the slots of the
  // location beside them.
  double centre = y + kTextSize + 3 + kPitch / 2;
  constexpr std::array<std::pair<std::string_view, int>, 4> kHits = {
      {{"Engine", 3}, {"Gyro", 2}, {"Sensors", 2}, {"Life Support", 1}}};
  for (const auto& [label, count] : kHits) {
    page.Text(x, centre + kLabelSize * 0.35, kLabelSize, label);
    page.MarkRow(x + 52 + kPitch / 2, centre, kRecordSheetMark, kPitch, count, MarkShape::Circle);
    centre += kPitch;
  }
  // After the loop `centre` is a whole pitch past the last row; half a pitch back is that row's
  // lower edge.
  return centre - kPitch / 2;
}

double DrawCriticalSlots(SheetDrawing& page, double y, const MechRecordBlock& design) {
  const DesignTotals& t = design.totals;
  const bool quad = design.record.bodyType != 0;
  const double top = Heading(page, 0, y, kRecordSheetWidth,
                             "CRITICAL SLOTS  (" + std::string(kNone) + " empty: roll again)");
  // Five equal columns, counted from 0.
  const auto column = [](int i) { return i * kSlotColumnWidth; };
  double bottom = top;
  // `bottom` keeps the deepest end so far, as a location with two groups is much taller than one
  // with a single group.
  bottom = std::max(
      bottom, DrawSlots(page, column(0), top, t, quad ? "Left Front Leg" : "Left Arm", 7, LeftArm));
  bottom = std::max(bottom, DrawSlots(page, column(1), top, t, "Left Torso", 3, LeftTorso));
  bottom = std::max(bottom, DrawSlots(page, column(2), top, t, "Center Torso", 1, CenterTorso));
  bottom = std::max(bottom, DrawSlots(page, column(3), top, t, "Right Torso", 5, RightTorso));
  bottom = std::max(bottom, DrawSlots(page, column(4), top, t,
                                      quad ? "Right Front Leg" : "Right Arm", 9, RightArm));
  // The second row starts below the deepest of the five locations above, so none of them can run
  // into it. It fills four columns, the hits first.
  const double second = bottom + kGap + 2;
  bottom = std::max(bottom, DrawHits(page, column(0), second));
  bottom = std::max(bottom, DrawSlots(page, column(1), second, t,
                                      quad ? "Left Rear Leg" : "Left Leg", 12, LeftLeg));
  bottom = std::max(bottom, DrawSlots(page, column(2), second, t, "Head", 11, Head));
  bottom = std::max(bottom, DrawSlots(page, column(3), second, t,
                                      quad ? "Right Rear Leg" : "Right Leg", 13, RightLeg));
  return bottom;
}

// ---------------------------------------------------------------- header

std::string Movement(const MechRecordBlock& design) {
  std::string walk = WalkingNote(design), run = RunningNote(design);
  const auto bare = [](std::string note) {  // "  (10)" -> " (10)"
    if (!note.empty()) note.erase(0, 1);
    // One blank is enough here because the texts are not set in columns as on the playing sheet.
    return note;
  };
  return "Walking " + Decimal(design.record.walkMP) + bare(walk) + "   Running " +
         Decimal(design.totals.runMP) + bare(run) + "   Jumping " + Decimal(design.totals.jumpMP);
}

void DrawHeader(SheetDrawing& page, const MechRecordBlock& design) {
  const MechRecord& r = design.record;
  const DesignTotals& t = design.totals;
  page.Text(0, 14, 14, SheetDrawing::FromPc(r.Name()), true);
  page.TextRight(kRecordSheetWidth, 14, 12, Decimal(r.tonnage) + " tons", true);
  std::string kind = r.techBase == Clan ? "Clan" : "Inner Sphere";
  kind += r.bodyType != 0 ? ", quad" : ", two-legged";
  if (r.omniMech != 0) kind += ", OmniMech";
  if (r.lamGear != 0) kind += ", LAM";
  page.Text(0, 27, 7.5, kind + "      " + Movement(design));
  std::string money = "Cost " + Grouped(t.cost) + " C-Bills";
  if (t.usesLevelThree != 0) money += " (Level 3)";
  money += "      Combat Value " + Grouped(t.combatValue);
  money += "      Heat " + Decimal(t.heat.generated) + " / " + Decimal(t.heat.dissipated);
  page.Text(0, 38, 7.5, money);
  // The header has a fixed height: baselines at 14, 27 and 38 and this rule at 43. The blocks
  // below start at kContentTop, 50, so one more header line means moving both.
  page.Line(0, 43, kRecordSheetWidth, 43, 0.8);
}

}  // namespace

// A stored 0 means that there is nothing to show and becomes a dash. A zero that should be read as
// a number has its own code, kCellZero, so the codes are tested before the cell is printed as a
// plain number.
std::string InventoryCell(uint8_t cell) {
  if (cell == 0) return std::string(kNone);
  if (cell == kCellStar) return "*";
  if (cell == kCellZero) return "0";
  return Decimal(cell);
}

std::string InventoryDamage(const EquipmentItem& item) {
  // Shows full and half damage, the half rounded down: 20 gives "20/10" and 15 gives "15/7". Zero
  // and cells from kCellZero up are left to InventoryCell, as half of a code would mean nothing.
  if (item.Kind() == EquipmentKind::SplittableDualDamage && item.damage != 0 &&
      item.damage < kCellZero)
    return Decimal(item.damage) + "/" + Decimal(item.damage / 2);
  return InventoryCell(item.damage);
}

// Goes through the equipment rows in order and joins equal ones, so lines keep the order in which
// their items first appear. Empty rows and ids that are not in the list are passed over.
std::vector<InventoryLine> RecordSheetInventory(const MechRecordBlock& design,
                                                const EquipmentList& list) {
  const MechRecord& record = design.record;
  std::vector<InventoryLine> lines;
  AmmoLabel ammo("Unknown");
  for (int row = 0; row < kEquipmentRows; ++row) {
    if (record.equipmentId[row] <= 0) continue;
    const EquipmentItem* item = list.Find(record.equipmentId[row]);
    if (item == nullptr) continue;
    // Filler gets no line, yet it still reaches Follow below, so the ammo label sees the same run
    // of items as on the playing sheet.
    if (item->Kind() != EquipmentKind::Filler) {
      std::string name = item->name;
      if (item->Kind() == EquipmentKind::Ammo)
        name = ammo.Named(name, record.Amount(row));
      else if (item->Kind() == EquipmentKind::Bulk)
        name += " " + Trimmed(FormatWeight(record.Amount(row), 2)) + "t";
      // Cut before the comparison, so that a new name is compared with stored names cut to the
      // same length.
      if (name.size() > kInventoryNameLength) name.resize(kInventoryNameLength);
      const uint8_t location = record.equipmentLocation[row];
      // Item, location and name must all agree. Two equal lasers in one arm become one line with
      // quantity 2, and one in each arm gives two lines. Ammo or bulk rows of one item stay apart
      // when their amounts give them different names.
      const auto same = std::find_if(lines.begin(), lines.end(), [&](const InventoryLine& line) {
        return line.item == item && line.location == location && line.name == name;
      });
      if (same != lines.end())
        ++same->quantity;
      else
        lines.push_back(InventoryLine{1, std::move(name), location, item});
    }
    ammo.Follow(*item);
  }
  return lines;
}

SheetDrawing BuildRecordSheet(const MechRecordBlock& design, const EquipmentList& list) {
  SheetDrawing page(kRecordSheetWidth, kRecordSheetHeight);
  DrawHeader(page, design);
  // Inventory and heat start at the same height without meeting: the first ends at x = 276 and the
  // second begins at 292. The deeper one places the diagrams.
  const double inventory = DrawInventory(page, kContentTop, design, list);
  const double heat = DrawHeatSinksAndBalance(page, kContentTop, design);
  const double diagrams = DrawDiagrams(page, std::max(inventory, heat) + kSectionGap, design);
  // The right column starts again at the top, independent of the left one. The two meet at the
  // critical slots, which use the full width and so must clear both.
  const double pilot = DrawPilot(page, kContentTop);
  const double scale = DrawHeatScale(page, pilot + kSectionGap, design.totals.tsmCount > 0);
  const double slots = DrawCriticalSlots(page, std::max(diagrams, scale) + kSectionGap, design);
  // A long inventory or many slots can push the content past the usual page, and the height then
  // grows to hold it. It does not shrink below kRecordSheetHeight.
  page.SetHeight(std::max(slots + 2, kRecordSheetHeight));
  return page;
}

}  // namespace kolvar
