#pragma once
// The fixed-column text of one equipment entry: name, heat, damage, ranges, weight, slots,
// shots and cost. The selection list shows it whole, an item field its name (columns 1-20),
// the status panel its heat-to-range columns (21-48).

#include <string>

#include "model/tables.h"

namespace kolvar {

/// The header line that stands for the separator entry "----".
extern const char kEquipmentHeaderLine[];

/// The whole line of an entry; "----" for no entry, the header line for the separator.
std::string EquipmentLineText(const EquipmentItem* entry);
/// Columns first to last (from 1, inclusive) of that line; shorter when the line ends sooner.
std::string EquipmentLine(const EquipmentItem* entry, int first, int last);

}  // namespace kolvar
