// Runs a program on a pseudo-terminal and measures it as a whole process:
//   pty_session [--rows R] [--timeout SECONDS] STEP... -- PROGRAM ARGS...
// Steps, in order:
//   expect:TEXT  wait until TEXT stands on the screen (the rows read in order, blanks left
//                out on both sides) with at least one of its cells written since the last
//                send; prints the milliseconds since that send, or since the program was
//                started. The screen is the terminal's: the output applied to a grid of the
//                rows x 80 cells (see terminal_screen.h), so a text that shares letters at the
//                same places with the one it replaced is found although only the others were
//                sent, and a text that was there before the send, untouched, is not
//   send:BYTES   write BYTES as typed keys (\e, \r, \n and \xHH are understood)
//   term         end the program with SIGTERM (it restores the terminal on it)
//   keys:N:A:B   N key presses, A and B in turn: each is written when the program has been
//                quiet for the --quiet time (default 20 ms) since its answer to the last one
//                began; prints the median of the milliseconds from a key to the last byte
//                of its answer (the quiet time after it is not counted; the median, as a
//                busy machine delays a few keys by a whole time slice)
// pty_session --echo is the bare echo to compare with: the terminal in raw mode, every byte
// read written back, until the line hangs up (run it under pty_session as the program).
// When the steps are done the program is waited for (SIGTERM after the timeout), and the
// last line gives its peak memory and exit status: "maxrss_kb=N status=N". A step that fails
// (a text that does not appear, a key without an answer) says so on standard error, with the
// screen as it stood, ends the steps and makes the exit status 1.

#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/terminal_screen.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Unescape(const std::string& text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      bytes += text[i];
      continue;
    }
    const char c = text[++i];
    if (c == 'e')
      bytes += '\x1b';
    else if (c == 'r')
      bytes += '\r';
    else if (c == 'n')
      bytes += '\n';
    else if (c == 'x' && i + 2 < text.size() + 1) {
      bytes += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else
      bytes += c;
  }
  return bytes;
}

/// The bare echo: what a key costs the terminal and the kernel alone.
int Echo() {
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) == 0) {
    cfmakeraw(&mode);
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  }
  char buffer[256];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) return 0;
    if (write(STDOUT_FILENO, buffer, static_cast<size_t>(n)) != n) return 1;
  }
}

/// "keys:N:A:B" split at its colons (A and B unescaped); false when it is not that.
bool ParseKeys(const std::string& step, int& count, std::string& first, std::string& second) {
  const size_t a = step.find(':', 5);
  if (a == std::string::npos) return false;
  const size_t b = step.find(':', a + 1);
  if (b == std::string::npos) return false;
  count = std::atoi(step.substr(5, a - 5).c_str());
  first = Unescape(step.substr(a + 1, b - a - 1));
  second = Unescape(step.substr(b + 1));
  return count > 0 && !first.empty() && !second.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--echo") == 0) return Echo();
  int rows = 50;
  double timeout = 60;
  double quietMs = 20;
  std::vector<std::string> steps;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc)
      rows = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc)
      timeout = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--quiet") == 0 && i + 1 < argc)
      quietMs = std::atof(argv[++i]);
    else
      steps.emplace_back(argv[i]);
  }
  if (i + 1 >= argc) {
    std::fprintf(stderr,
                 "usage: pty_session [--rows R] [--timeout S] [--quiet MS] STEP... -- PROGRAM "
                 "ARGS...\n       pty_session --echo\n");
    return 2;
  }
  char** program = argv + i + 1;

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = 80;
  int master = -1;
  const Clock::time_point started = Clock::now();
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) {
    std::perror("pty_session: forkpty");
    return 2;
  }
  if (child == 0) {
    execvp(program[0], program);
    std::perror("pty_session: exec");
    _exit(127);
  }

  // The output is taken into the screen only where a step looks at it, so the timing of keys
  // counts the bytes alone, as it always has.
  kolvar::bench::TerminalScreen screen(rows, 80);
  std::string unseen;
  auto look = [&] {
    screen.Feed(unseen);
    unseen.clear();
  };
  uint64_t sentAt = 0;  // the screen's writes before the last send
  Clock::time_point mark = started;
  const Clock::time_point deadline =
      started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
  bool failed = false;
  auto readSome = [&](int waitMs) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(master, &set);
    timeval tv{waitMs / 1000, (waitMs % 1000) * 1000};
    if (select(master + 1, &set, nullptr, nullptr, &tv) <= 0) return false;
    char buffer[65536];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return false;
    unseen.append(buffer, static_cast<size_t>(n));
    return true;
  };
  for (const std::string& step : steps) {
    if (step.rfind("expect:", 0) == 0) {
      const std::u32string wanted = kolvar::bench::Squeezed(step.substr(7));
      look();
      while (!screen.Shows(wanted, sentAt)) {
        if (Clock::now() > deadline) {
          std::fprintf(stderr, "pty_session: \"%s\" did not appear; the screen:\n",
                       step.c_str() + 7);
          for (int row = 1; row <= rows; ++row)
            std::fprintf(stderr, "  |%s\n", screen.RowText(row).c_str());
          failed = true;
          break;
        }
        readSome(50);
        look();
      }
      if (failed) break;
      const std::chrono::duration<double, std::milli> took = Clock::now() - mark;
      std::printf("%.2f\n", took.count());
    } else if (step.rfind("send:", 0) == 0) {
      const std::string bytes = Unescape(step.substr(5));
      while (readSome(0)) {
      }
      look();
      sentAt = screen.Writes();
      mark = Clock::now();
      if (write(master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        failed = true;
    } else if (step.rfind("keys:", 0) == 0) {
      int count = 0;
      std::string keys[2];
      if (!ParseKeys(step, count, keys[0], keys[1])) {
        std::fprintf(stderr, "pty_session: not keys:N:A:B: %s\n", step.c_str());
        failed = true;
        break;
      }
      while (readSome(0)) {
      }
      std::vector<double> took;
      for (int k = 0; k < count && !failed; ++k) {
        const std::string& bytes = keys[k % 2];
        const Clock::time_point sent = Clock::now();
        if (write(master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
          failed = true;
          break;
        }
        // The answer: the first byte, then everything until the line is quiet.
        Clock::time_point last = sent;
        bool answered = false;
        while (!answered ||
               Clock::now() - last < std::chrono::duration<double, std::milli>(quietMs)) {
          if (Clock::now() > deadline) {
            std::fprintf(stderr, "pty_session: key %d got no answer\n", k + 1);
            failed = true;
            break;
          }
          if (readSome(answered ? 1 : 50)) {
            last = Clock::now();
            answered = true;
          }
        }
        took.push_back(std::chrono::duration<double, std::milli>(last - sent).count());
      }
      if (failed) break;
      std::sort(took.begin(), took.end());
      std::printf("%.4f\n", took[took.size() / 2]);
    } else if (step == "term") {
      kill(child, SIGTERM);
    }
  }
  int status = 0;
  rusage usage{};
  for (;;) {  // keep the pty drained so the program never blocks on output while it ends
    const pid_t done = wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    if (Clock::now() > deadline + std::chrono::seconds(5))
      kill(child, SIGKILL);
    else if (Clock::now() > deadline)
      kill(child, SIGTERM);
    readSome(20);
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("maxrss_kb=%ld status=%d\n", usage.ru_maxrss, code);
  return failed ? 1 : 0;
}
