#include "tui/terminal/key_decoder.h"

#include <array>
#include <charconv>
#include <vector>

#include "base/cp437.h"

namespace kolvar::tui::terminal {
namespace {

constexpr char32_t kEscChar = 27;
constexpr size_t kMaxSequence = 32;  // longer input after ESC [ is garbage, not a key

constexpr KeyCode kKeyF11 = 389;
constexpr KeyCode kKeyF12 = 390;
// Alt-1 .. Alt-9 then Alt-0: consecutive scan codes 0x78 .. 0x81.
constexpr KeyCode kKeyAlt0 = kKeyAlt1 + 9;

// The numbers of a CSI parameter string ("1;5" gives 1 and 5; an empty field is 0).
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> numbers;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    int value = 0;
    std::from_chars(text.data() + start, text.data() + end, value);
    numbers.push_back(value);
    start = end + 1;
  }
  return numbers;
}

// The key of "CSI n ~" (VT220 editing and function keys).
KeyCode TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return kKeyHome;
    case 2:
      return kKeyIns;
    case 3:
      return kKeyDel;
    case 4:
    case 8:
      return kKeyEnd;
    case 5:
      return kKeyPgUp;
    case 6:
      return kKeyPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return kKeyF1 + (n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return kKeyF1 + 5 + (n - 17);
    case 23:
      return kKeyF11;
    case 24:
      return kKeyF12;
    default:
      return kKeyNone;
  }
}

// The key of a final byte shared by CSI and SS3 sequences (cursor keys, Home/End, F1..F4).
KeyCode LetterKey(char final) {
  switch (final) {
    case 'A':
      return kKeyUp;
    case 'B':
      return kKeyDown;
    case 'C':
      return kKeyRight;
    case 'D':
      return kKeyLeft;
    case 'H':
      return kKeyHome;
    case 'F':
      return kKeyEnd;
    case 'P':
      return kKeyF1;
    case 'Q':
      return kKeyF1 + 1;
    case 'R':
      return kKeyF1 + 2;
    case 'S':
      return kKeyF1 + 3;
    default:
      return kKeyNone;
  }
}

bool IsLetter(char32_t ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// A letter with modifiers as terminals report it when they tell Ctrl-Shift-letter from
// Ctrl-letter ("CSI 122;6u", or xterm's "CSI 27;6;122~"): `modifiers` is 1 plus the bits
// Shift 1, Alt 2, Ctrl 4. With Ctrl it is the Ctrl-letter code, and Ctrl-Shift-Z, which many
// programs take for Redo, is Ctrl-Y's. Anything else makes no PC key.
KeyCode ModifiedLetter(int code, int modifiers) {
  const int bits = modifiers - 1;
  if (code > 127 || !IsLetter(static_cast<char32_t>(code)) || bits < 0 || (bits & 4) == 0)
    return kKeyNone;
  const int letter = (code | 0x20) - 'a';  // 0 .. 25
  if ((bits & 1) != 0 && letter == 'z' - 'a') return kKeyCtrlY;
  return letter + 1;
}

}  // namespace

KeyCode KeyCodeOf(TermKey key) {
  switch (key) {
    case TermKey::Up:
      return kKeyUp;
    case TermKey::Down:
      return kKeyDown;
    case TermKey::Left:
      return kKeyLeft;
    case TermKey::Right:
      return kKeyRight;
    case TermKey::Home:
      return kKeyHome;
    case TermKey::End:
      return kKeyEnd;
    case TermKey::PageUp:
      return kKeyPgUp;
    case TermKey::PageDown:
      return kKeyPgDn;
    case TermKey::Insert:
      return kKeyIns;
    case TermKey::Delete:
      return kKeyDel;
    case TermKey::Backspace:
      return kKeyBackspace;
    case TermKey::Enter:
      return kKeyEnter;
    case TermKey::BackTab:
      return kKeyShiftTab;
    case TermKey::F11:
      return kKeyF11;
    case TermKey::F12:
      return kKeyF12;
    default:
      return kKeyF1 + (static_cast<int>(key) - static_cast<int>(TermKey::F1));
  }
}

