/*
 * Checks opening, counting, reading and writing an index file record by record. The count follows
 * from the file's size, and a write may land on an existing record or directly after the last one;
 * other positions fail with an error kind and leave the bytes unchanged. The tests prepare a file
 * on disk, act through IndexFile, and compare the outcome with bytes or names read back
 * separately. Refusals get as much attention as successes: a failed open must not disturb the file
 * already open, and a file that may not be written must still be readable. That last case runs in
 * an unprivileged child process, which reports its failures as text.
 */
#include "storage/index_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "storage_fixture.h"
#include "support/unprivileged.h"

namespace kolvar {
namespace {

using testing::NamedRecord;
using testing::NamesIn;
using testing::NamesOnDisk;
using testing::NumberedNames;
using testing::ReadBytes;
using testing::StatusOf;
using testing::TempDir;
using testing::WriteIndexFile;

// Gives each test its own scratch directory and one closed IndexFile, which several tests open
// more than once.
class IndexFileTest : public ::testing::Test {
 protected:
  // Opens `name` in the scratch directory, failing the test when that fails.
  void OpenOrFail(const std::string& name) {
    // A failed ASSERT here returns from the helper alone, so the calling test still runs its
    // remaining checks.
    auto opened = file.Open(dir / name);
    ASSERT_TRUE(opened) << opened.Error().Text();
  }

  TempDir dir{"storage"};
  IndexFile file;
};

// Open creates the file at once, before any record is written, and reports through `existed`
// whether it was there. Opening the same name again therefore reports true.
TEST_F(IndexFileTest, OpeningANameThatDoesNotExistCreatesAnEmptyFile) {
  auto opened = file.Open(dir / "NEW.MIX");
  ASSERT_TRUE(opened) << opened.Error().Text();
  EXPECT_FALSE(opened.Value().existed);
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(file.RecordCount(), 0);
  // FileName gives back the name as it was passed, while Path is absolute.
  EXPECT_EQ(file.FileName(), dir / "NEW.MIX");
  EXPECT_EQ(file.Path().front(), '/');
  ASSERT_TRUE(std::filesystem::exists(dir / "NEW.MIX"));
  EXPECT_EQ(std::filesystem::file_size(dir / "NEW.MIX"), 0u);

  auto again = file.Open(dir / "NEW.MIX");
  ASSERT_TRUE(again) << again.Error().Text();
  EXPECT_TRUE(again.Value().existed);
}

TEST_F(IndexFileTest, TheRecordCountIsTheNumberOfWholeRecords) {
  struct TestCase {
    size_t records;
    size_t strayBytes;
    int expected;
  };
  // A record is 336 bytes, so 335 stray bytes are one short of a record and count as none. Two
  // records and 328 bytes make 1,000 bytes, and 1,000 / 336 rounds down to 2.
  const TestCase cases[] = {{0, 0, 0}, {0, 335, 0}, {1, 0, 1}, {2, 328, 2}, {10, 1, 10}};
  for (const TestCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.records) + " records and " + std::to_string(c.strayBytes) +
                 " stray bytes");
    WriteIndexFile(dir / "COUNT.MIX", NumberedNames(static_cast<int>(c.records)), c.strayBytes);
    OpenOrFail("COUNT.MIX");
    EXPECT_EQ(file.RecordCount(), c.expected);
    EXPECT_EQ(NamesIn(file).size(), static_cast<size_t>(c.expected));
  }
}

