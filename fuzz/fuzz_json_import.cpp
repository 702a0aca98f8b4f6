// Any text as a JSON document of designs. The importer either refuses it with a message and
// no records, or gives records that export and import again to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli/json_interchange.h"
#include "fuzz_tables.h"
#include "model/tables.h"

namespace {

kolvar::DataTables MakeTables() {
  kolvar::DataTables tables;
  tables.engines = kolvar::fuzzing::FuzzEngineTable();
  tables.equipment = kolvar::ParseEquipmentTable(
      "1;0;Medium Laser;3;5;0;3;6;9;1;1;0;40000;46;0;\n"
      "2;0;Jump Jet;0;0;0;0;0;0;0;1;0;0;0;2;\n");
  return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const kolvar::DataTables tables = MakeTables();
  const kolvar::ImportResult imported =
      kolvar::ImportDesignsJson(std::string(reinterpret_cast<const char*>(data), size));
  if (!imported.error.empty()) {
    if (!imported.records.empty()) std::abort();  // a refused document gives nothing
    return 0;
  }
  std::vector<kolvar::NumberedRecord> numbered;
  for (const kolvar::MechRecord& record : imported.records)
    numbered.push_back({static_cast<int>(numbered.size()), record});
  const kolvar::ImportResult again =
      kolvar::ImportDesignsJson(kolvar::ExportDesignsJson(numbered, tables));
  if (!again.error.empty() || again.records.size() != imported.records.size()) std::abort();
  for (size_t i = 0; i < again.records.size(); ++i)
    if (kolvar::RecordBytes(again.records[i]) != kolvar::RecordBytes(imported.records[i]))
      std::abort();
  return 0;
}
