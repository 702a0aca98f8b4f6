#pragma once
// Small equipment and engine tables, and a design wrapper, shared by the model tests.

#include <string>
#include <string_view>
#include <vector>

#include "base/report_lines.h"
#include "model/design.h"
#include "model/recalculate.h"
#include "model/tables.h"

namespace kolvar::fixture {

/// Identifiers of the fixture items. Where the Clan list has an item of the same role it uses
/// the same identifier, so that a tech base switch keeps those rows.
enum ItemId : int16_t {
  kAutocannon = 1,    // General, 7 slots, 12 t, 10 shots per ton, short name "AC/10"
  kAmmo = 2,          // Ammo, 6000 per ton, no shots of its own
  kMediumLaser = 3,   // General, 1 slot, 1 t (Inner Sphere only)
  kLrm = 4,           // General, 1 slot, 2 t, 24 shots, short name "LRM-5"
  kSplitCannon = 5,   // Splittable, 3 slots, 5 t
  kDualCannon = 6,    // SplittableDualDamage, 3 slots, 5 t
  kJumpJet = 7,       // JumpJet
  kLightBooster = 8,  // JumpBoosterLight, 150000
  kHeavyBooster = 9,  // JumpBoosterHeavy, 300000
  kMasc = 10,         // Masc
  kTsm = 11,          // TripleStrengthMyomer
  kCase = 12,         // Case, 0.5 t, 1 slot, 50000
  kHatchet = 13,      // TonnageScaled, 5000
  kConsole = 14,      // HeadAndCenter, 3 t, 500000
  kCargo = 15,        // Bulk, 1001 per ton
  kFiller = 16,       // Filler
  kMystery = 17,      // cost "?"
  kDrain = 18,        // combat value -2
  kFrontGun = 19,     // FrontMounted, 2 slots, 1 t
  kGauss = 20,        // BigGun, 7 slots, 15 t (Clan: 6 slots, 12 t)
  kSplitGauss = 21,   // SplittableBigGun, 6 slots, 12 t (Clan: 10 t)
  kPadding = 22,      // General, 5 slots, weighs nothing
  kShim = 23,         // General, 1 slot, weighs nothing
  kSrmAmmo = 24,      // Ammo "SRM Ammo" with 50 shots of its own, short name "SRM-2"
  kGoldPlating = 25,  // General, costs 1,000,000,000
  kKindTen = 26,      // kind byte 10, read as General
  kPriceTag = 27,     // General, costs 6970, weighs nothing
  kMedal = 28,        // General, combat value 1000, weighs nothing
  kAdjuster = 29,     // Clan only: General, costs 5333
  kRebate = 30,       // General, costs -1500
  kAlien = 90,        // tech base 2: in neither list
};

/// WEAPONS text of the fixture items (LF line ends).
inline constexpr std::string_view kWeaponsText =
    "# id;tech;name;heat;damage;min;short;medium;long;tons;slots;shots;cost;value;kind;short\n"
    "; Inner Sphere\n"
    "1;0;Autocannon/10;3;10;0;5;10;15;12;7;10;200000;123;0;AC/10\n"
    "2;0;Ammo;0;0;0;0;0;0;1;1;0;6000;0;7;\n"
    "3;0;Medium Laser;3;5;0;3;6;9;1;1;0;40000;46;0;\n"
    "4;0;LRM-5;2;1;6;7;14;21;2;1;24;30000;45;0;LRM-5\n"
    "5;0;Split Cannon;4;8;0;4;8;12;5;3;0;100000;60;4;\n"
    "6;0;Dual Cannon;4;8;0;4;8;12;5;3;0;110000;61;5;\n"
    "7;0;Jump Jet;0;0;0;0;0;0;0.5;1;0;0;0;2;\n"
    "8;0;Light Booster;0;0;0;0;0;0;0;1;0;150000;0;12;\n"
    "9;0;Heavy Booster;0;0;0;0;0;0;0;2;0;300000;0;13;\n"
    "10;0;MASC;0;0;0;0;0;0;0;0;0;0;0;8;\n"
    "11;0;Myomer Bundle;0;0;0;0;0;0;0;6;0;0;0;9;TSM\n"
    "12;0;CASE;0;0;0;0;0;0;0.5;1;0;50000;0;14;\n"
    "13;0;Hatchet;0;*;0;0;0;0;0;0;0;5000;20;6;\n"
    "14;0;Command Console;0;0;0;0;0;0;3;1;0;500000;0;11;\n"
    "15;0;Cargo;0;0;0;0;0;0;0;0;0;1001;0;1;\n"
    "16;0;Filler;0;0;0;0;0;0;0;0;0;0;0;17;\n"
    "17;0;Mystery Gadget;0;0;0;0;0;0;1;1;0;?;10;0;\n"
    "18;0;Drain;0;0;0;0;0;0;0;0;0;0;-2;0;\n"
    "19;0;Front Gun;2;3;0;1;2;3;1;2;0;10000;5;3;\n"
    "20;0;Gauss Rifle;1;15;2;7;15;22;15;7;8;300000;320;15;Gauss\n"
    "21;0;Split Gauss;1;15;2;7;15;22;12;6;8;250000;300;16;SplitG\n"
    "22;0;Padding;0;0;0;0;0;0;0;5;0;0;0;0;\n"
    "23;0;Shim;0;0;0;0;0;0;0;1;0;0;0;0;\n"
    "24;0;SRM Ammo;0;0;0;0;0;0;1;1;50;27000;0;7;SRM-2\n"
    "25;0;Gold Plating;0;0;0;0;0;0;0;0;0;1000000000;0;0;\n"
    "26;0;Kind Ten;0;0;0;0;0;0;2;2;0;1000;7;10;\n"
    "27;0;Price Tag;0;0;0;0;0;0;0;0;0;6970;0;0;\n"
    "28;0;Medal;0;0;0;0;0;0;0;0;0;0;1000;0;\n"
    "30;0;Rebate;0;0;0;0;0;0;0;0;0;-1500;0;0;\n"
    "3;0;Duplicate Laser;9;9;0;0;0;0;9;9;0;9;9;0;\n"
    "90;2;Alien Gadget;0;0;0;0;0;0;1;1;0;1;1;0;\n"
    "; Clan\n"
    "1;1;Clan Autocannon;3;10;0;6;12;18;10;5;10;250000;150;0;CAC/10\n"
    "2;1;Clan Ammo;0;0;0;0;0;0;1;1;0;7000;0;7;\n"
    "7;1;Clan Jump Jet;0;0;0;0;0;0;0.5;1;0;0;0;2;\n"
    "10;1;Clan MASC;0;0;0;0;0;0;0;0;0;0;0;8;\n"
    "11;1;Clan Myomer;0;0;0;0;0;0;0;6;0;0;0;9;\n"
    "12;1;Clan CASE;0;0;0;0;0;0;0.5;1;0;50000;0;14;\n"
    "16;1;Clan Filler;0;0;0;0;0;0;0;0;0;0;0;17;\n"
    "20;1;Clan Gauss;1;15;2;7;15;22;12;6;8;300000;320;15;CGauss\n"
    "21;1;Clan Split Gauss;1;15;2;7;15;22;10;6;8;250000;300;16;\n"
    "22;1;Padding;0;0;0;0;0;0;0;5;0;0;0;0;\n"
    "23;1;Shim;0;0;0;0;0;0;0;1;0;0;0;0;\n"
    "29;1;Adjuster;0;0;0;0;0;0;0;0;0;5333;0;0;\n";

/// ENGINES text of 79 lines for ratings 10..400: rating r is made by "Maker<r>" and weighs
/// r / 20 tons (rating 10: 0.5 t, 190: 9.5 t, 250: 12.5 t, 400: 20 t).
std::string EnginesText();
/// The engine weight that EnginesText gives a rating.
inline double FixtureEngineWeight(int rating) { return rating / 20.0; }

/// The tables parsed from the two texts above (built once, read-only).
const DataTables& FixtureTables();

/// A design under test: the block, its billing lines, and shortcuts to set it up.
struct Design {
  MechRecordBlock block;
  ReportLines billing;

