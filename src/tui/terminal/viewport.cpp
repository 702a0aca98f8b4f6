#include "tui/terminal/viewport.h"

#include <algorithm>

namespace kolvar::tui::terminal {

namespace {

// Rows kept in view beyond the focus row where the band allows, so that what lies around the
// active field shows with it (the frame's edge, the status lines under the last button).
constexpr int kContextRows = 4;

/// The band's top after moving as little as needed to show rows first..last of the screen.
int TopShowing(int top, int band, int first, int last) {
  if (first < top) return first;
  if (last > top + band - 1) return last - band + 1;
  return top;
}

}  // namespace

bool Viewport::Follow(const Screen& screen, int terminalColumns, int terminalRows) {
  const int oldTop = bandTop_, oldColumnOffset = columnOffset_, oldRowOffset = rowOffset_;
  const bool oldSplit = split_;
  const bool sized = screenColumns_ != screen.Columns() || screenRows_ != screen.Rows() ||
                     terminalColumns_ != terminalColumns || terminalRows_ != terminalRows;
  screenColumns_ = screen.Columns();
  screenRows_ = screen.Rows();
  terminalColumns_ = terminalColumns;
  terminalRows_ = terminalRows;
  columnOffset_ = std::max((terminalColumns - screenColumns_) / 2, 0);
  split_ = terminalRows < screenRows_;
  if (!split_) {
    rowOffset_ = (terminalRows - screenRows_) / 2;
    bandTop_ = 1;
    bandRows_ = screenRows_;
  } else {
    rowOffset_ = 0;
    bandRows_ = std::max(terminalRows - 1, 0);
    const int bodyRows = screenRows_ - 1;  // all but the message line
    const Focus& focus = screen.GetFocus();
    const bool hasRow = focus.row >= 1 && focus.row <= bodyRows;
    const bool hasWindow = focus.top >= 1 && focus.bottom >= focus.top;
    const int context = std::min(kContextRows, std::max((bandRows_ - 1) / 2, 0));
    int top = bandTop_;
    if (hasWindow) {
      const int first = hasRow ? std::min(focus.top, focus.row) : focus.top;
      const int last =
          std::min(hasRow ? std::max(focus.bottom, focus.row) : focus.bottom, bodyRows);
      // The whole window when it fits, else its top part with the focus row.
      if (last - first + 1 <= bandRows_)
        top = TopShowing(top, bandRows_, first, last);
      else if (hasRow)
        top = TopShowing(top, bandRows_, focus.row, focus.row);
      else
        top = first;
    } else if (hasRow) {
      top = TopShowing(top, bandRows_, focus.row - context, focus.row + context);
    }
    bandTop_ = std::clamp(top, 1, std::max(bodyRows - bandRows_ + 1, 1));
  }
  return sized || oldTop != bandTop_ || oldColumnOffset != columnOffset_ ||
         oldRowOffset != rowOffset_ || oldSplit != split_;
}

int Viewport::ScreenRow(int terminalRow) const {
  if (terminalRow < 1 || terminalRow > terminalRows_) return 0;
  int row = 0;
  if (!split_)
    row = terminalRow - rowOffset_;
  else if (terminalRow == terminalRows_)
    row = screenRows_;  // the message line
  else
    row = bandTop_ + terminalRow - 1;
  return row >= 1 && row <= screenRows_ ? row : 0;
}

std::optional<CellPlace> Viewport::ScreenCell(CellPlace terminal) const {
  const int column = terminal.column - columnOffset_;
  if (column < 1 || column > screenColumns_ || terminal.column > terminalColumns_) return {};
  const int row = ScreenRow(terminal.row);
  if (row == 0) return {};
  return CellPlace{column, row};
}

std::optional<CellPlace> Viewport::TerminalCell(CellPlace screen) const {
  if (screen.column < 1 || screen.column > screenColumns_ || screen.row < 1 ||
      screen.row > screenRows_)
    return {};
  const int column = screen.column + columnOffset_;
  if (column > terminalColumns_) return {};
  int row = 0;
  if (!split_)
    row = screen.row + rowOffset_;
  else if (screen.row == screenRows_)
    row = terminalRows_;
  else if (screen.row >= bandTop_ && screen.row < bandTop_ + bandRows_)
    row = screen.row - bandTop_ + 1;
  else
    return {};
  if (row < 1 || row > terminalRows_) return {};
  return CellPlace{column, row};
}

}  // namespace kolvar::tui::terminal