TEST_F(IndexFileTest, AppendingAfterAPartialRecordAsksFirstThenWritesAtTheNextWholeRecord) {
  // 1,000 bytes: two records and 328 stray bytes, which the new record would overwrite.
  WriteIndexFile(dir / "ODD.MIX", {"Alpha", "Beta"}, 328);
  const std::string before = ReadBytes(dir / "ODD.MIX");
  ASSERT_EQ(before.size(), 1000u);
  OpenOrFail("ODD.MIX");
  EXPECT_EQ(file.TrailingBytes(), 328);
  EXPECT_EQ(TrailingBytesText("ODD.MIX", 2, 328),
            "ODD.MIX has 328 bytes after its 2 whole records: they hold no whole design");

  // Not without a yes: one record or many, nothing is written.
  const RawRecord gamma = NamedRecord("Gamma");
  const std::vector<RawRecord> more = {gamma, gamma};
  // Both appends are made while the list is built, before the first check, so the comparison with
  // `before` shows that neither wrote anything.
  for (const StorageStatus& refused : {file.WriteRecord(2, gamma), file.AppendRecords(more)}) {
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().kind, StorageErrorKind::PartialRecord);
    EXPECT_EQ(refused.Error().Text(),
              "Cannot append to " + file.FileName() +
                  ": it ends in 328 bytes after its last whole record, which this would "
                  "overwrite; nothing was written");
  }
  EXPECT_EQ(ReadBytes(dir / "ODD.MIX"), before);
  // A write over a whole record leaves them alone and needs no question.
  ASSERT_TRUE(file.WriteRecord(1, NamedRecord("Beta")));

  // Consent is given on the open file, not with the write itself. The same write at position 2
  // that was refused above now succeeds.
  file.AcceptLosingTrailingBytes();
  const StorageStatus written = file.WriteRecord(2, gamma);
  ASSERT_TRUE(written) << written.Error().Text();

  // The new record starts at 2 * 336 = 672 and covers the 328 stray bytes and 8 more, so the file
  // ends at 1,008 bytes, exactly three records. The first 672 bytes are unchanged because Beta was
  // overwritten with an identical record.
  const std::string after = ReadBytes(dir / "ODD.MIX");
  ASSERT_EQ(after.size(), 1008u);
  EXPECT_EQ(after.substr(0, 672), before.substr(0, 672));
  EXPECT_EQ(std::memcmp(after.data() + 672, gamma.data(), kMechRecordSize), 0);
  EXPECT_EQ(file.RecordCount(), 3);
  EXPECT_EQ(file.TrailingBytes(), 0);
}

TEST_F(IndexFileTest, RecordsReadBackByteForByteAfterOverwriteAndReopen) {
  OpenOrFail("RW.MIX");
  for (const char* name : {"Atlas", "Locust", "Catapult"}) {
    // Writing at the current count appends and raises the count by one, so the three names land at
    // 0, 1 and 2.
    const StorageStatus written = file.WriteRecord(file.RecordCount(), NamedRecord(name));
    ASSERT_TRUE(written) << written.Error().Text();
  }
  // An overwrite at 1 replaces Locust and must leave both the count and the neighbours as they
  // were.
  ASSERT_TRUE(file.WriteRecord(1, NamedRecord("Wasp")));
  EXPECT_EQ(file.RecordCount(), 3);

  auto middle = file.ReadRecord(1);
  ASSERT_TRUE(middle) << middle.Error().Text();
  EXPECT_EQ(middle.Value(), NamedRecord("Wasp"));

  const std::vector<std::string> expected = {"Atlas", "Wasp", "Catapult"};
  EXPECT_EQ(NamesIn(file), expected);
  // The names are checked again from the disk once the file is closed, so the result does not rest
  // on what the open object holds.
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(NamesOnDisk(dir / "RW.MIX"), expected);
}

TEST_F(IndexFileTest, PositionsOutsideTheRecordsFailWithoutChange) {
  WriteIndexFile(dir / "TWO.MIX", {"Alpha", "Beta"});
  const std::string before = ReadBytes(dir / "TWO.MIX");
  OpenOrFail("TWO.MIX");
  const RawRecord record = NamedRecord("Stray");

  struct TestCase {
    const char* what;
    std::function<StorageStatus()> run;
  };
  // With two records, reads reach 0 and 1, and writes also 2, which appends. Position 3 would
  // leave a gap, so it is refused. StatusOf reduces a read's result to its status, which lets
  // reads and writes share one table.
  const TestCase cases[] = {
      {"read at -1", [&] { return StatusOf(file.ReadRecord(-1)); }},
      {"read at the count", [&] { return StatusOf(file.ReadRecord(2)); }},
      {"write at -1", [&] { return file.WriteRecord(-1, record); }},
      {"write past the end", [&] { return file.WriteRecord(3, record); }},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.what);
    const StorageStatus status = c.run();
    ASSERT_FALSE(status);
    EXPECT_EQ(status.Error().kind, StorageErrorKind::NoSuchRecord);
    EXPECT_EQ(file.RecordCount(), 2);
  }
  // A refused position must not spoil the open file: the last valid record can still be read.
  EXPECT_TRUE(file.ReadRecord(1));
  EXPECT_EQ(ReadBytes(dir / "TWO.MIX"), before);
}

