#pragma once
// Recalculate: derives everything from a record, corrects the record, checks the rules.

#include <functional>

#include "model/design.h"
#include "model/report_lines.h"
#include "model/tables.h"

namespace kolvar {

/// The form hooks the editor installs: the first step copies the form into the record, the
/// last shows the corrected record (and the new limits) on the form.
struct RecalcHooks {
  std::function<void(MechRecordBlock&)> formToRecord;
  std::function<void(const MechRecordBlock&)> recordToForm;
};

/// One pass over the design in the fixed order; fills design.totals and billingLines.
void Recalculate(MechRecordBlock& design, const DataTables& tables, ReportLines& billingLines,
                 const RecalcHooks& hooks = {});

/// The 77-character line that describes a recalculated design in the index lists.
std::string FormatIndexLine(const MechRecordBlock& design);

}  // namespace kolvar
