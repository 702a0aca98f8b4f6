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
  const int columns = std::max(0, std::min(screen.Columns(), terminalColumns_));
  const int rows = std::max(0, std::min(screen.Rows(), terminalRows_));
  bool sent = false;
  cellsSent_ = 0;
  if (!valid_ || columns != columns_ || rows != rows_) {
    sink_.Clear();
    columns_ = columns;
    rows_ = rows;
    // After Clear the terminal holds grey-on-black blanks: the copy says so, and only the
    // other cells are sent.
    last_.assign(static_cast<size_t>(columns) * rows, Cell{' ', 0x07});
    cursor_ = CursorState{-1, -1, false, CursorShape::Underline};
    valid_ = true;
    sent = true;
  }
  for (int r = 1; r <= rows_; ++r) {
    Cell* copy = last_.data() + static_cast<size_t>(r - 1) * columns_;
    const Cell* row = screen.RowCells(r);
    // Whole-row comparison first: most rows of a frame do not change. A cell is two bytes
    // with no padding, so equal rows are equal bytes.
    static_assert(sizeof(Cell) == 2 && std::has_unique_object_representations_v<Cell>);
    if (std::memcmp(copy, row, sizeof(Cell) * static_cast<size_t>(columns_)) == 0) continue;
    for (int c = 1; c <= columns_; ++c) {
      const Cell& cell = row[c - 1];
      if (copy[c - 1] == cell) continue;
      sink_.PutCell(c, r, Cp437ToUnicode(cell.ch), cell.attr);
      copy[c - 1] = cell;
      ++cellsSent_;
    }
    sent = true;
  }
  CursorState cursor{screen.CursorColumn(), screen.CursorRow(), screen.CursorVisible(),
                     screen.GetCursorShape()};
  const bool inside =
      cursor.column >= 1 && cursor.column <= columns_ && cursor.row >= 1 && cursor.row <= rows_;
  if (!inside) cursor.visible = false;
  if (!(cursor == cursor_)) {
    sink_.SetCursor(inside ? cursor.column : 1, inside ? cursor.row : 1, cursor.visible,
                    cursor.shape);
    cursor_ = cursor;
    sent = true;
  }
  if (sent) sink_.Flush();
}

}  // namespace kolvar::tui::terminal
