/*
 * Applies a terminal's output bytes to a grid of cells and tells whether a text stands there with
 * part of it freshly written. Feed gives the bytes one by one to Take, a state machine whose state
 * outlives the call, so a sequence or character may be split between two feeds. Take hands
 * finished pieces to Print, Control, Escape and Csi, which share the cursor, the scroll region and
 * the pending wrap. Print stamps the cell it fills with the running count writes_; a caller notes
 * that count, feeds more, then asks Shows, passing text prepared by Squeezed.
 */
#include "bench/terminal_screen.h"

#include <algorithm>
#include <utility>

namespace kolvar::bench {

namespace {

// Longer parameter lists than any terminal sends are cut (they can only be noise).
constexpr size_t kMaxParameterBytes = 64;
// Counts and places beyond this are taken as this: nothing on a screen is farther away.
constexpr int kMaxNumber = 10000;

// Control codes count as blank along with the space. Squeezed and Shows both use this test, so the
// wanted text and the grid lose the same characters.
bool IsBlank(char32_t ch) { return ch <= U' '; }

// The lead byte holds the top bits and each further byte six more: U+2500 becomes E2 94 80.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

/// The number of continuation bytes a UTF-8 lead byte announces and the bits it carries; 0
/// continuation bytes for ASCII, -1 for a byte that cannot begin a character.
int Utf8Length(unsigned char byte, char32_t& bits) {
  if (byte < 0x80) {
    bits = byte;
    return 0;
  }
  // C0 and C1 are left out because they could only begin overlong forms of ASCII.
  if (byte >= 0xC2 && byte <= 0xDF) {
    bits = byte & 0x1F;
    return 1;
  }
  if (byte >= 0xE0 && byte <= 0xEF) {
    bits = byte & 0x0F;
    return 2;
  }
  // Leads above F4 would pass U+10FFFF, the last code point.
  if (byte >= 0xF0 && byte <= 0xF4) {
    bits = byte & 0x07;
    return 3;
  }
  // The byte is handed back as its own character number, so a caller can still show it.
  bits = byte;
  return -1;
}

}  // namespace

// Malformed input is never dropped: a byte that begins no valid character stands for itself, and
// decoding resumes at the byte after it.
std::u32string Squeezed(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    char32_t ch = 0;
    const int more = Utf8Length(static_cast<unsigned char>(utf8[i]), ch);
    size_t used = 1;
    // The last continuation byte must lie inside the text: a three-byte character at 0 needs a
    // size of at least 3.
    if (more > 0 && i + static_cast<size_t>(more) < utf8.size()) {
      char32_t whole = ch;
      bool valid = true;
      for (int k = 1; k <= more && valid; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
        valid = (next & 0xC0) == 0x80;
        whole = whole << 6 | (next & 0x3F);
      }
      if (valid) {
        ch = whole;
        used += static_cast<size_t>(more);
      } else {
        // Only the lead byte is used up here, so the bytes after it are decoded again on their
        // own.
        ch = static_cast<unsigned char>(utf8[i]);
      }
    } else if (more > 0) {
      ch = static_cast<unsigned char>(utf8[i]);  // cut short at the end
    }
    if (!IsBlank(ch)) out += ch;
    i += used;
  }
  return out;
}

// Sizes below 1 become 1, so there is a cell for the cursor to stand on. The grids are sized from
// rows_ and columns_, which therefore have to be declared before them.
TerminalScreen::TerminalScreen(int rows, int columns)
    : rows_(std::max(rows, 1)),
      columns_(std::max(columns, 1)),
      cells_(static_cast<size_t>(rows_ * columns_)),
      otherCells_(cells_.size()),
      scrollBottom_(rows_ - 1) {}

void TerminalScreen::Feed(std::string_view bytes) {
  for (const char c : bytes) Take(static_cast<unsigned char>(c));
}

