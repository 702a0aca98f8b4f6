// One index file and other writers: a second IndexFile (another editor, an import) finds the
// write lock taken and may only read; a program that ignores the lock and appends, replaces or
// removes the file is caught before the next write, which then writes nothing and takes in
// what it found.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "storage/index_edit.h"
#include "storage/index_file.h"
#include "storage_fixture.h"

namespace kolvar {
namespace {

using testing::AppendBytes;
using testing::IndexFileBytes;
using testing::NamedRecord;
using testing::NamesIn;
using testing::NamesOnDisk;
using testing::NumberedNames;
using testing::OtherEntries;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteIndexFile;

using Names = std::vector<std::string>;

// Every write an editor or an import makes, on a file of at least 4 records.
struct Write {
  const char* what;
  std::function<StorageStatus(IndexFile&)> run;
};
const std::vector<Write>& Writes() {
  static const std::vector<Write> writes = {
      {"save", [](IndexFile& f) { return f.WriteRecord(1, NamedRecord("Saved")); }},
      {"append", [](IndexFile& f) { return f.WriteRecord(f.RecordCount(), NamedRecord("New")); }},
      {"import",
       [](IndexFile& f) {
         const std::vector<RawRecord> two = {NamedRecord("In 1"), NamedRecord("In 2")};
         return f.AppendRecords(two);
       }},
      {"delete",
       [](IndexFile& f) {
         std::vector<bool> tagged(static_cast<size_t>(f.RecordCount()), false);
         tagged[0] = true;
         return DeleteRecords(f, tagged);
       }},
      {"move", [](IndexFile& f) { return MoveRecord(f, 0, 2); }},
  };
  return writes;
}

// Appends records to the file as a program that knows nothing of locks would.
void AppendBehindTheBack(const std::string& path, const Names& names) {
  AppendBytes(path, IndexFileBytes(names));
}

// Everything a descriptor reads from the start.
std::string BytesOf(int fd) {
  std::string bytes;
  char buffer[4096];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n <= 0) return bytes;
    bytes.append(buffer, static_cast<size_t>(n));
    at += n;
  }
}

class IndexSharingTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteIndexFile(path, names); }

  TempDir dir{"storage"};
  std::string path = dir / "F.MIX";
  Names names = NumberedNames(37);
};

TEST_F(IndexSharingTest, ASecondOpenFindsTheFileInUseAndMayOnlyReadIt) {
  IndexFile first;
  ASSERT_TRUE(first.Open(path));
  EXPECT_EQ(first.ReadOnly(), ReadOnlyReason::None);

  IndexFile second;
  auto opened = second.Open(path);
  ASSERT_TRUE(opened) << opened.Error().Text();
  EXPECT_EQ(opened.Value().readOnly, ReadOnlyReason::InUse);
  EXPECT_EQ(NamesIn(second), names);
  for (const Write& write : Writes()) {
    SCOPED_TRACE(write.what);
    const StorageStatus status = write.run(second);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.Error().kind, StorageErrorKind::InUse);
    EXPECT_NE(status.Error().Text().find("F.MIX: another editor has it open for writing"),
              std::string::npos)
        << status.Error().Text();
  }
  EXPECT_EQ(NamesOnDisk(path), names);

  // An import asks for writing and is refused outright.
  IndexFile importer;
  auto refused = importer.Open(path, IndexAccess::ReadWrite);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.Error().kind, StorageErrorKind::InUse);
  EXPECT_FALSE(importer.IsOpen());

  // The first keeps writing; once it closes, the file is free for the next.
  ASSERT_TRUE(first.WriteRecord(0, NamedRecord("First")));
  ASSERT_TRUE(first.Close());
  auto free = importer.Open(path, IndexAccess::ReadWrite);
  ASSERT_TRUE(free) << free.Error().Text();
  EXPECT_EQ(importer.ReadOnly(), ReadOnlyReason::None);
}

