/*
 * Turns painted cells into terminal control sequences, gathered in one string that goes to the
 * writer only on Flush. Cell drawing passes through a cursor move and an attribute change, and
 * each of these adds nothing when the tracked terminal state already matches. That tracking holds
 * only while no one else writes to the terminal; otherwise ForgetTerminalState must come before
 * the next frame. SetTerminalSize has to be current before cells are drawn, because the last
 * column and the bottom-right cell are handled specially.
 */
#include "tui/terminal/escape_sink.h"

#include <utility>

#include "base/cp437.h"
#include "tui/terminal/color_map.h"
#include "tui/terminal/terminal_kind.h"
#include "tui/terminal/terminfo.h"

namespace kolvar::tui::terminal {
namespace {

// The cup of xterm and of every ANSI terminal: 1-based row and column, written in decimal.
constexpr std::string_view kAnsiCup = "\x1b[%i%p1%d;%p2%dH";

// Digits come out lowest first, so they are buffered and copied backwards. The do-while makes 0
// yield "0"; n must not be negative.
void AppendNumber(std::string& out, int n) {
  char digits[12];
  int length = 0;
  do {
    digits[length++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && length < 11);
  while (length > 0) out += digits[--length];
}

}  // namespace

TerminalStrings TerminalStrings::Loaded() {
  TerminalStrings s;
  const auto get = [](const char* name) { return WithoutPadding(Capability(name)); };
  s.cup = get("cup");
  s.sgr0 = get("sgr0");
  s.setaf = get("setaf");
  s.setab = get("setab");
  s.bold = get("bold");
  s.blink = get("blink");
  s.reverse = get("rev");
  s.clear = get("clear");
  s.cursorInvisible = get("civis");
  s.cursorNormal = get("cnorm");
  s.cursorVeryVisible = get("cvvis");
  s.autoMarginsOff = get("rmam");
  s.autoMarginsOn = get("smam");
  s.newlineGlitch = Flag("xenl");
  return s;
}

EscapeSink::EscapeSink(TerminalStrings strings, int colors, bool cursorShapes, Writer write)
    : strings_(std::move(strings)),
      colors_(colors),
      cursorShapes_(cursorShapes),
      write_(std::move(write)),
      ansiCup_(strings_.cup == kAnsiCup) {}

void EscapeSink::SetTerminalSize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
}

// No real position, attribute or mode equals these values, so the next use of each sends its
// sequence in full.
void EscapeSink::ForgetTerminalState() {
  atColumn_ = atRow_ = 0;
  attr_ = -1;
  cursorMode_ = CursorMode::Unknown;
}

// Built on first use, then kept. The string starts with sgr0 because bold, blink and reverse left
// from the previous attribute would otherwise stay on. With 8 colours, 0x1E becomes sgr0, bold,
// foreground 3 and background 4.
const std::string& EscapeSink::AttributeBytes(Attribute attr) {
  std::optional<std::string>& bytes = attributeBytes_[attr];
  if (bytes) return *bytes;
  std::string made = strings_.sgr0;
  if (colors_ >= 8) {
    const CellStyle style = StyleFor(attr, colors_);
    if (style.bold) made += strings_.bold;
    if (style.blink) made += strings_.blink;
    made += WithoutPadding(Expand(strings_.setaf, style.foreground));
    made += WithoutPadding(Expand(strings_.setab, style.background));
  } else {
    // No colours: a coloured background shows as reverse video, a bright foreground as bold.
    if ((attr & 0x70) != 0) made += strings_.reverse;
    if ((attr & 0x08) != 0) made += strings_.bold;
    if ((attr & 0x80) != 0) made += strings_.blink;
  }
  bytes = std::move(made);
  return *bytes;
}

void EscapeSink::UseAttribute(Attribute attr) {
  if (attr_ == attr) return;
  out_ += AttributeBytes(attr);
  attr_ = attr;
}

void EscapeSink::MoveTo(int column, int row) {
  // After a glyph at column 5 the tracked column is 6, so a neighbouring cell on the same row
  // needs no move.
  if (column == atColumn_ && row == atRow_) return;
  if (ansiCup_) {
    out_ += "\x1b[";
    AppendNumber(out_, row);
    out_ += ';';
    AppendNumber(out_, column);
    out_ += 'H';
  } else {
    // The terminfo cup takes the row first and counts from 0, unlike the 1-based positions used
    // here.
    out_ += WithoutPadding(Expand(strings_.cup, row - 1, column - 1));
  }
  atColumn_ = column;
  atRow_ = row;
}

void EscapeSink::Clear() {
  UseAttribute(0x07);  // terminals clear to the background in force: black
  if (!strings_.clear.empty()) {
    out_ += strings_.clear;
    atColumn_ = atRow_ = 1;  // clear homes the cursor
    return;
  }
  for (int r = 1; r <= rows_; ++r)
    for (int c = 1; c <= columns_; ++c) PutCell(c, r, U' ', 0x07);
}

void EscapeSink::PutCell(int column, int row, char32_t glyph, Attribute attr) {
  const bool bottomRight = column == columns_ && row == rows_;
  const bool marginsOff =
      bottomRight && !strings_.autoMarginsOff.empty() && !strings_.autoMarginsOn.empty();
  // Without a way to stop the wrap, the bottom-right cell would scroll the screen on a
  // terminal that wraps at once: it stays unwritten there.
  if (bottomRight && !marginsOff && !strings_.newlineGlitch) return;
  MoveTo(column, row);
  UseAttribute(attr);
  if (marginsOff) out_ += strings_.autoMarginsOff;
  AppendUtf8(out_, glyph);
  if (marginsOff) out_ += strings_.autoMarginsOn;
  if (column >= columns_)
    atColumn_ = atRow_ = 0;  // at the margin terminals differ: the next cell moves first
  else
    ++atColumn_;
}

void EscapeSink::SetCursor(int column, int row, bool visible, CursorShape shape) {
  cursorColumn_ = column;
  cursorRow_ = row;
  const bool block = shape == CursorShape::Block;
  // Without DECSCUSR the "very visible" cursor is the nearest thing to a block.
  const CursorMode mode = !visible ? CursorMode::Invisible
                          : !cursorShapes_ && block && !strings_.cursorVeryVisible.empty()
                              ? CursorMode::VeryVisible
                              : CursorMode::Normal;
  if (mode != cursorMode_) {
    if (mode == CursorMode::Invisible) {
      out_ += strings_.cursorInvisible;
    } else {
      // The normal string goes first even for the very visible cursor, so both modes start from
      // the same state.
      out_ += strings_.cursorNormal;
      if (mode == CursorMode::VeryVisible) out_ += strings_.cursorVeryVisible;
    }
    cursorMode_ = mode;
  }
  if (visible && cursorShapes_ && (!shapeSent_ || shape != shape_)) {
    shapeCommand_ = CursorShapeSequence(block);
    shapeSent_ = true;
  }
  shape_ = shape;
}

void EscapeSink::Flush() {
  // Drawing leaves the cursor after the last cell written, so it is put back in its requested
  // place before the frame goes out.
  MoveTo(cursorColumn_, cursorRow_);
  out_ += shapeCommand_;
  shapeCommand_.clear();
  if (out_.empty()) return;
  write_(out_);
  out_.clear();
}

void EscapeSink::ResetCursorShape() {
  if (!shapeSent_) return;
  // This bypasses the frame buffer, so anything still waiting for Flush would reach the terminal
  // after it.
  write_(kDefaultCursorShape);
  shapeSent_ = false;
}

}  // namespace kolvar::tui::terminal
