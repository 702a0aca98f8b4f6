#pragma once
// The playing sheet: the record sheet kept beside the table, up to 131 columns wide.

#include <vector>

#include "base/report_lines.h"
#include "model/design.h"
#include "model/tables.h"
#include "reports/sheet_canvas.h"

namespace kolvar {

/// Draws the playing sheet of a design, as its last recalculation left it, on `canvas`:
/// armour and structure boxes, the right-hand column, pilot and heat scale, critical tables.
/// `list` is the equipment list of the design's tech base. Reads the design, changes nothing.
void DrawPlayingSheet(const MechRecordBlock& design, const EquipmentList& list,
                      SheetCanvas& canvas);

/// The playing sheet as lines: canvas rows 1 to the highest row written.
ReportLines BuildPlayingSheet(const MechRecordBlock& design, const EquipmentList& list);

/// The playing sheet's lines and the cells of its tick marks (armour, structure, heat sinks,
/// engine, gyro, sensor and life support hits).
struct PlayingSheet {
  ReportLines lines;
  std::vector<MarkCell> marks;
  int firstTableLine = 0;  // the line (from 0) of the critical tables' first titles
  /// The columns (from 0) left of this one hold the armour boxes and critical tables; the
  /// right-hand column (name, equipment, pilot, heat scale) starts here.
  static constexpr int kLeftPartColumns = 96;
};
PlayingSheet BuildPlayingSheetWithMarks(const MechRecordBlock& design, const EquipmentList& list);

}  // namespace kolvar
