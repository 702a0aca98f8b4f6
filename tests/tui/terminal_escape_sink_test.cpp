// The bytes the escape sink writes for a frame: cursor moves only where a run of cells breaks,
// an attribute sequence only where the attribute changes, and the bottom-right cell without
// scrolling the screen.

#include <gtest/gtest.h>

#include <string>

#include "tui/terminal/escape_sink.h"
#include "tui/terminal/terminal_kind.h"

namespace kolvar::tui::terminal {
namespace {

TerminalStrings AnsiStrings() {
  TerminalStrings s;
  s.cup = "\x1b[%i%p1%d;%p2%dH";
  s.sgr0 = "\x1b[m";
  s.setaf = "\x1b[3%p1%dm";
  s.setab = "\x1b[4%p1%dm";
  s.bold = "\x1b[1m";
  s.blink = "\x1b[5m";
  s.reverse = "\x1b[7m";
  s.clear = "\x1b[H\x1b[2J";
  s.cursorInvisible = "\x1b[?25l";
  s.cursorNormal = "\x1b[?25h";
  s.cursorVeryVisible = "\x1b[?12h";
  s.autoMarginsOff = "\x1b[?7l";
  s.autoMarginsOn = "\x1b[?7h";
  s.newlineGlitch = true;
  return s;
}

class EscapeSinkTest : public ::testing::Test {
 protected:
  explicit EscapeSinkTest(TerminalStrings strings = AnsiStrings(), int colors = 8,
                          bool shapes = false)
      : sink_(std::move(strings), colors, shapes,
              [this](std::string_view bytes) { written_.append(bytes); }) {
    sink_.SetTerminalSize(80, 25);
  }
  // What one frame wrote.
  std::string Frame() {
    sink_.Flush();
    std::string bytes = std::move(written_);
    written_.clear();
    return bytes;
  }

  std::string written_;
  EscapeSink sink_;
};

TEST_F(EscapeSinkTest, ARunOfCellsInOneAttributeIsOneMoveOneAttributeAndItsGlyphs) {
  sink_.SetCursor(1, 1, false, CursorShape::Underline);
  Frame();
  sink_.PutCell(3, 2, U'H', 0x1F);
  sink_.PutCell(4, 2, U'i', 0x1F);
  sink_.PutCell(5, 2, U'\u2550', 0x1F);  // a PC box line, as UTF-8
  sink_.PutCell(9, 2, U'x', 0x1F);       // a gap: a move, the attribute kept
  sink_.PutCell(10, 2, U'y', 0x4E);      // no move, a new attribute
  // White on blue with brightness as bold (eight colours), then yellow (brown, bold) on red.
  EXPECT_EQ(Frame(),
            "\x1b[2;3H\x1b[m\x1b[1m\x1b[37m\x1b[44mHi\xe2\x95\x90\x1b[2;9Hx"
            "\x1b[m\x1b[1m\x1b[33m\x1b[41my\x1b[1;1H");
  // Nothing changed: nothing is written at all.
  EXPECT_EQ(Frame(), "");
}

TEST_F(EscapeSinkTest, TheLastColumnEndsARunAndTheBottomRightCellCannotScroll) {
  sink_.SetCursor(1, 1, false, CursorShape::Underline);
  Frame();
  sink_.PutCell(80, 3, U'a', 0x07);
  sink_.PutCell(1, 4, U'b', 0x07);  // after the margin the place is not known: a move
  sink_.PutCell(80, 25, U'c', 0x07);
  EXPECT_EQ(Frame(),
            "\x1b[3;80H\x1b[m\x1b[37m\x1b[40ma\x1b[4;1Hb\x1b[25;80H\x1b[?7lc\x1b[?7h\x1b[1;1H");
}

TEST_F(EscapeSinkTest, CursorVisibilityIsSentOnlyWhenItChanges) {
  sink_.SetCursor(5, 6, true, CursorShape::Underline);
  EXPECT_EQ(Frame(), "\x1b[?25h\x1b[6;5H");
  sink_.SetCursor(7, 6, true, CursorShape::Underline);
  EXPECT_EQ(Frame(), "\x1b[6;7H");
  sink_.SetCursor(7, 6, true, CursorShape::Block);  // no shapes: the very visible cursor
  EXPECT_EQ(Frame(), "\x1b[?25h\x1b[?12h");
  sink_.SetCursor(7, 6, false, CursorShape::Block);
  EXPECT_EQ(Frame(), "\x1b[?25l");
  // After another writer the state is not known and is sent again.
  sink_.ForgetTerminalState();
  sink_.SetCursor(7, 6, false, CursorShape::Block);
  EXPECT_EQ(Frame(), "\x1b[?25l\x1b[6;7H");
}

TEST_F(EscapeSinkTest, ClearingLeavesTheCursorHomeInGreyOnBlack) {
  sink_.Clear();
  sink_.PutCell(1, 1, U'z', 0x07);
  sink_.SetCursor(2, 1, false, CursorShape::Underline);
  EXPECT_EQ(Frame(), "\x1b[m\x1b[37m\x1b[40m\x1b[H\x1b[2Jz\x1b[?25l");
}

class EscapeSinkShapesTest : public EscapeSinkTest {
 protected:
  EscapeSinkShapesTest() : EscapeSinkTest(AnsiStrings(), 8, true) {}
};

TEST_F(EscapeSinkShapesTest, ShapesGoAsDecscusrAtTheEndOfTheFrameOncePerChange) {
  sink_.SetCursor(2, 2, true, CursorShape::Block);
  EXPECT_EQ(Frame(), "\x1b[?25h\x1b[2;2H" + CursorShapeSequence(true));
  sink_.SetCursor(3, 2, true, CursorShape::Block);
  EXPECT_EQ(Frame(), "\x1b[2;3H");
  sink_.ResetCursorShape();
  EXPECT_EQ(written_, "\x1b[0 q");
}

TerminalStrings MonochromeStrings() {
  TerminalStrings s = AnsiStrings();
  s.setaf.clear();
  s.setab.clear();
  s.cup = "\x1b&a%p1%dy%p2%dC";  // not the ANSI form: expanded by terminfo's rules
  s.autoMarginsOff.clear();      // and no way to stop the wrap
  s.newlineGlitch = false;
  return s;
}

class EscapeSinkMonochromeTest : public EscapeSinkTest {
 protected:
  EscapeSinkMonochromeTest() : EscapeSinkTest(MonochromeStrings(), 0, false) {}
};

TEST_F(EscapeSinkMonochromeTest, ColouredGroundIsReverseBrightIsBoldAndTheCornerIsLeftAlone) {
  sink_.SetCursor(1, 1, false, CursorShape::Underline);
  Frame();
  sink_.PutCell(2, 3, U'a', 0x1F);
  sink_.PutCell(3, 3, U'b', 0x87);
  sink_.PutCell(80, 25, U'c', 0x07);  // would scroll the screen: not written
  EXPECT_EQ(Frame(), "\x1b&a2y1C\x1b[m\x1b[7m\x1b[1ma\x1b[m\x1b[5mb\x1b&a0y0C");
}

}  // namespace
}  // namespace kolvar::tui::terminal
