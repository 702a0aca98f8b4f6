// Faults of the file system and of the process: after each, every record that was on disk is
// still there, readable, and the open IndexFile is as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/file_io.h"
#include "storage/index_edit.h"
#include "storage/index_file.h"
#include "storage_fixture.h"

namespace kolvar {
namespace {

using testing::NamedRecord;
using testing::NamesIn;
using testing::NamesOnDisk;
using testing::NumberedNames;
using testing::OtherEntries;
using testing::ReadAll;
using testing::RunInChild;
using testing::TempDir;
using testing::WriteIndexFile;

using Names = std::vector<std::string>;

class StorageFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteIndexFile(path, names);
    auto opened = file.Open(path);
    ASSERT_TRUE(opened) << opened.Error().Text();
  }

  // Every record is still in the file, on disk and as the open file reads it, and no
  // temporary file is left beside it.
  void ExpectAllRecordsKept(const std::string& where) {
    EXPECT_EQ(NamesOnDisk(where), names) << where;
    EXPECT_EQ(NamesIn(file), names);
    EXPECT_EQ(file.RecordCount(), static_cast<int>(names.size()));
    EXPECT_EQ(OtherEntries(testing::DirectoryOf(where), "F.MIX"), Names{});
  }

  TempDir dir{"storage"};
  std::string path = dir / "F.MIX";
  Names names = NumberedNames(20);
  IndexFile file;
};

TEST_F(StorageFaultTest, AWriteBeyondTheFileSizeLimitFailsAndLeavesTheRecordsAsTheyWere) {
  struct TestCase {
    const char* operation;
    off_t limit;  // bytes the process may write to
    std::function<StorageStatus(IndexFile&)> run;
  };
  const off_t size = off_t{20} * kMechRecordSize;
  const TestCase cases[] = {
      // The limit falls inside the new record: part of it is written before the failure.
      {"append", size + 100, [](IndexFile& f) { return f.WriteRecord(20, NamedRecord("New")); }},
      // An import's batch: it is taken back whole, whether the limit strikes in its first
      // write or after megabytes of it.
      {"append of 10", size + 3 * kMechRecordSize + 10,
       [](IndexFile& f) {
         const std::vector<RawRecord> batch(10, NamedRecord("Imported"));
         return f.AppendRecords(batch);
       }},
      {"append of 5,000", size + 4000 * kMechRecordSize,
       [](IndexFile& f) {
         const std::vector<RawRecord> batch(5000, NamedRecord("Imported"));
         return f.AppendRecords(batch);
       }},
      {"move", size - 1, [](IndexFile& f) { return MoveRecord(f, 0, 19); }},
      {"delete", 5 * kMechRecordSize,
       [](IndexFile& f) {
         std::vector<bool> tagged(20, false);
         tagged[3] = true;
         return DeleteRecords(f, tagged);
       }},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.operation);
    const std::string report = RunInChild([&]() -> std::string {
      // Without this the limit kills the process instead of failing the write.
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(c.limit), static_cast<rlim_t>(c.limit)};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
      const StorageStatus status = c.run(file);
      if (status) return "the write succeeded";
      if (status.Error().code != EFBIG) return "unexpected error: " + status.Error().Text();
      if (file.RecordCount() != 20) return "the count changed";
      if (NamesIn(file) != names) return "the open file reads other records";
      return {};
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(size));
    ExpectAllRecordsKept(path);
  }
}

// An append too long to hold at once comes from a feed a block at a time: a feed that fails
// midway, or gives fewer records than it promised, takes the whole append back; one that
// keeps its promise appends every record in order.
TEST_F(StorageFaultTest, AStreamedAppendIsAllOrNone) {
  const std::vector<RawRecord> block(100, NamedRecord("Fed"));
  const auto feed = [&](int blocks, int error) {
    return [&block, blocks, error, given = 0]() mutable {
      IndexFile::RecordBlock next;
      if (given < blocks)
        next.records = block;
      else
        next.error = error;
      ++given;
      return next;
    };
  };
  const StorageStatus failed = file.AppendRecords(500, feed(3, EIO));
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.Error().code, EIO);
  ExpectAllRecordsKept(path);
  const StorageStatus shortFed = file.AppendRecords(500, feed(3, 0));
  ASSERT_FALSE(shortFed);
  EXPECT_EQ(shortFed.Error().code, EINVAL);
  ExpectAllRecordsKept(path);
  EXPECT_FALSE(file.AppendRecords(kMaxIndexRecords, feed(400, 0))) << "more than a file holds";
  ExpectAllRecordsKept(path);

  ASSERT_TRUE(file.AppendRecords(300, feed(3, 0)));
  names.insert(names.end(), 300, "Fed");
  ExpectAllRecordsKept(path);
}

