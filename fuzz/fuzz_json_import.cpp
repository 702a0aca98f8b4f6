// Any text as a JSON document of designs. The importer either refuses it with a message and
// no records, or gives records that export and import again to the same bytes; the same text
// given a few bytes at a time reads alike, so no chunk boundary changes what is read.

#include <algorithm>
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

// ImportDesignsJson over a reader that gives `chunk` bytes at a time.
kolvar::ImportResult ImportInChunks(const std::string& text, size_t chunk) {
  kolvar::ImportResult result;
  size_t at = 0;
  std::string designError;
  result.error = kolvar::ReadDesignsJson(
      [&](char* buffer, size_t capacity) {
        const size_t count = std::min({chunk, capacity, text.size() - at});
        std::copy_n(text.data() + at, count, buffer);
        at += count;
        return count;
      },
      [&](kolvar::JsonDesign&& design) {
        if (designError.empty() && !design.error.empty()) designError = design.error;
        if (designError.empty()) result.records.push_back(design.record);
        return true;
      });
  if (result.error.empty()) result.error = designError;
  if (!result.error.empty()) result.records.clear();
  return result;
}

bool SameRecords(const std::vector<kolvar::MechRecord>& a,
                 const std::vector<kolvar::MechRecord>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (kolvar::RecordBytes(a[i]) != kolvar::RecordBytes(b[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const kolvar::DataTables tables = MakeTables();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const kolvar::ImportResult imported = kolvar::ImportDesignsJson(text);
  const kolvar::ImportResult chunked = ImportInChunks(text, 1 + (size > 0 ? data[0] % 13 : 0));
  if (chunked.error != imported.error || !SameRecords(chunked.records, imported.records))
    std::abort();
  if (!imported.error.empty()) {
    if (!imported.records.empty()) std::abort();  // a refused document gives nothing
    return 0;
  }
  std::vector<kolvar::NumberedRecord> numbered;
  for (const kolvar::MechRecord& record : imported.records)
    numbered.push_back({static_cast<int>(numbered.size()), record});
  const kolvar::ImportResult again =
      kolvar::ImportDesignsJson(kolvar::ExportDesignsJson(numbered, tables));
  if (!again.error.empty() || !SameRecords(again.records, imported.records)) std::abort();
  return 0;
}
