#pragma once
// Small tables for the form tests: one item of each kind whose row the form treats on its own,
// an item in one tech base's list only, and a record to put them in.

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "model/mech_record.h"
#include "model/tables.h"

namespace kolvar::form_fixture {

enum ItemId : int16_t {
  kLaser = 1,       // General, 1 t; in both lists
  kAmmo = 2,        // Ammo; in both lists
  kCargo = 3,       // Bulk; in both lists
  kMasc = 4,        // Masc
  kJumpJet = 5,     // JumpJet
  kHatchet = 6,     // TonnageScaled
  kFiller = 7,      // Filler
  kInnerLaser = 8,  // General, 2 t; Inner Sphere only
  kClanLaser = 9,   // General, 1 t; Clan only
  kOtherAmmo = 10,  // Ammo; Inner Sphere only
  kNowhere = 999,   // in neither list
};

inline constexpr std::string_view kWeaponsText =
    "1;0;Laser;3;5;0;3;6;9;1;1;0;40000;46;0;\n"
    "2;0;Ammo;0;0;0;0;0;0;1;1;10;6000;0;7;\n"
    "3;0;Cargo;0;0;0;0;0;0;1;1;0;1000;0;1;\n"
    "4;0;MASC;0;0;0;0;0;0;0;0;0;0;0;8;\n"
    "5;0;Jump Jet;0;0;0;0;0;0;0.5;1;0;0;0;2;\n"
    "6;0;Hatchet;0;*;0;0;0;0;0;0;0;5000;-2;6;\n"
    "7;0;Filler;0;0;0;0;0;0;0;0;0;0;0;17;\n"
    "8;0;Inner Laser;4;6;0;3;6;9;2;1;0;50000;50;0;\n"
    "10;0;Other Ammo;0;0;0;0;0;0;1;1;20;8000;0;7;\n"
    "1;1;Laser;3;5;0;3;6;9;1;1;0;40000;46;0;\n"
    "2;1;Ammo;0;0;0;0;0;0;1;1;10;6000;0;7;\n"
    "3;1;Cargo;0;0;0;0;0;0;1;1;0;1000;0;1;\n"
    "9;1;Clan Laser;3;7;0;4;8;12;1;1;0;70000;60;0;\n";

inline DataTables Tables() {
  std::string engines;
  for (int k = 0; k < 79; ++k)
    engines += std::to_string(10 + 5 * k) + " Maker " + std::to_string(0.5 * (k + 1)) + "\n";
  DataTables tables;
  tables.engines = ParseEngineTable(engines);
  tables.equipment = ParseEquipmentTable(kWeaponsText);
  return tables;
}

/// The tables of Tables(), made once for the test program.
inline const DataTables& FixtureTables() {
  static const DataTables tables = Tables();
  return tables;
}

/// The equipment list of the record's tech base.
inline const EquipmentList& ListOf(const MechRecord& r) {
  return FixtureTables().equipment.ForTechBase(r.techBase);
}

/// A legal 50-ton Inner Sphere design: 4/6, ten heat sinks, some armour, no equipment.
inline MechRecord BaseRecord() {
  MechRecord r = NewDesignRecord();
  r.SetName("Fixture");
  r.tonnage = 50;
  r.walkMP = 4;
  r.heatSinkCount = 10;
  r.armorHead = 9;
  r.armorCenterTorso = 20;
  r.armorCenterTorsoRear = 6;
  r.armorSideTorso = 14;
  r.armorSideTorsoRear = 4;
  r.armorArm = 12;
  r.armorLeg = 16;
  return r;
}

/// Puts an item in a row (0-based) with an amount and a location.
inline void PutRow(MechRecord& r, int row, int16_t id, double amount, uint8_t location = 2) {
  r.equipmentId[row] = id;
  r.equipmentAmount[row] = Float48::FromDouble(amount);
  r.equipmentLocation[row] = location;
}

/// Records of any bytes, with the ids, amounts and tonnages the form treats on its own made
/// likely, so that every rule of the form pass is met often.
inline std::vector<MechRecord> VariedRecords(int count, unsigned seed) {
  std::mt19937 random(seed);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int16_t ids[] = {0,          0,        0,        kLaser,  kAmmo,       kCargo,
                         kMasc,      kJumpJet, kHatchet, kFiller, kInnerLaser, kClanLaser,
                         kOtherAmmo, kNowhere, -7,       -32768};
  const double amounts[] = {0,    0.25, 0.5,   0.75, 1,   2.5,  3.75,  12,     12.25,
                            12.5, 13,   -0.75, -3e9, 3e9, 1e38, -1e38, 7.0 / 3};
  std::vector<MechRecord> records;
  for (int i = 0; i < count; ++i) {
    std::array<uint8_t, kMechRecordSize> bytes;
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    MechRecord r = ReadMechRecord(bytes);
    if (pick(2) == 0) r.tonnage = static_cast<uint8_t>(10 + pick(91));
    if (pick(2) == 0) r.techBase = static_cast<uint8_t>(pick(2));
    for (int n = 0; n < kEquipmentRows; ++n) {
      if (pick(4) == 0) continue;  // keeps its random bytes
      r.equipmentId[n] = ids[pick(static_cast<int>(std::size(ids)))];
      r.equipmentAmount[n] =
          Float48::FromDouble(amounts[pick(static_cast<int>(std::size(amounts)))]);
    }
    records.push_back(r);
  }
  return records;
}

}  // namespace kolvar::form_fixture
