#pragma once
// What a terminal shows after a program's output: a grid of rows x columns cells that the
// bytes are applied to as an xterm-like terminal applies them, so that a text can be looked
// for on the screen rather than in the stream of bytes. A program that only rewrites the
// cells that changed never sends the letters a new text shares with the old one at the same
// places; on the screen the whole new text stands.
//
//   TerminalScreen screen(50, 80);
//   screen.Feed(bytes);
//   const uint64_t mark = screen.Writes();   // before a key is sent
//   ...screen.Feed(more)...
//   if (screen.Shows(Squeezed("name, A to Z"), mark)) ...
//
// Understood: printable characters as UTF-8 (one cell each), CR, LF, BS, TAB, cursor
// addressing and movement (CUP, HVP, CUU/CUD/CUF/CUB, CNL/CPL, CHA, HPA, VPA), erase in line
// and display, erase, insert and delete characters, insert and delete lines, the scrolling
// region, index and reverse index, save and restore of the cursor, automatic margins on and
// off, the alternate screen and a full reset. Attributes (SGR), modes, character set
// designations and OSC, DCS, APC and PM strings change nothing on the grid and are skipped.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kolvar::bench {

/// A text with its blanks (spaces and controls) left out, as code points; invalid UTF-8 bytes
/// stand for themselves.
std::u32string Squeezed(std::string_view utf8);

class TerminalScreen {
 public:
  TerminalScreen(int rows, int columns);

  /// Applies output of the program; a sequence may be cut anywhere between two calls.
  void Feed(std::string_view bytes);

  /// Cell writes so far: a mark to compare a cell's last write with.
  uint64_t Writes() const { return writes_; }

  /// Whether `squeezed` (blanks left out, see Squeezed) stands on the screen, read row by row
  /// with the blanks left out, at a place where at least one of its cells was written after
  /// `mark` (a value of Writes()). An empty text never stands anywhere.
  bool Shows(std::u32string_view squeezed, uint64_t mark) const;

  /// Row `row` (1-based) as UTF-8, trailing blanks removed.
  std::string RowText(int row) const;
  int CursorRow() const { return row_ + 1; }
  int CursorColumn() const { return column_ + 1; }

 private:
  struct Cell {
    char32_t ch = U' ';
    uint64_t written = 0;  // the value of writes_ when it was last written
  };

  void Take(unsigned char byte);
  void Print(char32_t ch);
  void Control(unsigned char byte);
  void Escape(unsigned char final);
  void Csi(unsigned char final);
  int Parameter(size_t index, int fallback) const;

  Cell& At(int row, int column) { return cells_[static_cast<size_t>(row * columns_ + column)]; }
  void Blank(int row, int fromColumn, int toColumn);  // columns [from, to)
  void LineFeed();
  void ReverseLineFeed();
  void ScrollUp(int top, int bottom, int count);    // rows [top, bottom]
  void ScrollDown(int top, int bottom, int count);  // rows [top, bottom]
  void MoveTo(int row, int column);
  void ClearAll();

  int rows_;
  int columns_;
  std::vector<Cell> cells_;
  std::vector<Cell> otherCells_;  // the screen not shown: the normal one or the alternate one
  bool alternate_ = false;
  uint64_t writes_ = 0;
  int row_ = 0;  // the cursor, 0-based
  int column_ = 0;
  bool wrapPending_ = false;  // a character went into the last column
  bool autoMargins_ = true;
  int scrollTop_ = 0;  // the scrolling region, 0-based and inclusive
  int scrollBottom_;
  int savedRow_ = 0;
  int savedColumn_ = 0;

  enum class State : uint8_t { Ground, Escape, EscapeIntermediate, Csi, String, StringEscape };
  State state_ = State::Ground;
  std::string parameters_;  // of a control sequence: digits, ';' and a private marker
  std::string intermediates_;
  // A UTF-8 character under way.
  char32_t utf8_ = 0;
  int utf8Left_ = 0;
};

}  // namespace kolvar::bench
