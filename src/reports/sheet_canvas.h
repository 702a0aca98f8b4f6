#pragma once
// The text canvas the playing sheet is drawn on before it becomes report lines.

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "base/report_lines.h"
#include "model/design.h"

namespace kolvar {

/// A cell of a sheet that holds a tick mark: the 0-based line of the sheet's report lines and
/// the 0-based column in it.
struct MarkCell {
  int line;
  int column;
  friend bool operator==(const MarkCell&, const MarkCell&) = default;
};

/// A grid of 131 text rows of at most 131 columns, both counted from 1. A row holds exactly
/// what was written to it: it grows to the right with each write beyond its end and is
/// overwritten in place by a write that falls inside it. The highest row written is remembered
/// so that the sheet ends there. The "o" marks that PutMarks and PutLabelledMarks write are
/// remembered as tick marks until other text covers them, so that a printed sheet can draw
/// them as boxes to tick.
class SheetCanvas {
 public:
  static constexpr int kRows = 131;
  static constexpr int kColumns = 131;

  /// Writes text at (row, column). A row below 1 is taken as 1 and a row above 131 is dropped;
  /// columns are clamped to 1..132 and the text is cut to end at column 131. A text that ends
  /// before the row's end overwrites in place; otherwise the row is padded with blanks up to the
  /// column and then ends with the text.
  void PutText(int row, int column, std::string_view text);
  /// The label at (row, column), then rows of `perRow` "o" marks below it, then one row with
  /// the remaining count mod perRow marks (an empty write when there are none).
  void PutMarks(int row, int column, std::string_view label, int count, int perRow);
  /// The label at (row, column) and right after it `count` "o" marks on the same row.
  void PutLabelledMarks(int row, int column, std::string_view label, int count);
  /// The title (with " (CASE)" when CASE protects `location`) and the six slots of `group`
  /// numbered 1 to 6 from two rows below it. When the group has a continuation its six slots
  /// follow after one free row, and "LOW" / "HIGH" stand down column - 2 beside the two halves.
  /// True when the group has a continuation.
  bool PutCriticalTable(const DesignTotals& totals, int row, int column, std::string_view title,
                        int group, int location);

  /// Highest row written so far, 0 when nothing was.
  int HighestRow() const { return highestRow_; }
  /// The text of a row 1..131 (empty when never written or outside the canvas).
  std::string_view Row(int row) const;
  /// Rows 1 to the highest row as lines; a row never written gives an empty line.
  ReportLines ToLines() const;
  /// The cells of rows 1 to the highest row that hold a tick mark, row by row, left to right.
  std::vector<MarkCell> Marks() const;

 private:
  /// Writes `count` "o" marks at (row, column) and remembers them as tick marks.
  void PutMarkRun(int row, int column, int count);
  void PutSlots(const CriticalTable& table, int row, int column, int group);
  void PutDownwards(int row, int column, std::string_view letters);

  std::array<std::string, kRows> rows_{};
  std::array<std::bitset<kColumns>, kRows> marks_{};  // bit c-1 of row r-1: (r, c) is a mark
  int highestRow_ = 0;
};

}  // namespace kolvar
