// The scrolling list window: browsing, picking, tagging, the mouse on bars and close icon.

#include "tui/list_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_harness.h"

namespace kolvar::tui {
namespace {

using testing::UiHarness;

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(100 + i).substr(1));
  return lines;
}

/// A list at (1,4)-(40,10): five lines visible on rows 5..9, text from column 2.
struct ListFixture {
  explicit ListFixture(int lines = 20) : list(h.ui, {.place = {1, 4, 40, 10}, .title = "List"}) {
    list.SetLines(Numbered(lines));
  }
  /// The first visible line's number as the user saw it.
  std::string TopSeen() const { return h.Seen(2, 5, 7); }
  UiHarness h;
  ListWindow list;
};

TEST(BrowseList, MovesThePageWithTheCursorKeys) {
  struct Case {
    std::vector<KeyCode> keys;
    const char* top;
  };
  const Case cases[] = {
      {{kKeyDown}, "line 02"},
      {{kKeyDown, kKeyUp, kKeyUp}, "line 01"},
      {{kKeyPgDn}, "line 06"},
      {{kKeyPgDn, kKeyPgDn, kKeyPgDn, kKeyPgDn}, "line 16"},  // never past a full last page
      {{kKeyEnd}, "line 16"},
      {{kKeyEnd, kKeyPgUp}, "line 11"},
      {{kKeyEnd, kKeyHome}, "line 01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    ListFixture f;
    for (KeyCode k : c.keys) f.h.backend.PushKey(k);
    f.h.RunUntilScriptEnds([&] { f.list.Run(); });
    EXPECT_EQ(f.TopSeen(), c.top);
    EXPECT_EQ(f.h.SeenAttr(2, 5), f.h.ui.Colors().windowBody);  // no highlight when browsing
  }
}

TEST(BrowseList, EndsWithEscF10OrTheCloseIconAndReportsTheKey) {
  struct Case {
    InputEvent event;
    KeyCode ended;
  };
  const Case cases[] = {{{kKeyEsc}, kKeyEsc}, {{kKeyF10}, kKeyF10}, {{kMouseLeft, 4, 4}, kKeyEsc}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event.key);
    ListFixture f;
    f.h.backend.PushKey(kKeyEnter);  // picks nothing in a browse list
    f.h.backend.PushMouse(c.event.key, c.event.column, c.event.row);
    EXPECT_EQ(f.list.Run(), c.ended);
    EXPECT_EQ(f.list.LastKey(), c.ended);
    EXPECT_TRUE(f.list.Shown());  // the caller removes it
  }
}

TEST(BrowseList, ScrollsWideLinesSidewaysWithArrowsAndTheBottomBar) {
  UiHarness h;
  ListWindow list(h.ui,
                  {.place = {1, 4, 12, 8}, .style = BorderStyle::Double});  // ten columns inside
  list.SetLines({"0123456789ABCDEFGHIJ", "short"});
  h.backend.PushKeys({kKeyRight, kKeyRight, kKeyRight});
  h.RunUntilScriptEnds([&] { list.Run(); });
  EXPECT_EQ(h.Seen(2, 5, 10), "3456789ABC");
  EXPECT_EQ(h.Seen(2, 6, 10), "rt        ");
  // The bottom border carries the sideways bar: arrows at columns 2 and 11.
  EXPECT_EQ(h.backend.Presented().At(2, 8).ch, 17);
  EXPECT_EQ(h.backend.Presented().At(11, 8).ch, 16);
  EXPECT_EQ(h.SeenAttr(2, 8), h.ui.Colors().windowIcons);
  h.backend.PushMouse(kMouseLeft, 2, 8);   // one column back
  h.backend.PushMouse(kMouseLeft, 10, 8);  // the track right of the thumb: a page on
  h.RunUntilScriptEnds([&] { list.Run(); });
  EXPECT_EQ(h.Seen(2, 5, 10), "ABCDEFGHIJ");  // as far as the widest line goes
  h.backend.PushKeys({kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft,
                      kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft});
  h.RunUntilScriptEnds([&] { list.Run(); });
  EXPECT_EQ(h.Seen(2, 5, 10), "0123456789");
}

