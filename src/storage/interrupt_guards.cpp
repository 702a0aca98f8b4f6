#include "storage/interrupt_guards.h"

#include <limits.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "base/file_io.h"

namespace kolvar {

namespace {

constexpr std::array<int, 11> kEndingSignals = {SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT,
                                                SIGPIPE,   SIGUSR1, SIGUSR2, SIGALRM,
                                                SIGVTALRM, SIGPROF, SIGXCPU};

// The one piece of process-wide state of storage: a signal handler has no other way to reach
// the path it is to remove. Constant-initialised, so the handler never meets it half-made.
struct GuardSlot {
  std::array<char, PATH_MAX> path{};
  std::atomic<bool> armed{false};  // the path is to be removed
  std::atomic<bool> inUse{false};  // a guard is alive
  std::array<struct sigaction, kEndingSignals.size()> previous{};
  std::array<bool, kEndingSignals.size()> installed{};
};
constinit GuardSlot gSlot;

sigset_t EndingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : kEndingSignals) sigaddset(&set, s);
  return set;
}

void RemoveThenPassOn(int signal, siginfo_t* info, void* context) {
  if (gSlot.armed.exchange(false)) ::unlink(gSlot.path.data());
  size_t i = 0;
  while (i < kEndingSignals.size() && kEndingSignals[i] != signal) ++i;
  if (i == kEndingSignals.size()) return;
  const struct sigaction& before = gSlot.previous[i];
  if ((before.sa_flags & SA_SIGINFO) != 0) {
    if (before.sa_sigaction != nullptr) before.sa_sigaction(signal, info, context);
    return;
  }
  if (before.sa_handler == SIG_IGN) return;
  if (before.sa_handler != SIG_DFL) {
    before.sa_handler(signal);
    return;
  }
  // The default action: put it back and raise the signal again. It is held while this
  // handler runs and ends the process as soon as the handler returns.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

}  // namespace

TemporaryFileGuard::TemporaryFileGuard() {
  if (gSlot.inUse.exchange(true)) return;
  active_ = true;
  struct sigaction action {};
  action.sa_sigaction = &RemoveThenPassOn;
  action.sa_mask = EndingSignalSet();
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  // The handlers go in before any file exists; until CreateBeside arms a path they remove
  // nothing.
  for (size_t i = 0; i < kEndingSignals.size(); ++i) {
    struct sigaction& before = gSlot.previous[i];
    gSlot.installed[i] = false;
    if (sigaction(kEndingSignals[i], nullptr, &before) != 0) continue;
    if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_IGN) continue;
    gSlot.installed[i] = sigaction(kEndingSignals[i], &action, nullptr) == 0;
  }
}

int TemporaryFileGuard::CreateBeside(const std::string& target, mode_t mode, std::string& temp) {
  // Held from before the create until the path is armed: a signal meanwhile strikes once the
  // handler knows the file, and removes it.
  const EndingSignalsHeld held;
  const int fd = CreateTemporaryFileBeside(target, mode, temp);
  if (fd < 0 || !active_) return fd;
  if (temp.size() >= gSlot.path.size()) {
    // No room to remember it: a guard that cannot remove the file must not let it be made.
    ::close(fd);
    ::unlink(temp.c_str());
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(gSlot.path.data(), temp.c_str(), temp.size() + 1);
  gSlot.armed.store(true);
  return fd;
}

TemporaryFileGuard::~TemporaryFileGuard() {
  if (!active_) return;
  gSlot.armed.store(false);
  for (size_t i = 0; i < kEndingSignals.size(); ++i)
    if (gSlot.installed[i]) sigaction(kEndingSignals[i], &gSlot.previous[i], nullptr);
  gSlot.inUse.store(false);
}

void TemporaryFileGuard::Release() {
  if (active_) gSlot.armed.store(false);
}

EndingSignalsHeld::EndingSignalsHeld() {
  const sigset_t set = EndingSignalSet();
  pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace kolvar
