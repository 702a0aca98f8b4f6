#include "report_ui/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/file_io.h"

extern char** environ;

namespace kolvar {

namespace {

constexpr std::string_view kPdfPrefix = "pdf:";
constexpr std::string_view kDefaultSetting = "pdf:|lp";
// How much of a failing command's output the warning quotes.
constexpr size_t kQuotedOutput = 60;
// A command that ends this soon is judged at the print itself; one that runs longer is left
// to itself and judged when it has ended.
constexpr std::chrono::milliseconds kPatience{250};
constexpr std::chrono::milliseconds kPollInterval{5};
// The dialog's line keeps inside the print dialog.
constexpr size_t kDescriptionWidth = 37;

std::string ErrorText(int error) { return std::strerror(error); }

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
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0)
      return true;
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

// The first line of what a command wrote, cut for a message box.
std::string FirstLineOf(int fd) {
  char buffer[256];
  const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
  if (n <= 0) return {};
  std::string text(buffer, static_cast<size_t>(n));
  text = text.substr(0, text.find('\n'));
  if (text.size() > kQuotedOutput) text = text.substr(0, kQuotedOutput - 3) + "...";
  return text;
}

// An unnamed file in memory (a temporary file where that is not to be had).
int AnonymousFile(const char* name) {
  const int fd = ::memfd_create(name, MFD_CLOEXEC);
  if (fd >= 0) return fd;
  FILE* file = std::tmpfile();
  if (file == nullptr) return -1;
  const int copy = ::fcntl(::fileno(file), F_DUPFD_CLOEXEC, 0);
  std::fclose(file);
  return copy;
}

// A child of a print job: its own process group (a job outlives the terminal's hang-up),
// the default action for every signal the editor catches or ignores, nothing blocked.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    posix_spawnattr_init(&attributes_);
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setpgroup(&attributes_, 0);
    posix_spawnattr_setflags(
        &attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  const posix_spawnattr_t* Get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// Starts a program with the given standard input, output and error; the pid, or -1 with
// errno set.
pid_t Spawn(const char* path, const char* const argv[], int in, int out, int err) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
  const SpawnAttributes attributes;
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, path, &actions, attributes.Get(), const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    errno = spawned;
    return -1;
  }
  return pid;
}

// Reaps the child when it has ended: true (and the pid set to -1) once it has.
bool Ended(pid_t& pid, int& status) {
  if (pid < 0) return true;
  pid_t reaped = 0;
  do {
    reaped = ::waitpid(pid, &status, WNOHANG);
  } while (reaped < 0 && errno == EINTR);
  if (reaped == 0) return false;
  if (reaped < 0) status = 0;  // not ours to wait for any more
  pid = -1;
  return true;
}

bool Succeeded(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

void Nap() {
  const auto ns = std::chrono::nanoseconds(kPollInterval).count();
  const timespec pause{0, static_cast<long>(ns)};
  ::nanosleep(&pause, nullptr);
}

}  // namespace

Printer::Printer(std::string setting, std::chrono::milliseconds stall)
    : setting_(std::move(setting)), stall_(stall) {
  std::string_view rest = setting_;
  if (rest.substr(0, kPdfPrefix.size()) == kPdfPrefix) {
    pdf_ = true;
    rest.remove_prefix(kPdfPrefix.size());
  }
  command_ = !rest.empty() && rest.front() == '|';
  if (command_) rest.remove_prefix(1);
  target_ = std::string(rest);
}

Printer::~Printer() {
  CloseDevice();
  // Jobs still at work go on by themselves; only what has ended is reaped.
  std::vector<Failure> unheard;
  Reap(unheard);
  for (Job& job : jobs_) ::close(job.output);
}

std::string Printer::SettingFromEnvironment() {
  if (const char* setting = std::getenv("KOLVAR_PRINTER"); setting && *setting) return setting;
  if (ExecutableOnPath("lp")) return std::string(kDefaultSetting);
  return {};
}

std::string Printer::Target() const { return target_; }

std::string Printer::Description() const {
  std::string text;
  if (None()) {
    text = "Printer: none (set KOLVAR_PRINTER)";
  } else {
    text = std::string("Printer: ") + (pdf_ ? "PDF" : "PC text") + (command_ ? " via " : " to ") +
           target_;
  }
  if (text.size() > kDescriptionWidth) text = text.substr(0, kDescriptionWidth - 3) + "...";
  return text;
}

void Printer::CloseDevice() {
  if (device_ >= 0) ::close(device_);
  device_ = -1;
}

