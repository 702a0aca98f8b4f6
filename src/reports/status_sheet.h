#pragma once
// The status sheet: a 48-column technical readout of one recalculated design.

#include "base/report_lines.h"
#include "model/design.h"
#include "model/tables.h"

namespace kolvar {

/// The status sheet lines of a design as its last recalculation left it. `list` is the
/// equipment list of the design's tech base. Reads the design and changes nothing; weights
/// stand right-aligned in columns 43 to 48 (the armour weight in 42 to 47).
ReportLines BuildStatusSheet(const MechRecordBlock& design, const EquipmentList& list);

}  // namespace kolvar
