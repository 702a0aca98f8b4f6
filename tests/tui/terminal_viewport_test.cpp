// The part of the 80x50 screen a terminal of another size shows: centred on a larger one, a
// band that follows the focus above the message line on one with fewer rows.

#include <gtest/gtest.h>

#include <vector>

#include "tui/terminal/frame_painter.h"
#include "tui/terminal/viewport.h"

namespace kolvar::tui::terminal {
namespace {

std::optional<CellPlace> Place(int column, int row) { return CellPlace{column, row}; }

TEST(Viewport, ALargerTerminalShowsTheScreenWholeAndCentred) {
  Screen screen(50);
  Viewport view;
  view.Follow(screen, 120, 60);
  EXPECT_EQ(view.TerminalCell({1, 1}), Place(21, 6));
  EXPECT_EQ(view.TerminalCell({80, 50}), Place(100, 55));
  EXPECT_EQ(view.ScreenCell({21, 6}), Place(1, 1));
  EXPECT_EQ(view.ScreenCell({20, 6}), std::nullopt) << "the margin is nowhere on the screen";
  EXPECT_EQ(view.ScreenCell({21, 56}), std::nullopt);
  view.Follow(screen, 80, 50);
  EXPECT_EQ(view.TerminalCell({80, 50}), Place(80, 50));
}

TEST(Viewport, AShorterTerminalShowsABandThatFollowsTheFocusAndTheMessageLineBelowIt) {
  // Focus rows in turn on a 24-row terminal: a band of 23 rows over the message line.
  struct Step {
    Focus focus;
    int bandTop;
  };
  const Step steps[] = {
      {{0, 0, 3}, 1},      // the page button: the top of the frame with it
      {{0, 0, 18}, 1},     // still in the band with room around it: nothing moves
      {{0, 0, 45}, 27},    // the Quit button: the band ends with the frame's bottom line
      {{0, 0, 31}, 27},    // back up inside the band: nothing moves
      {{0, 0, 25}, 21},    // above it: the band moves as little as it must
      {{21, 31, 28}, 21},  // a message box that fits is shown whole
      {{4, 45, 30}, 21},   // a window taller than the band: its focus row stays in view
      {{4, 45, 0}, 4},     // a browse window without a focus row: its top part
      {{0, 0, 0}, 4},      // no focus: the band stays
  };
  Screen screen(50);
  Viewport view;
  for (const Step& step : steps) {
    SCOPED_TRACE("focus rows " + std::to_string(step.focus.top) + ".." +
                 std::to_string(step.focus.bottom) + ", row " + std::to_string(step.focus.row));
    screen.SetFocus(step.focus);
    view.Follow(screen, 80, 24);
    EXPECT_EQ(view.BandTop(), step.bandTop);
    EXPECT_EQ(view.ScreenCell({5, 1}), Place(5, step.bandTop));
    EXPECT_EQ(view.ScreenCell({5, 23}), Place(5, step.bandTop + 22));
    EXPECT_EQ(view.ScreenCell({5, 24}), Place(5, 50)) << "the message line is the last row";
    EXPECT_EQ(view.TerminalCell({5, 50}), Place(5, 24));
    EXPECT_EQ(view.TerminalCell({5, step.bandTop - 1}), std::nullopt);
    if (step.bandTop + 23 < 50) {
      EXPECT_EQ(view.TerminalCell({5, step.bandTop + 23}), std::nullopt);
    }
    if (step.focus.row != 0) {
      EXPECT_NE(view.TerminalCell({5, step.focus.row}), std::nullopt) << "the focus is in view";
    }
  }
}

TEST(Viewport, TellsWhenWhatTheTerminalShowsMoved) {
  Screen screen(50);
  Viewport view;
  EXPECT_TRUE(view.Follow(screen, 80, 24));
  EXPECT_FALSE(view.Follow(screen, 80, 24));
  screen.SetFocusRow(45);
  EXPECT_TRUE(view.Follow(screen, 80, 24));
  EXPECT_TRUE(view.Follow(screen, 80, 50));
}

// A recorder of the terminal's cells.
class TerminalCells final : public CellSink {
 public:
  TerminalCells(int columns, int rows)
      : columns_(columns), cells_(static_cast<size_t>(columns) * rows, U' ') {}
  void Clear() override { std::fill(cells_.begin(), cells_.end(), U' '); }
  void PutCell(int column, int row, char32_t glyph, Attribute) override {
    cells_[static_cast<size_t>(row - 1) * columns_ + column - 1] = glyph;
  }
  void SetCursor(int column, int row, bool visible, CursorShape) override {
    cursor = {column, row};
    cursorVisible = visible;
  }
  void Flush() override {}
  char32_t At(int column, int row) const {
    return cells_[static_cast<size_t>(row - 1) * columns_ + column - 1];
  }
  CellPlace cursor;
  bool cursorVisible = false;

 private:
  int columns_;
  std::vector<char32_t> cells_;
};

TEST(FramePainterViewport, PaintsTheBandAroundTheFocusAndTheMessageLineOnTheLastRow) {
  Screen screen(50);
  for (int r = 1; r <= 50; ++r) screen.Set(1, r, Cell{static_cast<uint8_t>('0' + r % 10), 0x07});
  screen.PutText(2, 50, "help line", 0x70);
  screen.SetFocusRow(45);
  screen.SetCursor(70, 45);
  screen.SetCursorVisible(true);
  TerminalCells terminal(80, 24);
  FramePainter painter(terminal);
  painter.SetTerminalSize(80, 24);
  painter.Paint(screen);
  EXPECT_EQ(terminal.At(1, 1), U'7') << "screen row 27 on top";
  EXPECT_EQ(terminal.At(1, 23), U'9') << "screen row 49 above the message line";
  EXPECT_EQ(terminal.At(2, 24), U'h');
  EXPECT_EQ(terminal.cursor, (CellPlace{70, 19}));
  EXPECT_TRUE(terminal.cursorVisible);
  // The focus moves up out of the band: the band follows, and the rows change with it.
  screen.SetFocusRow(3);
  screen.SetCursorVisible(false);
  painter.Paint(screen);
  EXPECT_EQ(terminal.At(1, 1), U'1');
  EXPECT_EQ(terminal.At(1, 23), U'3');
  EXPECT_EQ(terminal.At(2, 24), U'h');
}

}  // namespace
}  // namespace kolvar::tui::terminal