TEST_F(StorageFaultTest, ADirectoryThatVanishedMakesDeleteAndMoveFailCleanly) {
  struct TestCase {
    const char* fault;
    bool removed;   // else renamed
    bool deleting;  // else moving
  };
  const TestCase cases[] = {
      {"directory renamed, delete", false, true},
      {"directory renamed, move", false, false},
      {"directory removed, delete", true, true},
      {"directory removed, move", true, false},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.fault);
    TempDir scratch{"storage"};
    const std::string inner = scratch / "lance";
    std::filesystem::create_directory(inner);
    WriteIndexFile(inner + "/F.MIX", names);
    ASSERT_TRUE(file.Open(inner + "/F.MIX"));

    const std::string moved = scratch / "elsewhere";
    if (c.removed) {
      std::filesystem::remove_all(inner);
    } else {
      std::filesystem::rename(inner, moved);
    }
    std::vector<bool> tagged(names.size(), false);
    tagged[0] = true;
    const StorageStatus status = c.deleting ? DeleteRecords(file, tagged) : MoveRecord(file, 0, 5);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.Error().code, ENOENT) << status.Error().Text();
    EXPECT_NE(status.Error().Text().find(inner + "/F.MIX"), std::string::npos);
    EXPECT_TRUE(file.IsOpen());
    if (c.removed) {
      EXPECT_EQ(NamesIn(file), names);
    } else {
      ExpectAllRecordsKept(moved + "/F.MIX");
    }
  }
}

TEST_F(StorageFaultTest, ARenameThatFailsOrWouldReplaceAnotherFileLeavesTheIndexFileWhole) {
  struct TestCase {
    const char* fault;
    std::function<void(const std::string& temp)> strike;
    StorageErrorKind kind;
    int code;
    std::string survivor;  // where the untouched records are afterwards
  };
  const std::string aside = dir / "aside";
  const TestCase cases[] = {
      {"temporary file taken away", [](const std::string& temp) { ::unlink(temp.c_str()); },
       StorageErrorKind::System, ENOENT, path},
      // Seen in the last look before the rename, which then does not happen.
      {"index name taken by a directory",
       [&](const std::string&) {
         std::filesystem::create_directory(aside);
         std::filesystem::rename(path, aside + "/F.MIX");
         std::filesystem::create_directory(path);
       },
       StorageErrorKind::FileReplaced, 0, aside + "/F.MIX"},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.fault);
    std::string tempSeen;
    RewriteHooks hooks;
    hooks.beforeRename = [&](const std::string& temp) {
      tempSeen = temp;
      c.strike(temp);
    };
    const StorageStatus status = MoveRecord(file, 3, 7, hooks);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.Error().kind, c.kind) << status.Error().Text();
    EXPECT_EQ(status.Error().code, c.code) << status.Error().Text();
    EXPECT_EQ(testing::DirectoryOf(tempSeen), dir.Path()) << "the temporary file is not beside";
    EXPECT_FALSE(std::filesystem::exists(tempSeen));
    EXPECT_EQ(NamesOnDisk(c.survivor), names);
    EXPECT_EQ(NamesIn(file), names);
  }
}

TEST_F(StorageFaultTest, AFileReplacedSinceOpeningIsNotOverwrittenButTakenIn) {
  const std::string other = dir / "other";
  WriteIndexFile(other, {"Newcomer"});
  std::filesystem::rename(other, path);

  std::vector<bool> tagged(names.size(), false);
  tagged[1] = true;
  const StorageStatus status = DeleteRecords(file, tagged);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.Error().kind, StorageErrorKind::FileReplaced);
  EXPECT_EQ(NamesOnDisk(path), Names{"Newcomer"});
  // The file that has the name now is the open one, with its own count.
  EXPECT_EQ(NamesIn(file), Names{"Newcomer"});
  EXPECT_EQ(file.RecordCount(), 1);
  EXPECT_EQ(file.ReadOnly(), ReadOnlyReason::None);
}

