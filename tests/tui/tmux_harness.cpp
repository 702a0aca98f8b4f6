/*
 * Drives the tmux command-line program to run a shell command in a detached session and to inspect
 * its pane. The constructor writes a configuration file, builds a wrapper script and starts a
 * server on the session's own socket; later calls pass through Tmux(), which adds that socket and
 * hands the argument list to Run(). Run() spawns one short-lived client and collects its output,
 * so nothing is cached between calls. The waits poll: two of them capture the pane again and
 * again, while WaitForExit() watches for the status file the wrapper script leaves behind.
 */
#include "tmux_harness.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "base/cp437.h"
#include "support/screen_text.h"

extern char** environ;

namespace kolvar::testing {
namespace {

using Clock = std::chrono::steady_clock;
// The pause between polls only; a screen wait also spawns a tmux client on each turn, so its real
// period is longer.
constexpr std::chrono::milliseconds kPollInterval{10};

/// The UTF-8 text as PC bytes, a character the PC set lacks as '?'.
std::string PcBytes(std::string_view utf8) {
  std::string bytes;
  for (size_t at = 0; at < utf8.size();) {
    // On success DecodeUtf8 moves `at` past the character itself; only the malformed case steps by
    // hand, which keeps the loop from standing still.
    const std::optional<char32_t> ch = DecodeUtf8(utf8, at);
    if (!ch) ++at;  // a malformed byte: one '?' and on
    const std::optional<uint8_t> pc = ch ? UnicodeToCp437(*ch) : std::nullopt;
    bytes += pc ? static_cast<char>(*pc) : '?';
  }
  return bytes;
}

/// Whether the pane's lines show the text on a row or inside a box, however the box wraps it.
bool PaneShows(const std::vector<std::string>& lines, std::string_view text) {
  // Both sides go through PcBytes, so one byte stands for one character and box widths can be
  // counted in bytes. Characters outside the PC set all become '?' and therefore match each other.
  std::vector<std::string> rows;
  rows.reserve(lines.size());
  for (const std::string& line : lines) rows.push_back(PcBytes(line));
  return RowsShow(rows, PcBytes(text));
}

struct ProcessResult {
  int status = -1;  // exit status; 128 + n for signal n; -1 when it could not start
  std::string output;
};

// The environment for tmux itself: ours without TMUX (a test may run inside tmux) and with a
// UTF-8 locale, without which tmux hands box drawing back as underscores.
std::vector<std::string> ClientEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    // The inherited LC_ALL has to go, because with two entries of one name a program may well find
    // the first.
    if (entry.starts_with("TMUX=") || entry.starts_with("LC_ALL=")) continue;
    env.emplace_back(entry);
  }
  env.emplace_back("LC_ALL=C.UTF-8");
  return env;
}

// Runs a program (searched on PATH) with no input, returning its standard output.
ProcessResult Run(const std::vector<std::string>& argv) {
  ProcessResult result;
  int pipeFds[2];
  // Close-on-exec keeps these descriptors out of other children; the copy that adddup2 makes on
  // descriptor 1 does not carry the flag and stays open in the program.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow from `argv`, and those below from `env`, so both vectors must stay alive
  // and unchanged until the spawn returns.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const std::vector<std::string> env = ClientEnvironment();
  std::vector<char*> envp;
  envp.reserve(env.size() + 1);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or the read loop below would never see end of file.
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return result;
  }
  char buffer[4096];
  // Output is drained before waitpid: a child that fills the pipe would block forever if the
  // parent waited for it first.
  for (;;) {
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n > 0) {
      result.output.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// Single quotes for sh, with embedded quotes closed, escaped and reopened.
std::string ShellQuote(std::string_view text) {
  // For example, it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (char ch : text) {
    if (ch == '\'')
      quoted += "'\\''";
    else
      quoted += ch;
  }
  return quoted + "'";
}

// Terminfo directories are split by first letter, as in /usr/share/terminfo/t/tmux-256color, so
// `name` must not be empty.
bool TerminfoExists(const char* name) {
  for (const char* dir : {"/usr/share/terminfo", "/lib/terminfo", "/etc/terminfo"})
    if (std::filesystem::exists(std::string(dir) + "/" + name[0] + "/" + name)) return true;
  return false;
}

}  // namespace

bool TmuxSession::Available() { return Run({"tmux", "-V"}).status == 0; }

