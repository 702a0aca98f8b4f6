// The demo on a pseudo-terminal that plays an xterm: it honours the window size request, so
// the request, the size actually got and the request for the old size back can be checked in
// the bytes the backend writes.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

namespace kolvar::testing {
namespace {

using namespace std::chrono_literals;

const std::string kDemo = KOLVAR_TERMINAL_DEMO;
constexpr std::string_view kRequest50 = "\x1b[8;50;80t";
constexpr std::string_view kRequest24 = "\x1b[8;24;80t";

// A child process on a pty of 80x24 whose every output byte is kept.
class FakeXterm {
 public:
  FakeXterm() {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 24;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      unsetenv("TMUX");
      execl(kDemo.c_str(), kDemo.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~FakeXterm() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  bool Started() const { return pid_ > 0; }

  // Reads output until `text` appears after `from`; when the size request shows up, the
  // window becomes 80x50 as an xterm's would.
  bool ReadUntil(std::string_view text, size_t from = 0) {
    const auto deadline = std::chrono::steady_clock::now() + 15s;  // a bound, not a bar
    while (output.find(text, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 20) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return output.find(text, from) != std::string::npos;
      output.append(buffer, static_cast<size_t>(n));
      if (!resized_ && output.find(kRequest50) != std::string::npos) {
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 50;
        ioctl(master_, TIOCSWINSZ, &size);  // the child gets SIGWINCH
        resized_ = true;
      }
    }
    return true;
  }

  void Type(std::string_view bytes) { (void)!write(master_, bytes.data(), bytes.size()); }

  // The child's exit status, 128 + n for signal n; -1 when it did not end in time.
  int Wait() {
    ReadUntil("\x01never\x01");       // drain what is left until the child closes the pty
    for (int i = 0; i < 1500; ++i) {  // up to 15 s: a bound on the wait, not a bar
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      usleep(10'000);
    }
    return -1;
  }

  pid_t Pid() const { return pid_; }

  std::string output;

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool resized_ = false;
  bool exited_ = false;
};

TEST(TerminalSizeRequestTest, AsksForEightyByFiftyUsesWhatItGotAndAsksForTheOldSizeBack) {
  FakeXterm xterm;
  ASSERT_TRUE(xterm.Started());
  ASSERT_TRUE(xterm.ReadUntil("Size: 80x50")) << xterm.output;
  EXPECT_TRUE(xterm.ReadUntil("\x1b[3 q")) << "the PC's underline cursor";
  const size_t painted = xterm.output.size();
  EXPECT_EQ(xterm.output.find(kRequest24), std::string::npos);
  xterm.Type("\x1b");
  EXPECT_EQ(xterm.Wait(), 2);
  const std::string exit = xterm.output.substr(painted);
  const size_t shape = exit.rfind("\x1b[0 q");     // the terminal's own cursor shape
  const size_t screen = exit.find("\x1b[?1049l");  // out of the alternate screen
  const size_t size = exit.find(kRequest24);       // and the old size back
  EXPECT_NE(shape, std::string::npos);
  EXPECT_NE(screen, std::string::npos);
  EXPECT_NE(size, std::string::npos);
  EXPECT_LT(shape, screen);
  EXPECT_LT(screen, size);
  EXPECT_EQ(exit.rfind(" q"), shape + 3) << "a cursor shape was set after the reset";
}

TEST(TerminalSizeRequestTest, ASignalAlsoAsksForTheOldSizeBack) {
  FakeXterm xterm;
  ASSERT_TRUE(xterm.Started());
  ASSERT_TRUE(xterm.ReadUntil("Size: 80x50")) << xterm.output;
  const size_t painted = xterm.output.size();
  kill(xterm.Pid(), SIGHUP);
  EXPECT_EQ(xterm.Wait(), 128 + SIGHUP);
  const std::string exit = xterm.output.substr(painted);
  EXPECT_NE(exit.find("\x1b[?1049l"), std::string::npos);
  EXPECT_NE(exit.find(kRequest24), std::string::npos);
  EXPECT_NE(exit.find("\x1b[?1000l"), std::string::npos);  // mouse reporting off
}

}  // namespace
}  // namespace kolvar::testing