// One step of the killed child's work: a move or a one-record delete chosen by the generator,
// so that the parent can replay the same steps on the names.
struct Step {
  bool deleting;
  int first;
  int second;
};

Step NextStep(std::mt19937& random, int count) {
  Step step{};
  step.deleting = random() % 2 == 0;
  step.first = static_cast<int>(random() % static_cast<unsigned>(count));
  step.second = static_cast<int>(random() % static_cast<unsigned>(count));
  return step;
}

void Replay(const Step& step, Names& names) {
  if (step.deleting) {
    names.erase(names.begin() + step.first);
  } else {
    const std::string held = names[step.first];
    names.erase(names.begin() + step.first);
    names.insert(names.begin() + step.second, held);
  }
}

// "" when the two lists are equal, else where they first differ (the lists are too long to print).
std::string Difference(const Names& expected, const Names& actual) {
  for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    const std::string want = i < expected.size() ? expected[i] : "(none)";
    const std::string got = i < actual.size() ? actual[i] : "(none)";
    if (want != got) {
      return std::to_string(actual.size()) + " records for " + std::to_string(expected.size()) +
             "; record " + std::to_string(i) + " is " + got + " for " + want;
    }
  }
  return {};
}

TEST(StorageKillTest, AKillDuringDeleteOrMoveLeavesTheFileBeforeOrAfterTheStep) {
  TempDir dir{"storage"};
  const std::string path = dir / "F.MIX";
  Names names = NumberedNames(2000);
  WriteIndexFile(path, names);
  std::mt19937 timing(20240611);
  int stepsSeen = 0;

  for (unsigned round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Announces each step on the pipe just before it starts, then works until killed.
      ::close(channel[0]);
      IndexFile file;
      if (!file.Open(path)) ::_exit(3);
      std::mt19937 random(round);
      for (;;) {
        const Step step = NextStep(random, file.RecordCount());
        if (::write(channel[1], "s", 1) != 1) ::_exit(4);
        std::vector<bool> tagged(static_cast<size_t>(file.RecordCount()), false);
        if (step.deleting) tagged[step.first] = true;
        const StorageStatus status =
            step.deleting ? DeleteRecords(file, tagged) : MoveRecord(file, step.first, step.second);
        if (!status) ::_exit(5);
      }
    }
    ::close(channel[1]);
    const int announced = 1 + static_cast<int>(timing() % 6);
    char mark;
    for (int i = 0; i < announced; ++i) ASSERT_EQ(::read(channel[0], &mark, 1), 1);
    std::this_thread::sleep_for(std::chrono::microseconds(timing() % 3000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(channel[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);

    // The file must equal the names after some whole number of steps, at least all those
    // before the last one announced.
    ASSERT_EQ(std::filesystem::file_size(path) % kMechRecordSize, 0u);
    const Names onDisk = NamesOnDisk(path);
    EXPECT_EQ(std::set<std::string>(onDisk.begin(), onDisk.end()).size(), onDisk.size())
        << "a record is there twice";
    std::mt19937 random(round);
    Names replayed = names;
    int done = 0;
    for (; replayed != onDisk && done < announced + 1000; ++done) {
      Replay(NextStep(random, static_cast<int>(replayed.size())), replayed);
    }
    ASSERT_EQ(Difference(replayed, onDisk), "") << "the file is not the result of whole steps";
    EXPECT_GE(done, announced - 1);
    stepsSeen += done;
    names = onDisk;

    // A kill between creating and renaming the temporary file leaves it behind; the index
    // file is not affected by it, and the next open removes it.
    for (const std::string& stray : OtherEntries(dir.Path(), "F.MIX"))
      EXPECT_NE(stray.find(".$$$.TMP"), std::string::npos) << stray;
    const size_t strays = OtherEntries(dir.Path(), "F.MIX").size();
    IndexFile reopened;
    auto opened = reopened.Open(path);
    ASSERT_TRUE(opened) << opened.Error().Text();
    EXPECT_EQ(static_cast<size_t>(opened.Value().staleFilesRemoved), strays);
    EXPECT_EQ(OtherEntries(dir.Path(), "F.MIX"), Names{});
  }
  EXPECT_GT(stepsSeen, 8) << "the child hardly worked before it was killed";
}

// ---------------------------------------------------------------- temporary files

// The one handler of the chained case: it reports on the pipe, then ends the process as the
// terminal's restore does. Its descriptor is fixed before the child forks.
constexpr int kChainFd = 100;
void ReportThenEnd(int signal) {
  [[maybe_unused]] const ssize_t n = ::write(kChainFd, "H", 1);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

TEST(StorageSignalTest, ASignalThatEndsTheProcessDuringARewriteRemovesItsTemporaryFile) {
  TempDir dir{"storage"};
  const std::string path = dir / "F.MIX";
  const Names names = NumberedNames(50);
  struct TestCase {
    int signal;
    bool chained;      // a handler was installed before the rewrite began
    bool justCreated;  // the signal comes the moment the temporary file exists, else when full
  };
  std::vector<TestCase> cases;
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM,
                     SIGVTALRM, SIGPROF, SIGXCPU})
    for (bool chained : {false, true})
      for (bool justCreated : {false, true}) cases.push_back({signal, chained, justCreated});
  for (const TestCase& c : cases) {
    SCOPED_TRACE("signal " + std::to_string(c.signal) + (c.chained ? " after a handler" : "") +
                 (c.justCreated ? " on an empty temporary file" : ""));
    WriteIndexFile(path, names);
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      ::dup2(channel[1], kChainFd);
      if (c.chained) {
        struct sigaction action {};
        action.sa_handler = &ReportThenEnd;
        sigemptyset(&action.sa_mask);
        sigaction(c.signal, &action, nullptr);
      }
      IndexFile file;
      if (!file.Open(path)) ::_exit(3);
      RewriteHooks hooks;
      auto strike = [&](const std::string& temp) {
        if (::access(temp.c_str(), F_OK) != 0) ::_exit(4);
        ::raise(c.signal);
      };
      (c.justCreated ? hooks.afterCreate : hooks.beforeRename) = strike;
      static_cast<void>(MoveRecord(file, 0, 40, hooks));
      ::_exit(5);  // the signal did not end the process
    }
    ::close(channel[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    char said[8] = {};
    const ssize_t n = ::read(channel[0], said, sizeof said);
    ::close(channel[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), c.signal);
    EXPECT_EQ(std::string(said, n > 0 ? static_cast<size_t>(n) : 0), c.chained ? "H" : "")
        << "the handler installed before runs too";
    EXPECT_EQ(OtherEntries(dir.Path(), "F.MIX"), Names{});
    EXPECT_EQ(NamesOnDisk(path), names);
  }
}

// A child that starts a move of `path` and stops just before the rename, holding its
// temporary file, until it is killed.
class PausedRewrite {
 public:
  explicit PausedRewrite(const std::string& path) {
    int channel[2];
    if (::pipe(channel) != 0) return;
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(channel[0]);
      IndexFile file;
      if (!file.Open(path)) ::_exit(3);
      RewriteHooks hooks;
      hooks.beforeRename = [&](const std::string& temp) {
        [[maybe_unused]] const ssize_t n = ::write(channel[1], temp.data(), temp.size());
        ::close(channel[1]);
        for (;;) ::pause();
      };
      static_cast<void>(MoveRecord(file, 0, 1, hooks));
      ::_exit(4);
    }
    ::close(channel[1]);
    temp_ = ReadAll(channel[0]);
    ::close(channel[0]);
  }
  ~PausedRewrite() { Kill(); }

  /// The temporary file the child is writing ("" when it did not get there).
  const std::string& Temp() const { return temp_; }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::string temp_;
};

// A process number that was in use a moment ago and no longer is.
pid_t DeadProcess() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST(StorageStaleFileTest, OpenRemovesTheTemporaryFilesOfDeadWritersAndNoOthers) {
  TempDir dir{"storage"};
  const std::string path = dir / "F.MIX";
  const Names names = NumberedNames(30);
  WriteIndexFile(path, names);

  PausedRewrite live(path);
  ASSERT_NE(live.Temp(), "") << "the child never got to the rename";
  const std::string dead = std::to_string(DeadProcess());
  const std::string alive = std::to_string(::getppid());
  auto make = [&](const std::string& name) { WriteIndexFile(dir / name, {"Stray"}); };
  make(".F.MIX." + dead + ".Ab3dEf.$$$.TMP");   // its writer is gone: removed
  make(".F.MIX." + alive + ".Ab3dEf.$$$.TMP");  // its writer lives: kept
  make(".G.MIX." + dead + ".Ab3dEf.$$$.TMP");   // another file's: kept
  make(".F.MIX." + dead + ".tmp");              // not a temporary file's name: kept
  make("F.MIX." + dead + ".Ab3dEf.$$$.TMP");    // not hidden, so not ours: kept
  ASSERT_EQ(::mkfifo((dir / (".F.MIX." + dead + ".FiFo00.$$$.TMP")).c_str(), 0644), 0);
  const std::string liveName = BaseNameOf(live.Temp());
  auto expectedLeft = [&](bool withLive) {
    Names left = {".F.MIX." + alive + ".Ab3dEf.$$$.TMP", ".G.MIX." + dead + ".Ab3dEf.$$$.TMP",
                  ".F.MIX." + dead + ".tmp", "F.MIX." + dead + ".Ab3dEf.$$$.TMP",
                  ".F.MIX." + dead + ".FiFo00.$$$.TMP"};
    if (withLive) left.push_back(liveName);
    std::sort(left.begin(), left.end());
    return left;
  };
  auto left = [&] {
    Names entries = OtherEntries(dir.Path(), "F.MIX");
    std::sort(entries.begin(), entries.end());
    return entries;
  };

  // While the child works the file is locked: this open may only read, and removes nothing.
  IndexFile reader;
  auto first = reader.Open(path);
  ASSERT_TRUE(first) << first.Error().Text();
  EXPECT_EQ(first.Value().readOnly, ReadOnlyReason::InUse);
  EXPECT_EQ(first.Value().staleFilesRemoved, 0);
  ASSERT_TRUE(reader.Close());

  // Killed, the child leaves its file behind; the next open with the lock clears it and the
  // other dead writer's, and leaves everything else.
  live.Kill();
  EXPECT_EQ(left().size(), 7u);
  IndexFile writer;
  auto second = writer.Open(path);
  ASSERT_TRUE(second) << second.Error().Text();
  EXPECT_EQ(second.Value().readOnly, ReadOnlyReason::None);
  EXPECT_EQ(second.Value().staleFilesRemoved, 2);
  EXPECT_EQ(left(), expectedLeft(false));
  EXPECT_EQ(NamesIn(writer), names);
}

TEST(StorageStaleFileTest, ALockedTemporaryFileIsKeptEvenWhenItsNameSaysOurs) {
  TempDir dir{"storage"};
  const std::string path = dir / "F.MIX";
  WriteIndexFile(path, NumberedNames(10));
  // A temporary file that names this process, locked by another open of it: a writer at
  // work that the process number alone would not protect (one from another pid namespace).
  std::string temp;
  const int fd = CreateTemporaryFileBeside(path, 0644, temp);
  ASSERT_GE(fd, 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
  {
    IndexFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_TRUE(std::filesystem::exists(temp));
  }
  ::close(fd);  // the writer is gone: the file is stale now
  IndexFile file;
  auto opened = file.Open(path);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened.Value().staleFilesRemoved, 1);
  EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST(StorageNameTest, FilesWithTheLongestNamesCanBeRewritten) {
  TempDir dir{"storage"};
  for (const size_t length : {size_t{12}, size_t{64}, size_t{65}, size_t{246}, size_t{255}}) {
    SCOPED_TRACE(std::to_string(length) + " characters");
    const std::string name = std::string(length - 4, 'N') + ".MIX";
    const std::string path = dir / name;
    WriteIndexFile(path, {"A", "B", "C"});
    IndexFile file;
    ASSERT_TRUE(file.Open(path));
    std::string temp;
    RewriteHooks hooks;
    hooks.beforeRename = [&](const std::string& t) { temp = BaseNameOf(t); };
    const StorageStatus moved = MoveRecord(file, 0, 2, hooks);
    ASSERT_TRUE(moved) << moved.Error().Text();
    EXPECT_LE(temp.size(), 91u) << temp;  // ".", stem, ".", pid, ".", 6, ".$$$.TMP"
    EXPECT_EQ(temp.front(), '.');
    std::vector<bool> tagged = {true, false, false};
    const StorageStatus deleted = DeleteRecords(file, tagged);
    ASSERT_TRUE(deleted) << deleted.Error().Text();
    EXPECT_EQ(NamesOnDisk(path), (Names{"C", "A"}));
    EXPECT_EQ(OtherEntries(dir.Path(), name), Names{});
    ASSERT_TRUE(file.Close());
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace kolvar
