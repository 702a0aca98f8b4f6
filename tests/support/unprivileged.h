#pragma once
// Checks that need a permission to be refused. Permission bits do not stop root, and CI runs
// as root, so such a check runs in a forked child that, when it is root, first becomes the
// ordinary user nobody (65534). Then the check means the same for every user.
//
//   ::chmod((dir / "RO.MIX").c_str(), 0444);
//   const UnprivilegedRun run = RunUnprivileged(dir.Path(), [&]() -> std::string {
//     return ::open(path.c_str(), O_RDWR) < 0 ? "" : "a read-only file was opened";
//   });
//   if (run.skipped) GTEST_SKIP() << run.report;
//   EXPECT_EQ(run.report, "");

#include <functional>
#include <string>

namespace kolvar::testing {

/// The ordinary user a root test process becomes for a check.
inline constexpr unsigned kNobodyId = 65534;

/// What a check run as an ordinary user reported.
struct UnprivilegedRun {
  /// The check could not run as an ordinary user; `report` says why.
  bool skipped = false;
  /// "" when all the check's conditions held, else the first that failed (or how the child
  /// ended).
  std::string report;
};

/// Runs `body` in a forked child without root's privileges. `directory` (the test's own) is
/// given mode 0755 first; then the child checks that it can still reach it, since its
/// ancestors may be closed to other users (a TMPDIR under /root): when it cannot, the run is
/// skipped rather than failed for the wrong reason. The child never returns into the test.
UnprivilegedRun RunUnprivileged(const std::string& directory,
                                const std::function<std::string()>& body);

}  // namespace kolvar::testing
