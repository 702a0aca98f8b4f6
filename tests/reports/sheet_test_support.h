#pragma once
// Hand-built designs and equipment lists for the sheet tests: the fields the sheets read are
// set directly, so a test shows exactly which value moves which line.

#include <string>
#include <string_view>
#include <vector>

#include "base/report_lines.h"
#include "model/design.h"
#include "model/tables.h"

namespace kolvar::testing {

// Identifiers of the items in TestEquipment().
enum TestItem : int16_t {
  kLaser = 1,       // General, 1 ton, 1 slot
  kAutocannon = 2,  // General, 12 tons, 7 slots, 10 shots per ton, short name "AC/10"
  kAmmo = 3,        // Ammo
  kJumpJet = 4,     // JumpJet
  kCase = 5,        // Case, 0.5 tons, 1 slot
  kMasc = 6,        // Masc
  kMyomer = 7,      // TripleStrengthMyomer
  kHatchet = 8,     // TonnageScaled
  kMissiles = 9,    // General, 5 tons, 2 slots, 6 shots per ton, short name "LRM 10"
  kPlating = 10,    // Bulk
  kBooster = 11,    // JumpBoosterLight
};

inline EquipmentItem Item(int16_t id, std::string name, EquipmentKind kind, double weight,
                          int slots, int shots = 0, std::string shortName = {}) {
  EquipmentItem item;
  item.id = id;
  item.name = std::move(name);
  item.shortName = shortName.empty() ? item.name.substr(0, 10) : std::move(shortName);
  item.kind = static_cast<uint8_t>(kind);
  item.weight = weight;
  item.slots = static_cast<uint8_t>(slots);
  item.shots = static_cast<uint8_t>(shots);
  return item;
}

inline EquipmentList TestEquipment() {
  EquipmentList list;
  list.Add(Item(kLaser, "Medium Laser", EquipmentKind::General, 1.0, 1));
  list.Add(Item(kAutocannon, "Autocannon/10", EquipmentKind::General, 12.0, 7, 10, "AC/10"));
  list.Add(Item(kAmmo, "Ammo", EquipmentKind::Ammo, 1.0, 1));
  list.Add(Item(kJumpJet, "Jump Jet", EquipmentKind::JumpJet, 0.0, 1));
  list.Add(Item(kCase, "CASE", EquipmentKind::Case, 0.5, 1));
  list.Add(Item(kMasc, "MASC", EquipmentKind::Masc, 0.0, 0));
  list.Add(Item(kMyomer, "Triple Str. Myomer", EquipmentKind::TripleStrengthMyomer, 0.0, 6));
  list.Add(Item(kHatchet, "Hatchet", EquipmentKind::TonnageScaled, 0.0, 0));
  list.Add(Item(kMissiles, "LRM 10", EquipmentKind::General, 5.0, 2, 6, "LRM 10"));
  list.Add(Item(kPlating, "Extra Plating", EquipmentKind::Bulk, 0.0, 0));
  list.Add(Item(kBooster, "Jump Booster", EquipmentKind::JumpBoosterLight, 0.0, 2));
  return list;
}

/// A 50-ton two-legged design with a few armour points and no equipment; totals hold values
/// a recalculation could have left.
inline MechRecordBlock TestDesign() {
  MechRecordBlock design;
  MechRecord& record = design.record;
  record.SetName("Test Walker");
  record.tonnage = 50;
  record.walkMP = 4;
  record.heatSinkCount = 10;
  record.armorHead = 9;
  record.armorCenterTorso = 20;
  record.armorCenterTorsoRear = 6;
  record.armorSideTorso = 15;
  record.armorSideTorsoRear = 5;
  record.armorArm = 12;
  record.armorLeg = 16;
  DesignTotals& totals = design.totals;
  totals.engineRating = 200;
  totals.engineWeight = 8.5;
  totals.engineName = "Maker";
  totals.runMP = 6;
  totals.structureWeight = 5.0;
  totals.gyroWeight = 2;
  totals.cockpitWeight = 3.0;
  totals.heat.dissipated = 10;
  totals.armorPoints = 143;
  totals.armorWeight = 9.0;
  CriticalTable& table = totals.criticals;
  for (int group : {1, 3, 5, 7, 9}) table.continuation[group] = static_cast<uint8_t>(group + 1);
  return design;
}

/// Turns a TestDesign into a quad: its front-leg groups have no continuation.
inline void MakeQuad(MechRecordBlock& design) {
  design.record.bodyType = 1;
  design.totals.criticals.continuation[7] = 0;
  design.totals.criticals.continuation[9] = 0;
}

/// Puts an item into row index r.
inline void SetRow(MechRecord& record, int r, int16_t id, uint8_t location, double amount = 0) {
  record.equipmentId[r] = id;
  record.equipmentLocation[r] = location;
  record.SetAmount(r, amount);
}

inline std::vector<std::string> LinesOf(const ReportLines& lines) { return lines.Lines(); }

/// The text of a 1-based line, empty when the report is shorter.
inline std::string LineAt(const std::vector<std::string>& lines, int number) {
  return number >= 1 && number <= static_cast<int>(lines.size()) ? lines[number - 1] : "";
}

/// `length` characters of a 1-based line from a 1-based column, blanks beyond the line's end.
inline std::string Columns(const std::vector<std::string>& lines, int number, int column,
                           int length) {
  std::string line = LineAt(lines, number);
  const int end = column - 1 + length;
  line.resize(static_cast<size_t>(end), ' ');
  return line.substr(static_cast<size_t>(column - 1));
}

/// Lines shown with a bar after the last character, so trailing blanks are visible.
inline std::string Visible(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += std::to_string(i + 1) + ": " + lines[i] + "|\n";
  return text;
}

}  // namespace kolvar::testing
