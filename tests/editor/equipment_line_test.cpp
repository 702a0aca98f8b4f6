// The equipment line's columns for the kinds that shape it.

#include "editor/equipment_line.h"

#include <gtest/gtest.h>

namespace kolvar {
namespace {

// Builds equipment items by hand and compares the line made from them, character by character,
// with the expected columns. Item sets only a name and a kind, Ranged adds heat, damage and
// ranges, and each test then fills in the fields its kind shows or hides. EquipmentLineText gives
// the whole line, while EquipmentLine cuts out a span of columns.
EquipmentItem Item(const char* name, EquipmentKind kind) {
  EquipmentItem e;
  e.name = name;
  e.kind = static_cast<uint8_t>(kind);
  return e;
}

// A range of 0 means the weapon lacks that bracket, so 0, 0, 5 shows a long range alone.
EquipmentItem Ranged(const char* name, uint8_t heat, uint8_t damage, uint8_t minRange, uint8_t s,
                     uint8_t m, uint8_t l) {
  EquipmentItem e = Item(name, EquipmentKind::General);
  e.heat = heat;
  e.damage = damage;
  e.minRange = minRange;
  e.shortRange = s;
  e.mediumRange = m;
  e.longRange = l;
  return e;
}

TEST(EquipmentLine, LaysOutAWeaponInItsColumns) {
  EquipmentItem e = Ranged("Medium Laser", 3, 5, 0, 3, 6, 9);
  e.weight = 1;
  e.slots = 1;
  e.cost = 40000;
  const std::string line = EquipmentLineText(&e);
  EXPECT_EQ(line.substr(0, 20), "Medium Laser        ");
  EXPECT_EQ(line.substr(20, 3), " 3 ");       // heat
  EXPECT_EQ(line.substr(23, 8), "  5     ");  // damage, no minimum range
  // Each bracket starts one past the end of the one before: 3, 6, 9 become 1-3, 4-6 and 7-9.
  EXPECT_EQ(line.substr(31, 5), "1-3  ");     // short
  EXPECT_EQ(line.substr(36, 6), " 4-6  ");    // medium
  EXPECT_EQ(line.substr(42, 6), "  7-9 ");    // long, cut at column 48
  // One blank, then weight (5 columns), slots (3), shots (6) and cost (17) fill the line up to
  // column 80.
  EXPECT_EQ(line.substr(48), std::string(" ") + " 1.0 " + " 1 " + "      " + "      40,000     ");
  EXPECT_EQ(EquipmentLine(&e, 1, 20), "Medium Laser        ");
  // EquipmentLine counts columns from 1 and includes both ends, while substr counts from 0:
  // columns 21 to 48 are 28 characters from offset 20.
  EXPECT_EQ(EquipmentLine(&e, 21, 48), line.substr(20, 28));
}

TEST(EquipmentLine, WritesEveryRangeShape) {
  struct Case {
    const char* what;
    EquipmentItem e;
    const char* columns21to48;
  };
  // A bracket one hex wide is a single number, as in "1" rather than "1-1". A minimum range has
  // its own cell and leaves the short bracket starting at 1. Plain 0 for heat or damage leaves the
  // cell blank, so a visible 0 needs kCellZero.
  const Case cases[] = {
      // short 1, medium right after it, long right after that
      {"adjacent", Ranged("Flamer", 3, 2, 0, 1, 2, 3), " 3   2      1     2      3  "},
      // no medium range: long on its own
      {"long only", Ranged("Arrow", 0, 0, 0, 0, 0, 5), "                         5  "},
      {"no ranges", Ranged("Plate", 0, 0, 0, 0, 0, 0), "                            "},
      {"minimum range", Ranged("LRM 10", 4, 1, 6, 7, 14, 21), " 4   1  6  1-7   8-14  15-21"},
      {"marks", Ranged("Marked", kCellStar, kCellZero, 0, 0, 0, 0), " *   0                      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EquipmentLine(&c.e, 21, 48), c.columns21to48);
  }
}

TEST(EquipmentLine, SplitsDualDamageAndShowsBombardRange) {
  EquipmentItem e = Ranged("Dual Test", 0, 10, 3, 0, 0, 6);
  e.kind = static_cast<uint8_t>(EquipmentKind::SplittableDualDamage);
  // "10/5" and two blanks take one column less than a plain damage cell, so the ranges move
  // one column left; the minimum range is not shown.
  EXPECT_EQ(EquipmentLine(&e, 21, 48),
            std::string("   ") + "10/5   " + "     " + "      " + "  6 Bds");
}

// The weight of 0.5 and the 4 slots differ from the expected 1.0 and 1, which proves that the line
// ignores the item's own values.
TEST(EquipmentLine, ShowsOneTonAndOneSlotForAJumpJet) {
  EquipmentItem e = Item("Jump Jet", EquipmentKind::JumpJet);
  e.weight = 0.5;
  e.slots = 4;
  EXPECT_EQ(EquipmentLine(&e, 49, 76),
            std::string(" ") + " 1.0 " + " 1 " + "      " + std::string(13, ' '));
}

// Weight and slots are set so that their blank cells mean something. The "/ton" cost ends at
// column 76, so asking for columns up to 80 returns only the 27 characters there are.
TEST(EquipmentLine, ShowsNoWeightOrSlotsAndACostPerTonForGoodsSoldByTheTon) {
  for (EquipmentKind kind : {EquipmentKind::Bulk, EquipmentKind::Ammo, EquipmentKind::TonnageScaled,
                             EquipmentKind::Masc}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EquipmentItem e = Item("Goods", kind);
    e.weight = 1;
    e.slots = 2;
    e.shots = kind == EquipmentKind::Ammo ? 10 : 0;
    e.cost = 6000;
    const std::string shots = kind == EquipmentKind::Ammo ? "   10 " : "      ";
    EXPECT_EQ(EquipmentLine(&e, 50, 80), std::string(5, ' ') + "   " + shots + "   6,000/ton ");
  }
}

// The weight of 3 must stay hidden while the 6 slots show; the cost is a plain sum without "/ton".
TEST(EquipmentLine, ShowsTripleStrengthMyomerWithoutWeightButWithSlots) {
  EquipmentItem e = Item("TSM", EquipmentKind::TripleStrengthMyomer);
  e.weight = 3;
  e.slots = 6;
  e.cost = 16000;
  EXPECT_EQ(EquipmentLine(&e, 50, 57), std::string(5, ' ') + " 6 ");
  EXPECT_EQ(EquipmentLine(&e, 64, 80), "      16,000     ");
}

// The cost is set to show that the level mark takes precedence over it.
TEST(EquipmentLine, ShowsLevelThreeInsteadOfACost) {
  EquipmentItem e = Item("Rare Thing", EquipmentKind::General);
  e.cost = 5000;
  e.levelThree = 1;
  EXPECT_EQ(EquipmentLine(&e, 64, 76), "   (Level 3) ");
}

// Without an entry the text is just four dashes, not padded to 20 columns, and a span beyond them
// is an empty string.
TEST(EquipmentLine, GivesTheHeaderForTheSeparatorAndDashesForNoEntry) {
  const EquipmentItem separator = Item("----", EquipmentKind::Separator);
  EXPECT_EQ(EquipmentLineText(&separator),
            "----                Ht  Dm Min Sht   Med    Lng   Wgt Cr Shots        Cost");
  EXPECT_EQ(EquipmentLine(&separator, 1, 20), "----                ");
  EXPECT_EQ(EquipmentLine(nullptr, 1, 20), "----");
  EXPECT_EQ(EquipmentLine(nullptr, 21, 48), "");
}

}  // namespace
}  // namespace kolvar
