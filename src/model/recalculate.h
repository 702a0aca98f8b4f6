#pragma once
// Recalculate: derives everything from a record, corrects the record, checks the rules.

#include <string>

#include "base/fixed_text.h"
#include "base/report_lines.h"
#include "model/design.h"
#include "model/tables.h"

namespace kolvar {

/// One pass over the design in the fixed order: corrects the record and fills design.totals.
/// The billing text is not built here; BillingLines builds it where it is shown.
void Recalculate(MechRecordBlock& design, const DataTables& tables);

/// The billing summary of a recalculated design: its cost lines, conversions and total, from
/// the same pass that computed design.totals.cost.
ReportLines BillingLines(const MechRecordBlock& design, const DataTables& tables);

/// The width of the line that describes a design in the index lists.
inline constexpr size_t kIndexLineWidth = 77;

/// The 77-character line that describes a recalculated design in the index lists.
std::string FormatIndexLine(const MechRecordBlock& design);
/// The same line held in place: a pass over a whole file writes one per record.
FixedText<kIndexLineWidth> IndexLineText(const MechRecordBlock& design);

}  // namespace kolvar
