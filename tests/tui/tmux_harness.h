#pragma once
// End-to-end test harness: runs a program in a private, detached tmux session and reads its
// screen back as text.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace kolvar::testing {

/// How a TmuxSession starts its command.
struct TmuxOptions {
  int columns = 80;
  int rows = 50;
  /// Working directory of the command ("" = the test's own).
  std::string workingDirectory;
  /// Extra environment for the command, applied after the defaults (LC_ALL=C.UTF-8; tmux sets
  /// TERM=tmux-256color), so an entry here overrides them.
  std::vector<std::pair<std::string, std::string>> environment;

  // Chainable setters: TmuxOptions().Size(80, 24).Env("KOLVAR_DATA", dir).
  TmuxOptions& Size(int newColumns, int newRows) {
    columns = newColumns;
    rows = newRows;
    return *this;
  }
  TmuxOptions& Directory(std::string directory) {
    workingDirectory = std::move(directory);
    return *this;
  }
  TmuxOptions& Env(std::string name, std::string value) {
    environment.emplace_back(std::move(name), std::move(value));
    return *this;
  }
};

/// One command running in a detached tmux session of its own, on a tmux server of its own (a
/// socket in a fresh directory under /tmp, short whatever TMPDIR is, since a socket's path
/// holds about 107 bytes), so tests running side by side never meet. The pane has no status line
/// and is exactly columns x rows. When the command ends its exit status is kept and the pane
/// stays, showing what the command left on the screen, until the session is destroyed. The
/// destructor kills the server.
///
///   TmuxSession tmux("./kolvar", TmuxOptions().Directory(dir));
///   ASSERT_TRUE(tmux.WaitForText("Open What Index File?")) << tmux.Capture();
///   tmux.SendKeys({"Escape"});
///   EXPECT_EQ(tmux.WaitForExit(), 2);
class TmuxSession {
 public:
  using Milliseconds = std::chrono::milliseconds;
  /// A bound on a wait for something that should happen: generous, since a loaded machine or
  /// a sanitised build may take seconds where an idle one takes milliseconds.
  static constexpr Milliseconds kDefaultTimeout{15000};

  /// Whether tmux can be run at all (tests call GTEST_SKIP when not).
  static bool Available();

  /// Starts `command` (a shell command line, run by sh in a subshell). Check Started().
  explicit TmuxSession(const std::string& command, const TmuxOptions& options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool Started() const { return started_; }
  /// Why the session did not start ("" when it did).
  const std::string& Error() const { return error_; }

  /// Sends keys by tmux name: "Tab", "F10", "Escape", "Enter", "BTab", "Up", "M-x", "C-c", or
  /// single characters. Keys of one call reach the program in one piece.
  void SendKeys(const std::vector<std::string>& keys);
  /// Sends text literally (tmux send-keys -l): every character as typed, escape bytes too.
  void SendText(std::string_view text);

  /// The pane as text, one line per row joined by "\n", trailing blanks of each row dropped.
  std::string Capture() const;
  std::vector<std::string> CaptureLines() const;
  /// The pane's rows with their colours and attributes as SGR escape sequences, the way tmux
  /// writes them (capture-pane -e): "\x1b[97m\x1b[44m╔══".
  std::vector<std::string> CaptureLinesWithAttributes() const;
  /// Waits until the pane shows `text` on a row or inside a box, however the box wraps it
  /// (support/screen_text.h); false after the timeout.
  bool WaitForText(std::string_view text, Milliseconds timeout = kDefaultTimeout) const;
  /// Waits until the pane no longer shows `text` so; false after the timeout.
  bool WaitForTextGone(std::string_view text, Milliseconds timeout = kDefaultTimeout) const;
  /// The cursor's 1-based column and row.
  std::pair<int, int> Cursor() const;

  /// Waits for the command to end and returns its exit status (128 + n when signal n ended
  /// it); nothing after the timeout.
  std::optional<int> WaitForExit(Milliseconds timeout = kDefaultTimeout) const;
  /// Runs one tmux command on this session's server (e.g. {"resize-window", "-x", "80",
  /// "-y", "40"}) and returns its output; "-t" targets are the caller's.
  std::string Tmux(const std::vector<std::string>& arguments) const;

  /// The name of the session's target for tmux commands.
  std::string Target() const { return session_ + ":0.0"; }

 private:
  TempDir directory_{"tmux"};  // the tmux configuration and the exit status file
  TempDir socketDirectory_{"tmux", "/tmp"};
  std::string socket_ = socketDirectory_ / "s";
  std::string session_ = "kolvar";
  bool started_ = false;
  std::string error_;
};

}  // namespace kolvar::testing
