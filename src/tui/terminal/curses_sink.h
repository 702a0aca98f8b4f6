#pragma once
// The CellSink that draws on the curses standard screen.

#include <string>
#include <string_view>

#include "tui/terminal/color_map.h"
#include "tui/terminal/frame_painter.h"

namespace kolvar::tui::terminal {

/// Draws cells with curses wide-character calls in colour pairs made on first use, places and
/// shapes the cursor, and flushes with one doupdate. Needs a started curses screen.
class CursesSink final : public CellSink {
 public:
  /// `colors` and `pairLimit` are the terminal's (COLORS, COLOR_PAIRS; 0 without colour);
  /// `cursorShapes` whether DECSCUSR may be sent.
  CursesSink(int colors, int pairLimit, bool cursorShapes);

  void Clear() override;
  void PutCell(int column, int row, char32_t glyph, Attribute attr) override;
  void SetCursor(int column, int row, bool visible, CursorShape shape) override;
  void Flush() override;

  /// Gives the cursor the terminal's own shape again (after a Flush, before curses ends).
  void ResetCursorShape();

 private:
  /// The curses flags and the colour pair that show `attr`.
  unsigned long AttributesFor(Attribute attr, short& pair);
  static void WriteTerminal(std::string_view bytes);

  int colors_;
  ColorPairs pairs_;
  bool cursorShapes_;
  bool shapeSent_ = false;
  std::string pendingShape_;  // DECSCUSR to write after the next doupdate
  CursorShape shape_ = CursorShape::Underline;
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
  bool cursorVisible_ = true;
};

}  // namespace kolvar::tui::terminal
