#include "tui/terminal/curses_sink.h"

#include <curses.h>
#include <unistd.h>

#include <string>

#include "tui/terminal/terminal_kind.h"

namespace kolvar::tui::terminal {

CursesSink::CursesSink(int colors, int pairLimit, bool cursorShapes)
    : colors_(colors), pairs_(pairLimit), cursorShapes_(cursorShapes) {}

unsigned long CursesSink::AttributesFor(Attribute attr, short& pair) {
  unsigned long flags = 0;
  pair = 0;
  if (colors_ >= 8) {
    const CellStyle style = StyleFor(attr, colors_);
    const ColorPairs::Pair p = pairs_.PairFor(style.foreground, style.background);
    if (p.isNew)
      init_pair(static_cast<short>(p.number), static_cast<short>(style.foreground),
                static_cast<short>(style.background));
    pair = static_cast<short>(p.number);
    if (style.bold) flags |= A_BOLD;
    if (style.blink) flags |= A_BLINK;
    return flags;
  }
  // No colours: a coloured background shows as reverse video, a bright foreground as bold.
  if ((attr & 0x70) != 0) flags |= A_REVERSE;
  if ((attr & 0x08) != 0) flags |= A_BOLD;
  if ((attr & 0x80) != 0) flags |= A_BLINK;
  return flags;
}

void CursesSink::Clear() {
  short pair = 0;
  const unsigned long flags = AttributesFor(0x07, pair);
  wbkgdset(stdscr, static_cast<chtype>(' ') | flags | COLOR_PAIR(pair));
  werase(stdscr);
  clearok(stdscr, TRUE);  // the terminal may hold anything: repaint it whole
}

void CursesSink::PutCell(int column, int row, char32_t glyph, Attribute attr) {
  short pair = 0;
  const unsigned long flags = AttributesFor(attr, pair);
  const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
  cchar_t cell;
  setcchar(&cell, text, static_cast<attr_t>(flags), pair, nullptr);
  // Writing the bottom-right cell reports ERR (the cursor cannot move past it) but the cell
  // is written; nothing to handle.
  mvwadd_wch(stdscr, row - 1, column - 1, &cell);
}

void CursesSink::SetCursor(int column, int row, bool visible, CursorShape shape) {
  cursorColumn_ = column;
  cursorRow_ = row;
  cursorVisible_ = visible;
  if (visible && cursorShapes_ && (!shapeSent_ || shape != shape_)) {
    pendingShape_ = CursorShapeSequence(shape == CursorShape::Block);
    shapeSent_ = true;
  }
  shape_ = shape;
  if (!visible) {
    curs_set(0);
  } else {
    // Without DECSCUSR the "very visible" cursor is the nearest thing to a block.
    curs_set(!cursorShapes_ && shape == CursorShape::Block ? 2 : 1);
  }
}

void CursesSink::Flush() {
  wmove(stdscr, cursorRow_ - 1, cursorColumn_ - 1);
  wnoutrefresh(stdscr);
  doupdate();  // writes out everything curses holds
  if (!pendingShape_.empty()) {
    WriteTerminal(pendingShape_);
    pendingShape_.clear();
  }
}

void CursesSink::ResetCursorShape() {
  if (!shapeSent_) return;
  WriteTerminal(kDefaultCursorShape);
  shapeSent_ = false;
}

// Curses knows no cursor shapes, so DECSCUSR goes to the terminal directly, after a doupdate
// has emptied curses' own output buffer: the bytes keep their place in the stream.
void CursesSink::WriteTerminal(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace kolvar::tui::terminal