TEST_F(IndexFileTest, AFailedOpenKeepsThePreviousFileOpen) {
  WriteIndexFile(dir / "KEEP.MIX", {"Alpha", "Beta"});
  // An ordinary file, used below as if it were a directory, so that opening a name inside it fails
  // with ENOTDIR.
  WriteIndexFile(dir / "PLAIN", {});
  std::filesystem::create_directory(dir / "SUB.MIX");
  ASSERT_EQ(::mkfifo((dir / "PIPE.MIX").c_str(), 0644), 0);
  // A link with an ordinary name that leads to a device: the kind of file has to be judged on what
  // the link points to.
  std::filesystem::create_symlink("/dev/zero", dir / "ZERO.MIX");
  OpenOrFail("KEEP.MIX");

  // None of these may block or be read: a FIFO with no writer, a device without end.
  struct TestCase {
    std::string name;
    std::string reason;
  };
  const TestCase cases[] = {
      {dir / "NOWHERE/X.MIX", std::strerror(ENOENT)},
      {dir / "PLAIN/X.MIX", std::strerror(ENOTDIR)},
      {dir / "SUB.MIX", std::strerror(EISDIR)},
      {dir / "PIPE.MIX", "it is a named pipe (FIFO), not an ordinary file"},
      {dir / "ZERO.MIX", "it is a device, not an ordinary file"},
      {"/dev/null", "it is a device, not an ordinary file"},
      {"", std::strerror(ENOENT)},
  };
  // The same IndexFile is used throughout, so after each failure it must still be open on KEEP.MIX
  // with its name and records intact. Open may let go of the old file only once the new one has
  // proved usable.
  for (const TestCase& c : cases) {
    SCOPED_TRACE("opening \"" + c.name + "\"");
    auto opened = file.Open(c.name);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.Error().reason, c.reason);
    EXPECT_NE(opened.Error().Text().find(c.name + ": " + c.reason), std::string::npos)
        << opened.Error().Text();
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.FileName(), dir / "KEEP.MIX");
    EXPECT_EQ(NamesIn(file), (std::vector<std::string>{"Alpha", "Beta"}));
  }
  // Open creates a missing file, but not a missing directory on the way to it.
  EXPECT_FALSE(std::filesystem::exists(dir / "NOWHERE"));
}

TEST_F(IndexFileTest, AFileWeMayNotWriteIsOpenedForReadingOnlyAndTakesNoWrite) {
  WriteIndexFile(dir / "RO.MIX", {"Alpha", "Beta"});
  const std::string before = ReadBytes(dir / "RO.MIX");
  ::chmod((dir / "RO.MIX").c_str(), 0444);
  ::chmod(dir.Path().c_str(), 0755);
  // The child works in the scratch directory by relative names, so the directories above it
  // need not be open to it.
  const testing::WorkingDirectory here(dir.Path());
  // The superuser may write whatever the mode bits say, so the checks need a process without that
  // privilege. Failed expectations inside the child come back as text in the report, and an empty
  // report means that they held.
  const std::string report = testing::RunUnprivileged([&] {
    IndexFile readOnly;
    auto opened = readOnly.Open("RO.MIX");
    ASSERT_TRUE(opened) << opened.Error().Text();
    EXPECT_EQ(opened.Value().readOnly, ReadOnlyReason::NoPermission);
    EXPECT_EQ(readOnly.ReadOnly(), ReadOnlyReason::NoPermission);
    EXPECT_EQ(readOnly.RecordCount(), 2);
    EXPECT_EQ(NamesIn(readOnly), (std::vector<std::string>{"Alpha", "Beta"}));

    struct TestCase {
      const char* what;
      std::function<StorageStatus()> run;
    };
    const RawRecord record = NamedRecord("Stray");
    const std::vector<RawRecord> two = {record, record};
    // An order for Rewrite that swaps the two records. It is valid for this file, so the refusal
    // must come from the file being read-only.
    const std::vector<int> swapped = {1, 0};
    const TestCase writes[] = {
        {"overwrite", [&] { return readOnly.WriteRecord(0, record); }},
        {"append", [&] { return readOnly.WriteRecord(2, record); }},
        {"append several", [&] { return readOnly.AppendRecords(two); }},
        {"rewrite", [&] { return readOnly.Rewrite(swapped); }},
    };
    for (const TestCase& c : writes) {
      SCOPED_TRACE(c.what);
      const StorageStatus status = c.run();
      ASSERT_FALSE(status);
      EXPECT_EQ(status.Error().kind, StorageErrorKind::ReadOnly);
      // The leading space pins the name as it was given, "RO.MIX": a full path would have a slash
      // before it.
      EXPECT_NE(status.Error().Text().find(" RO.MIX: it is read-only"), std::string::npos)
          << status.Error().Text();
    }
    // Asked to write, Open refuses it and keeps what was open.
    IndexFile writer;
    // Without an access argument the same file opened for reading. Asking for ReadWrite turns the
    // missing permission into an error.
    auto refused = writer.Open("RO.MIX", IndexAccess::ReadWrite);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().kind, StorageErrorKind::ReadOnly);
    EXPECT_EQ(refused.Error().Text(), "Cannot write to RO.MIX: it is read-only");
    EXPECT_FALSE(writer.IsOpen());
  });
  // Comes before the comparison with an empty report, since the reason for a skip is text as well
  // and would count as a failure there.
  if (testing::Skipped(report)) GTEST_SKIP() << report;
  EXPECT_EQ(report, "");
  EXPECT_EQ(ReadBytes(dir / "RO.MIX"), before);
  // The refused rewrite must not leave a temporary file next to the original.
  EXPECT_EQ(testing::OtherEntries(dir.Path(), "RO.MIX"), std::vector<std::string>{});
}

