#include "reports/sheet_canvas.h"

#include <algorithm>

#include "model/text_format.h"

namespace kolvar {

void SheetCanvas::PutText(int row, int column, std::string_view text) {
  row = std::max(row, 1);
  if (row > kRows) return;
  highestRow_ = std::max(highestRow_, row);
  column = std::clamp(column, 1, kColumns + 1);
  const size_t start = static_cast<size_t>(column - 1);
  text = text.substr(0, std::min(text.size(), static_cast<size_t>(kColumns) - start));
  std::string& line = rows_[row - 1];
  const size_t end = start + text.size();
  if (line.size() > end) {
    line.replace(start, text.size(), text);
  } else {
    // Whatever lay from the column on is covered by the text, so the row may be cut there.
    line.resize(start, ' ');
    line.append(text);
  }
}

void SheetCanvas::PutMarks(int row, int column, std::string_view label, int count, int perRow) {
  PutText(row, column, label);
  count = std::max(count, 0);
  const int fullRows = count / perRow;
  const std::string full(static_cast<size_t>(perRow), 'o');
  for (int i = 1; i <= fullRows; ++i) PutText(row + i, column, full);
  PutText(row + fullRows + 1, column, std::string(static_cast<size_t>(count % perRow), 'o'));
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

std::string_view SheetCanvas::Row(int row) const {
  if (row < 1 || row > kRows) return {};
  return rows_[row - 1];
}

ReportLines SheetCanvas::ToLines() const {
  ReportLines lines;
  for (int row = 1; row <= highestRow_; ++row) lines.Append(rows_[row - 1]);
  return lines;
}

}  // namespace kolvar
