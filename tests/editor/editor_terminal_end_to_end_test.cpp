// The real program on terminals it must handle with care, each in a tmux pane: a terminfo
// entry with padding, terminals that cannot address the cursor, a window too narrow, and
// windows of fewer or more rows than the screen, resized while the program runs.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "editor_end_to_end.h"
#include "editor_harness.h"

namespace kolvar::testing {
namespace {

// Runs the built program in a tmux pane with a chosen TERM or window size, and judges it by the
// text left in the pane and by its exit status. SetUp writes a one-record MECHS.MIX, which the
// tests name on the command line. A test must find the session started before it sends keys, and
// it looks for each prompt before answering it.
class EditorTerminal : public EditorEndToEndTest {
 protected:
  void SetUp() override {
    EditorEndToEndTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the index
    // file would still be written.
    if (IsSkipped()) return;
    WriteIndexFile("MECHS.MIX", {"Alpha"});
  }

  // Only spaces count as blank; an empty line, or no lines at all, passes too.
  static bool Blank(const TmuxSession& tmux) {
    for (const std::string& line : tmux.CaptureLines())
      if (line.find_first_not_of(' ') != std::string::npos) return false;
    return true;
  }
};

TEST_F(EditorTerminal, QuittingOnAVt100LeavesACleanScreenWithoutPaddingText) {
  TmuxSession tmux(kKolvarProgram + " MECHS.MIX", Options().Env("TERM", "vt100"));
  ASSERT_TRUE(tmux.Started()) << tmux.Error();
  EXPECT_SHOWN(tmux, "Open What Index File?");
  tmux.SendKeys({"Enter"});
  EXPECT_SHOWN(tmux, "Name: Alpha");
  tmux.SendKeys({"M-q"});
  EXPECT_EQ(tmux.WaitForExit(kWait), 0) << tmux.Capture();
  // Read after the exit, so padding such as "$<50>" sent as plain text, or a remnant of the form,
  // would fail here.
  EXPECT_TRUE(Blank(tmux)) << tmux.Capture();
}

TEST_F(EditorTerminal, ATerminalThatCannotAddressTheCursorGetsOneLineAndStatusTwo) {
  struct Case {
    const char* term;
    const char* message;
  };
  const Case cases[] = {
      {"dumb", "kolvar: terminal type \"dumb\" cannot move the cursor"},
      {"nosuchterm", "kolvar: terminal type \"nosuchterm\" is unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    // Standard error goes to the pane, wide enough for the line not to wrap.
    TmuxSession tmux(kKolvarProgram + " MECHS.MIX", Options().Size(160, 50).Env("TERM", c.term));
    ASSERT_TRUE(tmux.Started()) << tmux.Error();
    EXPECT_EQ(tmux.WaitForExit(kWait), 2) << tmux.Capture();
    const std::vector<std::string> lines = tmux.CaptureLines();
    std::vector<std::string> written;
    for (const std::string& line : lines)
      if (line.find_first_not_of(' ') != std::string::npos) written.push_back(line);
    // An assertion, because written[0] below needs an element.
    ASSERT_EQ(written.size(), 1u) << tmux.Capture();
    // rfind from position 0 matches only at the start, so text may follow the message.
    EXPECT_EQ(written[0].rfind(c.message, 0), 0u) << written[0];
  }
  // Neither refused start changed the number of records.
  EXPECT_EQ(ReadIndexFile("MECHS.MIX").size(), 1u);
}

TEST_F(EditorTerminal, ANarrowWindowIsWarnedAboutAndAbortEndsWithStatusTwo) {
  {
    TmuxSession tmux(kKolvarProgram + " MECHS.MIX", Options().Size(60, 50));
    ASSERT_TRUE(tmux.Started()) << tmux.Error();
    EXPECT_SHOWN(tmux, " has 60. If you proceed, ");
    EXPECT_SHOWN(tmux, "Warning!");
    EXPECT_SHOWN(tmux, "Proceed");
    EXPECT_SHOWN(tmux, "Abort");
    // The warning takes the first letter of a button: "a" ends with status 2, "p" below goes on to
    // the file prompt.
    tmux.SendKeys({"a"});
    EXPECT_EQ(tmux.WaitForExit(kWait), 2) << tmux.Capture();
  }
  {
    TmuxSession tmux(kKolvarProgram + " MECHS.MIX", Options().Size(60, 50));
    ASSERT_TRUE(tmux.Started()) << tmux.Error();
    EXPECT_SHOWN(tmux, " has 60. If you proceed, ");
    tmux.SendKeys({"p"});
    EXPECT_SHOWN(tmux, "Open What Index File?");
    tmux.SendKeys({"Enter"});
    EXPECT_SHOWN(tmux, "Name: Alpha");
    tmux.SendKeys({"M-q"});
    EXPECT_EQ(tmux.WaitForExit(kWait), 0) << tmux.Capture();
  }
}

/// Waits until row `row` (from 1) of the pane reads `text` from its first column.
bool RowReads(const TmuxSession& tmux, int row, const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  for (;;) {
    const std::vector<std::string> lines = tmux.CaptureLines();
    if (static_cast<int>(lines.size()) >= row && lines[row - 1].rfind(text, 0) == 0) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST_F(EditorTerminal, AShortWindowFollowsTheActiveFieldAndAResizeShowsEverythingAtOnce) {
  TmuxSession tmux(kKolvarProgram + " MECHS.MIX", Options().Size(80, 24));
  ASSERT_TRUE(tmux.Started()) << tmux.Error();
  EXPECT_SHOWN(tmux, " change to 50 row screen, ");
  EXPECT_SHOWN(tmux, " Needed: 80x50, found: 80x24. ");
  tmux.SendKeys({"p"});
  EXPECT_SHOWN(tmux, "Open What Index File?");
  tmux.SendKeys({"Enter"});
  EXPECT_SHOWN(tmux, "Name: Alpha");
  // The top of the frame, and the active button's help on the terminal's last row.
  EXPECT_TRUE(RowReads(tmux, 1, "\u250C")) << tmux.Capture();
  EXPECT_TRUE(RowReads(tmux, 24, "Go to Page 2 (Equipment Layout)")) << tmux.Capture();
  // Shift-Tab from Page 2 wraps to Quit at row 45: the window follows it down to the frame's
  // bottom line, with the combat value and cost above it.
  tmux.SendKeys({"BTab"});
  EXPECT_TRUE(RowReads(tmux, 24, "Stop this nonsense and go home.")) << tmux.Capture();
  EXPECT_TRUE(RowReads(tmux, 23, "\u2514")) << tmux.Capture();
  EXPECT_SHOWN(tmux, "Quit");
  EXPECT_SHOWN(tmux, "Cost:");
  // Back to 50 rows: the whole screen at once, the message line included, before any key.
  tmux.Tmux({"resize-window", "-t", tmux.Target(), "-x", "80", "-y", "50"});
  EXPECT_TRUE(RowReads(tmux, 50, "Stop this nonsense and go home.")) << tmux.Capture();
  EXPECT_TRUE(RowReads(tmux, 1, "\u250C")) << tmux.Capture();
  // Larger than the screen: centred.
  tmux.Tmux({"resize-window", "-t", tmux.Target(), "-x", "120", "-y", "60"});
  EXPECT_TRUE(RowReads(tmux, 6, std::string(20, ' ') + "\u250C")) << tmux.Capture();
  EXPECT_TRUE(RowReads(tmux, 55, std::string(20, ' ') + "Stop this nonsense and go home."))
      << tmux.Capture();
  tmux.SendKeys({"Enter"});  // on Quit
  EXPECT_EQ(tmux.WaitForExit(kWait), 0) << tmux.Capture();
}

}  // namespace
}  // namespace kolvar::testing
