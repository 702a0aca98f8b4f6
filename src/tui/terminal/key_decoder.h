#pragma once
// Turns what a terminal sends (characters, keys curses already recognised, mouse reports,
// raw escape sequences curses did not know) into the PC key codes the toolkit works with.

#include <cstdint>
#include <deque>
#include <string>

#include "tui/keys.h"
#include "tui/terminal/clock.h"

namespace kolvar::tui::terminal {

/// A key other than a character, as the curses reader reports it, once curses has matched its
/// escape sequence.
enum class TermKey : uint8_t {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  Backspace,
  Enter,
  BackTab,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

enum class MouseButton : uint8_t { Left, Right, Other };
enum class MouseAction : uint8_t { Press, Release, Click, DoubleClick };

/// One mouse report with the pointer's 1-based column and row.
struct MouseReport {
  MouseButton button = MouseButton::Left;
  MouseAction action = MouseAction::Press;
  int column = 1;
  int row = 1;
};

/// The PC key code of such a key (Up 328, F10 324, Shift-Tab 271 ...).
KeyCode KeyCodeOf(TermKey key);

/// Decodes terminal input into InputEvents. Pure: it reads no terminal, only a clock.
///
/// Esc starts a sequence: a letter after it is Alt-letter (272..306), a digit Alt-1..Alt-0
/// (376..385), "[" or "O" a CSI or SS3 sequence (cursor keys, F-keys, Shift-Tab, SGR mouse
/// reports, Ctrl-letters with Shift where the terminal sends them apart: Ctrl-Shift-Z is
/// Ctrl-Y, 25). When nothing follows within kEscTimeoutMs the Esc is a key of its own; the reader
/// waits at most MillisecondsToWait() for more input and calls Tick() when none came.
/// Invariant: a pending sequence never outlives its deadline by more than one Tick.
class KeyDecoder {
 public:
  static constexpr int kEscTimeoutMs = 25;
  /// Two left presses on the same cell within this time make a double click.
  static constexpr int kDoubleClickMs = 300;

  explicit KeyDecoder(const Clock& clock);

  /// A character as the terminal sent it (a Unicode code point; control characters included).
  void FeedChar(char32_t ch);
  void FeedKey(TermKey key);
  void FeedMouse(const MouseReport& report);
  void FeedResize();
  /// No input came within the wait: completes a pending sequence whose time is up.
  void Tick();

  bool HasEvent() const { return !events_.empty(); }
  /// The oldest decoded event; kKeyNone when there is none.
  InputEvent NextEvent();
  /// How long the reader may wait for input before calling Tick: -1 means as long as it likes
  /// (nothing pending), else the milliseconds left (0 when due).
  int MillisecondsToWait() const;

 private:
  enum class State : uint8_t { Idle, AfterEsc, Csi, Ss3 };

  void Emit(KeyCode key, int column = 0, int row = 0);
  void ExpireIfDue();
  void FlushPending();
  void PlainChar(char32_t ch);
  void AfterEscChar(char32_t ch);
  void SequenceChar(char32_t ch);
  void FinishCsi(char final);
  void FinishSs3(char final);
  void Mouse(MouseButton button, MouseAction action, int column, int row);

  const Clock& clock_;
  std::deque<InputEvent> events_;
  State state_ = State::Idle;
  int64_t deadline_ = 0;
  std::string sequence_;  // parameter and intermediate bytes of a CSI or SS3 sequence
  int64_t lastLeftPress_ = -1;
  int lastLeftColumn_ = 0;
  int lastLeftRow_ = 0;
};

}  // namespace kolvar::tui::terminal
