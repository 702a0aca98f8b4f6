/*
 * Checks moving and deleting index records against orders worked out apart from the code under
 * test: a small shifting model, hand-written name lists, and erase and insert on a vector. A test
 * writes a file of named records, opens it through the fixture, runs the edit, then compares the
 * names seen through the open file with those on disk. The tests also pin what an edit must leave
 * alone: the file's permissions, a symbolic link on its path, and the bytes of a file whose edit
 * is refused or has nothing to do.
 */
#include "storage/index_edit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "storage_fixture.h"

namespace kolvar {
namespace {

using testing::NamedRecord;
using testing::NamesIn;
using testing::NamesOnDisk;
using testing::NumberedNames;
using testing::OtherEntries;
using testing::TempDir;
using testing::WriteIndexFile;

using Names = std::vector<std::string>;

// Gives "A,B,C", or an empty string for an empty list, so a wrong order shows up as one short line
// in the failure message.
std::string Joined(const Names& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
  return text;
}

// The move as the record-by-record shifting in place: hold `from`, shift the records between
// by one, write the held record at `to`. MovedOrder must give the same order.
std::vector<int> ShiftedInPlace(int count, int from, int to) {
  std::vector<int> file(static_cast<size_t>(count));
  // Each slot starts with its own index, so in the result file[k] is the old position of the
  // record now at k. Moving 0 to 2 among four gives {1, 2, 0, 3}.
  for (int i = 0; i < count; ++i) file[i] = i;
  if (from == to) return file;
  const int held = file[from];
  if (from > to) {
    // Runs downwards so that each record is copied before its slot is overwritten. From 3 to 1
    // among four: slot 3 takes 2, slot 2 takes 1, and the held 3 goes to slot 1, giving {0, 3, 1,
    // 2}.
    for (int i = from - 1; i >= to; --i) file[i + 1] = file[i];
  } else {
    // Runs upwards for the same reason: the slot being filled has already been copied one place
    // down, or is the held one.
    for (int i = from; i <= to - 1; ++i) file[i] = file[i + 1];
  }
  file[to] = held;
  return file;
}

// Small counts allow an exhaustive check: 140 moves in all, including both ends, neighbours and
// moves onto the same place.
TEST(MovedOrderTest, GivesTheOrderOfShiftingInPlaceForEveryMove) {
  for (int count = 1; count <= 7; ++count) {
    for (int from = 0; from < count; ++from) {
      for (int to = 0; to < count; ++to) {
        SCOPED_TRACE(std::to_string(count) + " records, from " + std::to_string(from) + " to " +
                     std::to_string(to));
        EXPECT_EQ(MovedOrder(count, from, to), ShiftedInPlace(count, from, to));
      }
    }
  }
}

class IndexEditTest : public ::testing::Test {
 protected:
  // Can be called again within one test: it writes the file afresh and reopens it. A failed ASSERT
  // leaves just this helper, and the test carries on.
  void OpenWith(const Names& names, size_t strayBytes = 0) {
    WriteIndexFile(path, names, strayBytes);
    auto opened = file.Open(path);
    ASSERT_TRUE(opened) << opened.Error().Text();
  }

  // The file as the open IndexFile and as the disk see it; the two must agree.
  Names Contents() {
    Names seen = NamesIn(file);
    EXPECT_EQ(seen, NamesOnDisk(path)) << "the open file and the disk disagree";
    return seen;
  }

