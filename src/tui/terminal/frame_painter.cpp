#include "tui/terminal/frame_painter.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "base/cp437.h"

namespace kolvar::tui::terminal {

void FramePainter::SetTerminalSize(int columns, int rows) {
  if (columns == terminalColumns_ && rows == terminalRows_) return;
  terminalColumns_ = columns;
  terminalRows_ = rows;
  valid_ = false;
}

void FramePainter::Paint(const Screen& screen) {
  viewport_.Follow(screen, terminalColumns_, terminalRows_);
  const int columns = std::max(0, terminalColumns_);
  const int rows = std::max(0, terminalRows_);
  bool sent = false;
  cellsSent_ = 0;
  const Cell blank{' ', 0x07};
  if (!valid_ || columns != columns_ || rows != rows_) {
    sink_.Clear();
    columns_ = columns;
    rows_ = rows;
    // After Clear the terminal holds grey-on-black blanks: the copy says so, and only the
    // other cells are sent.
    last_.assign(static_cast<size_t>(columns) * rows, blank);
    cursor_ = CursorState{-1, -1, false, CursorShape::Underline};
    valid_ = true;
    sent = true;
  }
  // Each terminal row shows one screen row (or none, in a margin) from a column offset.
  const int columnOffset = viewport_.ColumnOffset();
  for (int r = 1; r <= rows_; ++r) {
    Cell* copy = last_.data() + static_cast<size_t>(r - 1) * columns_;
    const int screenRow = viewport_.ScreenRow(r);
    const Cell* row = screenRow != 0 ? screen.RowCells(screenRow) : nullptr;
    const auto cellAt = [&](int c) -> const Cell& {
      const int column = c - columnOffset;
      return row != nullptr && column >= 1 && column <= screen.Columns() ? row[column - 1] : blank;
    };
    // Whole-row comparison first: most rows of a frame do not change. Where the terminal row
    // shows a screen row from its first column, cell for cell, and a cell is two bytes with
    // no padding, equal rows are equal bytes.
    static_assert(sizeof(Cell) == 2 && std::has_unique_object_representations_v<Cell>);
    const auto send = [&](int c, const Cell& cell) {
      sink_.PutCell(c, r, Cp437ToUnicode(cell.ch), cell.attr);
      copy[c - 1] = cell;
      ++cellsSent_;
      sent = true;
    };
    if (row != nullptr && columnOffset == 0 && columns_ <= screen.Columns()) {
      if (std::memcmp(copy, row, sizeof(Cell) * static_cast<size_t>(columns_)) == 0) continue;
      for (int c = 1; c <= columns_; ++c)
        if (!(copy[c - 1] == row[c - 1])) send(c, row[c - 1]);
      continue;
    }
    for (int c = 1; c <= columns_; ++c) {
      const Cell& cell = cellAt(c);
      if (!(copy[c - 1] == cell)) send(c, cell);
    }
  }
  const std::optional<CellPlace> at =
      viewport_.TerminalCell({screen.CursorColumn(), screen.CursorRow()});
  CursorState cursor{at ? at->column : 1, at ? at->row : 1, at && screen.CursorVisible(),
                     screen.GetCursorShape()};
  if (!(cursor == cursor_)) {
    sink_.SetCursor(cursor.column, cursor.row, cursor.visible, cursor.shape);
    cursor_ = cursor;
    sent = true;
  }
  if (sent) sink_.Flush();
}

}  // namespace kolvar::tui::terminal
