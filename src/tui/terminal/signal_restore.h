#pragma once
// Puts the terminal back when a signal ends the process while curses owns the screen.

#include <termios.h>

#include <array>
#include <csignal>
#include <string_view>

namespace kolvar::tui::terminal {

/// While alive, SIGTERM, SIGHUP, SIGINT, SIGQUIT and the fatal signals (SIGSEGV, SIGABRT,
/// SIGBUS, SIGFPE, SIGILL) first write the restore bytes to the terminal and put back its
/// modes as they were when this object was made, then end the process through the signal's
/// default action (so the exit status still tells which signal it was).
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

  /// The signals handled, for tests and for the list above.
  static constexpr std::array<int, 9> kSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                                  SIGABRT, SIGBUS, SIGFPE, SIGILL};

 private:
  static void Handle(int signal);

  int inputFd_;
  int outputFd_;
  bool haveModes_ = false;
  termios modes_{};
  std::array<char, kMaxBytes> bytes_{};
  size_t length_ = 0;
  std::array<struct sigaction, kSignals.size()> previous_{};
};

}  // namespace kolvar::tui::terminal