TEST(BrowseList, TheVerticalBarPagesAndStepsUnderTheMouse) {
  ListFixture f;
  // The bar stands on column 40: arrows on rows 5 and 9, the track between.
  f.h.backend.PushMouse(kMouseLeft, 40, 9);  // down one line
  f.h.backend.PushMouse(kMouseLeft, 40, 8);  // the track below the thumb: a page down
  f.h.RunUntilScriptEnds([&] { f.list.Run(); });
  EXPECT_EQ(f.TopSeen(), "line 07");
  EXPECT_EQ(f.h.backend.Presented().At(40, 5).ch, 30);
  EXPECT_EQ(f.h.backend.Presented().At(40, 9).ch, 31);
  f.h.backend.PushMouse(kMouseLeft, 40, 5);  // up one line
  f.h.RunUntilScriptEnds([&] { f.list.Run(); });
  EXPECT_EQ(f.TopSeen(), "line 06");
}

TEST(PickList, EnterPicksTheHighlightedLine) {
  ListFixture f;
  f.list.SetPickMode(true);
  f.h.backend.PushKeys({kKeyDown, kKeyDown, kKeyPgDn, kKeyUp, kKeyEnter});
  EXPECT_EQ(f.list.Run(), kKeyEnter);
  EXPECT_EQ(f.list.HighlightedLine(), 7);
  EXPECT_EQ(f.list.FirstVisible(), 6);
  EXPECT_EQ(f.list.HighlightRow(), 2);
}

TEST(PickList, DrawsTheHighlightedLineInTheOnColour) {
  ListFixture f;
  f.list.SetPickMode(true);
  f.h.backend.PushKey(kKeyDown);
  f.h.RunUntilScriptEnds([&] { f.list.Run(); });
  EXPECT_EQ(f.h.SeenAttr(2, 5), f.h.ui.Colors().listOff);
  EXPECT_EQ(f.h.SeenAttr(2, 6), f.h.ui.Colors().listOn);
  EXPECT_EQ(f.h.SeenAttr(39, 6), f.h.ui.Colors().listOn);  // the whole width
}

TEST(PickList, AClickHighlightsALineAndADoubleClickPicksIt) {
  ListFixture f;
  f.list.SetPickMode(true);
  f.h.backend.PushMouse(kMouseLeft, 10, 8);         // line 4
  f.h.backend.PushMouse(kMouseLeft, 10, 20);        // outside: nothing
  f.h.backend.PushMouse(kMouseDoubleClick, 10, 7);  // line 3, picked
  EXPECT_EQ(f.list.Run(), kKeyEnter);
  EXPECT_EQ(f.list.HighlightedLine(), 3);
}

TEST(PickList, StartsWhereItWasPlacedAndBringsAHighlightOffThePageIntoView) {
  struct Case {
    int first, row;
    int expectFirst, expectLine;
  };
  const Case cases[] = {
      {6, 3, 6, 8},     // as placed
      {6, 7, 8, 12},    // a row past the page: the line comes to the last row
      {18, 5, 18, 20},  // a row past the last line: the last line
      {1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first * 100 + c.row);
    ListFixture f;
    f.list.SetPickMode(true);
    f.list.SetFirstVisible(c.first);
    f.list.SetHighlightRow(c.row);
    f.h.backend.PushKey(kKeyEsc);
    EXPECT_EQ(f.list.Run(), kKeyEsc);
    EXPECT_EQ(f.list.FirstVisible(), c.expectFirst);
    EXPECT_EQ(f.list.HighlightedLine(), c.expectLine);
    EXPECT_EQ(f.list.HighlightedLine(), f.list.FirstVisible() + f.list.HighlightRow() - 1);
  }
}

