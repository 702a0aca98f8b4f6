// Hundreds of keys that undo each other, on both pages: every key runs the whole turn of the
// loop (dispatch, recalculation, status panel, drawing), and nothing of the design drifts.

#include <gtest/gtest.h>

#include "editor_harness.h"

namespace kolvar::testing {
namespace {

/// The screen without its second row, where "[Modified]" comes and stays.
std::string ScreenBelowTheModifiedMark(const Seen& seen) {
  const std::string dump = ScreenDump(seen.Screen());
  return dump.substr(dump.find(" 3|"));
}

TEST(EditorRepeatedKeys, KeysRepeatedHundredsOfTimesLeaveNoDriftInTheDesignOrOnTheScreen) {
  EditorSession s;
  MechRecord record = NamedRecord("Repeat");
  record.tonnage = 50;
  for (int r = 0; r < 20; ++r) record.equipmentId[r] = static_cast<int16_t>(r < 10 ? 101 : 302);
  WriteIndexFile("A.MIX", {record});
  constexpr int kRounds = 100;
  MechRecordBlock before;
  std::string screenBefore;
  auto keep = [&](const Seen& seen) {
    before = s.editor().Design();
    screenBefore = ScreenBelowTheModifiedMark(seen);
  };
  auto expectKept = [&](const Seen& seen) {
    EXPECT_EQ(s.editor().Design().record, before.record);
    EXPECT_EQ(s.editor().Design().totals.cost, before.totals.cost);
    EXPECT_EQ(s.editor().Design().totals.combatValue, before.totals.combatValue);
    EXPECT_EQ(ScreenBelowTheModifiedMark(seen), screenBefore);
  };
  // Page 1: the tonnage up and down again.
  s.Keys({tui::kKeyEnter, kEditKey, tui::kKeyTab, tui::kKeyTab});
  s.Check(keep);
  s.Key(tui::kKeyRight);
  s.Check([&](const Seen&) { EXPECT_EQ(s.editor().Design().record.tonnage, 55); });
  s.Key(tui::kKeyLeft);
  for (int i = 1; i < kRounds; ++i) s.Keys({tui::kKeyRight, tui::kKeyLeft});
  s.Check(expectKept);
  // Page 2: the first round clears the item of row 1; every later one must change nothing.
  s.Keys({tui::kKeyPgDn, 'L', tui::kKeyBackspace});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(s.editor().Design().record.equipmentId[0], 0);
    keep(seen);
  });
  for (int i = 1; i < kRounds; ++i) s.Keys({'L', tui::kKeyBackspace});
  s.Check(expectKept);
  s.Keys({tui::kKeyEsc, 'P', tui::kKeyEsc});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

}  // namespace
}  // namespace kolvar::testing