TEST_F(IndexSharingTest, OpeningTheOpenFileAgainKeepsItsLock) {
  IndexFile file;
  ASSERT_TRUE(file.Open(path));
  const testing::WorkingDirectory here(dir.Path());
  for (const IndexAccess access : {IndexAccess::ReadWriteIfPossible, IndexAccess::ReadWrite}) {
    auto again = file.Open("F.MIX", access);  // the same file by another name
    ASSERT_TRUE(again) << again.Error().Text();
    EXPECT_EQ(again.Value().readOnly, ReadOnlyReason::None);
    EXPECT_EQ(file.FileName(), "F.MIX");
    EXPECT_TRUE(file.WriteRecord(file.RecordCount(), NamedRecord("Appended")));
  }
  IndexFile other;
  ASSERT_TRUE(other.Open(path));
  EXPECT_EQ(other.ReadOnly(), ReadOnlyReason::InUse);
}

TEST_F(IndexSharingTest, TheLockMovesWithTheFileWhenARewriteReplacesIt) {
  IndexFile editor;
  ASSERT_TRUE(editor.Open(path));
  ReadOnlyReason duringRewrite = ReadOnlyReason::None;
  RewriteHooks hooks;
  hooks.beforeRename = [&](const std::string&) {
    IndexFile other;
    if (other.Open(path)) duringRewrite = other.ReadOnly();
  };
  std::vector<bool> tagged(names.size(), false);
  tagged[3] = true;
  ASSERT_TRUE(DeleteRecords(editor, tagged, hooks));
  EXPECT_EQ(duringRewrite, ReadOnlyReason::InUse);
  // Right after the rename the new file is locked already: there is no moment without.
  IndexFile after;
  ASSERT_TRUE(after.Open(path));
  EXPECT_EQ(after.ReadOnly(), ReadOnlyReason::InUse);
  EXPECT_EQ(after.RecordCount(), 36);
}

TEST_F(IndexSharingTest, RecordsAppendedByAnotherProgramAreNeverLost) {
  for (const Write& write : Writes()) {
    SCOPED_TRACE(write.what);
    WriteIndexFile(path, names);
    IndexFile file;
    ASSERT_TRUE(file.Open(path));
    const Names outside = {"Outside 1", "Outside 2", "Outside 3", "Outside 4", "Outside 5",
                           "Outside 6", "Outside 7", "Outside 8", "Outside 9", "Outside 10"};
    AppendBehindTheBack(path, outside);
    Names all = names;
    all.insert(all.end(), outside.begin(), outside.end());

    const StorageStatus refused = write.run(file);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().kind, StorageErrorKind::FileChanged);
    EXPECT_NE(refused.Error().Text().find("F.MIX: another program changed it: it holds 47 "
                                          "records now, not 37; nothing was written"),
              std::string::npos)
        << refused.Error().Text();
    EXPECT_EQ(NamesOnDisk(path), all) << "nothing was written";
    EXPECT_EQ(file.RecordCount(), 47) << "the new count is taken in";
    EXPECT_EQ(OtherEntries(dir.Path(), "F.MIX"), Names{});

    // Tried again, the write goes through and keeps the records from outside.
    const StorageStatus again = write.run(file);
    ASSERT_TRUE(again) << again.Error().Text();
    const Names after = NamesOnDisk(path);
    for (const std::string& name : outside)
      EXPECT_NE(std::find(after.begin(), after.end(), name), after.end()) << name;
  }
}

// Writes one record over record `position` in place (same size, same file), as a program that
// knows nothing of locks would.
void RewriteInPlace(const std::string& path, int position, const std::string& name) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const RawRecord record = NamedRecord(name);
  ASSERT_EQ(::pwrite(fd, record.data(), record.size(), off_t{position} * kMechRecordSize),
            static_cast<ssize_t>(record.size()));
  ::close(fd);
}

