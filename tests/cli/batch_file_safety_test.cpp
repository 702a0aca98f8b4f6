// The batch interface and files that are not what they should be: inputs that are no ordinary
// files or far too large end in one line and status 2 without a read, and an import is all or
// nothing, refused outright when another program holds the index file.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "cli/batch.h"
#include "model/mech_record.h"
#include "storage/append_rollback.h"
#include "storage/index_file.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace kolvar {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the batch command in a forked child, which a hang ends after a while (SIGALRM), with
// `prepare` run in the child first.
Result RunInChild(
    const std::vector<std::string>& args, const std::function<void()>& prepare = [] {}) {
  int pipes[2][2];
  if (::pipe(pipes[0]) != 0 || ::pipe(pipes[1]) != 0) return {};
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(30);
    prepare();
    std::ostringstream out, err;
    const int status = RunBatch(args, TextEncoding::Pc, out, err);
    const std::string o = out.str(), e = err.str();
    (void)!::write(pipes[0][1], o.data(), o.size());
    (void)!::write(pipes[1][1], e.data(), e.size());
    ::_exit(status);
  }
  ::close(pipes[0][1]);
  ::close(pipes[1][1]);
  Result result;
  result.out = testing::ReadAll(pipes[0][0]);
  result.err = testing::ReadAll(pipes[1][0]);
  ::close(pipes[0][0]);
  ::close(pipes[1][0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

class BatchFileSafetyTest : public ::testing::Test {
 protected:
  static void WriteRecords(const std::string& name, int count) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < count; ++i) {
      MechRecord record = NewDesignRecord();
      record.SetName("Design " + std::to_string(i));
      record.heatSinkCount = 10;  // as loading gives it back, so an import changes nothing
      const auto bytes = RecordBytes(record);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }
  }
  // The designs of a new index file of `count` records as JSON, the way an export writes it.
  static void WriteJson(const std::string& name, int count) {
    WriteRecords("SOURCE.MIX", count);
    std::ostringstream out, err;
    ASSERT_EQ(RunBatch({"--export-json", "SOURCE.MIX"}, TextEncoding::Pc, out, err), 0)
        << err.str();
    std::ofstream(name, std::ios::binary) << out.str();
    fs::remove("SOURCE.MIX");
  }

  testing::TempWorkDir dir_{"batch-files"};
};

TEST_F(BatchFileSafetyTest, InputsThatAreNoOrdinaryFilesOrTooLargeEndInOneLine) {
  ASSERT_EQ(::mkfifo("PIPE", 0644), 0);
  fs::create_symlink("/dev/zero", "ZERO");
  fs::create_directory("FOLDER");
  ASSERT_TRUE(testing::MakeSparseFile("HUGE", off_t{30} << 30));  // 30 GB
  WriteRecords("OUT.MIX", 1);
  WriteJson("GOOD.JSON", 1);
  const std::string out = ReadBytes("OUT.MIX");

  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::string fifo = "it is a named pipe (FIFO), not an ordinary file";
  const std::string device = "it is a device, not an ordinary file";
  const std::vector<Case> cases = {
      {{"--check", "PIPE"}, "cannot open PIPE: " + fifo},
      {{"--report", "index", "ZERO"}, "cannot open ZERO: " + device},
      {{"--report", "status", "FOLDER"}, "cannot open FOLDER: Is a directory"},
      {{"--check", "HUGE"}, "HUGE holds more than 32,767 records"},
      {{"--export-json", "HUGE"}, "HUGE holds more than 32,767 records"},
      {{"--import-json", "PIPE", "OUT.MIX"}, "cannot open PIPE: " + fifo},
      {{"--import-json", "ZERO", "OUT.MIX"}, "cannot open ZERO: " + device},
      // Read as it streams in: the first byte already is no JSON.
      {{"--import-json", "HUGE", "OUT.MIX"},
       "HUGE: not valid JSON at line 1, column 1: syntax error while parsing value - unexpected "
       "end of input; expected '[', '{', or a literal"},
      {{"--import-json", "GOOD.JSON", "PIPE"},
       "Cannot open PIPE: " + fifo + "; nothing was appended"},
      {{"--import-json", "GOOD.JSON", "FOLDER"},
       "Cannot open FOLDER: Is a directory; nothing was appended"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const Result r = RunInChild(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "kolvar: " + c.message + "\n");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(ReadBytes("OUT.MIX"), out);
  EXPECT_TRUE(fs::is_fifo("PIPE"));
}

TEST_F(BatchFileSafetyTest, AnImportThatCannotWriteEverythingWritesNothing) {
  WriteJson("IN.JSON", 296);
  WriteRecords("OUT.MIX", 37);
  const std::string before = ReadBytes("OUT.MIX");
  const off_t size = static_cast<off_t>(before.size());
  // The disk "fills" after 84 of the 296 designs: a file size limit binds root too. The
  // program ignores SIGXFSZ, so the limit is a write error.
  const Result full = RunInChild({"--import-json", "IN.JSON", "OUT.MIX"}, [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlim_t limit = static_cast<rlim_t>(size + 84 * kMechRecordSize + 100);
    const rlimit fsize{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &fsize);
  });
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.err, "kolvar: Cannot append to OUT.MIX: File too large; nothing was appended\n");
  EXPECT_EQ(ReadBytes("OUT.MIX"), before);

  // A new file made for an import that fails is taken away again.
  const Result fresh = RunInChild({"--import-json", "IN.JSON", "NEW.MIX"}, [] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit fsize{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &fsize);
  });
  EXPECT_EQ(fresh.status, 2);
  EXPECT_FALSE(fs::exists("NEW.MIX"));

  // Without the limit all 296 arrive.
  const Result done = RunInChild({"--import-json", "IN.JSON", "OUT.MIX"});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(done.err, "kolvar: appended 296 designs to OUT.MIX (now 333 records)\n");
  EXPECT_EQ(fs::file_size("OUT.MIX"), 333u * kMechRecordSize);
}

