#pragma once
// A whole toolkit on the scripted backend, for tests: queue keys, run, read the cells back.

#include <string>

#include "tui/screen.h"
#include "tui/scripted_backend.h"
#include "tui/ui.h"

namespace kolvar::tui::testing {

struct UiHarness {
  explicit UiHarness(int rows = 50) : backend(rows), screen(rows), ui(screen, backend) {}

  /// Characters of the live screen.
  std::string Text(int column, int row, int count) const {
    return screen.TextAt(column, row, count);
  }
  Attribute AttrAt(int column, int row) const { return screen.At(column, row).attr; }
  uint8_t CharAt(int column, int row) const { return screen.At(column, row).ch; }
  /// What the user saw when the program last waited for a key.
  std::string Seen(int column, int row, int count) const {
    return backend.Presented().TextAt(column, row, count);
  }
  Attribute SeenAttr(int column, int row) const { return backend.Presented().At(column, row).attr; }

  /// Runs f until it returns or waits for a key past the end of the script; the screen it
  /// showed while waiting stays readable through Seen.
  template <class F>
  bool RunUntilScriptEnds(F&& f) {
    try {
      f();
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  ScriptedBackend backend;
  Screen screen;
  Ui ui;
};

/// Fills the screen with a pattern of characters and attributes that no drawing produces, so
/// a test can tell restored cells from drawn ones.
inline void FillPattern(Screen& screen) {
  for (int r = 1; r <= screen.Rows(); ++r)
    for (int c = 1; c <= screen.Columns(); ++c)
      screen.Set(
          c, r,
          Cell{static_cast<uint8_t>('a' + (c + r) % 26), static_cast<Attribute>(0x40 + r % 8)});
}

inline bool SameCells(const Screen& a, const Screen& b) {
  if (a.Rows() != b.Rows() || a.Columns() != b.Columns()) return false;
  for (int r = 1; r <= a.Rows(); ++r)
    for (int c = 1; c <= a.Columns(); ++c)
      if (!(a.At(c, r) == b.At(c, r))) return false;
  return true;
}

}  // namespace kolvar::tui::testing
