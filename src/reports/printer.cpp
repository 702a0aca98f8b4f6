/*
 * Sends print jobs to a device, a file or a shell command, as the first character of the setting
 * decides. A path is opened at the first job and its descriptor kept in device_ for the next ones.
 * A command is started anew for each job: it reads the job from a pipe while its output is
 * collected in a temporary file, and its exit status is judged after it has ended. Failures come
 * back as text, success as nullopt.
 */
#include "reports/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/file_io.h"

extern char** environ;

namespace kolvar {

namespace {

constexpr std::string_view kDefaultCommand = "|lp -o raw";
// How much of a failing command's output the warning quotes.
constexpr size_t kQuotedOutput = 60;

std::string ErrorText(int error) { return std::strerror(error); }

// Walks the PATH entries in order and stops at the first match. An empty entry means the current
// directory, as in the shell.
bool ExecutableOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view rest = path;
  while (true) {
    const size_t colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + program;
    struct stat st {};
    // A directory can pass the X_OK test too, so the regular file test is needed as well.
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0)
      return true;
    // Tested after the entry has been tried, so the last one, which has no colon behind it, is not
    // missed.
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

// The first line of what a command wrote, cut for a message box.
std::string FirstLineOf(int fd) {
  char buffer[256];
  // The command wrote through a duplicate of this descriptor, which shares its file offset, so
  // reading has to go back to the start first.
  if (::lseek(fd, 0, SEEK_SET) < 0) return {};
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n <= 0) return {};
  std::string text(buffer, static_cast<size_t>(n));
  text = text.substr(0, text.find('\n'));
  // The dots count towards the limit: 57 characters and "..." make 60.
  if (text.size() > kQuotedOutput) text = text.substr(0, kQuotedOutput - 3) + "...";
  return text;
}

// Writing to a command that has ended raises SIGPIPE, whose default action would end the
// program. While a job is written the signal is held; one raised meanwhile is taken off
// before the mask is put back.
class SigpipeHold {
 public:
  SigpipeHold() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE that was pending before the hold belongs to someone else, and the destructor
    // leaves it pending.
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~SigpipeHold() {
    sigset_t pending;
    sigpending(&pending);
    if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
      // A zero timeout takes the pending signal without waiting for another.
      const timespec zero{0, 0};
      sigtimedwait(&pipe_, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeHold(const SigpipeHold&) = delete;
  SigpipeHold& operator=(const SigpipeHold&) = delete;

 private:
  sigset_t pipe_;
  sigset_t previous_;
  bool wasPending_ = false;
};

}  // namespace

Printer::Printer(std::string setting) : setting_(std::move(setting)) {}

Printer::~Printer() { CloseDevice(); }

std::string Printer::SettingFromEnvironment() {
  if (const char* setting = std::getenv("KOLVAR_PRINTER"); setting && *setting) return setting;
  if (ExecutableOnPath("lp")) return std::string(kDefaultCommand);
  return {};
}

std::string Printer::Target() const {
  if (!setting_.empty() && setting_.front() == '|') return setting_.substr(1);
  return setting_;
}

void Printer::CloseDevice() {
  if (device_ >= 0) ::close(device_);
  device_ = -1;
}

std::optional<std::string> Printer::Print(std::string_view job) {
  if (None()) return "No printer is set up (KOLVAR_PRINTER).";
  if (setting_.front() == '|') return PrintToCommand(job);
  return PrintToPath(job);
}

std::optional<std::string> Printer::PrintToPath(std::string_view job) {
  if (device_ < 0) {
    // O_NOCTTY keeps a terminal device from becoming the program's controlling terminal, and
    // O_CLOEXEC keeps the descriptor out of programs started later.
    device_ = ::open(setting_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC, 0666);
    if (device_ < 0) return "Cannot open it: " + ErrorText(errno) + ".";
  }
  if (const int error = WriteAll(device_, job); error != 0) {
    CloseDevice();
    return "Writing failed: " + ErrorText(error) + ".";
  }
  return std::nullopt;
}

std::optional<std::string> Printer::PrintToCommand(std::string_view job) {
  const std::string command = Target();
  // The command's output and errors go to an unnamed file instead of the screen; its first
  // line explains a failure.
  FILE* output = std::tmpfile();
  if (output == nullptr) return "Cannot start it: " + ErrorText(errno) + ".";
  // Closes the temporary file on each way out of the function, which also deletes it.
  struct OutputGuard {
    FILE* file;
    ~OutputGuard() { std::fclose(file); }
  } outputGuard{output};
  const int outputFd = ::fileno(output);

  int feed[2];
  // The command must not inherit the write end, or it would hold its own input open and wait for
  // an end that does not come. The dup2 copies below do not carry the close-on-exec flag.
  if (::pipe2(feed, O_CLOEXEC) != 0) return "Cannot start it: " + ErrorText(errno) + ".";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, feed[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(feed[0]);
  // posix_spawn returns the error number itself, so errno is not used here.
  if (spawned != 0) {
    ::close(feed[1]);
    return "Cannot start it: " + ErrorText(spawned) + ".";
  }

  int writeError = 0;
  {
    // Made after the spawn, so the command does not start with SIGPIPE blocked. The write end is
    // closed inside the block, before waitpid: a command that reads to the end of its input would
    // otherwise not finish.
    const SigpipeHold hold;
    writeError = WriteAll(feed[1], job);
    ::close(feed[1]);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }

  // Read after the command has ended, when its output is complete.
  const std::string said = FirstLineOf(outputFd);
  const std::string quoted = said.empty() ? std::string() : " (" + said + ")";
  if (WIFSIGNALED(status))
    return "It was ended by signal " + std::to_string(WTERMSIG(status)) + quoted + ".";
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return "It ended with status " + std::to_string(WEXITSTATUS(status)) + quoted + ".";
  // Comes last because a signal or a failing status says more than the broken pipe it caused. It
  // is reached when a command ends with 0 without taking all its input.
  if (writeError != 0) return "It did not take the whole report" + quoted + ".";
  return std::nullopt;
}

}  // namespace kolvar
