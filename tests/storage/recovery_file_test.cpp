// The recovery file: its bytes, what counts as damaged, whose it is, and how it is replaced.

#include "storage/recovery_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "storage_fixture.h"

namespace kolvar::testing {
namespace {

// Defaults describe an existing design at position 12. The device and inode numbers have eight
// different bytes each, so a swapped or misplaced byte shows up when the encoding is compared.
RecoveryContent Sample(bool newDesign = false, int position = 12,
                       std::string path = "/home/pilot/MECHS.MIX") {
  RecoveryContent content;
  content.indexFile = FileIdentity{0x0102030405060708u, 0x1112131415161718u, std::move(path)};
  content.position = position;
  content.newDesign = newDesign;
  content.keptAt = 1714000000;
  content.record = NamedRecord("Atlas AS7-D");
  return content;
}

/// A file's bytes in the form the recovery file's encoding works in.
std::vector<uint8_t> ByteVectorOf(const std::string& path) {
  // Plain char may be signed. Converting to uint8_t wraps modulo 256, so a byte read as -1 becomes
  // 255 and keeps its bits.
  const std::string bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

void WriteByteVector(const std::string& path, const std::vector<uint8_t>& bytes) {
  WriteBytes(path, std::string(bytes.begin(), bytes.end()));
}

// Lists the directory's direct entries, hidden ones included. The iterator gives no fixed order,
// so the names are sorted before tests compare them with a literal list.
std::vector<std::string> Entries(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

/// The bytes with the checksum made right again after an edit.
std::vector<uint8_t> Resealed(std::vector<uint8_t> bytes) {
  // The last four bytes are the old checksum. The input must hold at least four bytes, or the
  // unsigned subtraction would wrap to a huge size.
  bytes.resize(bytes.size() - 4);
  // CRC-32 (IEEE), bit by bit.
  uint32_t c = 0xFFFFFFFFu;
  for (const uint8_t b : bytes) {
    // The byte goes into the low end because this is the reflected form of the CRC: bits leave on
    // the right, and the polynomial is mixed in when the bit leaving is 1.
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  c ^= 0xFFFFFFFFu;
  // Appended lowest byte first, like the other numbers in the layout: 0x11223344 is stored as 44
  // 33 22 11.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(c >> (8 * i)));
  return bytes;
}

TEST(RecoveryFile, KeepsEverythingItIsGiven) {
  // The edges of each field: the lowest and highest position, an empty path, and a path of 1 + 300
  // + 10 = 311 characters, whose length no longer fits in one byte.
  const RecoveryContent cases[] = {
      Sample(false, 12),
      Sample(true, 0),
      Sample(false, kMaxIndexRecords),
      Sample(false, 3, ""),
      Sample(false, 3, "/" + std::string(300, 'd') + "/MECHS.MIX"),
  };
  for (const RecoveryContent& content : cases) {
    SCOPED_TRACE("position " + std::to_string(content.position) + ", path " +
                 content.indexFile.path.substr(0, 20));
    const std::vector<uint8_t> bytes = EncodeRecovery(content);
    // 380 bytes do not depend on the path: a 40-byte header, the record and a four-byte checksum.
    // The 311-character path therefore gives 691 bytes.
    EXPECT_EQ(bytes.size(), 380 + content.indexFile.path.size());
    std::string reason;
    const std::optional<RecoveryContent> decoded = DecodeRecovery(bytes, reason);
    // Stops here when decoding fails, since the next line dereferences the optional.
    ASSERT_TRUE(decoded) << reason;
    EXPECT_EQ(*decoded, content);
  }
}

TEST(RecoveryFile, LaysItsHeaderOutAsDocumented) {
  // 0x0203 has two different bytes, so the checks of bytes 12 and 13 can tell the byte order. The
  // two-character path puts the record at 40 + 2 = 42.
  const RecoveryContent content = Sample(true, 0x0203, "/M");
  const std::vector<uint8_t> bytes = EncodeRecovery(content);
  ASSERT_EQ(bytes.size(), 382u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "KOLVARRF");
  EXPECT_EQ(bytes[8], 1);  // version, little-endian
  EXPECT_EQ(bytes[9], 0);
  EXPECT_EQ(bytes[10], 1);  // being created
  EXPECT_EQ(bytes[12], 0x03);
  EXPECT_EQ(bytes[13], 0x02);
  EXPECT_EQ(bytes[14], 2);     // path length
  EXPECT_EQ(bytes[16], 0x08);  // device, lowest byte first
  EXPECT_EQ(bytes[23], 0x01);
  EXPECT_EQ(bytes[24], 0x18);  // inode
  // The bytes are promoted to int before shifting. The top byte of this time is 0x66, so the shift
  // by 24 stays within a signed int.
  EXPECT_EQ(bytes[32] | bytes[33] << 8 | bytes[34] << 16 | bytes[35] << 24, 1714000000);
  EXPECT_EQ(std::string(bytes.begin() + 40, bytes.begin() + 42), "/M");
  EXPECT_TRUE(std::equal(content.record.begin(), content.record.end(), bytes.begin() + 42));
}

TEST(RecoveryFile, RefusesBytesThatAreNotAWholeIntactFile) {
  const std::vector<uint8_t> good = EncodeRecovery(Sample());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  // Works on a fresh copy, so a case carries its own change and nothing from the cases before it.
  auto edited = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + size); };
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  // With the 21-character sample path the record starts at byte 61, so byte 200 and the cut 100
  // bytes from the end both fall inside it. The version, flag and position edits are resealed,
  // otherwise the checksum would be a reason to refuse them as well. Setting byte 13 to 0x80 turns
  // position 12 into 0x800C, which is 32780 unsigned.
  const Case cases[] = {
      {"an empty file (a power cut before its data reached the disk)", {}, "is empty"},
      {"a few bytes", cut(10), "is not a recovery file"},
      {"another kind of file", edited(0, 'X'), "is not a recovery file"},
      {"cut off in its record", cut(good.size() - 100), "is cut short"},
      {"one byte short", cut(good.size() - 1), "is cut short"},
      {"one byte too many", longer, "has bytes beyond its end"},
      {"a byte of the record changed", edited(200, good[200] ^ 0x40),
       "does not match its checksum"},
      {"a byte of the time changed", edited(33, good[33] ^ 1), "does not match its checksum"},
      {"another version", Resealed(edited(8, 2)), "was written by another version of the program"},
      {"an unknown flag", Resealed(edited(10, 6)), "holds values no recovery file has"},
      {"a position beyond any index file", Resealed(edited(13, 0x80)),
       "holds values no recovery file has"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string reason;
    EXPECT_FALSE(DecodeRecovery(c.bytes, reason));
    EXPECT_EQ(reason, c.reason);
  }
  std::string reason;
  // Resealing unchanged bytes must reproduce the encoder's checksum. If the two calculations
  // differed, the resealed cases above would fail for the wrong reason.
  EXPECT_TRUE(DecodeRecovery(Resealed(good), reason)) << "the resealing itself is sound";
}

TEST(RecoveryFile, IsNamedAfterItsIndexFileInTheSameDirectory) {
  // A bare name gets "./" as its directory, and a file in the root keeps a single slash.
  const std::pair<const char*, const char*> cases[] = {
      {"/home/pilot/MECHS.MIX", "/home/pilot/.MECHS.MIX.recover"},
      {"MECHS.MIX", "./.MECHS.MIX.recover"},
      {"/MECHS.MIX", "/.MECHS.MIX.recover"},
      {"games/bt/designs.mix", "games/bt/.designs.mix.recover"},
  };
  for (const auto& [index, recovery] : cases) EXPECT_EQ(RecoveryPathFor(index), recovery) << index;
}

TEST(RecoveryFile, TellsWhoseItIs) {
  TempDir dir{"storage"};
  WriteIndexFile(dir / "MECHS.MIX", {});
  WriteIndexFile(dir / "OTHER.MIX", {});
  const auto mechs = Identify(dir / "MECHS.MIX");
  const auto other = Identify(dir / "OTHER.MIX");
  ASSERT_TRUE(mechs && other);
  const std::string path = RecoveryPathFor(dir / "MECHS.MIX");

  // Nothing has been written yet: a missing recovery file is a normal answer, distinct from a
  // damaged one.
  EXPECT_EQ(ReadRecoveryFile(path, mechs.Value()).state, RecoveryState::None);

  RecoveryContent content = Sample();
  // The sample's invented identity would match no real file, so the content takes that of the
  // index file just created.
  content.indexFile = mechs.Value();
  ASSERT_TRUE(WriteRecoveryFile(path, content));
  const RecoveryLookup found = ReadRecoveryFile(path, mechs.Value());
  EXPECT_EQ(found.state, RecoveryState::Found);
  EXPECT_EQ(found.content, content);
  // Another file, or the same name now on another file (the index file was replaced).
  EXPECT_EQ(ReadRecoveryFile(path, other.Value()).state, RecoveryState::Foreign);
  // The name MECHS.MIX now leads to the other file's inode. It has to be identified again, because
  // mechs still describes the file that was replaced.
  std::filesystem::rename(dir / "OTHER.MIX", dir / "MECHS.MIX");
  EXPECT_EQ(ReadRecoveryFile(path, Identify(dir / "MECHS.MIX").Value()).state,
            RecoveryState::Foreign);
}

TEST(RecoveryFile, ReportsWhatItCannotReadAsDamaged) {
  TempDir dir{"storage"};
  // An empty identity will do, because nothing read in this test decodes far enough for ownership
  // to decide the result.
  const FileIdentity nobody;
  std::filesystem::create_directory(dir / "a-directory");
  const RecoveryLookup directory = ReadRecoveryFile(dir / "a-directory", nobody);
  EXPECT_EQ(directory.state, RecoveryState::Damaged);
  EXPECT_EQ(directory.reason, "cannot be read: Is a directory");

  // A FIFO with no writer would hold a blocking open for ever; a device is never opened.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "device");
  // Runs in a child so that an open that blocks is ended by the alarm after 20 seconds instead of
  // hanging the whole test run.
  const std::string report = RunInChild([&]() -> std::string {
    ::alarm(20);
    for (const char* name : {"pipe", "device"}) {
      const RecoveryLookup lookup = ReadRecoveryFile(dir / name, nobody);
      if (lookup.state != RecoveryState::Damaged) return std::string(name) + " was not refused";
    }
    return ReadRecoveryFile(dir / "pipe", nobody).reason;
  });
  EXPECT_EQ(report, "cannot be read: it is a named pipe (FIFO), not an ordinary file");
  // Refusing the pipe must leave it in place, neither removed nor replaced.
  EXPECT_EQ(std::filesystem::status(dir / "pipe").type(), std::filesystem::file_type::fifo);

  // The first byte agrees with the "KOLVARRF" signature and the second does not, so a match on one
  // byte is not enough.
  std::vector<uint8_t> huge(100000, 'K');
  WriteByteVector(dir / "huge", huge);
  const RecoveryLookup big = ReadRecoveryFile(dir / "huge", nobody);
  EXPECT_EQ(big.state, RecoveryState::Damaged);
  EXPECT_EQ(big.reason, "is not a recovery file");

  const std::vector<uint8_t> whole = EncodeRecovery(Sample());
  // 200 bytes hold the whole header and path, 61 bytes, and part of the record.
  WriteByteVector(dir / "cut", std::vector<uint8_t>(whole.begin(), whole.begin() + 200));
  const RecoveryLookup cut = ReadRecoveryFile(dir / "cut", nobody);
  EXPECT_EQ(cut.state, RecoveryState::Damaged);
  EXPECT_EQ(cut.reason, "is cut short");
}

TEST(RecoveryFile, IsReplacedWholeByOneRename) {
  TempDir dir{"storage"};
  const std::string path = dir / ".MECHS.MIX.recover";
  RecoveryContent first = Sample();
  ASSERT_TRUE(WriteRecoveryFile(path, first));
  // A second name for the first file: an in-place rewrite would change what it shows.
  ASSERT_EQ(::link(path.c_str(), (dir / "first").c_str()), 0);
  RecoveryContent second = Sample(true, 40);
  second.record = NamedRecord("Locust LCT-1V");
  ASSERT_TRUE(WriteRecoveryFile(path, second));

  EXPECT_EQ(ByteVectorOf(path), EncodeRecovery(second));
  // The link still leads to the first inode, so unchanged bytes here show that the second write
  // made a new file and moved it over the name.
  EXPECT_EQ(ByteVectorOf(dir / "first"), EncodeRecovery(first));
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{".MECHS.MIX.recover", "first"}))
      << "no temporary file is left behind";
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // 077 selects the permission bits of group and others: mode 0600 leaves 0, while 0644 would
  // leave 044.
  EXPECT_EQ(info.st_mode & 077, 0u) << "only its owner may read what the design holds";
}

TEST(RecoveryFile, AFailedWriteLeavesTheOldFileAndNoTemporaryOne) {
  TempDir dir{"storage"};
  const std::string path = dir / ".MECHS.MIX.recover";
  ASSERT_TRUE(WriteRecoveryFile(path, Sample()));
  // The name is taken by a directory with something in it: the rename must fail.
  const std::string blocked = dir / "blocked";
  std::filesystem::create_directories(blocked + "/inside");
  const StorageStatus status = WriteRecoveryFile(blocked, Sample());
  ASSERT_FALSE(status);
  // The action tells which step failed: the new bytes were already written, and giving them the
  // final name was refused.
  EXPECT_EQ(status.Error().action, "replace");
  // Entries does not descend, so "inside" is not listed; a leftover temporary file would appear
  // here.
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{".MECHS.MIX.recover", "blocked"}));
  // Here the directory itself is missing, so the write fails before there is a file to rename.
  EXPECT_FALSE(WriteRecoveryFile(dir / "no-such-directory/.M.recover", Sample()));
  EXPECT_EQ(ByteVectorOf(path), EncodeRecovery(Sample()));
}

TEST(RecoveryFile, RemovingAFileThatIsGoneSucceeds) {
  TempDir dir{"storage"};
  const std::string path = dir / ".MECHS.MIX.recover";
  ASSERT_TRUE(WriteRecoveryFile(path, Sample()));
  EXPECT_TRUE(RemoveRecoveryFile(path));
  EXPECT_FALSE(std::filesystem::exists(path));
  // The second removal finds no file and still succeeds, so a caller need not check first whether
  // one exists.
  EXPECT_TRUE(RemoveRecoveryFile(path));
}

}  // namespace
}  // namespace kolvar::testing
