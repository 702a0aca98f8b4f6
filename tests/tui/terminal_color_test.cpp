#include <gtest/gtest.h>

#include "tui/terminal/color_map.h"

namespace kolvar::tui::terminal {
namespace {

TEST(ColorMapTest, DosColorsMapToAnsiColorsOfTheSameName) {
  // black, blue, green, cyan, red, magenta, brown/yellow, light grey; then the bright ones.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(AnsiColor(dos), expected[dos]) << "DOS " << dos;
}

struct StyleCase {
  Attribute attr;
  int colors;
  CellStyle expected;
};

TEST(ColorMapTest, AttributeBitsGiveForegroundBackgroundBrightnessAndBlink) {
  const StyleCase cases[] = {
      {0x07, 16, {7, 0, false, false}},
      {0x1F, 256, {15, 4, false, false}},  // bright white on blue
      {0x1F, 8, {7, 4, true, false}},      // eight colours: bright is bold
      {0x4E, 16, {11, 1, false, false}},   // yellow on red
      {0x4E, 8, {3, 1, true, false}},
      {0x30, 16, {0, 6, false, false}},  // black on cyan
      {0x9C, 16, {9, 4, false, true}},   // blinking light red on blue
      {0x9C, 8, {1, 4, true, true}},
      {0xF0, 16, {0, 7, false, true}},  // bit 7 is blink, never a bright background
      {0x60, 8, {0, 3, false, false}},  // black on brown
  };
  for (const StyleCase& c : cases) {
    const CellStyle style = StyleFor(c.attr, c.colors);
    EXPECT_EQ(style, c.expected) << "attribute 0x" << std::hex << int{c.attr} << std::dec
                                 << " with " << c.colors << " colours: got fg " << style.foreground
                                 << " bg " << style.background << " bold " << style.bold
                                 << " blink " << style.blink;
  }
}

}  // namespace
}  // namespace kolvar::tui::terminal