TEST(PickList, KeepsItsPlaceWhenTheLinesAreReplaced) {
  ListFixture f;
  f.list.SetPickMode(true);
  f.h.backend.PushKeys({kKeyPgDn, kKeyDown, kKeyEnter});
  f.list.Run();
  std::vector<std::string> lines = f.list.Lines();
  lines.erase(lines.begin() + (f.list.HighlightedLine() - 1));
  lines.emplace_back();
  f.list.SetLines(lines);
  f.h.backend.PushKey(kKeyEnter);
  f.list.Run();
  EXPECT_EQ(f.list.FirstVisible(), 6);
  EXPECT_EQ(f.list.HighlightRow(), 2);
  EXPECT_EQ(f.list.Lines()[f.list.HighlightedLine() - 1], "line 08");
}

TEST(TaggingList, EnterSwitchesTagsAltTTagsAllAltUNoneAndF10Ends) {
  ListFixture f(6);
  f.list.SetPickMode(true);
  f.list.SetTagging(true);
  f.h.backend.PushKeys({kKeyEnter, kKeyDown, kKeyDown, kKeyEnter, kKeyEnter, kKeyEnter});
  f.h.RunUntilScriptEnds([&] { f.list.Run(); });
  EXPECT_TRUE(f.list.Tagged(1));
  EXPECT_FALSE(f.list.Tagged(2));
  EXPECT_TRUE(f.list.Tagged(3));
  EXPECT_EQ(f.list.TaggedCount(), 2);
  // Tagged lines carry a check mark in the column before the text.
  EXPECT_EQ(f.h.backend.Presented().At(2, 5).ch, 251);
  EXPECT_EQ(f.h.backend.Presented().At(2, 6).ch, ' ');
  EXPECT_EQ(f.h.Seen(3, 5, 7), "line 01");
  f.h.backend.PushKeys({AltKey('T')});
  f.h.RunUntilScriptEnds([&] { f.list.Run(); });
  EXPECT_EQ(f.list.TaggedCount(), 6);
  f.h.backend.PushKeys({AltKey('U'), kKeyF10});
  EXPECT_EQ(f.list.Run(), kKeyF10);
  EXPECT_EQ(f.list.TaggedCount(), 0);
}

TEST(TaggingList, ADoubleClickSwitchesATagWithoutEndingTheList) {
  ListFixture f(6);
  f.list.SetPickMode(true);
  f.list.SetTagging(true);
  f.h.backend.PushMouse(kMouseDoubleClick, 10, 6);
  f.h.backend.PushKey(kKeyEsc);
  EXPECT_EQ(f.list.Run(), kKeyEsc);
  EXPECT_TRUE(f.list.Tagged(2));
  EXPECT_EQ(f.list.TaggedCount(), 1);
}

/// A derived list that sees keys first: it shows the last digit typed as its title.
class DigitTitleList : public ListWindow {
 public:
  using ListWindow::ListWindow;

 protected:
  bool PreviewKey(const InputEvent& event) override {
    if (event.key < '0' || event.key > '9') return false;
    SetTitle(std::string(1, static_cast<char>(event.key)));
    return true;
  }
};

TEST(ListHook, DerivedListsGetKeysFirstAndCanReplaceTheTitleWhileRunning) {
  UiHarness h;
  DigitTitleList list(h.ui, {.place = {1, 4, 40, 10}, .title = "Start"});
  list.SetPickMode(true);
  list.SetLines(Numbered(20));
  h.backend.PushKeys({'7', kKeyDown});
  h.RunUntilScriptEnds([&] { list.Run(); });
  EXPECT_EQ(h.Seen(20, 4, 1), "7");
  EXPECT_EQ(h.backend.Presented().At(18, 4).ch, 196);  // "Start" is gone
  EXPECT_EQ(list.HighlightedLine(), 2);                // Down still went to the list
}

TEST(ListWindow, PutsBackTheScreenWhenHidden) {
  UiHarness h;
  testing::FillPattern(h.screen);
  const Screen before = h.screen;
  {
    ListWindow list(h.ui, {.place = {1, 4, 80, 45}, .title = "x"});
    list.SetLines(Numbered(100));
    h.backend.PushKey(kKeyEsc);
    list.Run();
  }
  EXPECT_TRUE(testing::SameCells(h.screen, before));
}

}  // namespace
}  // namespace kolvar::tui
