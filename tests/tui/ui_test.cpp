// The key reader: the hook, handed-back events, resizing, presenting before waiting.

#include "tui/ui.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_harness.h"

namespace kolvar::tui {
namespace {

using testing::UiHarness;

TEST(KeyReader, CallsTheHookForEveryKeyAndLetsItReplaceOrSwallowKeys) {
  UiHarness h;
  std::vector<KeyCode> seen;
  // The returned scope object has to stay in a variable, because the hook lasts only as long as it
  // does. The lambda holds seen by reference, so seen is declared first and outlives the hook.
  const auto hook = h.ui.InstallKeyHook([&](KeyCode& key) {
    seen.push_back(key);
    if (key == AltKey('P')) key = kKeyNone;  // swallowed
    if (key == 'a') key = 'b';
  });
  // Three keys serve two reads: 'a' comes back as 'b', then the second read passes over the
  // swallowed Alt-P and returns Enter. The list still holds 'a', since the hook records each key
  // before changing it.
  h.backend.PushKeys({'a', AltKey('P'), kKeyEnter});
  EXPECT_EQ(h.ui.ReadKey(), 'b');
  EXPECT_EQ(h.ui.ReadKey(), kKeyEnter);
  EXPECT_EQ(seen, (std::vector<KeyCode>{'a', AltKey('P'), kKeyEnter}));
}

TEST(KeyReader, SurvivesAHookThatInstallsAnotherHookWhileItRunsAndGetsItBackAfter) {
  UiHarness h;
  int calls = 0;
  const auto outer = h.ui.InstallKeyHook([&](KeyCode& key) {
    ++calls;
    if (key != AltKey('P')) return;
    {
      // A dialog that reads keys itself with no hook meanwhile.
      const auto none = h.ui.InstallKeyHook({});
      EXPECT_EQ(h.ui.ReadKey(), 'x');
    }
    // By now the inner scope has ended and this hook is installed again. Setting kKeyNone makes
    // the interrupted outer ReadKey drop Alt-P and go on to 'y'.
    key = kKeyNone;
  });
  h.backend.PushKeys({AltKey('P'), 'x', 'y'});
  EXPECT_EQ(h.ui.ReadKey(), 'y');
  EXPECT_EQ(calls, 2);  // Alt-P and y; x was read while the hook was out
}

TEST(KeyReader, AHookLastsAsLongAsTheScopeThatInstalledItEvenWhenItThrows) {
  UiHarness h;
  std::vector<char> seenBy;
  const auto outer = h.ui.InstallKeyHook([&](KeyCode&) { seenBy.push_back('o'); });
  try {
    const auto inner = h.ui.InstallKeyHook([&](KeyCode&) { seenBy.push_back('i'); });
    h.backend.PushKey('a');
    h.ui.ReadKey();
    // Leaving the block by an exception destroys inner during unwinding, which must put outer
    // back; the empty handler just lets the test continue.
    throw 1;
  } catch (int) {
  }
  h.backend.PushKey('b');
  h.ui.ReadKey();
  EXPECT_EQ(seenBy, (std::vector<char>{'i', 'o'})) << "the outer hook is back";
}

TEST(KeyReader, ReturnsHandedBackEventsFirstWithoutTheHook) {
  UiHarness h;
  int calls = 0;
  const auto hook = h.ui.InstallKeyHook([&](KeyCode&) { ++calls; });
  h.backend.PushKey('2');
  // Handed back after '2' was queued, yet read before it.
  h.ui.PushEvent(InputEvent{'5', 0, 0});
  EXPECT_EQ(h.ui.ReadKey(), '5');
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(h.ui.ReadKey(), '2');
  EXPECT_EQ(calls, 1);
}

TEST(KeyReader, ResizesTheScreenRepaintsAndNeverReturnsTheResize) {
  UiHarness h;
  int repaints = 0;
  // The hook draws on row Rows(), so finding "bottom" on row 30 shows that the screen was already
  // resized when the hook ran.
  const auto repaint = h.ui.InstallResizeHook([&] {
    ++repaints;
    h.screen.PutText(1, h.screen.Rows(), "bottom", 0x70);
  });
  h.backend.PushResize(30);
  h.backend.PushMouse(kMouseLeft, 7, 9);
  const InputEvent event = h.ui.ReadEvent();
  EXPECT_EQ(event.key, kMouseLeft);
  EXPECT_EQ(event.column, 7);
  EXPECT_EQ(event.row, 9);
  EXPECT_EQ(h.screen.Rows(), 30);
  EXPECT_EQ(h.screen.Columns(), 80);
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(h.ui.MessageRow(), 30);
  // The repainted screen was presented before the click was read.
  EXPECT_EQ(h.backend.Presented().Rows(), 30);
  EXPECT_EQ(h.Seen(1, 30, 6), "bottom");
}

TEST(KeyReader, PresentsTheScreenBeforeWaiting) {
  UiHarness h;
  h.screen.PutText(3, 3, "shown", 0x07);
  h.backend.PushKey('q');
  h.ui.ReadKey();
  EXPECT_EQ(h.Seen(3, 3, 5), "shown");
  // Presenting happens even though the key was already queued, and once for the one read.
  EXPECT_EQ(h.backend.PresentCount(), 1);
}

TEST(KeyReader, ThrowsWhenTheScriptRunsOut) {
  UiHarness h;
  EXPECT_THROW(h.ui.ReadKey(), ScriptExhausted);
}

TEST(HelpLine, IsWrittenAtColumnOneOfTheLastRowInTheMessageColour) {
  UiHarness h(43);
  h.ui.Colors().messageLine = 0x4F;
  h.ui.ShowHelpLine("A rather long help line");
  // The shorter text must also blank the rest of the longer one: without that, columns 6 to 10
  // would still read "her l".
  h.ui.ShowHelpLine("Short");
  EXPECT_EQ(h.Text(1, 43, 10), "Short     ");
  EXPECT_EQ(h.AttrAt(1, 43), 0x4F);
  // Column 80 lies far beyond the text, so the colour has to fill the whole row.
  EXPECT_EQ(h.AttrAt(80, 43), 0x4F);
  h.ui.ClearHelpLine();
  EXPECT_EQ(h.Text(1, 43, 80), std::string(80, ' '));
}

}  // namespace
}  // namespace kolvar::tui
