#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "tui/terminal/signal_restore.h"

namespace kolvar::tui::terminal {
namespace {

struct Ending {
  std::string written;  // what the child wrote to its "terminal" before it died
  int signal = 0;       // the signal that ended it, 0 when it exited
};

// Runs a child that arms SignalRestore with known bytes, then raises `signal`.
Ending RaiseInChild(int signal) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const int input = open("/dev/null", O_RDONLY);  // no terminal modes to put back
    SignalRestore restore(input, fds[1]);
    restore.SetRestoreBytes("RESTORED");
    std::raise(signal);
    _exit(0);  // not reached when the signal ends the process
  }
  close(fds[1]);
  Ending ending;
  char buffer[64];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) ending.written.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) ending.signal = WTERMSIG(status);
  return ending;
}

TEST(SignalRestoreTest, EndingAndFatalSignalsWriteTheRestoreBytesThenStillEndTheProcess) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) {
    const Ending ending = RaiseInChild(signal);
    EXPECT_EQ(ending.written, "RESTORED") << "signal " << signal;
    EXPECT_EQ(ending.signal, signal) << "signal " << signal;
  }
}

TEST(SignalRestoreTest, PutsTheEarlierHandlersBackWhenDestroyed) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  sigaction(SIGHUP, &ignore, &before);
  {
    SignalRestore restore(-1, -1);
    struct sigaction during {};
    sigaction(SIGHUP, nullptr, &during);
    EXPECT_NE(during.sa_handler, SIG_IGN);
  }
  struct sigaction after {};
  sigaction(SIGHUP, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  sigaction(SIGHUP, &before, nullptr);
}

}  // namespace
}  // namespace kolvar::tui::terminal