TmuxSession::TmuxSession(const std::string& command, const TmuxOptions& options) {
  const std::string config = directory_ / "tmux.conf";
  {
    // The inner scope closes the stream, so the settings are on disk before tmux reads them.
    std::ofstream out(config);
    out << "set -g status off\n"
        << "set -g escape-time 0\n"
        << "set -g history-limit 200\n"
        << "set -g default-terminal "
        << (TerminfoExists("tmux-256color") ? "tmux-256color" : "screen-256color") << "\n";
  }
  // The status is written under a temporary name and then renamed, so a poll never reads a
  // half-written file. The final sleep keeps the pane's process alive; without it the pane would
  // close and take the last screen with it.
  const std::string status = directory_ / "status";
  // The command runs in a subshell, so that its own "exit" still leaves the status written
  // and the pane open.
  const std::string script = "(\n" + command + "\n)\necho $? > " + ShellQuote(status + ".tmp") +
                             " && mv " + ShellQuote(status + ".tmp") + " " + ShellQuote(status) +
                             "\nexec sleep 86400\n";

  std::vector<std::string> argv = {"tmux",        "-u",
                                   "-S",          socket_,
                                   "-f",          config,
                                   "new-session", "-d",
                                   "-s",          session_,
                                   "-x",          std::to_string(options.columns),
                                   "-y",          std::to_string(options.rows)};
  if (!options.workingDirectory.empty()) {
    argv.emplace_back("-c");
    argv.push_back(options.workingDirectory);
  }
  // Assignments given to env apply in order, so a later LC_ALL from the options wins. As tmux gets
  // several arguments, it runs them directly and the script needs no further quoting.
  argv.emplace_back("env");
  argv.emplace_back("LC_ALL=C.UTF-8");
  for (const auto& [name, value] : options.environment) argv.push_back(name + "=" + value);
  argv.insert(argv.end(), {"sh", "-c", script});
  // Success means that tmux created the session; a command that fails at once still counts as
  // started and shows up through WaitForExit().
  const ProcessResult started = Run(argv);
  started_ = started.status == 0;
  if (!started_) error_ = "tmux new-session failed with status " + std::to_string(started.status);
}

TmuxSession::~TmuxSession() {
  if (started_) Run({"tmux", "-S", socket_, "kill-server"});
}

std::string TmuxSession::Tmux(const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv = {"tmux", "-u", "-S", socket_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return Run(argv).output;
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", Target()};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Tmux(arguments);
}

void TmuxSession::SendText(std::string_view text) {
  Tmux({"send-keys", "-l", "-t", Target(), std::string(text)});
}

// Blank rows at the bottom vanish with the trailing newlines, so CaptureLines() can return fewer
// lines than the pane has rows.
std::string TmuxSession::Capture() const {
  std::string text = Tmux({"capture-pane", "-p", "-t", Target()});
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::vector<std::string> TmuxSession::CaptureLines() const {
  std::vector<std::string> lines;
  std::istringstream in(Capture());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Reads tmux's output directly, so the blank bottom rows that Capture() strips are kept here.
std::vector<std::string> TmuxSession::CaptureLinesWithAttributes() const {
  std::vector<std::string> lines;
  std::istringstream in(Tmux({"capture-pane", "-p", "-e", "-t", Target()}));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool TmuxSession::WaitForText(std::string_view text, Milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // The check comes before the deadline test, so even a zero timeout looks at the pane once.
    if (PaneShows(CaptureLines(), text)) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// Returns true at once if the text has not appeared yet, so wait for it to show before waiting for
// it to go.
bool TmuxSession::WaitForTextGone(std::string_view text, Milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (!PaneShows(CaptureLines(), text)) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::pair<int, int> TmuxSession::Cursor() const {
  int x = -1;
  int y = -1;
  std::istringstream in(Tmux({"display-message", "-p", "-t", Target(), "#{cursor_x} #{cursor_y}"}));
  in >> x >> y;
  // tmux counts from 0. With no output both values stay -1 and the result is {0, 0}, which no real
  // cursor position gives.
  return {x + 1, y + 1};
}

std::optional<int> TmuxSession::WaitForExit(Milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  const std::string status = directory_ / "status";
  for (;;) {
    // Opened afresh on each turn, since the file does not exist until the command ends. It then
    // stays, so later calls return the same code immediately.
    std::ifstream in(status);
    int code = 0;
    if (in >> code) return code;
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace kolvar::testing
