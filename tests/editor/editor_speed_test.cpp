// How long a key takes from the script to the repainted screen, headless: every key of the
// timed part ends a form pass, so it runs the whole turn of the loop (undo copy check,
// dispatch, recalculation, status panel, drawing, presenting).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>

#include "editor_harness.h"

namespace kolvar::testing {
namespace {

using Clock = std::chrono::steady_clock;

/// Microseconds per key over one scripted session of `rounds` x 4 keys on both pages.
double MicrosecondsPerKey(int rounds) {
  EditorSession s;
  MechRecord record = NamedRecord("Speed");
  record.tonnage = 50;
  for (int r = 0; r < 20; ++r) record.equipmentId[r] = static_cast<int16_t>(r < 10 ? 101 : 302);
  WriteIndexFile("A.MIX", {record});
  Clock::time_point start, end;
  int keys = 0;
  s.Keys({tui::kKeyEnter, kEditKey, tui::kKeyTab, tui::kKeyTab});
  s.Check([&](const Seen&) { start = Clock::now(); });
  for (int i = 0; i < rounds; ++i) {
    s.Keys({tui::kKeyRight, tui::kKeyLeft});  // the tonnage, on page 1
    keys += 2;
  }
  s.Key(tui::kKeyPgDn);
  ++keys;
  for (int i = 0; i < rounds; ++i) {
    s.Keys({'L', tui::kKeyBackspace});  // an item of row 1, on page 2
    keys += 2;
  }
  s.Check([&](const Seen&) { end = Clock::now(); });
  s.Keys({tui::kKeyEsc, 'P', tui::kKeyEsc});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  return std::chrono::duration<double, std::micro>(end - start).count() / keys;
}

TEST(EditorSpeed, AKeyReachesTheRepaintedScreenWellUnderAMillisecond) {
  std::vector<double> runs;
  for (int i = 0; i < 5; ++i) runs.push_back(MicrosecondsPerKey(100));
  std::sort(runs.begin(), runs.end());
  const double median = runs[runs.size() / 2];
  std::cout << "key to repainted screen: median " << median << " us per key (runs " << runs.front()
            << " .. " << runs.back() << " us)\n";
  RecordProperty("microseconds_per_key", std::to_string(median));
#if defined(__SANITIZE_ADDRESS__)
  // A sanitised build is several times slower; it only guards against a turn gone wrong.
  EXPECT_LT(median, 10000.0);
#else
  EXPECT_LT(median, 1000.0);  // an unoptimised build too
#endif
}

}  // namespace
}  // namespace kolvar::testing
