#pragma once
// From the PC's attribute byte to what a terminal can show: ANSI colour numbers, bold for
// bright foregrounds where only eight colours exist, and blink.

#include "tui/screen.h"

namespace kolvar::tui::terminal {

/// The ANSI colour number (0..15) of a DOS colour number (0..15). The two orders differ in the
/// red and blue bits: DOS 1 is blue (ANSI 4), DOS 4 red (ANSI 1), DOS 3 cyan (ANSI 6) and DOS 6
/// brown (ANSI 3, yellow); 8..15 are the bright ones in the same order.
int AnsiColor(int dosColor);

/// How one attribute is shown: foreground and background as ANSI colour numbers, plus the
/// terminal attributes. With 16 or more colours the foreground keeps its bright half
/// (foreground 0..15, bold false); with 8 it is folded to 0..7 and brightness becomes bold.
/// The background is always 0..7.
struct CellStyle {
  int foreground = 7;
  int background = 0;
  bool bold = false;
  bool blink = false;
  bool operator==(const CellStyle&) const = default;
};

/// The style of attribute byte `attr` (bits 0-3 foreground, 4-6 background, 7 blink) on a
/// terminal with `colors` colours.
CellStyle StyleFor(Attribute attr, int colors);

}  // namespace kolvar::tui::terminal