  /// Starts from the record of a new design.
  Design();

  MechRecord& record() { return block.record; }
  const DesignTotals& totals() const { return block.totals; }
  /// Sets form row `row` (1..30): item, location code, amount.
  Design& Row(int row, int16_t id, uint8_t location, double amount = 0.0);
  /// Recalculates against the fixture tables (or the given ones).
  const DesignTotals& Recalc();
  const DesignTotals& Recalc(const DataTables& tables);
  std::vector<std::string> Lines() const { return billing.Lines(); }
};

/// A legal 50-ton Inner Sphere design walking 5 with an XL engine, 12 double heat sinks,
/// 100 points of Ferro-Fibrous armour (6.0 t), an autocannon and a ton of its ammunition in the
/// right torso, a medium laser in the left arm and two jump jets: cost 7,859,000, combat
/// value 3,060, 40.25 tons used.
Design FullDesign();

/// Sets the armour fields of a 100-ton two-legged design so that they total `points`
/// (0..307), each field within its clamp.
void SetArmorPoints(MechRecord& record, int points);

/// The text of a slot, or "(empty)".
std::string SlotString(const DesignTotals& totals, int group, int slot);
/// The six slots of a group, for readable failure output.
std::vector<std::string> GroupStrings(const DesignTotals& totals, int group);
/// How many slots of the whole table hold exactly `text`.
int CountSlots(const DesignTotals& totals, std::string_view text);
/// How many slots of one group hold exactly `text`.
int CountSlotsInGroup(const DesignTotals& totals, int group, std::string_view text);

/// A billing cost line: the grouped amount right-aligned in 10, a blank, the text.
inline std::string CostLine(std::string_view amount, std::string_view text) {
  std::string line(10 - amount.size(), ' ');
  line += amount;
  line += ' ';
  line += text;
  return line;
}

}  // namespace kolvar::fixture
