#pragma once
// Checks that must bind root as they bind any user: they run in a forked child that gives up
// root first, since CI runs the tests as root and permission bits do not stop root.
//
//   ::chmod("RO.MIX", 0444);
//   const WorkingDirectory here(dir.Path());   // the child uses relative names: the
//   const std::string report = RunUnprivileged([&] {   // directories above need not be open
//     EXPECT_LT(::open("RO.MIX", O_RDWR), 0);
//   });
//   if (Skipped(report)) GTEST_SKIP() << report;
//   EXPECT_EQ(report, "");

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace kolvar::testing {

/// The user and group a privileged test process turns into: nobody, nogroup.
inline constexpr uid_t kNobody = 65534;

/// How a report of RunUnprivileged begins when the check could not run as an ordinary user
/// here; the test then skips with it (see Skipped).
inline constexpr const char* kSkippedReport = "skipped: ";

/// Whether RunUnprivileged's report says the check could not run at all.
inline bool Skipped(const std::string& report) { return report.starts_with(kSkippedReport); }

/// How the body of RunUnprivileged names its files.
enum class ChildPaths : uint8_t {
  /// Relative to the working directory only: the directories above it need not be open.
  Relative,
  /// Also by full paths (as the editor does): the child must reach the working directory from
  /// the root, which a TMPDIR closed to other users does not allow.
  Full,
};

/// Runs `body` in a forked child that, when it is root, becomes uid and gid 65534 with no
/// supplementary groups. The body's checks count: their failures are printed by the child,
/// which then exits 1. Returns "" when the child ran the body without a failed check, else
/// what went wrong; a report for which Skipped() holds when the child could not give up root
/// or, for ChildPaths::Full, cannot reach the working directory by its full path: the caller
/// then skips, `if (Skipped(report)) GTEST_SKIP() << report;`. What the body needs of root
/// (tables, files to set up) it must get before.
inline std::string RunUnprivileged(const std::function<void()>& body,
                                   ChildPaths paths = ChildPaths::Relative) {
  constexpr int kCannotDropRoot = 3;
  constexpr int kCannotReach = 4;
  std::error_code error;
  const std::string here = std::filesystem::current_path(error).string();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(kCannotDropRoot);
    if (paths == ChildPaths::Full && ::access(here.c_str(), X_OK) != 0) ::_exit(kCannotReach);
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
    case kCannotDropRoot:
      return std::string(kSkippedReport) + "the child could not give up root";
    case kCannotReach:
      return std::string(kSkippedReport) + "an ordinary user cannot reach " + here +
             "; run the tests with a TMPDIR open to all users, such as /tmp";
    default:
      return "the child exited with " + std::to_string(WEXITSTATUS(status));
  }
}

}  // namespace kolvar::testing
