#pragma once
// The virtual text screen: 80 columns by R rows of (CP437 character, attribute) cells.
// Coordinates are 1-based; writes outside the screen are clipped.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvar::tui {

/// Attribute byte: bits 0-3 foreground, bits 4-6 background, bit 7 blink.
using Attribute = uint8_t;

struct Cell {
  uint8_t ch = ' ';
  Attribute attr = 0x07;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape : uint8_t { Underline, Block };

/// Where the user's attention is on the screen, for a terminal that shows only part of it: the
/// rows of the topmost window (top 0 for none) and the row of the active item or highlighted
/// line (0 for none). The terminal keeps the row in view, and the window as far as it fits.
struct Focus {
  int top = 0;
  int bottom = 0;
  int row = 0;
  bool operator==(const Focus&) const = default;
};

class Screen {
 public:
  static constexpr int kColumns = 80;

  explicit Screen(int rows = 50, int columns = kColumns);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  /// Changes the row count, keeping what fits.
  void Resize(int rows, int columns = kColumns);

  bool Contains(int column, int row) const {
    return column >= 1 && column <= columns_ && row >= 1 && row <= rows_;
  }
  const Cell& At(int column, int row) const;
  /// The Columns() cells of a row inside the screen, left to right (for copying out a frame).
  const Cell* RowCells(int row) const {
    return cells_.data() + static_cast<size_t>(row - 1) * columns_;
  }
  void Set(int column, int row, Cell cell) {
    if (Contains(column, row))
      cells_[static_cast<size_t>(row - 1) * columns_ + (column - 1)] = cell;
  }

  /// Text at a position in an attribute, clipped at the right edge.
  void PutText(int column, int row, std::string_view text, Attribute attr);
  /// Characters only, keeping the attributes already on screen.
  void PutChars(int column, int row, std::string_view text);
  /// Fills the rectangle (inclusive corners) with a character in an attribute.
  void Fill(int left, int top, int right, int bottom, uint8_t ch, Attribute attr);

  void SetCursor(int column, int row) {
    cursorColumn_ = column;
    cursorRow_ = row;
  }
  int CursorColumn() const { return cursorColumn_; }
  int CursorRow() const { return cursorRow_; }
  void SetCursorShape(CursorShape shape) { cursorShape_ = shape; }
  CursorShape GetCursorShape() const { return cursorShape_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
  bool CursorVisible() const { return cursorVisible_; }

  /// Set by windows as they are shown and hidden and by forms and lists as the active item or
  /// the highlight moves.
  void SetFocus(Focus focus) { focus_ = focus; }
  void SetFocusRow(int row) { focus_.row = row; }
  const Focus& GetFocus() const { return focus_; }

  /// The characters of a row (CP437 bytes), for tests.
  std::string RowText(int row) const;
  /// Characters of a row from column `first`, `count` wide.
  std::string TextAt(int column, int row, int count) const;

 private:
  /// The part of a run of `length` cells from (column, row) that lies on the screen: the index
  /// of its first cell, how many of the run's cells lie left of the screen, and how many remain.
  struct Span {
    size_t cell;
    size_t skipped;
    size_t count;
  };
  std::optional<Span> Clip(int column, int row, size_t length) const;

  int columns_;
  int rows_;
  std::vector<Cell> cells_;
  Cell outside_{};
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
  CursorShape cursorShape_ = CursorShape::Underline;
  bool cursorVisible_ = true;
  Focus focus_;
};

}  // namespace kolvar::tui
