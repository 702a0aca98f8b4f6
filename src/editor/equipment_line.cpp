/*
 * Turns one equipment entry into a line of fixed columns. EquipmentLineText joins the pieces that
 * the small helpers build, where blanks stand in for values that are zero, and EquipmentLine cuts
 * a range of columns out of the result. The entry's kind picks between forms of the same column,
 * such as a price per ton or a whole price.
 */
#include "editor/equipment_line.h"

#include "base/text_format.h"

namespace kolvar {

const char kEquipmentHeaderLine[] =
    "----                Ht  Dm Min Sht   Med    Lng   Wgt Cr Shots        Cost";

namespace {

constexpr size_t kRangeColumns = 48;

/// A table cell: blanks for 0, " * " and " 0 " for the two marks, else the number.
std::string Cell(uint8_t value) {
  // A plain 0 prints as blanks, so a zero that is to be seen has to be stored as kCellZero.
  if (value == 0) return "   ";
  if (value == kCellStar) return " * ";
  if (value == kCellZero) return " 0 ";
  return RightJustify(value, 2) + " ";
}

bool SoldByTon(EquipmentKind kind) {
  return kind == EquipmentKind::Bulk || kind == EquipmentKind::TonnageScaled ||
         kind == EquipmentKind::Ammo || kind == EquipmentKind::Masc;
}

std::string DamagePiece(const EquipmentItem& e, bool dual) {
  // The half is a whole-number division: damage 15 gives "15/7". Minimum range is not printed in
  // this form.
  if (dual) return RightJustify(e.damage, 2) + "/" + LeftJustify(e.damage / 2, 2) + "  ";
  return " " + Cell(e.damage) + Cell(e.minRange) + " ";
}

std::string ShortRangePiece(int s) {
  if (s == 1) return " 1   ";
  if (s > 1) return "1-" + LeftJustify(s, 3);
  return std::string(5, ' ');
}

std::string MediumRangePiece(int s, int m) {
  // Medium range starts one past short: s 3 and m 6 give "4-6", while s 1 and m 2 leave the single
  // number 2.
  if (s + 1 < m) return RightJustify(s + 1, 2) + "-" + LeftJustify(m, 3);
  if (m > 0) return RightJustify(m, 3) + "  ";
  return std::string(6, ' ');
}

std::string LongRangePiece(int m, int l, bool dual) {
  if (m > 0) {
    if (m + 1 < l) return RightJustify(m + 1, 3) + "-" + LeftJustify(l, 4);
    if (l > 0) return RightJustify(l, 5) + "   ";
    return std::string(8, ' ');
  }
  // Reached only without a medium range; a dual entry that has one prints its long range like the
  // others.
  if (dual) return RightJustify(l, 3) + " Bds ";
  if (l > 0) return RightJustify(l, 4) + "    ";
  return std::string(8, ' ');
}

std::string WeightPiece(const EquipmentItem& e, EquipmentKind kind) {
  if (SoldByTon(kind) || kind == EquipmentKind::TripleStrengthMyomer) return std::string(5, ' ');
  // A jump jet shows a fixed 1, not the entry's own weight; SlotsPiece does the same for slots.
  if (kind == EquipmentKind::JumpJet) return RightJustify(FormatWeight(1, 2), 5);
  return RightJustify(FormatWeight(e.weight, 2), 5);
}

std::string SlotsPiece(const EquipmentItem& e, EquipmentKind kind) {
  if (SoldByTon(kind)) return "   ";
  if (kind == EquipmentKind::JumpJet) return RightJustify(1, 2) + " ";
  return RightJustify(e.slots, 2) + " ";
}

std::string ShotsPiece(const EquipmentItem& e) {
  if (e.shots > 0) return "  " + RightJustify(e.shots, 3) + " ";
  return std::string(6, ' ');
}

std::string CostPiece(const EquipmentItem& e, EquipmentKind kind) {
  // The level mark is tested before the price, so a cost the entry may have is not shown.
  if (e.levelThree == 1) return "   (Level 3) ";
  if (e.cost == 0) return std::string(13, ' ');
  if (SoldByTon(kind)) return FormatThousands(e.cost, 8) + "/ton ";
  return FormatThousands(e.cost, 12) + std::string(5, ' ');
}

}  // namespace

std::string EquipmentLineText(const EquipmentItem* entry) {
  if (entry == nullptr) return "----";
  const EquipmentKind kind = entry->Kind();
  if (kind == EquipmentKind::Separator) return kEquipmentHeaderLine;
  const bool dual = kind == EquipmentKind::SplittableDualDamage;
  const int s = entry->shortRange;
  const int m = entry->mediumRange;
  const int l = entry->longRange;
  std::string line = LeftJustify(entry->name, 20) + Cell(entry->heat) + DamagePiece(*entry, dual) +
                     ShortRangePiece(s) + MediumRangePiece(s, m) + LongRangePiece(m, l, dual);
  // A plain entry's pieces fill 50 columns (20 + 3 + 8 + 5 + 6 + 8). The cut to 48 takes blanks
  // off the end of the long range, so the weight piece starts at column 50.
  if (line.size() > kRangeColumns) line.resize(kRangeColumns);
  line += ' ';
  line += WeightPiece(*entry, kind);
  line += SlotsPiece(*entry, kind);
  line += ShotsPiece(*entry);
  line += CostPiece(*entry, kind);
  return line;
}

std::string EquipmentLine(const EquipmentItem* entry, int first, int last) {
  const std::string line = EquipmentLineText(entry);
  if (first < 1) first = 1;
  // substr throws when its start lies past the end, so "----" asked for columns 21 to 48 gives an
  // empty string here. A last column beyond the end needs no test, as substr stops there.
  if (last < first || static_cast<size_t>(first) > line.size()) return {};
  return line.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
}

}  // namespace kolvar
