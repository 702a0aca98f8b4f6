// Faults of the file system and of the process: after each, every record that was on disk is
// still there, readable, and the open IndexFile is as it was.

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

TEST_F(StorageFaultTest, ARenameThatFailsLeavesTheIndexFileWhole) {
  struct TestCase {
    const char* fault;
    std::function<void(const std::string& temp)> strike;
    int code;
    std::string survivor;  // where the untouched records are afterwards
  };
  const std::string aside = dir / "aside";
  const TestCase cases[] = {
      {"temporary file taken away", [](const std::string& temp) { ::unlink(temp.c_str()); }, ENOENT,
       path},
      {"index name taken by a directory",
       [&](const std::string&) {
         std::filesystem::create_directory(aside);
         std::filesystem::rename(path, aside + "/F.MIX");
         std::filesystem::create_directory(path);
       },
       EISDIR, aside + "/F.MIX"},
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
    EXPECT_EQ(status.Error().code, c.code) << status.Error().Text();
    EXPECT_EQ(testing::DirectoryOf(tempSeen), dir.Path()) << "the temporary file is not beside";
    EXPECT_FALSE(std::filesystem::exists(tempSeen));
    EXPECT_EQ(NamesOnDisk(c.survivor), names);
    EXPECT_EQ(NamesIn(file), names);
  }
}

TEST_F(StorageFaultTest, AFileReplacedSinceOpeningIsNotOverwritten) {
  const std::string other = dir / "other";
  WriteIndexFile(other, {"Newcomer"});
  std::filesystem::rename(other, path);

  std::vector<bool> tagged(names.size(), false);
  tagged[1] = true;
  const StorageStatus status = DeleteRecords(file, tagged);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.Error().kind, StorageErrorKind::FileChanged);
  EXPECT_EQ(NamesOnDisk(path), Names{"Newcomer"});
  EXPECT_EQ(NamesIn(file), names);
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
    // file is not affected by it.
    for (const std::string& stray : OtherEntries(dir.Path(), "F.MIX")) {
      EXPECT_NE(stray.find(".$$$.TMP"), std::string::npos) << stray;
      std::filesystem::remove(dir / stray);
    }
  }
  EXPECT_GT(stepsSeen, 8) << "the child hardly worked before it was killed";
}

}  // namespace
}  // namespace kolvar
