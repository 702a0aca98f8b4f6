#include "tui/terminal/signal_restore.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace kolvar::tui::terminal {
namespace {

// The instance the handler serves. This is the one piece of process-wide state of the
// terminal code: a signal handler has no other way to reach its data.
std::atomic<SignalRestore*> gActive{nullptr};

}  // namespace

SignalRestore::SignalRestore(int inputFd, int outputFd) : inputFd_(inputFd), outputFd_(outputFd) {
  haveModes_ = tcgetattr(inputFd_, &modes_) == 0;
  for (const int s : kSignals) handled_[handledCount_++] = s;
  for (int s = SIGRTMIN; s <= SIGRTMAX && handledCount_ < handled_.size(); ++s)
    handled_[handledCount_++] = s;

  gActive.store(this);
  struct sigaction action {};
  action.sa_handler = &SignalRestore::Handle;
  action.sa_mask = HandledSet();  // one restore at a time, even if a second signal comes
  action.sa_flags = 0;
  size_t kept = 0;
  for (size_t i = 0; i < handledCount_; ++i)
    if (sigaction(handled_[i], &action, &previous_[kept]) == 0) handled_[kept++] = handled_[i];
  handledCount_ = kept;
}

SignalRestore::~SignalRestore() {
  for (size_t i = 0; i < handledCount_; ++i) sigaction(handled_[i], &previous_[i], nullptr);
  SignalRestore* self = this;
  gActive.compare_exchange_strong(self, nullptr);
}

sigset_t SignalRestore::HandledSet() const {
  sigset_t set;
  sigemptyset(&set);
  for (size_t i = 0; i < handledCount_; ++i) sigaddset(&set, handled_[i]);
  return set;
}

void SignalRestore::SetRestoreBytes(std::string_view bytes) {
  const sigset_t block = HandledSet();
  sigset_t old;
  pthread_sigmask(SIG_BLOCK, &block, &old);
  length_ = std::min(bytes.size(), kMaxBytes);
  std::copy_n(bytes.begin(), length_, bytes_.begin());
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

void SignalRestore::Handle(int signal) {
  if (SignalRestore* self = gActive.exchange(nullptr)) {
    size_t done = 0;
    while (done < self->length_) {
      const ssize_t n = write(self->outputFd_, self->bytes_.data() + done, self->length_ - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    if (self->haveModes_) tcsetattr(self->inputFd_, TCSANOW, &self->modes_);
  }
  // End the process as the signal would have: default action, raised again. It is blocked
  // while this handler runs and strikes as soon as the handler returns.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

}  // namespace kolvar::tui::terminal
