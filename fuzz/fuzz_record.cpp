// A record of any bytes, loaded as every reader loads it against equipment tables of any text:
// the first 336 bytes are the record, the rest is read as WEAPONS; then the index line and both
// sheets.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "form/load_design.h"
#include "fuzz_tables.h"
#include "model/recalculate.h"
#include "reports/playing_sheet.h"
#include "reports/status_sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const kolvar::EngineTable engines = kolvar::fuzzing::FuzzEngineTable();
  std::array<uint8_t, kolvar::kMechRecordSize> bytes{};
  const size_t recordBytes = std::min(size, bytes.size());
  std::copy_n(data, recordBytes, bytes.begin());
  kolvar::DataTables tables;
  tables.engines = engines;
  tables.equipment = kolvar::ParseEquipmentTable(
      std::string_view(reinterpret_cast<const char*>(data) + recordBytes, size - recordBytes));

  kolvar::MechRecordBlock design = kolvar::LoadDesign(kolvar::ReadMechRecord(bytes), tables);
  // A loaded design is a corrected one: loading it again changes nothing, and a second pass
  // must see a design within range.
  if (kolvar::RecordBytes(kolvar::LoadDesign(design.record, tables).record) !=
      kolvar::RecordBytes(design.record))
    std::abort();
  kolvar::Recalculate(design, tables);
  const kolvar::ReportLines billing = kolvar::BillingLines(design, tables);
  const kolvar::DesignTotals& t = design.totals;
  if (!std::isfinite(t.tonsUsed) || design.record.tonnage < 10 || design.record.tonnage > 100)
    std::abort();
  if (kolvar::FormatIndexLine(design).size() < 77) std::abort();
  for (int i = billing.FirstLine(); i >= 0; i = billing.NextLine(i))
    if (billing.LineText(i).size() > 255) std::abort();
  const kolvar::EquipmentList& list = tables.equipment.ForTechBase(design.record.techBase);
  const kolvar::ReportLines status = kolvar::BuildStatusSheet(design, list);
  const kolvar::ReportLines playing = kolvar::BuildPlayingSheet(design, list);
  if (status.LineCount() == 0 || playing.LineCount() == 0) std::abort();
  for (int i = playing.FirstLine(); i >= 0; i = playing.NextLine(i))
    if (playing.LineText(i).size() > 132) std::abort();
  return 0;
}
