// Boxes, titles, hot-key text and windows at exact cells.

#include "tui/draw.h"

#include <gtest/gtest.h>

#include <limits>
#include <string_view>

#include "tui/window.h"
#include "ui_harness.h"

namespace kolvar::tui {
namespace {

using testing::FillPattern;
using testing::SameCells;
using testing::UiHarness;

// Field order matters, since each row of the table below fills the struct by position: four
// corners clockwise from neither side but as top pair, then bottom pair, then the two lines.
struct BorderCase {
  BorderStyle style;
  uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

TEST(DrawBox, DrawsEachBorderStyleWithItsCp437Characters) {
  const BorderCase cases[] = {
      {BorderStyle::Single, 218, 191, 192, 217, 196, 179},
      {BorderStyle::Double, 201, 187, 200, 188, 205, 186},
      {BorderStyle::DoubleSides, 214, 183, 211, 189, 196, 186},
  };
  for (const BorderCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    Screen screen(25);
    // The rectangle is given by its first and last column and row, both inclusive and counted from
    // 1, not by a width and height: {3, 2, 10, 6} has its far corner at (10, 6), leaving 4 to 9
    // and 3 to 5 between the corners.
    DrawBox(screen, Rect{3, 2, 10, 6}, c.style, 0x17);
    EXPECT_EQ(screen.At(3, 2).ch, c.topLeft);
    EXPECT_EQ(screen.At(10, 2).ch, c.topRight);
    EXPECT_EQ(screen.At(3, 6).ch, c.bottomLeft);
    EXPECT_EQ(screen.At(10, 6).ch, c.bottomRight);
    for (int col = 4; col <= 9; ++col) {
      EXPECT_EQ(screen.At(col, 2).ch, c.horizontal);
      EXPECT_EQ(screen.At(col, 6).ch, c.horizontal);
    }
    for (int row = 3; row <= 5; ++row) {
      EXPECT_EQ(screen.At(3, row).ch, c.vertical);
      EXPECT_EQ(screen.At(10, row).ch, c.vertical);
    }
    EXPECT_EQ(screen.At(3, 2).attr, 0x17);
    // The inside and the cells around the box are untouched.
    EXPECT_EQ(screen.At(5, 4), Cell{});
    // These two cells lie one step past the right edge and one below the bottom edge, where an
    // off-by-one would write first.
    EXPECT_EQ(screen.At(11, 2), Cell{});
    EXPECT_EQ(screen.At(3, 7), Cell{});
  }
}

TEST(DrawTitle, CentresTheTitleOnTheTopLine) {
  Screen screen(25);
  // Box columns 1..12: inside 2..11 (10 cells); a 4-character title starts at 2 + 3.
  DrawBox(screen, Rect{1, 1, 12, 4}, BorderStyle::Single, 0x17);
  DrawTitle(screen, Rect{1, 1, 12, 4}, "Ab C", 0x1C);
  EXPECT_EQ(screen.TextAt(5, 1, 4), "Ab C");
  EXPECT_EQ(screen.At(5, 1).attr, 0x1C);
  // Columns 4 and 9 adjoin the title in 5 to 8. They must still be frame line, so the title
  // replaces only its own cells and gets no blanks around it.
  EXPECT_EQ(screen.At(4, 1).ch, 196);
  EXPECT_EQ(screen.At(9, 1).ch, 196);
}

TEST(DrawTitle, CutsATitleThatIsWiderThanTheBox) {
  Screen screen(25);
  DrawBox(screen, Rect{1, 1, 6, 3}, BorderStyle::Double, 0x17);
  DrawTitle(screen, Rect{1, 1, 6, 3}, "Too long a title", 0x1C);
  // Columns 1 to 6 leave four cells between the corners, so the cut keeps "Too " with its blank,
  // and both corner characters survive.
  EXPECT_EQ(screen.TextAt(1, 1, 6), "\xC9Too \xBB");
}

TEST(DrawDivider, JoinsTheFrameLinesAtBothEnds) {
  Screen screen(10);
  DrawBox(screen, Rect{1, 1, 80, 9}, BorderStyle::Single, 0x1E);
  // The same rectangle as the box goes in, which puts the divider's ends on the frame rows 1 and
  // 9, where the joining characters replace the plain line.
  DrawDivider(screen, 67, Rect{1, 1, 80, 9}, BorderStyle::Single, 0x1E);
  EXPECT_EQ(screen.At(67, 1).ch, 194);
  EXPECT_EQ(screen.At(67, 5).ch, 179);
  EXPECT_EQ(screen.At(67, 9).ch, 193);
}

TEST(PutHotText, DrawsTheMarkedLetterInTheHotColourAndHidesTheTildes) {
  Screen screen(5);
  // The result counts cells drawn, not characters passed: eight characters less two tildes give 6.
  // The S therefore lands in column 11.
  const int width = PutHotText(screen, 10, 2, " ~S~ave ", 0x20, 0x2E);
  EXPECT_EQ(width, 6);
  EXPECT_EQ(screen.TextAt(10, 2, 6), " Save ");
  EXPECT_EQ(screen.At(10, 2).attr, 0x20);
  EXPECT_EQ(screen.At(11, 2).attr, 0x2E);
  EXPECT_EQ(screen.At(12, 2).attr, 0x20);
}

// Text, characters and fills that reach past an edge keep the part on the screen and write
// nothing beyond it, from any starting column, however far off.
TEST(Screen, WritesClipAtEveryEdge) {
  struct Case {
    const char* what;
    int column, row;
    std::string_view text;
    const char* rowTwo;  // row 2 afterwards, 10 columns wide
  };
  // Starting at column -1, a and b fall on columns -1 and 0, so c is the first letter seen, in
  // column 1. The int limits catch clipping that adds a length to the column before comparing,
  // which would overflow.
  const Case cases[] = {
      {"inside", 3, 2, "abc", "..abc....."},
      {"over the right edge", 8, 2, "abcdef", ".......abc"},
      {"from left of the screen", -1, 2, "abcdef", "cdef......"},
      {"wholly left", -10, 2, "abc", ".........."},
      {"wholly right", 11, 2, "abc", ".........."},
      {"far left, long text", std::numeric_limits<int>::min(), 2, "abc", ".........."},
      {"far right", std::numeric_limits<int>::max(), 2, "abc", ".........."},
      {"row above", 1, 0, "abc", ".........."},
      {"row below", 1, 4, "abc", ".........."},
      {"empty", 5, 2, "", ".........."},
  };
  for (const Case& c : cases) {
    for (int kind = 0; kind < 2; ++kind) {
      Screen screen(3, 10);
      // Dots make an untouched cell differ from one overwritten with a blank.
      screen.Fill(1, 1, 10, 3, '.', 0x07);
      if (kind == 0)
        screen.PutText(c.column, c.row, c.text, 0x1F);
      else
        screen.PutChars(c.column, c.row, c.text);
      EXPECT_EQ(screen.RowText(2), c.rowTwo) << c.what << (kind == 0 ? " (text)" : " (chars)");
      EXPECT_EQ(screen.RowText(1), "..........") << c.what;
      EXPECT_EQ(screen.RowText(3), "..........") << c.what;
      // Characters keep the attribute beneath; text brings its own.
      const auto at = std::string_view(c.rowTwo).find('a');
      // Cases whose a is clipped away have no cell to check. Otherwise the index counts from 0 and
      // columns from 1: "..abc....." gives index 2, column 3.
      if (at != std::string_view::npos) {
        EXPECT_EQ(screen.At(static_cast<int>(at) + 1, 2).attr, kind == 0 ? 0x1F : 0x07) << c.what;
      }
    }
  }
  Screen screen(3, 10);
  // Fill takes corners too: columns -5 to 3 and rows 0 to 2 leave three cells on each of rows 1
  // and 2.
  screen.Fill(-5, 0, 3, 2, '#', 0x07);
  screen.Fill(9, 3, 100, 9, '*', 0x07);
  screen.Fill(6, 1, 5, 3, '!', 0x07);  // right of its left edge: nothing
  EXPECT_EQ(screen.RowText(1), "###       ");
  EXPECT_EQ(screen.RowText(2), "###       ");
  EXPECT_EQ(screen.RowText(3), "        **");
}

TEST(Window, IsDrawnInTheWindowLookOfThePaletteInForce) {
  UiHarness h;
  // Three different values, so that a part drawn with another part's colour fails.
  h.ui.Colors().windowBorder = 0x41;
  h.ui.Colors().windowBody = 0x42;
  h.ui.Colors().windowTitle = 0x43;
  Window window(h.ui, Rect{20, 10, 60, 20}, BorderStyle::Single, "View which form?");
  window.Show();
  EXPECT_EQ(h.CharAt(20, 10), 218);
  EXPECT_EQ(h.AttrAt(20, 10), 0x41);
  EXPECT_EQ(h.AttrAt(21, 11), 0x42);
  EXPECT_EQ(h.CharAt(21, 11), ' ');
  // Inside is 39 wide (21..59); a 16-character title starts at 21 + 11.
  EXPECT_EQ(h.Text(32, 10, 16), "View which form?");
  EXPECT_EQ(h.AttrAt(32, 10), 0x43);
}

TEST(Window, PutsBackTheCellsBeneathWhenHiddenOrDestroyed) {
  UiHarness h;
  FillPattern(h.screen);
  const Screen before = h.screen;
  {
    Window outer(h.ui, Rect{5, 5, 40, 20}, BorderStyle::Double, " Outer ");
    outer.Show();
    const Screen withOuter = h.screen;
    // This overlaps the outer window in columns 30 to 40 and rows 15 to 20, so hiding it has to
    // bring back the outer window's cells there, not the pattern.
    Window inner(h.ui, Rect{30, 15, 70, 30}, BorderStyle::Single);
    inner.Show();
    EXPECT_FALSE(SameCells(h.screen, withOuter));
    inner.Hide();
    EXPECT_TRUE(SameCells(h.screen, withOuter));
    // Shown again so that it is still visible at the closing brace, where destruction instead of
    // Hide has to restore the screen.
    inner.Show();
  }  // both destroyed, inner first
  EXPECT_TRUE(SameCells(h.screen, before));
}

TEST(Window, ClipsAtTheScreenEdgeAndStillRestores) {
  UiHarness h(25);
  FillPattern(h.screen);
  const Screen before = h.screen;
  // The bottom edge at row 30 lies below the 25 rows of this screen.
  Window window(h.ui, Rect{70, 20, 90, 30}, BorderStyle::Single, "x");
  window.Show();
  EXPECT_EQ(h.CharAt(70, 20), 218);
  window.Hide();
  EXPECT_TRUE(SameCells(h.screen, before));
}

TEST(Window, ReplacesItsTitleAndDrawsTheCloseIcon) {
  UiHarness h;
  Window window(h.ui, Rect{1, 4, 80, 20}, BorderStyle::Single, "A long first title");
  window.SetCloseIcon(true);
  window.Show();
  // The window is already visible, so the new title must reach the screen without another Show.
  // The first title covered columns 32 to 49; the new one starts at 2 + 38 = 40, which leaves
  // column 39 to be turned back into frame line.
  window.SetTitle("AC");
  EXPECT_EQ(h.Text(40, 4, 2), "AC");
  EXPECT_EQ(h.CharAt(39, 4), 196);  // the old title is gone
  EXPECT_EQ(h.Text(3, 4, 3), "[\xFE]");
  EXPECT_EQ(h.AttrAt(4, 4), h.ui.Colors().windowIcons);
  EXPECT_TRUE(window.OnCloseIcon(4, 4));
  // The icon takes columns 3 to 5, so column 6 is the first one past it.
  EXPECT_FALSE(window.OnCloseIcon(6, 4));
}

}  // namespace
}  // namespace kolvar::tui
