/*
 * Builds fixed benchmark input in code, so nothing is read from disk. BenchTables writes the
 * engine and equipment tables as text and runs them through the model's parsers, while BenchDesign
 * fills in a record whose equipment ids all lie in 1 to 10, the ids of those equipment lines.
 * Change the two together. BenchDesign computes no totals; a caller passes the design and the
 * tables to Recalculate for that.
 */
#pragma once
// A design with 30 equipment rows and the tables it is built from, shared by the benchmarks.

#include <string>

#include "model/design.h"
#include "model/tables.h"

namespace kolvar::bench {

inline DataTables BenchTables() {
  std::string engines;
  // The first number runs from 10 to 400 in steps of 5 and the last from 0.5 to 39.5: k = 78 gives
  // "400 Maker 39.500000".
  for (int k = 0; k < 79; ++k)
    engines += std::to_string(10 + 5 * k) + " Maker " + std::to_string(0.5 + 0.5 * k) + "\r\n";
  const std::string weapons =
      "1;0;Medium Laser;3;5;0;3;6;9;1;1;0;40000;46;0;\n"
      "2;0;Large Laser;8;8;0;5;10;15;5;2;0;100000;124;0;\n"
      "3;0;AC/20;7;20;0;3;6;9;14;10;5;300000;178;4;AC/20\n"
      "4;0;Ammo;0;0;0;0;0;0;0;0;0;10000;20;7;\n"
      "5;0;LRM-10;4;*;6;7;14;21;5;2;12;100000;90;0;LRM-10\n"
      "6;0;Jump Jet;0;0;0;0;0;0;0;1;0;0;0;2;\n"
      "7;0;CASE;0;0;0;0;0;0;0.5;1;0;50000;0;14;\n"
      "8;0;Heat Sink;0;0;0;0;0;0;1;1;0;2000;0;0;\n"
      "9;0;Machine Gun;0;2;0;1;2;3;0.5;1;200;5000;5;0;MG\n"
      "10;0;Hatchet;0;*;0;0;0;0;0;0;0;5000;-2;6;\n";
  DataTables tables;
  tables.engines = ParseEngineTable(engines);
  tables.equipment = ParseEquipmentTable(weapons);
  return tables;
}

/// A 75-ton Inner Sphere design with every one of its 30 rows in use.
inline MechRecordBlock BenchDesign() {
  MechRecordBlock design;
  MechRecord& r = design.record;
  r.SetName("Benchmark Brawler");
  r.tonnage = 75;
  r.walkMP = 4;
  r.heatSinkCount = 16;
  r.heatSinkType = 1;
  r.engineType = 1;
  r.structureType = 1;
  r.armorType = 1;
  r.upperArmActuators = r.lowerArmActuators = r.handActuators = 3;
  r.armorHead = 9;
  r.armorCenterTorso = 35;
  r.armorCenterTorsoRear = 10;
  r.armorSideTorso = 24;
  r.armorSideTorsoRear = 8;
  r.armorArm = 24;
  r.armorLeg = 30;
  // Pairs with locations by index: row 0 puts id 3, the AC/20, at location 5. A value left out of
  // either list would compile and leave a zero at the end.
  const int ids[30] = {3, 4, 5, 4, 1,  1, 1, 1, 2, 6, 6, 6, 6, 7, 8,
                       8, 9, 9, 4, 10, 1, 1, 5, 4, 8, 8, 9, 9, 1, 2};
  const int locations[30] = {5, 3, 2, 2, 4, 4, 3,  1, 1, 6, 7, 2, 3, 2,  2,
                             3, 0, 1, 3, 4, 9, 10, 3, 3, 6, 7, 5, 5, 11, 2};
  for (int i = 0; i < 30; ++i) {
    r.equipmentId[i] = static_cast<int16_t>(ids[i]);
    r.equipmentLocation[i] = static_cast<uint8_t>(locations[i]);
    r.SetAmount(i, 1.0);
  }
  return design;
}

}  // namespace kolvar::bench