void TerminalScreen::Take(unsigned char byte) {
  if (state_ == State::Ground && utf8Left_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      // For E2 94 80 the value goes from 2 to 0x94 to 0x2500, and is printed when the last byte
      // due has arrived.
      utf8_ = utf8_ << 6 | (byte & 0x3F);
      if (--utf8Left_ == 0) Print(utf8_);
      return;
    }
    utf8Left_ = 0;
    Print(U'\uFFFD');  // a character cut short; the byte is taken on its own below
  }
  // Controls act inside a control sequence too; ESC begins a new one, CAN and SUB end it.
  if (state_ != State::String && state_ != State::StringEscape && byte < 0x20 && byte != 0x1b) {
    if (byte == 0x18 || byte == 0x1a)
      state_ = State::Ground;
    else
      Control(byte);
    return;
  }
  switch (state_) {
    case State::Ground: {
      if (byte == 0x1b) {
        state_ = State::Escape;
        // What an interrupted sequence gathered must not leak into the new one.
        parameters_.clear();
        intermediates_.clear();
        return;
      }
      if (byte == 0x7f) return;
      char32_t bits = 0;
      const int more = Utf8Length(byte, bits);
      if (more <= 0) {
        Print(bits);  // ASCII, or a byte that begins no character, shown as itself
      } else {
        // Nothing is printed yet; the continuation bytes may come with a later Feed.
        utf8_ = bits;
        utf8Left_ = more;
      }
      return;
    }
    case State::Escape:
      if (byte == '[') {
        state_ = State::Csi;
      } else if (byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X') {
        // OSC, DCS, APC, PM and SOS carry a payload, a window title for instance, that would land
        // on the grid as text if it were not swallowed.
        state_ = State::String;
      } else if (byte >= 0x20 && byte <= 0x2f) {
        intermediates_ += static_cast<char>(byte);
        state_ = State::EscapeIntermediate;
      } else if (byte == 0x1b) {
        // ESC ESC: the first one is dropped
      } else {
        state_ = State::Ground;
        Escape(byte);
      }
      return;
    // The final byte is swallowed too; otherwise the B of ESC ( B would be printed.
    case State::EscapeIntermediate:
      // Character set designations (ESC ( B), ESC # 8 and the like: nothing on the grid.
      if (byte == 0x1b)
        state_ = State::Escape;
      else if (byte >= 0x30)
        state_ = State::Ground;
      return;
    case State::Csi:
      if (byte == 0x1b) {
        state_ = State::Escape;
        parameters_.clear();
        intermediates_.clear();
      } else if (byte >= 0x30 && byte <= 0x3f) {
        // Bytes over the limit are dropped but the sequence goes on to its final byte, so the rest
        // is not printed as text.
        if (parameters_.size() < kMaxParameterBytes) parameters_ += static_cast<char>(byte);
      } else if (byte >= 0x20 && byte <= 0x2f) {
        intermediates_ += static_cast<char>(byte);
      } else {
        state_ = State::Ground;
        // Other bytes, such as DEL or one above 0x7F, end the sequence without effect.
        if (byte >= 0x40 && byte <= 0x7e) Csi(byte);
      }
      return;
    // The control check above passes over strings, so CAN and SUB have to be handled here.
    case State::String:
      if (byte == 0x1b)
        state_ = State::StringEscape;
      else if (byte == 0x07 || byte == 0x18 || byte == 0x1a)
        state_ = State::Ground;  // BEL ends an OSC as xterm takes it
      return;
    case State::StringEscape:
      if (byte == '\\')
        state_ = State::Ground;
      else if (byte != 0x1b)
        state_ = State::String;  // an escaped byte inside the string (tmux doubles ESC)
      return;
  }
}

// The wrap is put off until another character comes. On 80 columns the 80th character leaves the
// cursor on the last column, and the 81st goes to the start of the next row; a full bottom row
// thus does not scroll by itself.
void TerminalScreen::Print(char32_t ch) {
  if (wrapPending_ && autoMargins_) {
    column_ = 0;
    LineFeed();
  }
  wrapPending_ = false;
  // The count rises before it is stored, so the stamp is above any mark noted earlier.
  At(row_, column_) = Cell{ch, ++writes_};
  if (column_ == columns_ - 1)
    wrapPending_ = autoMargins_;  // without margins the next character overwrites this one
  else
    ++column_;
}

