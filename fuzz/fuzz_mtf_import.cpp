// Any text as an MTF file. The import either refuses it with a reason, or gives a design
// whose MTF text imports again.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "form/load_design.h"
#include "fuzz_tables.h"
#include "interchange/mtf_import.h"
#include "interchange/mtf_names.h"
#include "interchange/mtf_writer.h"
#include "model/tables.h"

namespace {

kolvar::DataTables MakeTables() {
  kolvar::DataTables tables;
  tables.engines = kolvar::fuzzing::FuzzEngineTable();
  // Each row here has a partner in MakeNames with the same number and the same 0 or 1, in swapped
  // order: "104;1" here is "1, 104" there. Change the two tables together.
  tables.equipment = kolvar::ParseEquipmentTable(
      "101;0;Medium Laser;3;5;0;3;6;9;1;1;0;40000;46;0;\n"
      "200;0;Machine Gun;z;2;;1;2;3;0.5;1;200;5000;5;0;MG\n"
      "201;0;Ammo;;;;;;;0;0;200;1000;1;7;MG\n"
      "306;0;LRM-20;6;1;6;7;14;21;10;5;6;250000;181;4;LRM-20\n"
      "500;0;Jump Jet;;;;;;;0;1;;0;0;2;Jump Jet\n"
      "104;1;ER Medium Laser;5;7;;5;10;15;1;1;;80000;108;0;ER M Laser\n");
  return tables;
}

// Every row holds five tabs, so an empty column still keeps its place. The last three rows carry a
// word where the others carry an equipment number.
kolvar::MtfNames MakeNames() {
  return kolvar::ParseMtfNames(
      "0\t101\tMedium Laser\tMedium Laser\tMedium Laser\tISMediumLaser\n"
      "0\t200\tMachine Gun\tMachine Gun\tMachine Gun\t\n"
      "0\t201\tAmmo (MG)\tIS Ammo MG - Full\t\tIS Machine Gun Ammo - Half=0.5\n"
      "0\t306\tLRM-20\tLRM 20\tLRM 20\tISLRM20\n"
      "0\t500\tJump Jet\tJump Jet\t\t\n"
      "1\t104\tER Medium Laser\tCLERMediumLaser\tER Medium Laser\t\n"
      "-\tHeatSink\theat sink\tHeat Sink\t\t\n"
      "0\tEndoSteel\tendo\tIS Endo Steel\t\tEndo Steel\n"
      "-\tnone\tno item\tISRotaryAC5\t\t\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and const afterwards, so no input can change what a later one is read
  // against.
  static const kolvar::DataTables tables = MakeTables();
  static const kolvar::MtfNames names = MakeNames();
  const kolvar::MtfImport imported =
      kolvar::ImportMtf(std::string(reinterpret_cast<const char*>(data), size), tables, names);
  if (!imported.Accepted()) return 0;
  const kolvar::MtfText text =
      kolvar::WriteMtf(kolvar::LoadDesign(imported.record, tables), tables, names);
  // Acceptance alone is required here, the records are not compared; the abort makes the fuzzer
  // keep the input as a crash.
  if (!kolvar::ImportMtf(text.text, tables, names).Accepted()) std::abort();
  return 0;
}
