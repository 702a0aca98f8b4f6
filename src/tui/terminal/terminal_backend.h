#pragma once
// The Backend on a real terminal, through ncursesw.

#include <memory>
#include <string>

#include "tui/backend.h"
#include "tui/terminal/clock.h"

namespace kolvar::tui::terminal {

/// The toolkit's Backend on the process's terminal (standard input and output).
///
/// Open starts curses in raw mode: no echo, no line translation, keypad and mouse reporting on
/// (press, release, double click), Ctrl-C an ordinary key (3). Present sends only the cells
/// that changed; ReadEvent decodes keys, the mouse and resizes (kKeyResize) with KeyDecoder.
/// From Open until Restore, a terminating or fatal signal restores the terminal before the
/// process ends. Restore (also run by the destructor) gives the terminal back: old size, the
/// terminal's cursor shape, light grey on black, cleared screen, cooked mode. After Restore
/// nothing is drawn and ReadEvent returns Esc. Open sets the process's LC_CTYPE to a UTF-8
/// locale (the user's, else C.UTF-8) for drawing. At most one may be open at a time.
class TerminalBackend final : public Backend {
 public:
  /// Starts curses. Returns nullptr and a one-line reason in `error` when standard input or
  /// output is not a terminal or curses cannot start for $TERM. `clock` (kept by reference,
  /// must outlive the backend) times Pause, the Esc timeout and double clicks; nullptr uses the
  /// system clock.
  static std::unique_ptr<TerminalBackend> Open(std::string& error, Clock* clock = nullptr);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  int Rows() const override;
  int Columns() const override;
  void Present(const Screen& screen) override;
  InputEvent ReadEvent() override;
  void Pause(int milliseconds) override;
  int64_t NowMilliseconds() const override;
  void RequestSize(int columns, int rows) override;
  void Restore() override;

  /// Colours the terminal shows (0, 8, 16, 256 ...).
  int ColorCount() const;
  /// Cells sent by the last Present (0 when nothing changed).
  int CellsSentLastPresent() const;

 private:
  struct Impl;
  explicit TerminalBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kolvar::tui::terminal