void TerminalScreen::Control(unsigned char byte) {
  switch (byte) {
    case '\r':
      column_ = 0;
      wrapPending_ = false;
      return;
    // The column stays as it is; only a carriage return takes it to 0.
    case '\n':
    case '\v':
    case '\f':
      LineFeed();
      return;
    case '\b':
      if (column_ > 0 && !wrapPending_) --column_;
      wrapPending_ = false;
      return;
    case '\t':
      // Tab stops stand at every eighth column: 5 goes to 8, 8 to 16, and 79 of 80 stays at 79.
      column_ = std::min(columns_ - 1, (column_ / 8 + 1) * 8);
      wrapPending_ = false;
      return;
    default:  // BEL, SO, SI and the rest: nothing on the grid
      return;
  }
}

void TerminalScreen::Escape(unsigned char final) {
  switch (final) {
    case '7':
      // There is one saved position, shared with CSI s and u and with mode 1049, so the latest
      // save wins.
      savedRow_ = row_;
      savedColumn_ = column_;
      return;
    case '8':
      MoveTo(savedRow_, savedColumn_);
      return;
    case 'D':
      LineFeed();
      return;
    case 'E':
      column_ = 0;
      LineFeed();
      return;
    case 'M':
      ReverseLineFeed();
      return;
    case 'c':  // full reset
      // The main grid must be back in cells_ before it is cleared. The alternate one can keep its
      // old text, as entering it clears it.
      if (alternate_) std::swap(cells_, otherCells_);
      alternate_ = false;
      ClearAll();
      autoMargins_ = true;
      scrollTop_ = 0;
      scrollBottom_ = rows_ - 1;
      MoveTo(0, 0);
      return;
    default:  // keypad modes, single shifts and the rest: nothing on the grid
      return;
  }
}

// Indexes count from 0. In "5;10" index 1 gives 10; a parameter that is absent or has no digits
// gives the fallback.
int TerminalScreen::Parameter(size_t index, int fallback) const {
  size_t at = 0;
  // A leading private marker is stepped over, so "?1049" yields 1049 for index 0.
  if (!parameters_.empty() && (parameters_[0] < '0' || parameters_[0] > ';')) at = 1;  // "?"
  for (size_t i = 0; i < index; ++i) {
    at = parameters_.find_first_of(";:", at);
    if (at == std::string::npos) return fallback;
    ++at;
  }
  int value = 0;
  bool digits = false;
  for (; at < parameters_.size() && parameters_[at] >= '0' && parameters_[at] <= '9'; ++at) {
    // Capping at each digit keeps a long run of digits from overflowing the int.
    value = std::min(kMaxNumber, value * 10 + (parameters_[at] - '0'));
    digits = true;
  }
  return digits ? value : fallback;
}

