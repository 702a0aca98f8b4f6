#include "tui/terminal/terminal_backend.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "base/file_io.h"
#include "tui/terminal/escape_sink.h"
#include "tui/terminal/frame_painter.h"
#include "tui/terminal/key_decoder.h"
#include "tui/terminal/signal_restore.h"
#include "tui/terminal/terminal_kind.h"
#include "tui/terminal/terminfo.h"

namespace kolvar::tui::terminal {
namespace {

// curses' own wait after ESC: short, as bytes of one key arrive together; KeyDecoder waits
// the rest of the Esc timeout for sequences that come in pieces.
constexpr int kCursesEscDelayMs = 10;
// How long a size request may take before we go on with the size we have.
constexpr int kResizeWaitMs = 100;
constexpr int kResizePollMs = 5;
// Mouse modes curses may have switched on; turned off on the signal path.
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

struct Size {
  int columns = 0;
  int rows = 0;
};

std::optional<Size> TerminalSize(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return std::nullopt;
  return Size{ws.ws_col, ws.ws_row};
}

// Box drawing and the PC pictures need a UTF-8 character type. The user's locale is taken when
// it is UTF-8; otherwise C.UTF-8, since every current terminal speaks UTF-8. Only LC_CTYPE is
// set: number formatting stays in the C locale.
void UseUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::optional<TermKey> TermKeyFromCurses(wint_t key) {
  switch (key) {
    case KEY_UP:
      return TermKey::Up;
    case KEY_DOWN:
      return TermKey::Down;
    case KEY_LEFT:
      return TermKey::Left;
    case KEY_RIGHT:
      return TermKey::Right;
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND:
      return TermKey::Home;
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:
      return TermKey::End;
    case KEY_PPAGE:
    case KEY_A3:
      return TermKey::PageUp;
    case KEY_NPAGE:
    case KEY_C3:
      return TermKey::PageDown;
    case KEY_IC:
      return TermKey::Insert;
    case KEY_DC:
      return TermKey::Delete;
    case KEY_BACKSPACE:
      return TermKey::Backspace;
    case KEY_ENTER:
      return TermKey::Enter;
    case KEY_BTAB:
      return TermKey::BackTab;
    default:
      break;
  }
  if (key >= static_cast<wint_t>(KEY_F(1)) && key <= static_cast<wint_t>(KEY_F(12)))
    return static_cast<TermKey>(static_cast<int>(TermKey::F1) + static_cast<int>(key - KEY_F(1)));
  return std::nullopt;
}

bool InputHungUp() {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  return poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

struct TerminalBackend::Impl {
  explicit Impl(Clock* given)
      : ownClock(given ? nullptr : std::make_unique<SystemClock>()),
        clock(given ? *given : *ownClock),
        decoder(clock) {}

  std::string SignalRestoreBytes() const;
  void HandleCursesKey(wint_t key);
  void TakeSize(int columns, int rows);
  /// Lets curses bring the terminal in line with its own (blank) copy after it changed the
  /// size or set up the screen; everything is repainted by the next frame.
  void SettleCurses();

  std::unique_ptr<SystemClock> ownClock;
  Clock& clock;
  KeyDecoder decoder;
  TerminalKind kind;
  std::unique_ptr<SignalRestore> signals;
  SCREEN* screen = nullptr;
  std::unique_ptr<EscapeSink> sink;
  std::unique_ptr<FramePainter> painter;
  int colors = 0;
  int columns = 80;
  int rows = 25;
  bool active = false;
  bool mouseOn = false;
  bool sizeRequested = false;
  Size oldSize;
  // Terminfo strings, kept while the terminal description is loaded.
  std::string attributesOff, clearScreen, cursorNormal, keypadOff, leaveAlternateScreen;
};

// Everything that undoes the set-up, in the order a signal handler writes it: mouse and cursor
// shape off, plain attributes, a cleared screen with a normal cursor, keypad mode off, out of
// the alternate screen, and the old window size.
std::string TerminalBackend::Impl::SignalRestoreBytes() const {
  std::string bytes;
  if (mouseOn) bytes += kMouseOff;
  if (kind.cursorShape) bytes += kDefaultCursorShape;
  // A handler can only write bytes, so the capabilities go without their padding.
  bytes += attributesOff.empty() ? std::string("\x1b[0m") : WithoutPadding(attributesOff);
  for (const std::string* capability :
       {&clearScreen, &cursorNormal, &keypadOff, &leaveAlternateScreen})
    bytes += WithoutPadding(*capability);
  if (sizeRequested) bytes += ResizeRequest(kind, oldSize.columns, oldSize.rows);
  return bytes;
}

void TerminalBackend::Impl::TakeSize(int newColumns, int newRows) {
  columns = newColumns;
  rows = newRows;
  sink->SetTerminalSize(columns, rows);
  painter->SetTerminalSize(columns, rows);
}

// Curses reads the keys but draws nothing: the frames go out through the EscapeSink, which
// sends only what changed without curses' second copy of the screen. Curses does write when
// it sets up or resizes its screen (a read of a key refreshes a window it changed), so it is
// given that refresh at once and the next frame is painted whole.
void TerminalBackend::Impl::SettleCurses() {
  wnoutrefresh(stdscr);
  doupdate();
  sink->ForgetTerminalState();
  painter->Invalidate();
}

void TerminalBackend::Impl::HandleCursesKey(wint_t key) {
  if (key == KEY_RESIZE) {
    TakeSize(COLS, LINES);
    SettleCurses();
    decoder.FeedResize();
    return;
  }
  if (key == KEY_MOUSE) {
    MEVENT event{};
    if (getmouse(&event) != OK) return;
    const auto feed = [&](MouseButton button, MouseAction action) {
      decoder.FeedMouse(MouseReport{button, action, event.x + 1, event.y + 1});
    };
    const mmask_t state = event.bstate;
    if (state & BUTTON1_PRESSED) feed(MouseButton::Left, MouseAction::Press);
    if (state & BUTTON1_CLICKED) feed(MouseButton::Left, MouseAction::Click);
    if (state & BUTTON1_DOUBLE_CLICKED) feed(MouseButton::Left, MouseAction::DoubleClick);
    if (state & BUTTON1_RELEASED) feed(MouseButton::Left, MouseAction::Release);
    if (state & BUTTON3_PRESSED) feed(MouseButton::Right, MouseAction::Press);
    if (state & BUTTON3_CLICKED) feed(MouseButton::Right, MouseAction::Click);
    if (state & BUTTON3_RELEASED) feed(MouseButton::Right, MouseAction::Release);
    return;
  }
  if (const std::optional<TermKey> termKey = TermKeyFromCurses(key)) decoder.FeedKey(*termKey);
}

std::unique_ptr<TerminalBackend> TerminalBackend::Open(std::string& error, Clock* clock) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and output must be a terminal";
    return nullptr;
  }
  const char* term = std::getenv("TERM");
  if (std::string problem = FullScreenProblem(term); !problem.empty()) {
    error = std::move(problem);
    return nullptr;
  }
  UseUtf8Characters();
  auto impl = std::make_unique<Impl>(clock);
  impl->kind = DetectTerminalKind(term ? term : "", std::getenv("TMUX") != nullptr);
  // Before curses starts: the saved modes are the shell's, and curses, seeing our handlers,
  // does not install its own for SIGINT and SIGTERM.
  impl->signals = std::make_unique<SignalRestore>(STDIN_FILENO, STDOUT_FILENO);

