#pragma once
// Puts the terminal back when a signal ends the process while curses owns the screen.

#include <termios.h>

#include <array>
#include <csignal>
#include <cstddef>
#include <string_view>

namespace kolvar::tui::terminal {

/// While alive, every signal whose default action ends the process and that a program may
/// catch first writes the restore bytes to the terminal and puts back its modes as they were
/// when this object was made, then ends the process through the signal's default action (so
/// the exit status still tells which signal it was). Those are the signals sent to end a
/// program (SIGTERM, SIGHUP, SIGINT, SIGQUIT), the ones of its surroundings (SIGPIPE, SIGUSR1,
/// SIGUSR2, the timers SIGALRM, SIGVTALRM and SIGPROF, SIGXCPU, SIGIO, SIGPWR, the real-time
/// signals) and the fatal ones (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP).
/// SIGXFSZ is left alone: the program ignores it, so that a file size limit is a write error
/// the editor shows.
///
/// The handler may run at any instruction, so it only uses write(2), tcsetattr and sigaction
/// on data prepared beforehand. A handler cannot be handed an object, so it finds the one
/// active instance through a file-level pointer: at most one may exist at a time.
class SignalRestore {
 public:
  static constexpr size_t kMaxBytes = 512;

  /// Saves the modes of `inputFd` and installs the handlers; output goes to `outputFd`.
  SignalRestore(int inputFd, int outputFd);
  /// Puts back the handlers that were there before.
  ~SignalRestore();
  SignalRestore(const SignalRestore&) = delete;
  SignalRestore& operator=(const SignalRestore&) = delete;

  /// The bytes that undo the terminal set-up (cut at kMaxBytes). Signals are held off while
  /// they change, so a handler never sees half of them.
  void SetRestoreBytes(std::string_view bytes);

  /// The signals of fixed number that are handled, for tests and for the list above; the
  /// real-time signals SIGRTMIN..SIGRTMAX come on top.
  static constexpr std::array<int, 20> kSignals = {
      SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
      SIGXCPU, SIGIO,  SIGPWR, SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,  SIGILL,  SIGSYS,    SIGTRAP};

 private:
  static constexpr size_t kMaxRealtime = 40;
  static void Handle(int signal);
  /// The signals handled, as a set.
  sigset_t HandledSet() const;

  int inputFd_;
  int outputFd_;
  bool haveModes_ = false;
  termios modes_{};
  std::array<char, kMaxBytes> bytes_{};
  size_t length_ = 0;
  // Every signal handled and what was installed for it before.
  std::array<int, kSignals.size() + kMaxRealtime> handled_{};
  std::array<struct sigaction, kSignals.size() + kMaxRealtime> previous_{};
  size_t handledCount_ = 0;
};

}  // namespace kolvar::tui::terminal
