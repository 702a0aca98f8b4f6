// Word of what a command did, on the message line until the next key: Save, Append, Delete and
// Move.

#include <gtest/gtest.h>

#include "editor_harness.h"

namespace kolvar::testing {
namespace {

using tui::KeyCode;
using tui::kKeyEnter;
using tui::kKeyF10;

TEST(EditorNotice, SaysWhatTheCommandDidUntilTheNextKey) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;  // after the first chooser, in browse mode on record 1 of 3
    const char* said;
  };
  const Case cases[] = {
      {"Save", {kEditKey, tui::kKeyEnd, 'X', kSaveKey}, "Saved 'AlphaX' as record 1 of 3 in A.MIX"},
      {"Save of a new design",
       {kCreateKey, kKeyEnter, kSaveKey},
       "Saved 'Unnamed Mech' as record 4 of 4 in A.MIX"},
      {"Append", {kAppendKey, kKeyEnter}, "Saved 'Alpha' as record 4 of 4 in A.MIX"},
      {"Delete of two",
       {kDeleteKey, kKeyEnter, tui::kKeyDown, kKeyEnter, kKeyF10, 'P'},
       "Deleted 2 designs from A.MIX"},
      {"Delete of one", {kDeleteKey, kKeyEnter, kKeyF10, 'P'}, "Deleted 1 design from A.MIX"},
      {"Move", {kMoveKey, kKeyEnter, tui::kKeyDown, kKeyEnter}, "Moved 'Alpha' to record 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession s;
    WriteIndexFile("A.MIX", {"Alpha", "Bravo", "Charlie"});
    s.Key(kKeyEnter);
    for (KeyCode key : c.keys) s.Key(key);
    s.Check([&](const Seen& seen) {
      EXPECT_EQ(seen.Row(50), Padded(c.said, 80)) << ScreenDump(seen.Screen());
    });
    s.Key(tui::kKeyTab);
    s.Check([&](const Seen& seen) {
      EXPECT_EQ(seen.Row(50).find(c.said), std::string::npos) << "the next key took it down";
    });
    s.Keys({kBrowseKey, 'P', kQuitKey});  // Browse does nothing in browse mode; P neither
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  }
}

TEST(EditorNotice, SaysNothingWhenTheCommandDidNothing) {
  const std::vector<KeyCode> cases[] = {
      {kDeleteKey, tui::kKeyEsc},             // no deletion
      {kDeleteKey, kKeyEnter, kKeyF10, 'A'},  // aborted
      {kMoveKey, kKeyEnter, tui::kKeyEsc},    // no move
      {kAppendKey, tui::kKeyEsc},             // no append
  };
  for (const std::vector<KeyCode>& keys : cases) {
    EditorSession s;
    WriteIndexFile("A.MIX", {"Alpha", "Bravo"});
    s.Key(kKeyEnter);
    for (KeyCode key : keys) s.Key(key);
    s.Check([&](const Seen& seen) {
      for (const char* word : {"Saved", "Deleted", "Moved"})
        EXPECT_EQ(seen.Row(50).find(word), std::string::npos) << seen.Row(50);
    });
    s.Keys({kBrowseKey, kQuitKey});
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  }
}

}  // namespace
}  // namespace kolvar::testing
