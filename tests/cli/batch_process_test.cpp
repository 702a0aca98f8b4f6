// The installed-style program as a process: its standard output failing, a closed pipe, the
// user's locale, and -h.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/kolvar_program.h"
#include "support/temp_dir.h"

namespace kolvar {
namespace {

namespace fs = std::filesystem;
using testing::kKolvarProgram;
using testing::ReadAll;

/// Where the child's standard output goes.
enum class Output { Captured, DevFull, ClosedPipe, Terminal };

struct Finished {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

// Runs kolvar with the arguments in the directory, LC_ALL set to `locale`, the data of the
// source tree; standard output as asked, standard error captured.
Finished RunKolvar(const std::vector<std::string>& args, const std::string& locale,
                   Output output = Output::Captured, const fs::path& dir = fs::current_path()) {
  int outPipe[2], errPipe[2];
  if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) return {};
  if (output == Output::ClosedPipe) ::close(outPipe[0]);  // nobody will read
  // A terminal: the child writes to a pseudo-terminal, whose other side is read here.
  const int master = output == Output::Terminal ? ::posix_openpt(O_RDWR | O_NOCTTY) : -1;
  if (output == Output::Terminal &&
      (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0))
    return {};
  const std::string slave = master >= 0 ? ::ptsname(master) : "";
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (output == Output::DevFull) {
      const int full = ::open("/dev/full", O_WRONLY);
      ::dup2(full, STDOUT_FILENO);
    } else if (output == Output::Terminal) {
      const int terminal = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
      termios raw{};
      ::tcgetattr(terminal, &raw);
      ::cfmakeraw(&raw);  // the bytes as written, no CR added to line ends
      ::tcsetattr(terminal, TCSANOW, &raw);
      ::dup2(terminal, STDOUT_FILENO);
    } else {
      ::dup2(outPipe[1], STDOUT_FILENO);
    }
    ::dup2(errPipe[1], STDERR_FILENO);
    if (::chdir(dir.c_str()) != 0) ::_exit(120);
    ::setenv("LC_ALL", locale.c_str(), 1);
    ::setenv("KOLVAR_DATA", KOLVAR_TEST_DATA, 1);
    std::vector<char*> argv = {const_cast<char*>(kKolvarProgram.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(kKolvarProgram.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  Finished finished;
  if (output == Output::Terminal) {
    // Until the child's side is closed for good (EIO).
    char buffer[4096];
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
      if (n > 0) finished.out.append(buffer, static_cast<size_t>(n));
    ::close(master);
  }
  if (output != Output::ClosedPipe) finished.out += ReadAll(outPipe[0]);
  finished.err = ReadAll(errPipe[0]);
  if (output != Output::ClosedPipe) ::close(outPipe[0]);
  ::close(errPipe[0]);
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  finished.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return finished;
}

/// Each test in a fresh directory holding an index file of one design named "Müller" (the
/// PC's byte 0x81) and enough records for the output to fill any pipe.
class BatchProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string record(336, '\0');
    record[0] = 6;
    record.replace(1, 6, "M\x81ller");
    record[43] = 50;  // tonnage
    record[46] = 4;   // walking MP
    std::ofstream("ONE.MIX", std::ios::binary) << record;
    std::ofstream many("MANY.MIX", std::ios::binary);
    for (int n = 0; n < 5000; ++n) many << record;
  }
  testing::TempWorkDir dir_{"process"};
};

TEST_F(BatchProcessTest, AStandardOutputThatCannotBeWrittenIsAnErrorWithStatusTwo) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const std::vector<std::vector<std::string>> commands = {
      {"--report", "index", "MANY.MIX"},
      {"--report", "billing", "ONE.MIX"},  // a little output, written at the flush
      {"--check", "ONE.MIX"},
      {"--export-json", "ONE.MIX"},
      {"--help"},
  };
  for (const auto& args : commands) {
    const Finished f = RunKolvar(args, "C", Output::DevFull);
    EXPECT_EQ(f.status, 2) << args[0];
    EXPECT_EQ(f.err,
              std::string("kolvar: cannot write standard output: ") + std::strerror(ENOSPC) + "\n")
        << args[0];
  }
}

// A reader that stops early (kolvar --report index X | head) ends the output: status 2, and
// no message, since the reader has what it wanted.
TEST_F(BatchProcessTest, AClosedPipeEndsTheCommandQuietlyWithStatusTwo) {
  const Finished f = RunKolvar({"--report", "index", "MANY.MIX"}, "C", Output::ClosedPipe);
  EXPECT_EQ(f.status, 2) << "not killed by SIGPIPE, nor a success";
  EXPECT_EQ(f.err, "");
}

TEST_F(BatchProcessTest, TheLocaleDecidesTheEncodingOfNames) {
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  const bool haveUtf8 = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  std::setlocale(LC_CTYPE, saved.c_str());
  if (!haveUtf8) GTEST_SKIP() << "no C.UTF-8 locale";
  EXPECT_EQ(RunKolvar({"--check", "ONE.MIX"}, "C.UTF-8").out, "0\tM\u00fcller\tOK\n");
  EXPECT_EQ(RunKolvar({"--check", "ONE.MIX"}, "C").out, "0\tM\x81ller\tOK\n");
}

// Outside UTF-8 the PC bytes 0x80..0x9F would reach a terminal as C1 control codes (0x81 here;
// 0x9B is CSI): there they are shown, as control bytes are; a pipe keeps them.
TEST_F(BatchProcessTest, ATerminalOutsideUtf8GetsNoC1ControlCode) {
  EXPECT_EQ(RunKolvar({"--check", "ONE.MIX"}, "C", Output::Terminal).out, "0\tMM-^Aller\tOK\n");
  EXPECT_NE(RunKolvar({"--report", "index", "ONE.MIX"}, "C").out.find("M\x81ller"),
            std::string::npos);
  const std::string onTerminal =
      RunKolvar({"--report", "index", "ONE.MIX"}, "C", Output::Terminal).out;
  EXPECT_NE(onTerminal.find("MM-^Aller"), std::string::npos) << onTerminal;
  for (const char c : onTerminal)
    EXPECT_FALSE(static_cast<uint8_t>(c) >= 0x80 && static_cast<uint8_t>(c) <= 0x9F);
}

TEST_F(BatchProcessTest, ShortHelpIsTheHelp) {
  const Finished help = RunKolvar({"--help"}, "C");
  const Finished shortHelp = RunKolvar({"-h"}, "C");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(shortHelp.status, 0);
  EXPECT_NE(help.out.find("usage: kolvar"), std::string::npos);
  EXPECT_EQ(shortHelp.out, help.out);
  EXPECT_EQ(shortHelp.err, "");
}

}  // namespace
}  // namespace kolvar
