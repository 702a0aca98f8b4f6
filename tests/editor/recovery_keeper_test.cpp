// The session's recovery file: written when what it holds changes, removed when nothing is
// unsaved, never written over a file it must leave alone.

#include "editor/recovery_keeper.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "editor/recovery_prompt.h"
#include "editor_harness.h"

namespace kolvar::testing {
namespace {

namespace fs = std::filesystem;

// Runs a RecoveryKeeper on real files in a temporary directory and reads back what it left there.
// Follow points the keeper at an index file and so settles the recovery file's path; the tests
// then call Keep and Drop and check the disk, mostly through Lookup, which reads with the keeper's
// own identity of the index file. Keep returns false for unchanged content, for a blocked file and
// for a failed write alike, so the tests turn to the file or to TakeFailure to tell these apart.
RawRecord Bytes(std::string_view name) { return RecordBytes(NamedRecord(name)); }

RecoveryLookup Lookup(const RecoveryKeeper& keeper) {
  return ReadRecoveryFile(keeper.Path(), keeper.Identity());
}

class RecoveryKeeperTest : public ::testing::Test {
 protected:
  // The bare name and fs::absolute both depend on the current directory, which dir_ has already
  // set, since members are built before SetUp runs.
  void SetUp() override {
    WriteIndexFile("MECHS.MIX", {"Atlas"});
    index_ = fs::absolute("MECHS.MIX").string();
    keeper_.Follow(index_);
  }
  TempWorkDir dir_;
  std::string index_;
  RecoveryKeeper keeper_;
};

TEST_F(RecoveryKeeperTest, WritesWhenWhatItHoldsChangesAndOnlyThen) {
  // The recovery file lies beside its index file, with a dot put before the full name and .recover
  // after it.
  EXPECT_EQ(keeper_.Path(), dir_.Path() + "/.MECHS.MIX.recover");
  struct Step {
    const char* what;
    const char* name;
    int position;
    bool isNew;
    bool writes;
  };
  // Each step is judged against the one before it, so the order matters: after the first write,
  // each writing step changes just one of name, position and isNew.
  const Step steps[] = {
      {"the first unsaved change", "Atlas A", 0, false, true},
      {"the same design again, later", "Atlas A", 0, false, false},
      {"another change", "Atlas AS", 0, false, true},
      {"the same design at another place", "Atlas AS", 1, false, true},
      {"the same design, now new", "Atlas AS", 1, true, true},
  };
  int64_t now = 1714000000;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The time moves on at every step, yet the second step must not write: a later time alone is
    // no change of content.
    EXPECT_EQ(keeper_.Keep(Bytes(s.name), s.position, s.isNew, now++), s.writes);
    const RecoveryLookup kept = Lookup(keeper_);
    ASSERT_EQ(kept.state, RecoveryState::Found);
    EXPECT_EQ(kept.content.record, Bytes(s.name));
    EXPECT_EQ(kept.content.position, s.position);
    EXPECT_EQ(kept.content.newDesign, s.isNew);
    EXPECT_EQ(kept.content.indexFile.path, index_);
  }
  EXPECT_FALSE(keeper_.TakeFailure());
}

TEST_F(RecoveryKeeperTest, RemovesOnlyTheFileItWrote) {
  keeper_.Drop();  // nothing written yet: nothing to do
  EXPECT_FALSE(fs::exists(keeper_.Path()));
  ASSERT_TRUE(keeper_.Keep(Bytes("Atlas A"), 0, false, 1));
  EXPECT_TRUE(keeper_.Holding());
  keeper_.Drop();
  EXPECT_FALSE(fs::exists(keeper_.Path()));
  EXPECT_FALSE(keeper_.Holding());
  // This is the record already written above, so Keep can only return true if Drop also forgot
  // what the file held.
  EXPECT_TRUE(keeper_.Keep(Bytes("Atlas A"), 0, false, 2)) << "written again after a drop";

  // A file another session left: a new keeper did not write it and does not remove it.
  RecoveryKeeper other;
  // Both keepers follow the same index file and share one path, so only a keeper's own memory of
  // having written can decide what Drop removes.
  other.Follow(index_);
  other.Drop();
  EXPECT_TRUE(fs::exists(keeper_.Path()));
}

TEST_F(RecoveryKeeperTest, LeavesABlockedFileAloneUntilAnotherIndexFileIsFollowed) {
  std::ofstream(keeper_.Path()) << "not ours";
  keeper_.Block();
  EXPECT_FALSE(keeper_.Keep(Bytes("Atlas A"), 0, false, 1));
  keeper_.Drop();
  EXPECT_EQ(ReadBytes(keeper_.Path()), "not ours");

  WriteIndexFile("OTHER.MIX", {});
  keeper_.Follow(fs::absolute("OTHER.MIX").string());
  // Following another index file lifts the block, because the file to be left alone belongs to the
  // old path.
  EXPECT_FALSE(keeper_.Blocked());
  EXPECT_TRUE(keeper_.Keep(Bytes("Atlas A"), 0, true, 1));
}

TEST_F(RecoveryKeeperTest, TakesTheCopyAlongWhenTheDesignGoesToAnotherIndexFile) {
  ASSERT_TRUE(keeper_.Keep(Bytes("Atlas A"), 0, false, 1));
  const std::string first = keeper_.Path();
  WriteIndexFile("OTHER.MIX", {});
  keeper_.Follow(fs::absolute("OTHER.MIX").string());
  ASSERT_TRUE(keeper_.Keep(Bytes("Atlas A"), 0, true, 2));
  // The old copy is checked only after Keep has written the new one; between Follow and Keep
  // nothing is promised here.
  EXPECT_FALSE(fs::exists(first));
  EXPECT_EQ(Lookup(keeper_).state, RecoveryState::Found);
}

TEST_F(RecoveryKeeperTest, NamesTheFileThatNowStandsInTheIndexFilesPlace) {
  // What Delete and Move do: a new file takes the index file's name.
  WriteIndexFile("NEW.MIX", {"Atlas"});
  fs::rename("NEW.MIX", "MECHS.MIX");
  ASSERT_TRUE(keeper_.Keep(Bytes("Atlas A"), 0, false, 1));
  // Identify runs afresh here, after the rename. An identity remembered from Follow in SetUp would
  // belong to the replaced file and would not match.
  EXPECT_EQ(ReadRecoveryFile(keeper_.Path(), Identify(index_).Value()).state, RecoveryState::Found);
}

TEST_F(RecoveryKeeperTest, ReportsAFailureOnceUntilAWriteSucceeds) {
  // The directory of the index file is gone: its recovery file cannot be written.
  keeper_.Follow(dir_.Path() + "/gone/MECHS.MIX");
  EXPECT_FALSE(keeper_.Keep(Bytes("Atlas A"), 0, false, 1));
  const std::optional<StorageError> failure = keeper_.TakeFailure();
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->Text().find("No such file or directory"), std::string::npos)
      << failure->Text();
  EXPECT_FALSE(keeper_.Keep(Bytes("Atlas AS"), 0, false, 2));
  EXPECT_FALSE(keeper_.TakeFailure()) << "told once";

