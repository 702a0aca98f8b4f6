#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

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
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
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

// Every signal whose default action ends the process, but the two that cannot be caught.
std::vector<int> EndingSignals() {
  std::vector<int> signals = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2,
                              SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSEGV,
                              SIGABRT, SIGBUS,    SIGFPE,  SIGILL,  SIGSYS,  SIGTRAP};
  signals.push_back(SIGRTMIN);
  signals.push_back(SIGRTMIN + 5);
  signals.push_back(SIGRTMAX);
  return signals;
}

TEST(SignalRestoreTest, EveryEndingSignalWritesTheRestoreBytesThenStillEndsTheProcess) {
  for (int signal : EndingSignals()) {
    const Ending ending = RaiseInChild(signal);
    EXPECT_EQ(ending.written, "RESTORED") << "signal " << signal;
    EXPECT_EQ(ending.signal, signal) << "signal " << signal;
  }
}

// A child on a pseudo-terminal that saves the terminal's modes, puts it in raw mode as curses
// does, and then gets `signal`. The result: whether the modes were put back.
struct PtyEnding {
  std::string written;
  int signal = 0;
  bool canonical = false;  // line mode and echo again, as before the raw mode
};

PtyEnding RaiseOnPty(int signal) {
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) return {};
  if (pid == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    SignalRestore restore(STDIN_FILENO, STDOUT_FILENO);
    restore.SetRestoreBytes("RESTORED");
    termios raw{};
    tcgetattr(STDIN_FILENO, &raw);
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    (void)!write(STDOUT_FILENO, "RAW;", 4);
    kill(getpid(), signal);
    _exit(0);
  }
  PtyEnding ending;
  char buffer[256];
  for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) ending.written.append(buffer, n);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) ending.signal = WTERMSIG(status);
  termios modes{};
  if (tcgetattr(master, &modes) == 0)
    ending.canonical = (modes.c_lflag & ICANON) != 0 && (modes.c_lflag & ECHO) != 0;
  close(master);
  return ending;
}

TEST(SignalRestoreTest, OnATerminalTheModesComeBackBeforeTheSignalEndsTheProcess) {
  for (int signal : {SIGTERM, SIGHUP, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                     SIGXCPU, SIGQUIT, SIGSEGV}) {
    const PtyEnding ending = RaiseOnPty(signal);
    EXPECT_EQ(ending.written, "RAW;RESTORED") << "signal " << signal;
    EXPECT_EQ(ending.signal, signal) << "signal " << signal;
    EXPECT_TRUE(ending.canonical) << "signal " << signal << " left the terminal raw";
  }
}

TEST(SignalRestoreTest, LeavesTheFileSizeSignalAsTheProgramSetIt) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  sigaction(SIGXFSZ, &ignore, &before);
  {
    SignalRestore restore(-1, -1);
    struct sigaction during {};
    sigaction(SIGXFSZ, nullptr, &during);
    EXPECT_EQ(during.sa_handler, SIG_IGN) << "a size limit must stay a write error";
  }
  sigaction(SIGXFSZ, &before, nullptr);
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
