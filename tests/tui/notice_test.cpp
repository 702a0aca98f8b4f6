// What the key reader does around its wait: word of a finished command on the message line,
// the idle hook, and the scripted clock.

#include <gtest/gtest.h>

#include <vector>

#include "tui/ui.h"
#include "ui_harness.h"

namespace kolvar::tui {
namespace {

using testing::UiHarness;

TEST(Notice, StandsOverTheHelpLineUntilTheNextKey) {
  UiHarness h;
  // Set before the help line is drawn, and different from the marker cell's 0x1E below, so that a
  // restored cell can be told from a notice cell by colour as well.
  h.ui.Colors().messageLine = 0x4F;
  h.ui.ShowHelpLine("Select Equipment");
  h.screen.Set(80, 50, Cell{'#', 0x1E});  // the message line as it was, to the last cell
  h.ui.ShowNotice("Saved 'Atlas AS7-D' as record 12 of 37 in MECHS.MIX");
  h.backend.PushKeys({'a', 'b'});

  EXPECT_EQ(h.ui.ReadKey(), 'a');
  // The notice is 51 characters long, and 29 blanks bring it to the full 80 columns, covering the
  // '#' too.
  EXPECT_EQ(h.backend.Presented().RowText(50),
            std::string("Saved 'Atlas AS7-D' as record 12 of 37 in MECHS.MIX").append(29, ' '))
      << "the notice fills the whole message line";
  EXPECT_EQ(h.SeenAttr(1, 50), 0x4F);
  EXPECT_EQ(h.SeenAttr(80, 50), 0x4F);
  // Once the key is read the line is as it was.
  EXPECT_EQ(h.Text(1, 50, 17), "Select Equipment ");
  EXPECT_EQ(h.screen.At(80, 50), (Cell{'#', 0x1E}));
  // The notice is used up by the first key, so the second read shows the plain help line.
  EXPECT_EQ(h.ui.Notice(), "");

  EXPECT_EQ(h.ui.ReadKey(), 'b');
  EXPECT_EQ(h.Seen(1, 50, 16), "Select Equipment");
}

TEST(Notice, ALaterNoticeReplacesAnEarlierOne) {
  UiHarness h;
  h.ui.ShowHelpLine("help");
  h.ui.ShowNotice("first");
  h.ui.ShowNotice("second");
  h.backend.PushKey('x');
  h.ui.ReadKey();
  EXPECT_EQ(h.Seen(1, 50, 7), "second ");
  // What comes back is the help line and not "first": a replaced notice leaves nothing behind.
  EXPECT_EQ(h.Text(1, 50, 5), "help ");
}

TEST(Notice, StandsAgainOverTheMessageLineARepaintDrew) {
  UiHarness h;
  const auto repaint = h.ui.InstallResizeHook([&] { h.ui.ShowHelpLine("repainted"); });
  h.ui.ShowHelpLine("old");
  h.ui.ShowNotice("Exported 24 lines to BILL.TXT");
  // The message line moves from row 50 to row 40. A single ReadKey handles the resize, runs the
  // hook and goes on to 'x'; what it puts back afterwards must be the repainted line, not the
  // "old" one.
  h.backend.PushResize(40);
  h.backend.PushKey('x');
  h.ui.ReadKey();
  EXPECT_EQ(h.Seen(1, 40, 29), "Exported 24 lines to BILL.TXT");
  EXPECT_EQ(h.Text(1, 40, 10), "repainted ");
}

TEST(Notice, WaitsForTheReaderWhileHandedBackEventsAreRead) {
  UiHarness h;
  h.ui.ShowNotice("Moved 'X' to record 5");
  // A handed-back event is returned without a wait, so the user has had no chance to read the
  // notice. It has to last until '2' is read from the backend.
  h.ui.PushEvent(InputEvent{'1'});
  h.backend.PushKey('2');
  EXPECT_EQ(h.ui.ReadKey(), '1');
  EXPECT_EQ(h.ui.Notice(), "Moved 'X' to record 5");
  EXPECT_EQ(h.ui.ReadKey(), '2');
  EXPECT_EQ(h.Seen(1, 50, 21), "Moved 'X' to record 5");
}

TEST(IdleHook, RunsAfterTheScreenIsShownBeforeEachWait) {
  UiHarness h;
  std::vector<int> presentedBefore;
  const auto idle =
      h.ui.InstallIdleHook([&] { presentedBefore.push_back(h.backend.PresentCount()); });
  h.ui.PushEvent(InputEvent{'0'});
  h.backend.PushKeys({'1', 'x'});
  h.backend.PushResize(40);
  h.backend.PushKey('2');
  // Turning the key into kKeyNone makes ReadKey drop it and wait again, so the read that returns
  // '2' runs the idle hook three times.
  const auto swallow = h.ui.InstallKeyHook([](KeyCode& key) {
    if (key == 'x') key = kKeyNone;
  });
  EXPECT_EQ(h.ui.ReadKey(), '0');
  EXPECT_TRUE(presentedBefore.empty()) << "a handed-back event needs no wait";
  EXPECT_EQ(h.ui.ReadKey(), '1');
  // The counts rise by one from 1 to 4, which shows that the screen was presented anew before each
  // run of the hook.
  EXPECT_EQ(h.ui.ReadKey(), '2');
  // Once before '1', before the swallowed 'x', before the resize and before '2'.
  EXPECT_EQ(presentedBefore, (std::vector<int>{1, 2, 3, 4}));
}

TEST(ScriptedClock, MovesOnlyWithTheScriptsWaitsAndTheProgramsPauses) {
  UiHarness h;
  EXPECT_EQ(h.ui.NowMilliseconds(), 0);
  h.backend.PushKey('a');
  h.backend.PushWait(1200);
  h.backend.PushWait(300);
  h.backend.PushKey('b');
  h.ui.ReadKey();
  // The waits are queued behind 'a', so reading it leaves the clock at 0. The next read crosses
  // both on its way to 'b': 1200 + 300 = 1500.
  EXPECT_EQ(h.ui.NowMilliseconds(), 0);
  h.ui.ReadKey();
  EXPECT_EQ(h.ui.NowMilliseconds(), 1500);
  h.ui.Pause(100);
  EXPECT_EQ(h.ui.NowMilliseconds(), 1600);
}

}  // namespace
}  // namespace kolvar::tui
