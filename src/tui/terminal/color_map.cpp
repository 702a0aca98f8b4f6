#include "tui/terminal/color_map.h"

#include <array>

namespace kolvar::tui::terminal {

int AnsiColor(int dosColor) {
  // DOS bit 0 is blue and bit 2 red; ANSI has them the other way round.
  constexpr std::array<int, 8> kBase = {0, 4, 2, 6, 1, 5, 3, 7};
  // Bit 3, brightness, passes through unchanged: DOS 12 is 8 + 4, kBase[4] is 1, and the result is
  // 9.
  return (dosColor & 8) | kBase[dosColor & 7];
}

CellStyle StyleFor(Attribute attr, int colors) {
  CellStyle style;
  const int fg = attr & 0x0F;
  style.background = AnsiColor((attr >> 4) & 0x07);
  style.blink = (attr & 0x80) != 0;
  if (colors >= 16) {
    style.foreground = AnsiColor(fg);
  } else {
    style.foreground = AnsiColor(fg & 7);
    style.bold = (fg & 8) != 0;
  }
  return style;
}

}  // namespace kolvar::tui::terminal