KeyDecoder::KeyDecoder(const Clock& clock) : clock_(clock) {}

InputEvent KeyDecoder::NextEvent() {
  if (events_.empty()) return InputEvent{};
  InputEvent event = events_.front();
  events_.pop_front();
  return event;
}

int KeyDecoder::MillisecondsToWait() const {
  if (state_ == State::Idle) return -1;
  const int64_t left = deadline_ - clock_.NowMilliseconds();
  return left > 0 ? static_cast<int>(left) : 0;
}

void KeyDecoder::Emit(KeyCode key, int column, int row) {
  if (key != kKeyNone) events_.push_back(InputEvent{key, column, row});
}

void KeyDecoder::Tick() { ExpireIfDue(); }

void KeyDecoder::ExpireIfDue() {
  if (state_ != State::Idle && clock_.NowMilliseconds() >= deadline_) FlushPending();
}

// The sequence stopped short. A lone ESC is the Esc key and "ESC O" is Alt-O typed; a cut-off
// CSI sequence stands for no key, so its pieces are dropped rather than typed into a field.
void KeyDecoder::FlushPending() {
  if (state_ == State::AfterEsc) Emit(kKeyEsc);
  if (state_ == State::Ss3 && sequence_.empty()) Emit(AltKey('O'));
  state_ = State::Idle;
  sequence_.clear();
}

void KeyDecoder::FeedChar(char32_t ch) {
  ExpireIfDue();
  switch (state_) {
    case State::Idle:
      PlainChar(ch);
      break;
    case State::AfterEsc:
      AfterEscChar(ch);
      break;
    case State::Csi:
    case State::Ss3:
      SequenceChar(ch);
      break;
  }
}

void KeyDecoder::FeedKey(TermKey key) {
  ExpireIfDue();
  FlushPending();
  Emit(KeyCodeOf(key));
}

void KeyDecoder::FeedMouse(const MouseReport& report) {
  ExpireIfDue();
  FlushPending();
  Mouse(report.button, report.action, report.column, report.row);
}

void KeyDecoder::FeedResize() {
  ExpireIfDue();
  FlushPending();
  Emit(kKeyResize);
}

void KeyDecoder::PlainChar(char32_t ch) {
  switch (ch) {
    case 0:
      return;  // Ctrl-Space: no PC key
    case 8:
    case 127:
      Emit(kKeyBackspace);
      return;  // terminals send either for Backspace
    case 10:
    case 13:
      Emit(kKeyEnter);
      return;
    case kEscChar:
      state_ = State::AfterEsc;
      deadline_ = clock_.NowMilliseconds() + kEscTimeoutMs;
      return;
    default:
      break;
  }
  if (ch < 128) {
    Emit(static_cast<KeyCode>(ch));  // printable ASCII, and Ctrl-letters as their codes 1..26
    return;
  }
  // Typed non-ASCII: its PC character, if the PC has one. A character whose PC byte is a
  // control code (the pictures of 1..31) would read as a Ctrl key, so it is ignored too.
  const std::optional<uint8_t> byte = UnicodeToCp437(ch);
  if (byte && *byte >= 32) Emit(*byte);
}

void KeyDecoder::AfterEscChar(char32_t ch) {
  if (ch == '[') {
    state_ = State::Csi;
    return;
  }
  if (ch == 'O') {
    state_ = State::Ss3;
    return;
  }
  state_ = State::Idle;
  if (IsLetter(ch)) {
    Emit(AltKey(static_cast<char>(ch)));
  } else if (ch >= '1' && ch <= '9') {
    Emit(kKeyAlt1 + static_cast<KeyCode>(ch - '1'));
  } else if (ch == '0') {
    Emit(kKeyAlt0);
  } else {
    // Esc followed by something that makes no Alt key: the Esc, then the character
    // (a second ESC starts a new wait).
    Emit(kKeyEsc);
    PlainChar(ch);
  }
}