void TerminalScreen::Csi(unsigned char final) {
  if (!intermediates_.empty()) return;  // DECSCUSR ("1 q") and the like
  const bool privateMarker = !parameters_.empty() && parameters_[0] >= '<' && parameters_[0] <= '?';
  if (privateMarker) {
    if (parameters_[0] != '?' || (final != 'h' && final != 'l')) return;
    const bool on = final == 'h';
    // One sequence may set several modes, as "?7;1049h" does; the first absent or empty parameter
    // ends the list.
    for (size_t i = 0;; ++i) {
      const int mode = Parameter(i, -1);
      if (mode < 0) break;
      if (mode == 7) autoMargins_ = on;
      // Asking for the screen already shown is ignored, since a second swap would bring up the
      // wrong grid.
      if ((mode == 47 || mode == 1047 || mode == 1049) && on != alternate_) {
        if (mode == 1049 && on) {
          savedRow_ = row_;
          savedColumn_ = column_;
        }
        // cells_ stays the visible grid, and the hidden one waits untouched in otherCells_ until
        // the swap back.
        std::swap(cells_, otherCells_);
        alternate_ = on;
        if (on) ClearAll();
        if (mode == 1049 && !on) MoveTo(savedRow_, savedColumn_);
      }
    }
    return;
  }
  const int n = std::max(1, Parameter(0, 1));  // a count: 0 and none mean 1
  // Vertical moves that start inside the scroll region stop at its margins, others at the edge of
  // the screen.
  const bool inRegion = row_ >= scrollTop_ && row_ <= scrollBottom_;
  switch (final) {
    case 'A':
      MoveTo(std::max(inRegion ? scrollTop_ : 0, row_ - n), column_);
      return;
    case 'B':
    case 'e':
      MoveTo(std::min(inRegion ? scrollBottom_ : rows_ - 1, row_ + n), column_);
      return;
    case 'C':
    case 'a':
      MoveTo(row_, column_ + n);
      return;
    case 'D':
      MoveTo(row_, column_ - n);
      return;
    case 'E':
      MoveTo(std::min(inRegion ? scrollBottom_ : rows_ - 1, row_ + n), 0);
      return;
    case 'F':
      MoveTo(std::max(inRegion ? scrollTop_ : 0, row_ - n), 0);
      return;
    case 'G':
    case '`':
      MoveTo(row_, n - 1);
      return;
    case 'd':
      MoveTo(n - 1, column_);
      return;
    case 'H':
    case 'f':
      // Positions arrive counted from 1: "5;10H" goes to row 4, column 9, and a bare H to the top
      // left.
      MoveTo(n - 1, std::max(1, Parameter(1, 1)) - 1);
      return;
    case 'J': {
      const int mode = Parameter(0, 0);
      if (mode == 0) {
        Blank(row_, column_, columns_);
        for (int r = row_ + 1; r < rows_; ++r) Blank(r, 0, columns_);
      } else if (mode == 1) {
        for (int r = 0; r < row_; ++r) Blank(r, 0, columns_);
        // The end column is exclusive, so the + 1 takes in the cell under the cursor.
        Blank(row_, 0, column_ + 1);
      } else if (mode == 2 || mode == 3) {
        for (int r = 0; r < rows_; ++r) Blank(r, 0, columns_);
      }
      return;
    }
    case 'K': {
      const int mode = Parameter(0, 0);
      if (mode == 0)
        Blank(row_, column_, columns_);
      else if (mode == 1)
        Blank(row_, 0, column_ + 1);
      else if (mode == 2)
        Blank(row_, 0, columns_);
      return;
    }
    case 'X':
      Blank(row_, column_, std::min(columns_, column_ + n));
      return;
    case '@': {
      Cell* const line = &At(row_, 0);
      // With 80 columns, the cursor at 10 and n = 3, keep is 67: cells 10 to 76 move to 13 to 79,
      // the last three are lost and 10 to 12 go blank. The ranges overlap to the right, hence the
      // backward copy.
      const int keep = std::max(0, columns_ - column_ - n);
      if (keep > 0) std::copy_backward(line + column_, line + column_ + keep, line + columns_);
      Blank(row_, column_, std::min(columns_, column_ + n));
      wrapPending_ = false;
      return;
    }
    case 'P': {
      Cell* const line = &At(row_, 0);
      // The reverse of the insertion: at column 10 with n = 3, cells 13 to 79 move to 10 to 76 and
      // 77 to 79 go blank. A count past the line's end keeps nothing.
      const int keep = std::max(0, columns_ - column_ - n);
      std::copy(line + columns_ - keep, line + columns_, line + column_);
      Blank(row_, column_ + keep, columns_);
      wrapPending_ = false;
      return;
    }
    case 'L':
      // Only the rows from the cursor down to the bottom margin shift; those above it stay.
      if (inRegion) ScrollDown(row_, scrollBottom_, n);
      MoveTo(row_, 0);
      return;
    case 'M':
      if (inRegion) ScrollUp(row_, scrollBottom_, n);
      MoveTo(row_, 0);
      return;
    case 'S':
      ScrollUp(scrollTop_, scrollBottom_, n);
      return;
    case 'T':
      // With more than one parameter this is xterm's mouse highlight request, not a scroll.
      if (Parameter(1, -1) < 0) ScrollDown(scrollTop_, scrollBottom_, n);
      return;
    case 'r': {
      const int top = std::max(1, Parameter(0, 1)) - 1;
      const int bottom = std::min(rows_, std::max(1, Parameter(1, rows_))) - 1;
      // A region needs two rows or more; otherwise the old margins and the cursor stay. "5;20r"
      // gives rows 4 to 19.
      if (top < bottom) {
        scrollTop_ = top;
        scrollBottom_ = bottom;
        MoveTo(0, 0);
      }
      return;
    }
    case 's':
      // With parameters the same final byte sets left and right margins, which is no cursor save.
      if (parameters_.empty()) {
        savedRow_ = row_;
        savedColumn_ = column_;
      }
      return;
    case 'u':
      MoveTo(savedRow_, savedColumn_);
      return;
    default:  // attributes, modes, reports, window operations: nothing on the grid
      return;
  }
}

