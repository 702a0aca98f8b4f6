// Terminfo strings as the backend writes them, and the terminals it refuses to start on.

#include <gtest/gtest.h>

#include "tui/terminal/terminfo.h"

namespace kolvar::tui::terminal {
namespace {

TEST(TerminfoTest, PaddingIsDroppedAndEverythingElseKept) {
  struct Case {
    std::string_view capability;
    std::string_view bytes;
  };
  const Case cases[] = {
      {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},  // vt100 clear
      {"\x1b[m\x0f$<2>", "\x1b[m\x0f"},       // vt100 sgr0
      {"$<5>\x1b[A", "\x1b[A"},
      {"a$<1.5*/>b$<20/>c$<.5>d", "abcd"},
      {"\x1b[?1l\x1b>", "\x1b[?1l\x1b>"},  // nothing to drop
      {"", ""},
      // Not padding: kept as written.
      {"$<>", "$<>"},
      {"$<x>", "$<x>"},
      {"$<12", "$<12"},
      {"cost $5", "cost $5"},
      {"$$<3>", "$"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WithoutPadding(c.capability), c.bytes) << ::testing::PrintToString(c.capability);
}

TEST(TerminfoTest, RefusesTerminalsThatCannotHoldAFullScreen) {
  struct Case {
    const char* term;
    std::string_view reason;  // a part of the message; "" when the terminal is usable
  };
  const Case cases[] = {
      {"xterm-256color", ""},
      {"vt100", ""},
      {"dumb", "\"dumb\" cannot move the cursor"},
      {"nosuchterm", "\"nosuchterm\" is unknown"},
      {"", "TERM is not set"},
      {nullptr, "TERM is not set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term ? c.term : "(unset)");
    const std::string problem = FullScreenProblem(c.term);
    if (c.reason.empty()) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
      EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line";
    }
  }
}

}  // namespace
}  // namespace kolvar::tui::terminal
