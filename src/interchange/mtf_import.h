#pragma once
// An MTF file as a design of this program: what the file's keys and slot blocks map to, what
// cannot be held (the design is refused, with the reason), and what is held but changed (one
// line each). The equipment comes from the slot blocks only, as the suite's reader takes it;
// the design is then loaded as every reader of a design loads it (LoadDesign), and what
// loading changes is listed too.
//
//   MtfImport imported = ImportMtf(text, tables, names);
//   if (!imported.Accepted()) report(imported.refusal);
//   else for (const std::string& change : imported.changes) report(change);

#include <string>
#include <string_view>
#include <vector>

#include "interchange/mtf_names.h"
#include "model/mech_record.h"
#include "model/tables.h"

namespace kolvar {

/// The outcome of importing one MTF file.
struct MtfImport {
  std::string refusal;               // why the design cannot be held; empty when it can
  std::vector<std::string> changes;  // what was held but changed, one line each
  MechRecord record;                 // the design as loaded (strictness "Rigid")

  bool Accepted() const { return refusal.empty(); }
};

MtfImport ImportMtf(std::string_view text, const DataTables& tables, const MtfNames& names);

/// True when a file name ends in ".mtf", in any letter case.
bool NamesMtfFile(std::string_view fileName);

}  // namespace kolvar
