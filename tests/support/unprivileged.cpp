/*
 * Runs a test body as an ordinary user in a forked child and brings its verdict back over a pipe.
 * The text written to the pipe is the body's report or the reason nothing was run, and the exit
 * status tells the parent which of the two it is. The child leaves only through Finish, so it
 * never returns into the test runner it was forked from.
 */
#include "support/unprivileged.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

namespace kolvar::testing {

namespace {

// The child's exit status when it ran nothing and wrote why.
constexpr int kSkippedStatus = 77;

std::string ErrorText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Gives up root for good: groups first, then the group, then the user.
std::string DropRoot() {
  if (::geteuid() != 0) return {};
  // The order matters: once the user is no longer root, the process has no right left to change
  // its groups.
  if (::setgroups(0, nullptr) != 0) return ErrorText("setgroups");
  if (::setgid(kNobodyId) != 0) return ErrorText("setgid");
  if (::setuid(kNobodyId) != 0) return ErrorText("setuid");
  // For root, setuid replaces the real, effective and saved user ids together, so this call has to
  // fail; if it succeeds, the checks would prove nothing.
  if (::setuid(0) == 0) return "root came back after setuid";
  return {};
}

[[noreturn]] void Finish(int channel, const std::string& report, int status) {
  // A report that could not be written must not pass for an empty one, so the status becomes 2,
  // which the parent treats as a failure.
  if (!report.empty() && ::write(channel, report.data(), report.size()) < 0) status = 2;
  ::_exit(status);
}

}  // namespace

UnprivilegedRun RunUnprivileged(const std::string& directory,
                                const std::function<std::string()>& body) {
  ::chmod(directory.c_str(), 0755);
  int channel[2];
  if (::pipe(channel) != 0) return {false, ErrorText("pipe")};
  // Output still buffered at the fork would exist in both processes and could be printed twice.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return {false, ErrorText("fork")};
  if (pid == 0) {
    ::close(channel[0]);
    if (const std::string failed = DropRoot(); !failed.empty())
      Finish(channel[1], "cannot give up root here (" + failed + ")", kSkippedStatus);
    // Tested after root is gone, because root passes such checks whatever the permission bits say.
    if (::access(directory.c_str(), R_OK | X_OK) != 0)
      Finish(channel[1],
             "an ordinary user cannot use " + directory + " (" + std::strerror(errno) +
                 "); set TMPDIR to a directory open to all",
             kSkippedStatus);
    std::string report;
    // The exception is turned into a report here because it would otherwise unwind into the
    // child's copy of the caller's stack.
    try {
      report = body();
    } catch (const std::exception& e) {
      report = std::string("exception: ") + e.what();
    }
    Finish(channel[1], report, 0);
  }
  ::close(channel[1]);
  // The parent's copy of the write end is closed by now, so the read ends when the child exits.
  // Reading comes before waitpid: a child whose report overfills the pipe would block in write
  // while the parent waited for it.
  std::string report;
  char buffer[256];
  ssize_t n = 0;
  while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) report.append(buffer, static_cast<size_t>(n));
  ::close(channel[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status))
    return {false, "the child was ended by signal " + std::to_string(WTERMSIG(status))};
  // Status 77 alone sets the first member of the result to true; it must be looked at before the
  // general test for a nonzero status, which would make it a failure.
  if (WEXITSTATUS(status) == kSkippedStatus) return {true, report};
  if (WEXITSTATUS(status) != 0)
    return {false, "the child exited with status " + std::to_string(WEXITSTATUS(status))};
  return {false, report};
}

}  // namespace kolvar::testing
