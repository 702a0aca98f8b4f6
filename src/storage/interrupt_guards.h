#pragma once
// What a signal that ends the process may do in the middle of a write: remove the temporary
// file of a rewrite first, or wait until a batch of records is written or taken back.
// Internal to storage.

#include <csignal>
#include <string>

namespace kolvar {

/// While alive, a signal that would end the process (SIGTERM, SIGHUP, SIGINT, SIGQUIT,
/// SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU) first removes the
/// temporary file, then takes its course as before: the handler that was installed runs (the
/// terminal's restore, for instance), else the default action ends the process. Signals
/// that are ignored stay ignored. A SIGKILL cannot be caught; Open removes what it leaves.
///
/// The handler may run at any instruction, so it only uses unlink(2), sigaction and raise
/// on a path copied beforehand into a fixed buffer, found through one file-level slot: at
/// most one guard is active at a time (a second one while the first lives guards nothing).
class TemporaryFileGuard {
 public:
  explicit TemporaryFileGuard(const std::string& path);
  /// Puts back the handlers that were there before.
  ~TemporaryFileGuard();
  TemporaryFileGuard(const TemporaryFileGuard&) = delete;
  TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;

  /// The temporary file took the place of the index file: a signal no longer removes it.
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
