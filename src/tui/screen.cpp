/*
 * Stores the text screen as one row-major vector and turns 1-based positions into indexes: column
 * 3 of row 2 on 80 columns is cell 82. Reads and writes go through a bounds test or clamped loops,
 * so callers may draw partly off the screen. The size is held to at least 1 by 1.
 */
#include "tui/screen.h"

#include <algorithm>

namespace kolvar::tui {

Screen::Screen(int rows, int columns)
    : columns_(std::max(columns, 1)),
      rows_(std::max(rows, 1)),
      cells_(static_cast<size_t>(columns_) * rows_) {}

void Screen::Resize(int rows, int columns) {
  rows = std::max(rows, 1);
  columns = std::max(columns, 1);
  std::vector<Cell> cells(static_cast<size_t>(columns) * rows);
  // The target index uses the new column count while At still uses the old one, so the members may
  // change only after the copy.
  for (int r = 1; r <= std::min(rows, rows_); ++r)
    for (int c = 1; c <= std::min(columns, columns_); ++c)
      cells[static_cast<size_t>(r - 1) * columns + (c - 1)] = At(c, r);
  cells_ = std::move(cells);
  rows_ = rows;
  columns_ = columns;
}

const Cell& Screen::At(int column, int row) const {
  // Off-screen reads yield a blank grey cell, so TextAt gives spaces there.
  if (!Contains(column, row)) return outside_;
  return cells_[static_cast<size_t>(row - 1) * columns_ + (column - 1)];
}

void Screen::Set(int column, int row, Cell cell) {
  if (Contains(column, row)) cells_[static_cast<size_t>(row - 1) * columns_ + (column - 1)] = cell;
}

void Screen::PutText(int column, int row, std::string_view text, Attribute attr) {
  for (size_t i = 0; i < text.size(); ++i)
    Set(column + static_cast<int>(i), row, Cell{static_cast<uint8_t>(text[i]), attr});
}

void Screen::PutChars(int column, int row, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const int c = column + static_cast<int>(i);
    if (!Contains(c, row)) continue;
    Cell cell = At(c, row);
    cell.ch = static_cast<uint8_t>(text[i]);
    Set(c, row, cell);
  }
}

void Screen::Fill(int left, int top, int right, int bottom, uint8_t ch, Attribute attr) {
  // Clamping keeps the loops on the screen; a rectangle whose right edge lies before its left
  // draws nothing.
  for (int r = std::max(top, 1); r <= std::min(bottom, rows_); ++r)
    for (int c = std::max(left, 1); c <= std::min(right, columns_); ++c) Set(c, r, Cell{ch, attr});
}

std::string Screen::RowText(int row) const { return TextAt(1, row, columns_); }

std::string Screen::TextAt(int column, int row, int count) const {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>(At(column + i, row).ch);
  return text;
}

}  // namespace kolvar::tui
