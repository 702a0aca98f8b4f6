#pragma once
// From the PC's attribute byte to what a terminal can show: ANSI colour numbers, bold for
// bright foregrounds where only eight colours exist, blink, and the colour pairs curses needs.

#include <array>
#include <cstdint>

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

/// Colour pair numbers handed out on first use, one per (foreground, background) combination:
/// at most 16 x 8 = 128. Pair 0 belongs to the terminal's own default colours and is never
/// handed out. When the terminal's pairs run out, a combination shares the first pair with
/// the same background (the cell's ground stays right), else pair 0.
class ColorPairs {
 public:
  /// `pairLimit` is the terminal's pair count (pairs 1 .. pairLimit - 1 are usable).
  explicit ColorPairs(int pairLimit);

  struct Pair {
    int number = 0;
    bool isNew = false;  // the caller must define it (init_pair) before use
  };
  Pair PairFor(int foreground, int background);
  int Allocated() const { return next_ - 1; }

 private:
  int pairLimit_;
  int next_ = 1;
  std::array<std::array<int16_t, 8>, 16> numbers_{};  // 0 = not yet allocated
};

}  // namespace kolvar::tui::terminal