TEST_F(IndexFileTest, AFileBeyond32767RecordsIsRefusedAndAFullOneTakesNoAppend) {
  const std::string big = dir / "BIG.MIX";
  const int fd = ::open(big.c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  // One record too many, and a sparse file of 30 GB: both are refused from their size, before
  // a byte is read.
  for (const off_t size : {off_t{kMaxIndexRecords + 1} * kMechRecordSize, off_t{30} << 30}) {
    SCOPED_TRACE(std::to_string(size) + " bytes");
    // ftruncate sets the size without writing data, so even 30 GB takes almost no disk space. The
    // sizes are computed as off_t because 30 << 30 does not fit in a 32-bit int.
    ASSERT_EQ(::ftruncate(fd, size), 0);
    auto refused = file.Open(big);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().kind, StorageErrorKind::TooManyRecords);
    EXPECT_FALSE(file.IsOpen());
  }

  // Shrinks the file to exactly 32,767 records, or 11,009,712 bytes. Their content is zero bytes,
  // which is enough here because the count comes from the size.
  ASSERT_EQ(::ftruncate(fd, off_t{kMaxIndexRecords} * kMechRecordSize), 0);
  ::close(fd);
  ASSERT_TRUE(file.Open(big));
  EXPECT_EQ(file.RecordCount(), kMaxIndexRecords);
  // The position equals the count, which would normally append. At the limit it fails as
  // TooManyRecords, not NoSuchRecord, and the file keeps its size.
  const StorageStatus appended = file.WriteRecord(kMaxIndexRecords, NamedRecord("One Too Many"));
  ASSERT_FALSE(appended);
  EXPECT_EQ(appended.Error().kind, StorageErrorKind::TooManyRecords);
  EXPECT_EQ(std::filesystem::file_size(big), uintmax_t{kMaxIndexRecords} * kMechRecordSize);
  // Being full stops appends only: the last record, at 32,766, can still be overwritten.
  EXPECT_TRUE(file.WriteRecord(kMaxIndexRecords - 1, NamedRecord("Last")));
}

TEST_F(IndexFileTest, AClosedFileReadsAndWritesNothing) {
  WriteIndexFile(dir / "C.MIX", {"Alpha"});
  OpenOrFail("C.MIX");
  ASSERT_TRUE(file.Close());
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.RecordCount(), 0);
  // Position 0 was valid until the close, and the count is now 0, yet the error must be NotOpen
  // and not NoSuchRecord: the closed state is reported ahead of the position.
  EXPECT_EQ(file.ReadRecord(0).Error().kind, StorageErrorKind::NotOpen);
  EXPECT_EQ(file.WriteRecord(0, NamedRecord("X")).Error().kind, StorageErrorKind::NotOpen);
  EXPECT_EQ(NamesOnDisk(dir / "C.MIX"), std::vector<std::string>{"Alpha"});
}

}  // namespace
}  // namespace kolvar