  set_escdelay(kCursesEscDelayMs);
  impl->screen = newterm(nullptr, stdout, stdin);
  if (impl->screen == nullptr) {
    error = std::string("cannot use the terminal type \"") + (term ? term : "") + "\"";
    return nullptr;
  }
  set_term(impl->screen);
  raw();  // Ctrl-C, Ctrl-Z, Ctrl-S are keys, not signals or flow control
  noecho();
  nonl();  // Enter arrives as CR, and output LF is not turned into CR LF
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);

  if (has_colors()) {
    start_color();
    impl->colors = COLORS;
  }
  // Presses and releases come as they happen (no click resolution delay); KeyDecoder makes
  // double clicks of two presses.
  const mmask_t wanted = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON1_CLICKED |
                         BUTTON1_DOUBLE_CLICKED | BUTTON3_PRESSED | BUTTON3_RELEASED |
                         BUTTON3_CLICKED;
  impl->mouseOn = mousemask(wanted, nullptr) != 0;
  mouseinterval(0);

  impl->attributesOff = Capability("sgr0");
  impl->clearScreen = Capability("clear");
  impl->cursorNormal = Capability("cnorm");
  impl->keypadOff = Capability("rmkx");
  impl->leaveAlternateScreen = Capability("rmcup");

  impl->sink =
      std::make_unique<EscapeSink>(TerminalStrings::Loaded(), impl->colors, impl->kind.cursorShape,
                                   [](std::string_view bytes) { WriteAll(STDOUT_FILENO, bytes); });
  impl->painter = std::make_unique<FramePainter>(*impl->sink);
  impl->TakeSize(COLS, LINES);
  impl->SettleCurses();
  impl->signals->SetRestoreBytes(impl->SignalRestoreBytes());
  impl->active = true;
  return std::unique_ptr<TerminalBackend>(new TerminalBackend(std::move(impl)));
}

