// Paths shortened for the screen: the end, with the file name, stays in view.

#include "tui/path_display.h"

#include <gtest/gtest.h>

namespace kolvar::tui {
namespace {

TEST(FitPath, KeepsThePathWholeWhenItFitsAndItsEndOtherwise) {
  const std::string deep = "/tmp/run/deep/aaaaaaaaaaaaaaaa/bbbbbbbbbb/DESIGNS.MIX";  // 53
  struct Case {
    std::string path;
    size_t width;
    std::string shown;
  };
  const Case cases[] = {
      {"SAMPLES.MIX", 48, "SAMPLES.MIX"},
      {deep, 53, deep},
      {deep, 48, ".../deep/aaaaaaaaaaaaaaaa/bbbbbbbbbb/DESIGNS.MIX"},
      {deep, 30, ".../bbbbbbbbbb/DESIGNS.MIX"},
      {deep, 20, ".../DESIGNS.MIX"},
      // A file name wider than the room: its end.
      {deep, 10, "...GNS.MIX"},
      {deep, 3, "MIX"},
      {deep, 0, ""},
      {std::string(60, 'x'), 12, "..." + std::string(9, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " in " + std::to_string(c.width));
    const std::string shown = FitPath(c.path, c.width);
    EXPECT_EQ(shown, c.shown);
    EXPECT_LE(shown.size(), c.width);
  }
}

}  // namespace
}  // namespace kolvar::tui
