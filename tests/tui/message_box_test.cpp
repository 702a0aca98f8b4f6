// Message boxes: what every key gives, where the box stands, and the screen after it.

#include "tui/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_harness.h"

namespace kolvar::tui {
namespace {

using testing::FillPattern;
using testing::UiHarness;

// Answers message boxes with scripted keys and clicks, then checks the result, the picture while a
// box is open and the screen after it closes; the last test covers how a long text is broken into
// box lines. Tests of an answer end their script with an event that closes the box and check that
// nothing is left unread. Tests of the looks let the script run dry with the box still open. Each
// test that opens a box does so on a new UiHarness, so no events or screen contents carry over
// between cases.
const std::vector<std::string> kLines = {"",
                                         " The program is unable to ",
                                         " change to 50 row screen, ",
                                         " If you proceed, be prepared. ",
                                         " for an ODD looking display. ",
                                         ""};
// Each label comes with the number the box returns for it. As 3 and 4 are not positions in the
// list, an index returned by mistake would show.
const std::vector<PromptButton> kProceedAbort = {{" ~P~roceed ", 3}, {" ~A~bort ", 4}};

struct PromptCase {
  const char* what;
  std::vector<InputEvent> events;
  int result;
};

// Two answers don't depend on the focus: Esc gives Abort's 4 although Proceed is active, and F10
// gives Proceed's 3 although Abort is. Letters work with or without Alt, in either case.
TEST(PromptBox, GivesTheResultOfEachWayOfAnswering) {
  // The box is 32 wide and 10 high on a 50-row screen: columns 25..56, rows 21..30; the
  // buttons stand on row 28, Proceed at columns 32..40 and Abort at 43..49.
  const PromptCase cases[] = {
      {"Enter on the first button", {{kKeyEnter}}, 3},
      {"Space on the first button", {{kKeySpace}}, 3},
      {"Tab then Enter", {{kKeyTab}, {kKeyEnter}}, 4},
      {"Right arrow then Enter", {{kKeyRight}, {kKeyEnter}}, 4},
      {"Right, Left, Enter", {{kKeyRight}, {kKeyLeft}, {kKeyEnter}}, 3},
      {"Shift-Tab wraps to the last button", {{kKeyShiftTab}, {kKeyEnter}}, 4},
      {"Alt-P", {{AltKey('P')}}, 3},
      {"Alt-A", {{AltKey('A')}}, 4},
      {"the plain letter a", {{'a'}}, 4},
      {"the plain letter P", {{'P'}}, 3},
      {"Esc", {{kKeyEsc}}, 4},
      {"F10 even on Abort", {{kKeyTab}, {kKeyF10}}, 3},
      {"a click on Abort", {{kMouseLeft, 46, 28}}, 4},
      {"a click beside the buttons, then Enter", {{kMouseLeft, 27, 28}, {kKeyEnter}}, 3},
      {"an unused key, then Esc", {{'z'}, {kKeyEsc}}, 4},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.what);
    UiHarness h;
    // PushMouse passes on key, column and row alike, so one loop can feed both key presses and
    // clicks.
    for (const InputEvent& e : c.events) h.backend.PushMouse(e.key, e.column, e.row);
    EXPECT_EQ(ShowPromptBox(h.ui, " Warning! ", kLines, kProceedAbort), c.result);
    EXPECT_EQ(h.backend.PendingEvents(), 0u);
  }
}

TEST(PromptBox, IsCentredWithItsTitleLinesAndButtons) {
  UiHarness h;
  h.RunUntilScriptEnds([&] { ShowPromptBox(h.ui, " Warning! ", kLines, kProceedAbort); });
  // The longest line has 30 characters and the borders add two. (80 - 32) / 2 leaves 24 columns to
  // the left, and (50 - 10) / 2 leaves 20 rows above, so the corner is at (25,21).
  EXPECT_EQ(h.backend.Presented().At(25, 21).ch, 201);
  EXPECT_EQ(h.backend.Presented().At(56, 30).ch, 188);
  EXPECT_EQ(h.Seen(36, 21, 10), " Warning! ");
  EXPECT_EQ(h.Seen(26, 23, 26), " The program is unable to ");
  EXPECT_EQ(h.Seen(26, 25, 30), " If you proceed, be prepared. ");
  // Nine columns of Proceed, a gap of two and seven of Abort make 18; centred in 32 they start 7
  // columns in, at 25 + 7 = 32.
  EXPECT_EQ(h.Seen(32, 28, 18), " Proceed    Abort ");
  const Palette& p = h.ui.Colors();
  EXPECT_EQ(h.SeenAttr(32, 28), p.buttonActive);        // the first button is active
  EXPECT_EQ(h.SeenAttr(33, 28), p.buttonActiveHotkey);  // its P
  EXPECT_EQ(h.SeenAttr(43, 28), p.buttonInactive);
  EXPECT_EQ(h.SeenAttr(44, 28), p.buttonInactiveHotkey);
}

TEST(MessageBox, ClosesOnOkEnterEscOrF10AndRestoresTheScreen) {
  const std::vector<InputEvent> closers = {{kKeyEnter},   {kKeyEsc}, {kKeyF10},
                                           {AltKey('O')}, {'o'},     {kMouseLeft, 40, 26}};
  for (const InputEvent& closer : closers) {
    SCOPED_TRACE(closer.key);
    UiHarness h;
    FillPattern(h.screen);
    // The copy has to be taken after the pattern is filled in and before the box covers it.
    const Screen before = h.screen;
    h.backend.PushMouse(closer.key, closer.column, closer.row);
    ShowMessageBox(h.ui, " Warning ", {"", " Unable to open file. ", ""});
    EXPECT_EQ(h.backend.PendingEvents(), 0u);
    // Every row but the message line, which the box's button blanked.
    for (int row = 1; row < 50; ++row) EXPECT_EQ(h.screen.RowText(row), before.RowText(row));
  }
}

TEST(MessageBox, ShowsTheOkButtonUnderTheLines) {
  UiHarness h;
  h.RunUntilScriptEnds([&] {
    ShowMessageBox(h.ui, " Warning ", {"", " Unable to open file. ", ""});
  });
  // 22 wide inside, 5 rows: box columns 29..52, rows 22..28.
  EXPECT_EQ(h.Seen(29, 22, 24),
            "\xC9\xCD\xCD\xCD\xCD\xCD\xCD Warning \xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(h.Seen(30, 24, 22), " Unable to open file. ");
  // The button is 6 wide in a box of 24, so it starts 9 columns in, at 29 + 9 = 38.
  EXPECT_EQ(h.Seen(38, 26, 6), "  OK  ");
}

TEST(BoxLines, BreakATextBetweenWordsSoThatEveryLineFitsAndNothingIsLost) {
  const std::string path(90, 'p');  // one word longer than a line
  const std::string text = "Cannot write " + path + ": No space left on device";
  const std::vector<std::string> lines = BoxLines(text);
  // The 128 characters can't fit on one line of 76, so there are at least two lines of text
  // between the two blank ones.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "");
  EXPECT_EQ(lines.back(), "");
  std::string joined;
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    EXPECT_LE(line.size(), 76u) << line;
    // The checks and the substr below need both padding blanks, so a shorter line stops the test
    // here.
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ(line.front(), ' ');
    EXPECT_EQ(line.back(), ' ');
    joined += line.substr(1, line.size() - 2);
  }
  std::string letters = text;
  // Blanks are left out of the comparison, because a break may use up the one between two words
  // and a split inside the long word adds padding. The letters must still all be there, in order.
  std::erase(letters, ' ');
  std::erase(joined, ' ');
  EXPECT_EQ(joined, letters);
  // BoxTextLines gives the padded text alone, without the blank line that BoxLines puts at either
  // end.
  EXPECT_EQ(BoxTextLines("Short"), std::vector<std::string>{" Short "});
}

}  // namespace
}  // namespace kolvar::tui