Failure Printer::Failed(FailureKind kind, int code, std::string sentence) const {
  Failure failure = MakeFailure(kind, "print to", target_, std::move(sentence));
  failure.code = code;
  return failure;
}

Status Printer::Print(std::string_view job, std::string_view title) {
  if (None()) return Failed(FailureKind::NotOpen, 0, "No printer is set up (KOLVAR_PRINTER).");
  if (command_) return PrintToCommand(job, title);
  return PrintToPath(job);
}

std::string Printer::CommandLine(std::string_view command) {
  std::string line(command);
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return line;
  const size_t end = line.find_first_of(" \t;|&<>", first);
  const std::string_view program = std::string_view(line).substr(first, end - first);
  const bool titled = line.find(" -t") != std::string::npos;
  if (program != "lp" || titled) return line;
  // The title goes as the shell's $1, never into the command's text.
  line.insert(end == std::string::npos ? line.size() : end, " -t \"$1\"");
  return line;
}

Status Printer::PrintToPath(std::string_view job) {
  if (std::optional<std::string> failure = PathFailure(job))
    return Failed(FailureKind::System, 0, std::move(*failure));
  return {};
}

std::optional<std::string> Printer::PathFailure(std::string_view job) {
  // The open neither waits for a FIFO's reader nor for a device: without a reader it fails.
  auto openDevice = [this](int flags) -> std::optional<std::string> {
    device_ = ::open(target_.c_str(), flags | O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (device_ >= 0) return std::nullopt;
    if (errno == ENXIO) return std::string("It cannot take the job now: nothing reads from it.");
    return "Cannot open it: " + ErrorText(errno) + ".";
  };
  if (pdf_) {
    struct stat st {};
    const bool device =
        ::stat(target_.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
    if (device) {
      // A document per job, sent as it is; the device is not kept between documents.
      if (auto failure = openDevice(0)) return failure;
      std::optional<std::string> failure = WriteToDevice(device_, job);
      CloseDevice();
      return failure;
    }
    // A document per job: the file always holds the last one whole.
    const Status written = WriteWholeFileWith(target_, [job](int fd) { return WriteAll(fd, job); });
    if (!written) return "Writing failed: " + ErrorText(written.Error().code) + ".";
    return std::nullopt;
  }
  if (device_ < 0) {
    if (auto failure = openDevice(O_CREAT | O_APPEND)) return failure;
  }
  if (std::optional<std::string> failure = WriteToDevice(device_, job)) {
    CloseDevice();
    return failure;
  }
  return std::nullopt;
}

namespace {

// While alive, a write to a pipe whose reader has gone is EPIPE, not a SIGPIPE that would end
// the editor: the signal is held, and one that came meanwhile is taken off before it is let
// through again.
class BrokenPipeHeld {
 public:
  BrokenPipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    held_ = ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 0 &&
            ::pthread_sigmask(SIG_BLOCK, &pipe_, &previous_) == 0;
  }
  ~BrokenPipeHeld() {
    if (!held_) return;
    const timespec now{0, 0};
    while (::sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
    }
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  BrokenPipeHeld(const BrokenPipeHeld&) = delete;
  BrokenPipeHeld& operator=(const BrokenPipeHeld&) = delete;

 private:
  sigset_t pipe_;
  sigset_t previous_;
  bool held_ = false;
};

}  // namespace

std::optional<std::string> Printer::WriteToDevice(int fd, std::string_view job) {
  // Waits only while the device takes bytes: a reader that reads slowly gets the whole job,
  // one that stopped reading costs the editor at most the stall time.
  const BrokenPipeHeld noSigpipe;
  const size_t total = job.size();
  while (!job.empty()) {
    const ssize_t n = ::write(fd, job.data(), job.size());
    if (n > 0) {
      job.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
      return "Writing failed: " + ErrorText(errno) + ".";
    pollfd room{fd, POLLOUT, 0};
    int ready = 0;
    do {
      ready = ::poll(&room, 1, static_cast<int>(stall_.count()));
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) {
      return "It cannot take the job now: " + std::to_string(total - job.size()) + " of " +
             std::to_string(total) + " bytes went, then it took no more.";
    }
    if (ready < 0) return "Writing failed: " + ErrorText(errno) + ".";
    if ((room.revents & (POLLERR | POLLHUP)) != 0 && (room.revents & POLLOUT) == 0)
      return "Writing failed: " + ErrorText(EPIPE) + ".";
  }
  return std::nullopt;
}

Status Printer::PrintToCommand(std::string_view bytes, std::string_view title) {
  // The job waits in an unnamed file; `cat` feeds it to the command through a pipe, so the
  // editor never writes to the command itself and never waits for it.
  struct Closer {
    int fd = -1;
    ~Closer() {
      if (fd >= 0) ::close(fd);
    }
  };
  const auto cannotStart = [this](int error) {
    return Failed(FailureKind::System, error, "Cannot start it: " + ErrorText(error) + ".");
  };
  const Closer content{AnonymousFile("kolvar-print-job")};
  if (content.fd < 0) return cannotStart(errno);
  if (const int error = WriteAll(content.fd, bytes); error != 0) return cannotStart(error);
  if (::lseek(content.fd, 0, SEEK_SET) < 0) return cannotStart(errno);
  Closer output{AnonymousFile("kolvar-print-output")};
  if (output.fd < 0) return cannotStart(errno);
  const Closer quiet{::open("/dev/null", O_WRONLY | O_CLOEXEC)};
  if (quiet.fd < 0) return cannotStart(errno);
  int feed[2];
  if (::pipe2(feed, O_CLOEXEC) != 0) return cannotStart(errno);
  Closer readEnd{feed[0]};
  Closer writeEnd{feed[1]};

  Job job;
  const std::string command = CommandLine(target_);
  const std::string jobTitle(title);
  const char* shell[] = {"sh", "-c", command.c_str(), "kolvar", jobTitle.c_str(), nullptr};
  job.command = Spawn("/bin/sh", shell, readEnd.fd, output.fd, output.fd);
  if (job.command < 0) return cannotStart(errno);
  const char* feeder[] = {"cat", nullptr};
  job.feeder = Spawn("/bin/cat", feeder, content.fd, writeEnd.fd, quiet.fd);
  if (job.feeder < 0) {
    const int error = errno;
    ::kill(-job.command, SIGKILL);  // its own process group: the shell and what it started
    while (::waitpid(job.command, nullptr, 0) < 0 && errno == EINTR) {
    }
    return cannotStart(error);
  }
  job.output = output.fd;
  output.fd = -1;  // the job keeps it
  jobs_.push_back(job);
  // The pipe is theirs alone now: the command sees its end when the feeder is done.
  ::close(readEnd.fd);
  ::close(writeEnd.fd);
  readEnd.fd = writeEnd.fd = -1;

  // Most commands (a spooler taking the job) end at once: judge those now.
  Job& pending = jobs_.back();
  for (auto waited = std::chrono::milliseconds(0); waited < kPatience; waited += kPollInterval) {
    if (pending.Finished()) {
      Status judged = Judge(pending);
      ::close(pending.output);
      jobs_.pop_back();
      return judged;
    }
    Nap();
  }
  return {};
}

bool Printer::Job::Finished() {
  const bool commandEnded = Ended(command, commandStatus);
  const bool feederEnded = Ended(feeder, feederStatus);
  return commandEnded && feederEnded;
}

Status Printer::Judge(const Job& job) const {
  const std::string said = FirstLineOf(job.output);
  const std::string quoted = said.empty() ? std::string() : " (" + said + ")";
  const int status = job.commandStatus;
  const auto failed = [this](std::string sentence) {
    return Failed(FailureKind::CommandFailed, 0, std::move(sentence));
  };
  if (WIFSIGNALED(status))
    return failed("It was ended by signal " + std::to_string(WTERMSIG(status)) + quoted + ".");
  if (!Succeeded(status))
    return failed("It ended with status " + std::to_string(WEXITSTATUS(status)) + quoted + ".");
  if (!Succeeded(job.feederStatus))
    return failed("It did not take the whole report" + quoted + ".");
  return {};
}

void Printer::Reap(std::vector<Failure>& failures) {
  for (auto job = jobs_.begin(); job != jobs_.end();) {
    if (!job->Finished()) {
      ++job;
      continue;
    }
    if (Status judged = Judge(*job); !judged) failures.push_back(judged.Error());
    ::close(job->output);
    job = jobs_.erase(job);
  }
}

std::vector<Failure> Printer::EndedJobFailures() {
  std::vector<Failure> failures;
  Reap(failures);
  return failures;
}

bool Printer::WaitForJobs(std::chrono::milliseconds limit) {
  for (auto waited = std::chrono::milliseconds(0);; waited += kPollInterval) {
    bool running = false;
    for (Job& job : jobs_)
      if (!job.Finished()) running = true;
    if (!running) return true;
    if (waited >= limit) return false;
    Nap();
  }
}

}  // namespace kolvar