void KeyDecoder::SequenceChar(char32_t ch) {
  // Parameter and intermediate bytes; also the "[" of the Linux console's "ESC [ [ A".
  const bool consoleBracket = state_ == State::Csi && sequence_.empty() && ch == '[';
  if ((ch >= 0x20 && ch <= 0x3F) || consoleBracket) {
    if (sequence_.size() >= kMaxSequence) {
      state_ = State::Idle;
      sequence_.clear();
      return;
    }
    sequence_ += static_cast<char>(ch);
    return;
  }
  const State state = state_;
  state_ = State::Idle;
  if (ch >= 0x40 && ch <= 0x7E) {
    if (state == State::Csi)
      FinishCsi(static_cast<char>(ch));
    else
      FinishSs3(static_cast<char>(ch));
    sequence_.clear();
    return;
  }
  // A control character cuts the sequence off: the sequence is dropped, the character counts.
  sequence_.clear();
  PlainChar(ch);
}

void KeyDecoder::FinishCsi(char final) {
  // SGR mouse report: CSI < button ; column ; row M (press) or m (release).
  if (!sequence_.empty() && sequence_[0] == '<' && (final == 'M' || final == 'm')) {
    const std::vector<int> p = Parameters(std::string_view(sequence_).substr(1));
    if (p.size() != 3) return;
    const int code = p[0];
    if ((code & (32 | 64)) != 0) return;  // motion and wheel are no PC mouse events
    const int button = code & 3;
    const MouseButton which = button == 0   ? MouseButton::Left
                              : button == 2 ? MouseButton::Right
                                            : MouseButton::Other;
    Mouse(which, final == 'M' ? MouseAction::Press : MouseAction::Release, p[1], p[2]);
    return;
  }
  // The Linux console's F1..F5: CSI [ A .. CSI [ E.
  if (sequence_ == "[") {
    if (final >= 'A' && final <= 'E') Emit(kKeyF1 + (final - 'A'));
    return;
  }
  if (final == 'Z') {
    Emit(kKeyShiftTab);
    return;
  }
  if (final == 'u') {
    const std::vector<int> p = Parameters(sequence_);
    if (p.size() == 2) Emit(ModifiedLetter(p[0], p[1]));
    return;
  }
  if (final == '~') {
    const std::vector<int> p = Parameters(sequence_);
    if (p.size() == 3 && p[0] == 27) {
      Emit(ModifiedLetter(p[2], p[1]));
      return;
    }
    // Modifiers ("CSI 3;5~", Ctrl-Del) are dropped: the PC codes used here have no such keys.
    Emit(TildeKey(p[0]));
    return;
  }
  Emit(LetterKey(final));
}

void KeyDecoder::FinishSs3(char final) {
  if (final == 'M') {
    Emit(kKeyEnter);  // Enter on the keypad in application mode
    return;
  }
  Emit(LetterKey(final));
}

void KeyDecoder::Mouse(MouseButton button, MouseAction action, int column, int row) {
  if (button == MouseButton::Right) {
    if (action == MouseAction::Press || action == MouseAction::Click)
      Emit(kMouseRight, column, row);
    return;
  }
  if (button != MouseButton::Left) return;
  if (action == MouseAction::DoubleClick) {
    Emit(kMouseDoubleClick, column, row);
    lastLeftPress_ = -1;
    return;
  }
  if (action != MouseAction::Press && action != MouseAction::Click) return;
  const int64_t now = clock_.NowMilliseconds();
  if (lastLeftPress_ >= 0 && now - lastLeftPress_ <= kDoubleClickMs && column == lastLeftColumn_ &&
      row == lastLeftRow_) {
    Emit(kMouseDoubleClick, column, row);
    lastLeftPress_ = -1;  // a third press starts a new click
    return;
  }
  Emit(kMouseLeft, column, row);
  lastLeftPress_ = now;
  lastLeftColumn_ = column;
  lastLeftRow_ = row;
}

}  // namespace kolvar::tui::terminal
