/*
 * Keeps a grid of character and attribute cells in one row-by-row vector and writes text and fills
 * into it. The run writers go through Clip, which turns a 1-based position and length into a range
 * of cells on the screen, so their loops need no bounds checks.
 */
#include "tui/screen.h"

#include <algorithm>

namespace kolvar::tui {

// The vector is sized from the clamped members, so cells_ must stay declared after columns_ and
// rows_.
Screen::Screen(int rows, int columns)
    : columns_(std::max(columns, 1)),
      rows_(std::max(rows, 1)),
      cells_(static_cast<size_t>(columns_) * rows_) {}

void Screen::Resize(int rows, int columns) {
  rows = std::max(rows, 1);
  columns = std::max(columns, 1);
  std::vector<Cell> cells(static_cast<size_t>(columns) * rows);
  // At still reads with the old dimensions here, so the members may change only after the copy.
  // Pointers from RowCells do not survive the swap.
  for (int r = 1; r <= std::min(rows, rows_); ++r)
    for (int c = 1; c <= std::min(columns, columns_); ++c)
      cells[static_cast<size_t>(r - 1) * columns + (c - 1)] = At(c, r);
  cells_ = std::move(cells);
  rows_ = rows;
  columns_ = columns;
}

const Cell& Screen::At(int column, int row) const {
  // Reads off the screen give a default blank cell, so TextAt can run past an edge.
  if (!Contains(column, row)) return outside_;
  return cells_[static_cast<size_t>(row - 1) * columns_ + (column - 1)];
}

std::optional<Screen::Span> Screen::Clip(int column, int row, size_t length) const {
  if (row < 1 || row > rows_ || length == 0) return std::nullopt;
  // Widened: a column far left of the screen with a long text must not overflow.
  const int64_t first = std::max<int64_t>(column, 1);
  // Ten characters from column -2 on 80 columns give first 1 and last 7: 3 skipped, 7 kept.
  const int64_t last =
      std::min<int64_t>(int64_t{column} + static_cast<int64_t>(length) - 1, columns_);
  if (first > last) return std::nullopt;
  return Span{static_cast<size_t>(row - 1) * columns_ + static_cast<size_t>(first - 1),
              static_cast<size_t>(first - column), static_cast<size_t>(last - first + 1)};
}

void Screen::PutText(int column, int row, std::string_view text, Attribute attr) {
  const std::optional<Span> span = Clip(column, row, text.size());
  if (!span) return;
  Cell* cell = cells_.data() + span->cell;
  const char* from = text.data() + span->skipped;
  for (size_t i = 0; i < span->count; ++i) cell[i] = Cell{static_cast<uint8_t>(from[i]), attr};
}

void Screen::PutChars(int column, int row, std::string_view text) {
  const std::optional<Span> span = Clip(column, row, text.size());
  if (!span) return;
  Cell* cell = cells_.data() + span->cell;
  const char* from = text.data() + span->skipped;
  for (size_t i = 0; i < span->count; ++i) cell[i].ch = static_cast<uint8_t>(from[i]);
}

void Screen::Fill(int left, int top, int right, int bottom, uint8_t ch, Attribute attr) {
  if (right < left) return;
  for (int r = std::max(top, 1); r <= std::min(bottom, rows_); ++r) {
    const std::optional<Span> span = Clip(left, r, static_cast<size_t>(int64_t{right} - left) + 1);
    // The columns clip alike on every row, so one miss means no row has anything to fill.
    if (!span) return;
    std::fill_n(cells_.data() + span->cell, span->count, Cell{ch, attr});
  }
}

std::string Screen::RowText(int row) const { return TextAt(1, row, columns_); }

std::string Screen::TextAt(int column, int row, int count) const {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>(At(column + i, row).ch);
  return text;
}

}  // namespace kolvar::tui