  // Declaration order matters: path is built from dir, and file, declared last, is destroyed
  // before the directory object.
  TempDir dir{"storage"};
  std::string path = dir / "LANCE.MIX";
  IndexFile file;
};

// The target counts positions once the moved record has been taken out. For "D before B", removing
// D leaves A, B, C, where B is at 1, so inserting at 1 gives A, D, B, C.
TEST_F(IndexEditTest, AMovedRecordEndsBeforeTheRecordChosenInTheListWithoutIt) {
  struct TestCase {
    const char* choice;
    int from;
    int to;  // index in the list of the other records (the empty last line is 3)
    Names expected;
  };
  const TestCase cases[] = {
      {"A before D", 0, 2, {"B", "C", "A", "D"}},     {"A to the end", 0, 3, {"B", "C", "D", "A"}},
      {"D before B", 3, 1, {"A", "D", "B", "C"}},     {"B before C", 1, 1, {"A", "B", "C", "D"}},
      {"C to the front", 2, 0, {"C", "A", "B", "D"}},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.choice);
    OpenWith({"A", "B", "C", "D"});
    const StorageStatus moved = MoveRecord(file, c.from, c.to);
    ASSERT_TRUE(moved) << moved.Error().Text();
    EXPECT_EQ(Joined(Contents()), Joined(c.expected));
    EXPECT_EQ(file.RecordCount(), 4);
  }
}

// With three records both positions must lie in 0 to 2. A target of 3 is refused too, because the
// list without the moved record has two entries and its end is 2.
TEST_F(IndexEditTest, AMoveOutsideTheRecordsChangesNothing) {
  OpenWith({"A", "B", "C"});
  for (const auto& [from, to] : {std::pair{-1, 0}, {0, 3}, {3, 0}, {0, -1}}) {
    SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
    const StorageStatus moved = MoveRecord(file, from, to);
    ASSERT_FALSE(moved);
    EXPECT_EQ(moved.Error().kind, StorageErrorKind::NoSuchRecord);
  }
  EXPECT_EQ(Joined(Contents()), "A,B,C");
}

// Tags go by position: tagging 0, 2 and 4 of five leaves B and D. With everything tagged the file
// must remain, at zero bytes.
TEST_F(IndexEditTest, DeleteKeepsTheUntaggedRecordsInOrder) {
  struct TestCase {
    std::vector<bool> tagged;
    Names expected;
  };
  const TestCase cases[] = {
      {{true, false, false, false, false}, {"B", "C", "D", "E"}},
      {{false, false, true, false, false}, {"A", "B", "D", "E"}},
      {{true, false, true, false, true}, {"B", "D"}},
      {{true, true, true, true, true}, {}},
  };
  for (const TestCase& c : cases) {
    OpenWith({"A", "B", "C", "D", "E"});
    SCOPED_TRACE("leaving " + Joined(c.expected));
    const StorageStatus deleted = DeleteRecords(file, c.tagged);
    ASSERT_TRUE(deleted) << deleted.Error().Text();
    EXPECT_EQ(Contents(), c.expected);
    EXPECT_EQ(file.RecordCount(), static_cast<int>(c.expected.size()));
    EXPECT_EQ(std::filesystem::file_size(path), c.expected.size() * kMechRecordSize);
    EXPECT_EQ(OtherEntries(dir.Path(), "LANCE.MIX"), Names{}) << "a temporary file was left";
  }
}

// A rewrite puts a new file under the name, which changes the inode number, so an equal inode
// shows that none took place. The 10 stray bytes raise no objection here, since nothing would drop
// them.
TEST_F(IndexEditTest, DeleteWithNothingTaggedDoesNotTouchTheFile) {
  OpenWith({"A", "B"}, 10);
  struct stat before {};
  ::stat(path.c_str(), &before);
  ASSERT_TRUE(DeleteRecords(file, {false, false}));
  struct stat after {};
  ::stat(path.c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was rewritten";
  EXPECT_EQ(std::filesystem::file_size(path), 2u * kMechRecordSize + 10);
  EXPECT_TRUE(MoveRecord(file, 1, 1));
  ::stat(path.c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was rewritten";
}

// The tag list needs exactly one entry per record. One too few and one too many are both refused
// whole, rather than applied to the positions that do exist.
TEST_F(IndexEditTest, TagsThatDoNotMatchTheRecordsDeleteNothing) {
  OpenWith({"A", "B", "C"});
  for (const std::vector<bool>& tagged :
       {std::vector<bool>{true, true}, std::vector<bool>{true, true, true, true}}) {
    const StorageStatus deleted = DeleteRecords(file, tagged);
    ASSERT_FALSE(deleted);
    EXPECT_EQ(deleted.Error().kind, StorageErrorKind::NoSuchRecord);
  }
  EXPECT_EQ(Joined(Contents()), "A,B,C");
}

TEST_F(IndexEditTest, DeleteDropsATrailingPartOfARecordOnlyOnceThatIsAccepted) {
  OpenWith({"A", "B"}, 328);
  const std::string before = testing::ReadBytes(path);
  // Both edits run while the list is built, before the first check, so the byte comparison after
  // the loop covers the two together.
  for (const StorageStatus& refused :
       {DeleteRecords(file, {true, false}), MoveRecord(file, 0, 1)}) {
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().kind, StorageErrorKind::PartialRecord);
    EXPECT_EQ(refused.Error().Text(),
              "Cannot rewrite " + file.FileName() +
                  ": it ends in 328 bytes after its last whole record, which this would drop; "
                  "nothing was written");
  }
  EXPECT_EQ(testing::ReadBytes(path), before);

  // The same delete now goes through: the stray bytes and A are dropped, leaving the one record B.
  file.AcceptLosingTrailingBytes();
  ASSERT_TRUE(DeleteRecords(file, {true, false}));
  EXPECT_EQ(std::filesystem::file_size(path), size_t{kMechRecordSize});
  EXPECT_EQ(Joined(Contents()), "B");
}

TEST_F(IndexEditTest, TheRewrittenFileKeepsItsPermissionsAndTakesLaterWrites) {
  OpenWith({"A", "B", "C"});
  ::chmod(path.c_str(), 0640);
  // The order goes from A,B,C to A,C by the delete and to C,A by the move, so two rewrites in a
  // row must carry the mode over.
  ASSERT_TRUE(DeleteRecords(file, {false, true, false}));
  ASSERT_TRUE(MoveRecord(file, 0, 1));

  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Writes after the rewrite must reach the new file under the name, not the replaced one.
  ASSERT_TRUE(file.WriteRecord(file.RecordCount(), NamedRecord("D")));
  // D was appended to C,A, and E now overwrites C at position 0, which gives E,A,D.
  ASSERT_TRUE(file.WriteRecord(0, NamedRecord("E")));
  EXPECT_EQ(Joined(Contents()), "E,A,D");
}

TEST_F(IndexEditTest, ARewriteThroughASymbolicLinkReplacesTheFileItPointsTo) {
  std::filesystem::create_directory(dir / "real");
  const std::string target = dir / "real/LANCE.MIX";
  WriteIndexFile(target, {"A", "B", "C"});
  std::filesystem::create_symlink(target, path);
  ASSERT_TRUE(file.Open(path));

  // The new file has to replace the link's target. Renamed onto the link itself, it would turn the
  // link into an ordinary file and leave the target in its old order.
  ASSERT_TRUE(MoveRecord(file, 2, 0));
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(Joined(NamesOnDisk(target)), "C,A,B");
  EXPECT_EQ(Joined(NamesIn(file)), "C,A,B");
  EXPECT_EQ(OtherEntries(dir / "real", "LANCE.MIX"), Names{});
}

TEST_F(IndexEditTest, ManyRecordsMoveAndDeleteLikeTheirNames) {
  const Names names = NumberedNames(500);
  OpenWith(names);
  ASSERT_TRUE(MoveRecord(file, 10, 400));
  Names expected = names;
  // Erasing first makes 400 an index in the shortened list, the same meaning the target has in
  // MoveRecord, so the moved name ends at exactly 400.
  expected.erase(expected.begin() + 10);
  expected.insert(expected.begin() + 400, names[10]);
  EXPECT_EQ(Contents(), expected);

  std::vector<bool> tagged(500, false);
  // Tags positions 0, 3, 6 up to 498, 167 in all. They refer to the order after the move, so the
  // survivors are picked from expected and not from names.
  for (size_t j = 0; j < tagged.size(); j += 3) tagged[j] = true;
  ASSERT_TRUE(DeleteRecords(file, tagged));
  Names kept;
  for (size_t j = 0; j < expected.size(); ++j) {
    if (!tagged[j]) kept.push_back(expected[j]);
  }
  EXPECT_EQ(Contents(), kept);
}

}  // namespace
}  // namespace kolvar
