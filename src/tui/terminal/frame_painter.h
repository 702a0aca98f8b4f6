#pragma once
// Sends a Screen to a terminal cell by cell, only where it changed since the last frame.

#include <vector>

#include "tui/screen.h"
#include "tui/terminal/viewport.h"

namespace kolvar::tui::terminal {

/// Where painted cells go: the curses screen in the program, a recorder in tests. Positions
/// are 1-based and always inside the terminal.
class CellSink {
 public:
  virtual ~CellSink() = default;
  /// Blanks the whole terminal (grey on black) before a full repaint.
  virtual void Clear() = 0;
  /// One character cell: its Unicode glyph and its PC attribute byte.
  virtual void PutCell(int column, int row, char32_t glyph, Attribute attr) = 0;
  /// The cursor's place, visibility and shape; sent only when one of them changed.
  virtual void SetCursor(int column, int row, bool visible, CursorShape shape) = 0;
  /// Makes what was sent since the last Flush visible.
  virtual void Flush() = 0;
};

/// Keeps a copy of the last frame sent and paints the next one as its difference: rows equal
/// to their copy are skipped whole, and in other rows only the changed cells are sent. The
/// screen goes through a Viewport: centred on a larger terminal, a band that follows the focus
/// and the message line on one with fewer rows, columns beyond a narrower one cut. Invariant:
/// after Paint, the copy equals what the terminal shows.
class FramePainter {
 public:
  explicit FramePainter(CellSink& sink) : sink_(sink) {}

  /// The terminal's size; a change makes the next Paint a full repaint.
  void SetTerminalSize(int columns, int rows);
  /// Forgets the last frame: the next Paint clears the terminal and sends every cell.
  void Invalidate() { valid_ = false; }
  void Paint(const Screen& screen);

  /// Cells sent by the last Paint (for measurements).
  int CellsSentLastPaint() const { return cellsSent_; }
  /// Where the last Paint placed the screen (mouse positions go back through it).
  const Viewport& GetViewport() const { return viewport_; }

 private:
  struct CursorState {
    int column = 0;
    int row = 0;
    bool visible = false;
    CursorShape shape = CursorShape::Underline;
    bool operator==(const CursorState&) const = default;
  };

  CellSink& sink_;
  int terminalColumns_ = 0;
  int terminalRows_ = 0;
  bool valid_ = false;
  int columns_ = 0;  // size of the terminal area held in last_
  int rows_ = 0;
  Viewport viewport_;
  std::vector<Cell> last_;
  CursorState cursor_;
  int cellsSent_ = 0;
};

}  // namespace kolvar::tui::terminal
