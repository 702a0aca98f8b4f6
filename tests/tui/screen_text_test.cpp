// Text looked for on a screen the way a test reads what the user saw: found however a message
// box wraps it, and not made up from the text of separate boxes or of what stands beside one.

#include "support/screen_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tui/draw.h"
#include "tui/message_box.h"
#include "ui_harness.h"

namespace kolvar::tui {
namespace {

using kolvar::testing::Shows;
using testing::UiHarness;

/// The screen while a message box shows the text, over a screen full of other words.
Screen ScreenWithBox(const std::string& text) {
  UiHarness h;
  for (int r = 1; r <= 50; ++r) h.screen.PutText(1, r, std::string(80, 'w'), 0x17);
  h.backend.PushKey(kKeyEnter);
  ShowMessageBox(h.ui, " Warning ", BoxLines(text));
  return h.backend.Presented();
}

TEST(ScreenText, FindsAPhraseOfAMessageBoxWhereverThePathBeforeItMakesTheBoxWrap) {
  const std::string phrase = "is open for writing in another editor";
  bool wrappedSomewhere = false;
  for (size_t length = 5; length <= 120; ++length) {
    SCOPED_TRACE("a path of " + std::to_string(length) + " characters");
    const std::string path = "/" + std::string(length - 1, 'd');
    const std::string text = "The file " + path + "/A.MIX " + phrase + ", so it opens read-only.";
    const Screen screen = ScreenWithBox(text);
    EXPECT_TRUE(Shows(screen, phrase));
    EXPECT_TRUE(Shows(screen, path + "/A.MIX"));  // a word broken anywhere
    EXPECT_TRUE(Shows(screen, "so it opens read-only."));
    EXPECT_FALSE(Shows(screen, "is open for reading"));
    bool onOneRow = false;
    for (int r = 1; r <= 50; ++r)
      onOneRow = onOneRow || screen.RowText(r).find(phrase) != std::string::npos;
    wrappedSomewhere = wrappedSomewhere || !onOneRow;
  }
  EXPECT_TRUE(wrappedSomewhere) << "some length must split the phrase over two rows";
}

TEST(ScreenText, JoinsOnlyTheRowsOfOneBox) {
  UiHarness h;
  Screen& screen = h.screen;
  // Two boxes side by side: "open for" ends a row of the left one, "writing" begins the next
  // row of the right one; and a row outside any box goes on the row after it.
  DrawBox(screen, Rect{2, 2, 20, 5}, BorderStyle::Double, 0x1F);
  screen.PutText(3, 3, " is open for     ", 0x1F);
  screen.PutText(3, 4, " nothing         ", 0x1F);
  DrawBox(screen, Rect{30, 2, 50, 5}, BorderStyle::Single, 0x1F);
  screen.PutText(31, 3, " something         ", 0x1F);
  screen.PutText(31, 4, " writing           ", 0x1F);
  screen.PutText(1, 10, "Name: open for", 0x07);
  screen.PutText(1, 11, "writing", 0x07);
  EXPECT_TRUE(Shows(screen, "is open for nothing"));
  EXPECT_TRUE(Shows(screen, "something writing"));
  EXPECT_TRUE(Shows(screen, "open for"));
  EXPECT_FALSE(Shows(screen, "open for writing"));
}

}  // namespace
}  // namespace kolvar::tui