  fs::create_directory(dir_.Path() + "/gone");
  // This record is the one that failed just before. A failed write must not count as kept, or this
  // call would take it for unchanged and return false.
  EXPECT_TRUE(keeper_.Keep(Bytes("Atlas AS"), 0, false, 3));
  fs::remove_all(dir_.Path() + "/gone");
  EXPECT_FALSE(keeper_.Keep(Bytes("Atlas ASX"), 0, false, 4));
  EXPECT_TRUE(keeper_.TakeFailure()) << "a new run of failures is told again";
}

TEST(RecoveryNotKept, ShowsALongReasonWholeOnLinesThatFit) {
  // The path is 1 + 70 + 1 + 20 = 92 characters, longer than the 76 allowed, so it has to be
  // broken across lines.
  const std::string deep = "/" + std::string(70, 'd') + "/.DESIGNS.MIX.recover";
  const std::vector<std::string> lines = RecoveryNotKept(SystemError("write to", deep, ENOSPC));
  std::string shown;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 76u) << line;
    // The lines are joined with nothing between them, so the searches below also fail if a break
    // inside a phrase loses its blank.
    shown += line;
  }
  EXPECT_NE(shown.find("No space left on device"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Save your work now and then."), std::string::npos);
}

}  // namespace
}  // namespace kolvar::testing
