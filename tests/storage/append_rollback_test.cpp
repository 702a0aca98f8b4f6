// Appends that are cut short where no signal handler can step in (SIGKILL, a power loss): the
// rollback note beside the file lets the next open, or a batch reader, put the file back as it
// was before the append, or leave it with every new record, never with a part of them.

#include "storage/append_rollback.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "storage/index_file.h"
#include "storage_fixture.h"
#include "support/unprivileged.h"

namespace kolvar::testing {
namespace {

using Names = std::vector<std::string>;

constexpr int kBatch = 1500;  // records per append: half a megabyte, many pages

// The names of append number `k` of the killed child.
Names BatchNames(int k) {
  Names names;
  for (int i = 0; i < kBatch; ++i) {
    names.emplace_back("Batch " + std::to_string(k) + " " + std::to_string(i));
  }
  return names;
}

std::vector<RawRecord> Records(const Names& names) {
  std::vector<RawRecord> records;
  records.reserve(names.size());
  for (const std::string& name : names) records.push_back(NamedRecord(name));
  return records;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

TEST(AppendKillTest, AKillAtAnyPointOfAnAppendLeavesTheOldFileOrEveryNewRecord) {
  TempDir dir{"storage"};
  const std::string path = dir / "F.MIX";
  const Names base = NumberedNames(3);
  const int batches = (kMaxIndexRecords - static_cast<int>(base.size())) / kBatch;
  std::vector<std::vector<RawRecord>> records;
  records.reserve(static_cast<size_t>(batches));
  for (int k = 0; k < batches; ++k) records.push_back(Records(BatchNames(k)));
  std::mt19937 timing(20261231);
  int interrupted = 0;  // kills that struck with an append under way (its note was there)
  int torn = 0;         // of those, the ones that left a part of the records in the file
  int rounds = 0;
  // Kills go on until enough struck inside an append to have shown a torn tail.
  for (; rounds < 400 && (interrupted < 12 || torn < 3); ++rounds) {
    SCOPED_TRACE("round " + std::to_string(rounds));
    WriteIndexFile(path, base);
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Says on the pipe when each append begins, then appends until it is killed.
      ::close(channel[0]);
      IndexFile file;
      if (!file.Open(path)) ::_exit(3);
      for (const std::vector<RawRecord>& batch : records) {
        if (::write(channel[1], "a", 1) != 1) ::_exit(4);
        if (!file.AppendRecords(batch)) ::_exit(5);
      }
      for (;;) ::pause();
    }
    ::close(channel[1]);
    // The kill falls in the second append: at a random moment of as long as the first took
    // (the machine's own pace sets where the moments lie, under a sanitizer or a load alike),
    // or, every other round, the moment the file is seen growing, in the middle of the write.
    char mark;
    ASSERT_EQ(::read(channel[0], &mark, 1), 1);
    const auto first = std::chrono::steady_clock::now();
    ASSERT_EQ(::read(channel[0], &mark, 1), 1);
    const auto second = std::chrono::steady_clock::now();
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(second - first);
    if (rounds % 2 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(
          timing() % static_cast<unsigned>(std::max<int64_t>(took.count(), 1))));
    } else {
      const size_t firstEnd = (base.size() + kBatch) * kMechRecordSize;
      struct stat st {};
      while (::stat(path.c_str(), &st) == 0 && static_cast<size_t>(st.st_size) == firstEnd &&
             std::chrono::steady_clock::now() - second < 2 * took) {
      }
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(channel[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);

    const auto rawSize = static_cast<size_t>(std::filesystem::file_size(path));
    const bool noted = Exists(RollbackNotePathFor(path));
    const size_t batchBytes = size_t{kBatch} * kMechRecordSize;
    const size_t baseBytes = base.size() * kMechRecordSize;
    interrupted += noted ? 1 : 0;
    torn += (rawSize - baseBytes) % batchBytes != 0 ? 1 : 0;

    IndexFile reopened;
    auto opened = reopened.Open(path);
    ASSERT_TRUE(opened) << opened.Error().Text();
    EXPECT_FALSE(Exists(RollbackNotePathFor(path)));
    const Names onDisk = NamesOnDisk(path);
    ASSERT_EQ(std::filesystem::file_size(path) % kMechRecordSize, 0u);
    ASSERT_EQ((onDisk.size() - base.size()) % kBatch, 0u) << onDisk.size() << " records";
    Names expected = base;
    for (int k = 0; expected.size() < onDisk.size(); ++k) {
      const Names more = BatchNames(k);
      expected.insert(expected.end(), more.begin(), more.end());
    }
    ASSERT_EQ(onDisk, expected);
    EXPECT_EQ(reopened.RecordCount(), static_cast<int>(onDisk.size()));
    if (rawSize != onDisk.size() * kMechRecordSize) {
      EXPECT_EQ(opened.Value().undoneAppend,
                "an interrupted append to " + path +
                    " was undone: " + std::to_string(rawSize - onDisk.size() * kMechRecordSize) +
                    " bytes cut off, back to " + std::to_string(onDisk.size()) + " records");
    } else {
      EXPECT_EQ(opened.Value().undoneAppend, "");
    }
    EXPECT_EQ(OtherEntries(dir.Path(), "F.MIX"), Names{});
  }
  EXPECT_GE(interrupted, 12) << "in " << rounds << " rounds";
  EXPECT_GE(torn, 3) << "in " << rounds << " rounds, " << interrupted << " inside an append";
}

// The states a note can be found in, set up by hand: the file as the kill left it.
TEST(AppendUndoTest, CutsAPartialAppendBackAndKeepsAWholeOneOrAFileTheNoteIsNotFor) {
  TempDir dir{"storage"};
  const std::string path = dir / "F.MIX";
  const Names base = NumberedNames(4);
  const std::string added = IndexFileBytes({"New 1", "New 2", "New 3"});
  const std::span<const uint8_t> addedBytes(reinterpret_cast<const uint8_t*>(added.data()),
                                            added.size());
  struct TestCase {
    const char* what;
    size_t addedPresent;  // bytes of the append in the file
    bool otherFile;       // the note is for a file that had the name before
    bool damagedNote;
    size_t keptRecords;
  };
  const std::vector<TestCase> cases = {
      {"killed before the first byte", 0, false, false, 4},
      {"killed inside a page", 1000, false, false, 4},
      {"killed at a record's end", 2 * kMechRecordSize, false, false, 4},
      {"killed after the last byte", added.size(), false, false, 7},
      {"a note of another file", 1000, true, false, 4 + 2},
      {"a note cut short", 1000, false, true, 4 + 2},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteIndexFile(path, base);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    if (c.otherFile) st.st_ino += 1;
    ASSERT_EQ(WriteRollbackNote(path, st, st.st_size, addedBytes), 0);
    if (c.damagedNote) std::filesystem::resize_file(RollbackNotePathFor(path), 30);
    AppendBytes(path, std::string_view(added).substr(0, c.addedPresent));

    // The batch readers mend it without holding the file; the editor's open does the same.
    const AppendUndo undo = UndoInterruptedAppendOf(path);
    EXPECT_TRUE(undo.noteFound);
    EXPECT_EQ(undo.error, 0);
    EXPECT_FALSE(Exists(RollbackNotePathFor(path)));
    const bool cut = c.keptRecords == 4 && c.addedPresent > 0;
    EXPECT_EQ(undo.removedBytes, cut ? static_cast<off_t>(c.addedPresent) : 0);
    EXPECT_EQ(std::filesystem::file_size(path),
              cut ? base.size() * kMechRecordSize : base.size() * kMechRecordSize + c.addedPresent);
    EXPECT_EQ(NamesOnDisk(path).size(), c.keptRecords);
  }
  // Without a note nothing is looked at, and nothing is said.
  AppendBytes(path, "xyz");
  const AppendUndo none = UndoInterruptedAppendOf(path);
  EXPECT_FALSE(none.noteFound);
  EXPECT_EQ(AppendUndoText("F.MIX", none), "");
}

// A file we may write in a directory we may not: no note can go beside it, so nothing is
// appended rather than appended without a way back.
TEST(AppendUndoTest, AnAppendWhoseNoteCannotBeWrittenWritesNothing) {
  TempDir dir{"storage"};
  WriteIndexFile(dir / "F.MIX", NumberedNames(2));
  ASSERT_EQ(::chmod((dir / "F.MIX").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
  const std::string before = ReadBytes(dir / "F.MIX");
  const WorkingDirectory here(dir.Path());
  const std::string report = RunUnprivileged(
      [&] {
        IndexFile file;
        ASSERT_TRUE(file.Open("F.MIX"));
        const StorageStatus refused = file.AppendRecords(Records({"New 1", "New 2"}));
        ASSERT_FALSE(refused);
        EXPECT_EQ(
            refused.Error().Text(),
            "Cannot append to F.MIX: its rollback note cannot be written beside it (Permission "
            "denied); nothing was appended");
        EXPECT_EQ(file.RecordCount(), 2);
      },
      ChildPaths::Full);  // the index file is followed by its full path
  ::chmod(dir.Path().c_str(), 0755);
  if (Skipped(report)) GTEST_SKIP() << report;
  EXPECT_EQ(report, "");
  EXPECT_EQ(ReadBytes(dir / "F.MIX"), before);
}

TEST(AppendUndoTest, AnAppendThatAnotherWriterHasUnderWayIsLeftToIt) {
  TempDir dir{"storage"};
  const std::string path = dir / "F.MIX";
  WriteIndexFile(path, NumberedNames(2));
  IndexFile writer;  // holds the lock, as an import at work does
  ASSERT_TRUE(writer.Open(path));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  const std::string added = IndexFileBytes({"New"});
  ASSERT_EQ(WriteRollbackNote(path, st, st.st_size,
                              std::span(reinterpret_cast<const uint8_t*>(added.data()), 100)),
            0);
  AppendBytes(path, added.substr(0, 50));
  const AppendUndo undo = UndoInterruptedAppendOf(path);
  EXPECT_EQ(undo.removedBytes, 0);
  EXPECT_TRUE(Exists(RollbackNotePathFor(path)));
  EXPECT_EQ(std::filesystem::file_size(path), 2 * kMechRecordSize + 50);
}

}  // namespace
}  // namespace kolvar::testing
