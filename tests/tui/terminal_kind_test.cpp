/*
 * Checks how a TERM value and a flag for TMUX being set are turned into terminal capabilities, and
 * which escape sequences the backend gets for them. Kinds reach ResizeRequest straight from
 * DetectTerminalKind, so the second test covers detection and sequence together. Only return
 * values are compared, so no terminal is needed.
 */
#include "tui/terminal/terminal_kind.h"

#include <gtest/gtest.h>

namespace kolvar::tui::terminal {
namespace {

struct KindCase {
  std::string term;
  bool tmuxVariable;
  bool resize;
  bool cursorShape;
  bool insideTmux;
};

TEST(TerminalKindTest, GuessesResizeAndCursorShapeSupportFromTermAndTmux) {
  const KindCase cases[] = {
      {"xterm", false, true, true, false},
      {"xterm-256color", false, true, true, false},
      {"xterm-256color", true, true, true, true},  // TERM overridden inside tmux
      {"tmux-256color", false, true, true, true},
      {"screen-256color", true, true, true, true},  // tmux with its old default TERM
      {"screen", false, false, false, false},       // GNU screen
      {"linux", false, false, false, false},
      {"vt100", false, false, false, false},
      {"", false, false, false, false},
  };
  for (const KindCase& c : cases) {
    const TerminalKind kind = DetectTerminalKind(c.term, c.tmuxVariable);
    EXPECT_EQ(kind.resizeRequest, c.resize) << "TERM=" << c.term << " TMUX " << c.tmuxVariable;
    EXPECT_EQ(kind.cursorShape, c.cursorShape) << "TERM=" << c.term << " TMUX " << c.tmuxVariable;
    EXPECT_EQ(kind.insideTmux, c.insideTmux) << "TERM=" << c.term << " TMUX " << c.tmuxVariable;
  }
}

TEST(TerminalKindTest, ResizeRequestIsTheXtermWindowSequenceWrappedForTmux) {
  // Rows come before columns in the sequence: 80 columns by 50 rows gives 8;50;80.
  EXPECT_EQ(ResizeRequest(DetectTerminalKind("xterm", false), 80, 50), "\x1b[8;50;80t");
  // The passthrough string for tmux doubles the inner ESC and ends with ESC and a backslash.
  EXPECT_EQ(ResizeRequest(DetectTerminalKind("tmux-256color", true), 80, 25),
            "\x1bPtmux;\x1b\x1b[8;25;80t\x1b\\");
  // Without resize support the request is empty.
  EXPECT_EQ(ResizeRequest(DetectTerminalKind("linux", false), 80, 50), "");
}

TEST(TerminalKindTest, CursorShapesAreBlinkingUnderlineAndBlock) {
  EXPECT_EQ(CursorShapeSequence(false), "\x1b[3 q");
  EXPECT_EQ(CursorShapeSequence(true), "\x1b[1 q");
}

}  // namespace
}  // namespace kolvar::tui::terminal
