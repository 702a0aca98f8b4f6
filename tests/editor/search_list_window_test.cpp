// The list window's type-ahead search and its title.

#include "editor/search_list_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "../tui/ui_harness.h"

namespace kolvar {
namespace {

using tui::AltKey;
using tui::KeyCode;
using tui::kKeyBackspace;
using tui::kKeyDel;
using tui::kKeyDown;
using tui::kKeyEnd;
using tui::kKeyEnter;
using tui::kKeyEsc;
using tui::kKeyF10;
using tui::kKeyHome;

// Drives a SearchListWindow with scripted keys and checks which line is highlighted, which one is
// at the top, and what the title says. A test queues its keys on the harness backend before
// calling Run, because Run takes its input from that script; the results are then read from the
// list or from the presented screen. Expected line numbers are positions in this list counted from
// 1, so adding or moving a line here changes the expectations of several tests.
const std::vector<std::string> kLines = {"----                Ht  Dm Min",
                                         "AC/10",
                                         "AC/2",
                                         "Autocannon/5",
                                         "Flamer",
                                         "Large Laser",
                                         "LRM 10",
                                         "Machine Gun",
                                         "Medium Laser",
                                         "  Indented",
                                         "Small Laser",
                                         "SRM 2",
                                         "Zeus Rifle"};

/// Six lines visible (rows 5..10 of a window at (1,4)-(80,11)).
struct SearchFixture {
  SearchFixture()
      : list(h.ui, {.place = {1, 4, 80, 11}, .style = tui::BorderStyle::Double, .title = "Pick"}) {
    list.SetLines(kLines);
  }
  void Type(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) h.backend.PushKey(k);
    h.backend.PushKey(kKeyEsc);
    list.Run();
  }
  std::string TitleSeen() const { return list.Title(); }
  // Must stay above list: members are built in declaration order, and list's constructor takes
  // h.ui.
  tui::testing::UiHarness h;
  SearchListWindow list;
};

TEST(SearchList, FindsTheFirstLineBeginningWithTheTypedText) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    int line;
    int first;
    const char* title;
  };
  const Case cases[] = {
      {"AC on the page", {'A', 'C'}, 2, 1, "AC"},
      {"lower case", {'a', 'c', '/', '2'}, 3, 1, "AC/2"},
      {"LA", {'L', 'A'}, 6, 1, "LA"},
      {"off the page: to the top", {'S'}, 11, 11, "S"},
      {"then on the page: only the highlight moves", {'S', 'R'}, 12, 11, "SR"},
      {"no longer match: the letter alone", {'A', 'F'}, 5, 1, "F"},
      {"nothing at all: back to the first line", {'L', 'A', 'Q'}, 1, 1, ""},
      {"leading blanks count", {' ', ' ', 'I'}, 10, 10, "  I"},
      {"a character that begins no line", {'M', '#'}, 1, 1, ""},
      {"Backspace clears", {'Z', kKeyBackspace}, 1, 1, ""},
      {"Home clears", {'Z', kKeyHome}, 1, 1, ""},
      {"Del clears", {'Z', kKeyDel}, 1, 1, ""},
      {"End: the last line alone at the top", {'A', kKeyEnd}, 13, 13, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SearchFixture f;
    for (KeyCode k : c.keys) f.h.backend.PushKey(k);
    f.h.backend.PushKey(kKeyEsc);
    EXPECT_EQ(f.list.Run(), kKeyEsc);
    EXPECT_EQ(f.list.HighlightedLine(), c.line);
    EXPECT_EQ(f.list.FirstVisible(), c.first);
    EXPECT_EQ(f.list.Title(), c.title);
    EXPECT_EQ(f.list.SearchText(), c.title);
  }
}

// No closing key is queued, so the script ends with the window still up and the checks see it as
// it looks in mid-run.
TEST(SearchList, ShowsTheSearchTextAsTheTitleWhileRunning) {
  SearchFixture f;
  f.h.backend.PushKeys({'m', 'e'});
  f.h.RunUntilScriptEnds([&] { f.list.Run(); });
  // Inside is 78 wide: a two-letter title starts at column 2 + 38.
  EXPECT_EQ(f.h.Seen(40, 4, 2), "ME");
  // Centred in 78 columns, the four letters of "Pick" would cover columns 39 to 42, while "ME"
  // covers 40 and 41. Column 42 therefore shows whether the old title was wiped.
  EXPECT_EQ(f.h.backend.Presented().At(42, 4).ch, 205);  // "Pick" is gone
  // "M" put Machine Gun (line 8) at the top; Medium Laser, on that page, is highlighted.
  EXPECT_EQ(f.h.Seen(2, 5, 11), "Machine Gun");
  EXPECT_EQ(f.h.Seen(2, 6, 12), "Medium Laser");
  EXPECT_EQ(f.h.SeenAttr(3, 6), f.h.ui.Colors().listOn);
}

TEST(SearchList, CutsTheSearchTextAtTwentyCharacters) {
  SearchFixture f;
  // One line of 25 letters matches at whatever length the text has, so stopping at 20 comes from
  // the length limit and not from a failed search.
  f.list.SetLines({std::string(25, 'A')});
  for (int i = 0; i < 25; ++i) f.h.backend.PushKey('A');
  f.h.backend.PushKey(kKeyEsc);
  f.list.Run();
  EXPECT_EQ(f.list.SearchText(), std::string(20, 'A'));
  EXPECT_EQ(f.list.HighlightedLine(), 1);
}

TEST(SearchList, LeavesOtherKeysToTheListAndPicksWithEnter) {
  SearchFixture f;
  f.h.backend.PushKeys({'F', kKeyDown, kKeyEnter});
  EXPECT_EQ(f.list.Run(), kKeyEnter);
  EXPECT_EQ(f.list.HighlightedLine(), 6);
  EXPECT_EQ(f.list.Title(), "F");  // the list's own keys leave the title alone
}

TEST(SearchList, SearchesATaggingListTooAndTagsWithEnter) {
  SearchFixture f;
  f.list.SetTagging(true);
  f.h.backend.PushKeys({'S', 'M', kKeyEnter, AltKey('T'), AltKey('U'), 'Z', kKeyEnter, kKeyF10});
  EXPECT_EQ(f.list.Run(), kKeyF10);
  EXPECT_EQ(f.list.TaggedCount(), 1);
  EXPECT_TRUE(f.list.Tagged(13));
}

}  // namespace
}  // namespace kolvar
