/*
 * Draws text and tick marks into a fixed grid of rows and reads the result back as lines and mark
 * cells. Every text goes through PutText, which clips it, raises the highest row and clears the
 * marks it covers, so a run of marks is remembered only after its letters are written. ToLines and
 * Marks both stop at the highest row.
 */
#include "reports/sheet_canvas.h"

#include <algorithm>

#include "base/text_format.h"

namespace kolvar {

void SheetCanvas::PutText(int row, int column, std::string_view text) {
  row = std::max(row, 1);
  if (row > kRows) return;
  // Raised even for an empty text, so an empty write can still lengthen the sheet.
  highestRow_ = std::max(highestRow_, row);
  column = std::clamp(column, 1, kColumns + 1);
  const size_t start = static_cast<size_t>(column - 1);
  // Column 132 gives start 131 and no room, so the text becomes empty and the subtraction cannot
  // wrap.
  text = text.substr(0, std::min(text.size(), static_cast<size_t>(kColumns) - start));
  std::string& line = rows_[row - 1];
  const size_t end = start + text.size();
  // What the text covers is no longer a mark (a row cut at the text's start held nothing
  // beyond its end).
  for (size_t c = start; c < end; ++c) marks_[row - 1].reset(c);
  // With "abcdef" in the row, "XY" at column 2 ends at 3 and gives "aXYdef"; at column 5 it ends
  // at 6, so the row is cut to "abcd" and becomes "abcdXY".
  if (line.size() > end) {
    line.replace(start, text.size(), text);
  } else {
    // Whatever lay from the column on is covered by the text, so the row may be cut there.
    line.resize(start, ' ');
    line.append(text);
  }
}

// The count must not be negative, since the cast would make it huge; both callers see to that. Row
// and column are clamped again as in PutText so that the marks land on the letters.
void SheetCanvas::PutMarkRun(int row, int column, int count) {
  PutText(row, column, std::string(static_cast<size_t>(count), 'o'));
  row = std::max(row, 1);
  if (row > kRows) return;
  const int first = std::clamp(column, 1, kColumns + 1) - 1;
  const int last = std::min(first + count, kColumns);  // the text was cut at column 131
  for (int c = first; c < last; ++c) marks_[row - 1].set(static_cast<size_t>(c));
}

void SheetCanvas::PutMarks(int row, int column, std::string_view label, int count, int perRow) {
  PutText(row, column, label);
  count = std::max(count, 0);
  // perRow must not be zero. 23 marks at 10 a row give two full rows and then 3 on the third.
  const int fullRows = count / perRow;
  for (int i = 1; i <= fullRows; ++i) PutMarkRun(row + i, column, perRow);
  PutMarkRun(row + fullRows + 1, column, count % perRow);
}

void SheetCanvas::PutLabelledMarks(int row, int column, std::string_view label, int count) {
  PutText(row, column, label);
  PutMarkRun(row, column + static_cast<int>(label.size()), std::max(count, 0));
}

void SheetCanvas::PutSlots(const CriticalTable& table, int row, int column, int group) {
  for (int slot = 1; slot <= kSlotsPerGroup; ++slot) {
    PutText(row + slot - 1, column,
            Decimal(slot) + ". " + std::string(table.Slot(group, slot).Text()));
  }
}

void SheetCanvas::PutDownwards(int row, int column, std::string_view letters) {
  for (size_t i = 0; i < letters.size(); ++i) {
    PutText(row + static_cast<int>(i), column, letters.substr(i, 1));
  }
}

bool SheetCanvas::PutCriticalTable(const DesignTotals& totals, int row, int column,
                                   std::string_view title, int group, int location) {
  std::string heading(title);
  if (location >= 1 && location <= kBodyLocations && totals.hasCase[location] != 0) {
    heading += " (CASE)";
  }
  PutText(row, column, heading);
  const CriticalTable& table = totals.criticals;
  PutSlots(table, row + 2, column, group);
  const int next = table.Continuation(group);
  if (next < 1 || next > kSlotGroups) return false;
  PutDownwards(row + 3, column - 2, "LOW");
  PutSlots(table, row + 9, column, next);
  PutDownwards(row + 10, column - 2, "HIGH");
  return true;
}

// The view points into the canvas, so a later write to the row can invalidate it.
std::string_view SheetCanvas::Row(int row) const {
  if (row < 1 || row > kRows) return {};
  return rows_[row - 1];
}

ReportLines SheetCanvas::ToLines() const {
  ReportLines lines;
  for (int row = 1; row <= highestRow_; ++row) lines.Append(rows_[row - 1]);
  return lines;
}

std::vector<MarkCell> SheetCanvas::Marks() const {
  std::vector<MarkCell> cells;
  for (int row = 1; row <= highestRow_; ++row) {
    const std::bitset<kColumns>& marks = marks_[row - 1];
    if (marks.none()) continue;
    for (int c = 0; c < kColumns; ++c)
      if (marks.test(static_cast<size_t>(c))) cells.push_back({row - 1, c});
  }
  return cells;
}

}  // namespace kolvar
