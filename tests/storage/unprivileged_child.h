#pragma once
// Checks that must bind root as they bind any user: they run in a forked child that gives up
// root first, since CI runs the tests as root and permission bits do not stop root.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace kolvar::testing {

/// The user and group a privileged test process turns into: nobody, nogroup.
inline constexpr uid_t kNobody = 65534;

/// Runs `body` in a forked child that, when it is root, becomes uid and gid 65534 with no
/// supplementary groups. The body's checks count: their failures are printed by the child,
/// which then exits 1. Returns "" when the child ran the body without a failed check, else
/// what went wrong. What the body needs of root (tables, files to set up) it must get before.
inline std::string RunUnprivileged(const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(3);
    body();
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return "waitpid failed";
  if (WIFSIGNALED(status))
    return "the child was killed by signal " + std::to_string(WTERMSIG(status));
  switch (WEXITSTATUS(status)) {
    case 0:
      return {};
    case 1:
      return "a check in the child failed (see above)";
    case 3:
      return "the child could not give up root";
    default:
      return "the child exited with " + std::to_string(WEXITSTATUS(status));
  }
}

}  // namespace kolvar::testing