TEST_F(IndexSharingTest, ARecordRewrittenInPlaceBehindTheBackIsNotSavedOver) {
  IndexFile file;
  ASSERT_TRUE(file.Open(path));
  ASSERT_TRUE(file.ReadRecord(5));  // the editor loads the design it will save
  RewriteInPlace(path, 5, "Outside");

  const StorageStatus refused = file.WriteRecord(5, NamedRecord("Saved"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.Error().kind, StorageErrorKind::FileChanged);
  EXPECT_EQ(refused.Error().Text(),
            "Cannot write to " + path +
                ": another program changed record 6 since it was read (the design Outside is "
                "there now); nothing was written");
  EXPECT_EQ(NamesOnDisk(path)[5], "Outside");

  // The change is taken in: saving again is the user's answer, and goes through. So does a
  // save over another record that nobody changed, and the next save of the same one.
  ASSERT_TRUE(file.WriteRecord(5, NamedRecord("Saved")));
  ASSERT_TRUE(file.WriteRecord(5, NamedRecord("Saved again")));
  ASSERT_TRUE(file.ReadRecord(2));
  ASSERT_TRUE(file.WriteRecord(2, NamedRecord("Two")));
  Names expected = names;
  expected[5] = "Saved again";
  expected[2] = "Two";
  EXPECT_EQ(NamesOnDisk(path), expected);
}

TEST_F(IndexSharingTest, AnInPlaceWriteIsCaughtByTheChangeTimeForARecordNotReadHere) {
  IndexFile file;
  ASSERT_TRUE(file.Open(path));
  // The change time moves in the file system's clock ticks (a few milliseconds at most):
  // the outside write must fall in a later one than the file's making.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  RewriteInPlace(path, 3, "Outside");
  const StorageStatus refused = file.WriteRecord(5, NamedRecord("Saved"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.Error().kind, StorageErrorKind::FileChanged);
  EXPECT_NE(refused.Error().Text().find("another program wrote to it"), std::string::npos);
  ASSERT_TRUE(file.WriteRecord(5, NamedRecord("Saved")));
  EXPECT_EQ(NamesOnDisk(path)[3], "Outside");
}

TEST_F(IndexSharingTest, AFileReplacedOrRemovedBehindTheBackIsNeverWrittenBlindly) {
  struct Fault {
    const char* what;
    bool remove;  // else another file is renamed onto the name
  };
  for (const Fault fault : {Fault{"replaced by rename", false}, Fault{"removed", true}}) {
    for (const Write& write : Writes()) {
      SCOPED_TRACE(std::string(fault.what) + ", " + write.what);
      WriteIndexFile(path, names);
      IndexFile file;
      ASSERT_TRUE(file.Open(path));
      // The old file, as whoever still has it open sees it.
      const std::string before = ReadBytes(path);
      const int orphan = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(orphan, 0);
      const Names replacement = {"Other A", "Other B", "Other C", "Other D", "Other E"};
      if (fault.remove) {
        ASSERT_EQ(::unlink(path.c_str()), 0);
      } else {
        WriteIndexFile(dir / "incoming", replacement);
        std::filesystem::rename(dir / "incoming", path);
      }

      const StorageStatus refused = write.run(file);
      ASSERT_FALSE(refused);
      EXPECT_EQ(refused.Error().kind, StorageErrorKind::FileReplaced);
      EXPECT_NE(refused.Error().Text().find("nothing was written"), std::string::npos)
          << refused.Error().Text();
      if (fault.remove) {
        // Nothing to take in: the old file stays open, unwritten, and the name stays free.
        EXPECT_EQ(refused.Error().code, ENOENT);
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(NamesIn(file), names);
      } else {
        EXPECT_NE(refused.Error().Text().find("another file took its name since it was opened "
                                              "(it holds 5 records)"),
                  std::string::npos)
            << refused.Error().Text();
        EXPECT_EQ(NamesOnDisk(path), replacement);
        EXPECT_EQ(NamesIn(file), replacement) << "the replacement is the open file now";
        EXPECT_EQ(file.RecordCount(), 5);
        EXPECT_TRUE(write.run(file)) << "and takes the next write";
      }
      EXPECT_EQ(BytesOf(orphan), before) << "the old file took no write";
      ::close(orphan);
      EXPECT_EQ(OtherEntries(dir.Path(), "F.MIX"), Names{});
    }
  }
}

TEST_F(IndexSharingTest, ARewriteThatAnotherProgramOvertakesWritesNothing) {
  IndexFile file;
  ASSERT_TRUE(file.Open(path));
  RewriteHooks hooks;
  hooks.beforeRename = [&](const std::string&) { AppendBehindTheBack(path, {"Late"}); };
  const StorageStatus status = MoveRecord(file, 0, 30, hooks);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.Error().kind, StorageErrorKind::FileChanged);
  Names all = names;
  all.push_back("Late");
  EXPECT_EQ(NamesOnDisk(path), all);
  EXPECT_EQ(file.RecordCount(), 38);
  EXPECT_EQ(OtherEntries(dir.Path(), "F.MIX"), Names{}) << "the copy is removed";
}

}  // namespace
}  // namespace kolvar
