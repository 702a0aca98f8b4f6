#pragma once
// Which part of the program's screen a terminal of another size shows, and where.

#include <optional>

#include "tui/screen.h"

namespace kolvar::tui::terminal {

/// A screen cell or a terminal cell, 1-based.
struct CellPlace {
  int column = 0;
  int row = 0;
  bool operator==(const CellPlace&) const = default;
};

/// Places the screen (its last row the message line) on the terminal.
///
/// A terminal with at least the screen's rows shows it whole, centred (as far as the columns
/// allow). One with fewer rows shows the message line on its last row and, above it, a band of
/// the other rows that follows the screen's focus: it keeps the focus row in view with a few
/// rows around it, or the focused window as far as it fits, and moves no further than that
/// needs, so the screen does not jump while the user moves about the band. Columns beyond a
/// narrower terminal are cut.
class Viewport {
 public:
  /// Follows the screen's focus on a terminal of that size; true when what the terminal shows
  /// of the screen moved.
  bool Follow(const Screen& screen, int terminalColumns, int terminalRows);

  /// The screen cell that terminal cell shows; nothing for a margin.
  std::optional<CellPlace> ScreenCell(CellPlace terminal) const;
  /// Where the terminal shows that screen cell; nothing when it is out of view.
  std::optional<CellPlace> TerminalCell(CellPlace screen) const;

  /// The first screen row of the band (1 when the screen is shown whole).
  int BandTop() const { return bandTop_; }
  /// Terminal column = screen column + ColumnOffset().
  int ColumnOffset() const { return columnOffset_; }
  /// The screen row a terminal row shows; 0 for a margin.
  int ScreenRow(int terminalRow) const;

 private:
  int screenColumns_ = 0, screenRows_ = 0;
  int terminalColumns_ = 0, terminalRows_ = 0;
  int columnOffset_ = 0;  // terminal column = screen column + offset
  int rowOffset_ = 0;     // when shown whole: terminal row = screen row + offset
  bool split_ = false;    // a band and the message line
  int bandRows_ = 0;
  int bandTop_ = 1;
};

}  // namespace kolvar::tui::terminal