TerminalBackend::TerminalBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TerminalBackend::~TerminalBackend() { Restore(); }

int TerminalBackend::Rows() const { return impl_->rows; }
int TerminalBackend::Columns() const { return impl_->columns; }
int TerminalBackend::ColorCount() const { return impl_->colors; }
int TerminalBackend::CellsSentLastPresent() const {
  return impl_->painter ? impl_->painter->CellsSentLastPaint() : 0;
}

void TerminalBackend::Present(const Screen& screen) {
  if (impl_->active) impl_->painter->Paint(screen);
}

InputEvent TerminalBackend::ReadEvent() {
  Impl& s = *impl_;
  if (!s.active) return InputEvent{kKeyEsc};
  for (;;) {
    if (s.decoder.HasEvent()) return s.decoder.NextEvent();
    const int wait = s.decoder.MillisecondsToWait();
    wtimeout(stdscr, wait);
    wint_t ch = 0;
    const int result = wget_wch(stdscr, &ch);
    if (result == ERR) {
      // With no time limit, ERR is an interrupted read or a terminal that went away; the
      // latter ends the program as a hang-up does, restoring what can be restored.
      if (wait < 0 && InputHungUp()) std::raise(SIGHUP);
      s.decoder.Tick();
      continue;
    }
    if (result == KEY_CODE_YES)
      s.HandleCursesKey(ch);
    else
      s.decoder.FeedChar(static_cast<char32_t>(ch));
  }
}

void TerminalBackend::Pause(int milliseconds) { impl_->clock.Sleep(milliseconds); }

int64_t TerminalBackend::NowMilliseconds() const { return impl_->clock.NowMilliseconds(); }

void TerminalBackend::RequestSize(int columns, int rows) {
  Impl& s = *impl_;
  if (!s.active) return;
  const std::optional<Size> before = TerminalSize(STDOUT_FILENO);
  if (!before || (before->columns == columns && before->rows == rows)) return;
  const std::string request = ResizeRequest(s.kind, columns, rows);
  if (request.empty()) return;
  if (!s.sizeRequested) {
    s.sizeRequested = true;
    s.oldSize = *before;
    s.signals->SetRestoreBytes(s.SignalRestoreBytes());
  }
  std::fflush(stdout);
  WriteAll(STDOUT_FILENO, request);
  // Inside tmux the request only reaches the outer terminal if tmux lets it through, which it
  // rarely does; a size that does change arrives later as a resize event, so start-up does not
  // wait for it. Elsewhere a terminal that honours the request resizes within milliseconds and
  // one that does not stays silent, so the wait is bounded.
  if (s.kind.insideTmux) return;
  for (int waited = 0; waited < kResizeWaitMs; waited += kResizePollMs) {
    s.clock.Sleep(kResizePollMs);
    const std::optional<Size> now = TerminalSize(STDOUT_FILENO);
    if (now && (now->columns != before->columns || now->rows != before->rows)) {
      resize_term(now->rows, now->columns);
      s.TakeSize(COLS, LINES);
      s.SettleCurses();
      return;
    }
  }
}

void TerminalBackend::Restore() {
  Impl& s = *impl_;
  if (!s.active) return;
  s.active = false;
  // The program's last screen, as on the PC: light grey on black, cleared, normal cursor.
  s.sink->Clear();
  s.sink->SetCursor(1, 1, true, CursorShape::Underline);
  s.sink->Flush();
  s.sink->ResetCursorShape();  // last: setting the cursor above sends a shape of its own
  endwin();                    // cooked mode, keypad and mouse off, out of the alternate screen
  std::fflush(stdout);
  if (s.sizeRequested)
    WriteAll(STDOUT_FILENO, ResizeRequest(s.kind, s.oldSize.columns, s.oldSize.rows));
  if (s.attributesOff.empty())
    WriteAll(STDOUT_FILENO, "\x1b[0m");
  else
    PutCapability(s.attributesOff);
  // Without an alternate screen the user's own screen holds our frame: clear it too.
  if (s.leaveAlternateScreen.empty()) PutCapability(s.clearScreen);
  std::fflush(stdout);
  s.signals.reset();
  delscreen(s.screen);
  s.screen = nullptr;
}

}  // namespace kolvar::tui::terminal