// Clears from fromColumn up to but not including toColumn. writes_ does not advance, so erasing
// alone never makes Shows succeed.
void TerminalScreen::Blank(int row, int fromColumn, int toColumn) {
  for (int c = std::max(0, fromColumn); c < std::min(columns_, toColumn); ++c) At(row, c) = Cell{};
}

// Scrolls only when the cursor is on the bottom margin. Below the region it moves down as far as
// the last row and then stays there.
void TerminalScreen::LineFeed() {
  wrapPending_ = false;
  if (row_ == scrollBottom_)
    ScrollUp(scrollTop_, scrollBottom_, 1);
  else if (row_ < rows_ - 1)
    ++row_;
}

void TerminalScreen::ReverseLineFeed() {
  wrapPending_ = false;
  if (row_ == scrollTop_)
    ScrollDown(scrollTop_, scrollBottom_, 1);
  else if (row_ > 0)
    --row_;
}

// Rows keep the marks of their cells as they move: a scrolled text was not written again.
void TerminalScreen::ScrollUp(int top, int bottom, int count) {
  // A count above the region's height blanks all of it. With top 4, bottom 19 and count 2, rows 6
  // to 19 move to 4 to 17, and 18 and 19 go blank.
  const int n = std::min(count, bottom - top + 1);
  Cell* const first = &At(top, 0);
  std::copy(first + n * columns_, &At(bottom, 0) + columns_, first);
  for (int r = bottom - n + 1; r <= bottom; ++r) Blank(r, 0, columns_);
}

void TerminalScreen::ScrollDown(int top, int bottom, int count) {
  const int n = std::min(count, bottom - top + 1);
  Cell* const first = &At(top, 0);
  Cell* const end = &At(bottom, 0) + columns_;
  // The rows move towards higher addresses over themselves, so they are copied from the end.
  std::copy_backward(first, end - n * columns_, end);
  for (int r = top; r < top + n; ++r) Blank(r, 0, columns_);
}

// Callers may pass places off the grid, as these are clamped here. A move also cancels the pending
// wrap, so the next character lands where the cursor was put.
void TerminalScreen::MoveTo(int row, int column) {
  row_ = std::clamp(row, 0, rows_ - 1);
  column_ = std::clamp(column, 0, columns_ - 1);
  wrapPending_ = false;
}

void TerminalScreen::ClearAll() { std::fill(cells_.begin(), cells_.end(), Cell{}); }

// If "Page 1" turns into "Page 2" by the digit alone, "Page2" is found, because one stamp above
// the mark is enough.
bool TerminalScreen::Shows(std::u32string_view squeezed, uint64_t mark) const {
  // Nothing written since the mark: nothing can count (and no need to read the screen).
  if (squeezed.empty() || writes_ <= mark) return false;
  std::u32string text;
  std::vector<uint64_t> written;
  text.reserve(cells_.size());
  written.reserve(cells_.size());
  // Rows are joined without a break, so a text may run over a row's end. The two lists grow
  // together: an index names the same cell in both.
  for (const Cell& cell : cells_) {
    if (IsBlank(cell.ch)) continue;
    text += cell.ch;
    written.push_back(cell.written);
  }
  // An old copy of the text may come before the fresh one, so the search goes on, overlapping
  // matches included.
  for (size_t at = text.find(squeezed); at != std::u32string::npos;
       at = text.find(squeezed, at + 1)) {
    const auto first = written.begin() + static_cast<std::ptrdiff_t>(at);
    if (std::any_of(first, first + static_cast<std::ptrdiff_t>(squeezed.size()),
                    [mark](uint64_t w) { return w > mark; }))
      return true;
  }
  return false;
}

// Rows count from 1 here, unlike row_; one outside the grid gives an empty string. Trailing spaces
// are cut.
std::string TerminalScreen::RowText(int row) const {
  std::string out;
  if (row < 1 || row > rows_) return out;
  const Cell* const line = &cells_[static_cast<size_t>((row - 1) * columns_)];
  int end = columns_;
  while (end > 0 && line[end - 1].ch == U' ') --end;
  for (int c = 0; c < end; ++c) AppendUtf8(out, line[c].ch);
  return out;
}

}  // namespace kolvar::bench