TEST_F(BatchFileSafetyTest, BytesAfterTheLastWholeRecordAreSaidAndNeverWrittenOver) {
  WriteRecords("ODD.MIX", 2);
  WriteRecords("EVEN.MIX", 2);
  testing::AppendBytes("ODD.MIX", std::string(328, '\xEE'));
  const std::string before = ReadBytes("ODD.MIX");
  const std::string said =
      "kolvar: ODD.MIX has 328 bytes after its 2 whole records: they hold no whole design\n";

  const Result wholeCheck = RunInChild({"--check", "EVEN.MIX"});
  const Result check = RunInChild({"--check", "ODD.MIX"});
  EXPECT_EQ(check.status, 1) << "a file that is not all designs fails the check";
  EXPECT_EQ(check.out, wholeCheck.out) << "the whole records are checked as ever";
  EXPECT_EQ(check.err, said);
  const Result report = RunInChild({"--report", "index", "ODD.MIX"});
  EXPECT_EQ(report.status, 0);
  EXPECT_EQ(report.err, said);

  WriteJson("IN.JSON", 3);
  const Result import = RunInChild({"--import-json", "IN.JSON", "ODD.MIX"});
  EXPECT_EQ(import.status, 2);
  EXPECT_EQ(import.err,
            "kolvar: Cannot append to ODD.MIX: it ends in 328 bytes after its last whole record, "
            "which this would overwrite; nothing was written\n");
  EXPECT_EQ(ReadBytes("ODD.MIX"), before);
}

TEST_F(BatchFileSafetyTest, AnAppendThatAKillCutShortIsUndoneByTheNextCommand) {
  for (const char* command : {"--check", "--import-json"}) {
    SCOPED_TRACE(command);
    WriteRecords("T.MIX", 2);
    WriteJson("IN.JSON", 1);
    // What a kill in the middle of an append of three records leaves: the note, and a part.
    struct stat st {};
    ASSERT_EQ(::stat("T.MIX", &st), 0);
    const std::string added(3 * kMechRecordSize, 'x');
    ASSERT_EQ(
        WriteRollbackNote(fs::absolute("T.MIX"), st, st.st_size,
                          std::span(reinterpret_cast<const uint8_t*>(added.data()), added.size())),
        0);
    testing::AppendBytes("T.MIX", added.substr(0, 1000));
    const bool importing = std::string(command) == "--import-json";
    const Result result =
        importing ? RunInChild({command, "IN.JSON", "T.MIX"}) : RunInChild({command, "T.MIX"});
    EXPECT_EQ(result.err.substr(0, result.err.find('\n') + 1),
              "kolvar: an interrupted append to T.MIX was undone: 1000 bytes cut off, back to 2 "
              "records\n");
    EXPECT_EQ(fs::file_size("T.MIX"), (importing ? 3u : 2u) * kMechRecordSize);
    EXPECT_FALSE(fs::exists(".T.MIX.rollback"));
  }
}

TEST_F(BatchFileSafetyTest, AnImportLeavesAFileInUseOrReadOnlyAlone) {
  WriteJson("IN.JSON", 3);
  WriteRecords("OUT.MIX", 2);
  const std::string before = ReadBytes("OUT.MIX");
  {
    IndexFile editor;  // an editor has the file open
    ASSERT_TRUE(editor.Open("OUT.MIX"));
    const Result r = RunInChild({"--import-json", "IN.JSON", "OUT.MIX"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "kolvar: Cannot write to OUT.MIX: another editor has it open for writing; nothing "
              "was appended\n");
  }
  EXPECT_EQ(ReadBytes("OUT.MIX"), before);

  ASSERT_EQ(::chmod("OUT.MIX", 0444), 0);
  ASSERT_EQ(::chmod(".", 0755), 0);
  const std::string report = testing::RunUnprivileged([] {
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch({"--import-json", "IN.JSON", "OUT.MIX"}, TextEncoding::Pc, out, err), 2);
    EXPECT_EQ(err.str(),
              "kolvar: Cannot write to OUT.MIX: it is read-only; nothing was appended\n");
    // Reading a file we may not write is fine.
    std::ostringstream checked, problems;
    EXPECT_EQ(RunBatch({"--report", "index", "OUT.MIX"}, TextEncoding::Pc, checked, problems), 0)
        << problems.str();
  });
  if (testing::Skipped(report)) GTEST_SKIP() << report;
  EXPECT_EQ(report, "");
  EXPECT_EQ(ReadBytes("OUT.MIX"), before);
}

}  // namespace
}  // namespace kolvar
