#pragma once
// What a signal that ends the process may do in the middle of a write: remove the temporary
// file of a rewrite first, or wait until a batch of records is written or taken back.
// Internal to storage.

#include <sys/types.h>

#include <csignal>
#include <string>

namespace kolvar {

/// While alive, a signal that would end the process (SIGTERM, SIGHUP, SIGINT, SIGQUIT,
/// SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU) first removes the
/// temporary file the guard created, then takes its course as before: the handler that was
/// installed runs (the terminal's restore, for instance), else the default action ends the
/// process. Signals that are ignored stay ignored. A SIGKILL cannot be caught; Open removes
/// what it leaves.
///
/// The guard makes the file itself: the handlers are in place before it exists, and the
/// ending signals are held from just before the create until its name is armed, so there is
/// no moment at which the file exists and a caught signal would leave it. The handler only
/// removes a file this guard created (never a name another process took first).
///
/// The handler may run at any instruction, so it only uses unlink(2), sigaction and raise
/// on a path copied beforehand into a fixed buffer, found through one file-level slot: at
/// most one guard is active at a time (a second one while the first lives guards nothing).
class TemporaryFileGuard {
 public:
  TemporaryFileGuard();
  /// Puts back the handlers that were there before.
  ~TemporaryFileGuard();
  TemporaryFileGuard(const TemporaryFileGuard&) = delete;
  TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;

  /// CreateTemporaryFileBeside under the guard: the descriptor and the path in `temp`, or -1
  /// with errno set (and nothing armed).
  int CreateBeside(const std::string& target, mode_t mode, std::string& temp);

  /// The temporary file took the place of the index file, or was removed: a signal no longer
  /// removes anything.
  void Release();

 private:
  bool active_ = false;
};

/// While alive, the signals listed above are held: one that comes meanwhile strikes when the
/// holder ends, so a write of several records and its undoing cannot be cut in two.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace kolvar
