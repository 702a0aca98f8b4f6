// The MTF commands of the batch interface: files and directories in, files or standard
// output out, the report lines and the exit statuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "model/mech_record.h"
#include "storage/index_file.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace kolvar {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WriteBytes;

// The path is built from a macro and not from the working directory, which is a temporary one
// while a test runs. Tests edit the returned text with find and replace; if a fixture loses the
// searched text, find gives npos and replace throws std::out_of_range, which fails the test.
std::string Fixture(const std::string& name) {
  return ReadBytes(std::string(KOLVAR_TEST_FIXTURES) + "/mtf/" + name);
}

/// Each test in a fresh directory holding the shipped tables.
class BatchMtfTest : public ::testing::Test {
 protected:
  // The copies go under their plain names into the working directory, which dir_ has already set
  // up because members are built before SetUp runs. A test may therefore change a table, as the
  // MTFNAMES one does, without touching the shipped file.
  void SetUp() override {
    for (const char* name : {"ENGINES", "WEAPONS", "MTFNAMES"})
      fs::copy_file(fs::path(KOLVAR_TEST_DATA) / name, name);
  }

  struct Result {
    int status;
    std::string out;
    std::string err;
  };
  // Runs the command inside the test process, so relative paths in the arguments start from the
  // test's directory and anything the test holds open stays open during the run.
  static Result Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunBatch(args, TextEncoding::Utf8, out, err);
    return {status, out.str(), err.str()};
  }

  // Reads the design names in file order, straight from the record bytes and not through the
  // commands under test.
  static std::vector<std::string> Names(const std::string& index) {
    const std::string bytes = ReadBytes(index);
    std::vector<std::string> names;
    // Only whole records are read: the loop ends when fewer than kMechRecordSize bytes remain, so
    // an empty file gives an empty list.
    for (size_t at = 0; at + kMechRecordSize <= bytes.size(); at += kMechRecordSize)
      names.push_back(
          ReadMechRecord(std::span<const uint8_t, kMechRecordSize>(
                             reinterpret_cast<const uint8_t*>(bytes.data() + at), kMechRecordSize))
              .Name());
    return names;
  }

  testing::TempWorkDir dir_{"batch-mtf"};
};

// The directory gives a.mtf, b.MTF, heavy.mtf and sub/c.mtf in that order, and uneven.mtf follows
// as the second argument. The ending matches in either case, and notes.txt is passed over.
TEST_F(BatchMtfTest, ImportWalksDirectoriesInNameOrderAndNamesEachFileItReports) {
  fs::create_directories("in/sub");
  WriteBytes("in/b.MTF", Fixture("quad.mtf"));
  WriteBytes("in/a.mtf", Fixture("clan_omni.mtf"));
  WriteBytes("in/sub/c.mtf", Fixture("legacy_split_rear.mtf"));
  std::string heavy = Fixture("quad.mtf");
  heavy.replace(heavy.find("mass:55"), 7, "mass:120");
  WriteBytes("in/heavy.mtf", heavy);
  std::string uneven = Fixture("clan_omni.mtf");
  // Only the right arm changes, so the arms differ as 10 and 8. Such a design is still imported,
  // with a report, while the superheavy one is refused.
  uneven.replace(uneven.find("RA armor:10"), 11, "RA armor:8");
  WriteBytes("uneven.mtf", uneven);
  WriteBytes("in/notes.txt", "not a design");
  const Result r = Run({"--import-mtf", "NEW.MIX", "in", "uneven.mtf"});
  // Status 1 means that something was refused or changed, not that the import failed: four designs
  // are appended all the same.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(Names("NEW.MIX"), (std::vector<std::string>{"Kit Fox Prime", "Scorpion SCP-1X",
                                                        "Lao Hu LHU-2X", "Kit Fox Prime"}));
  EXPECT_NE(r.err.find("in/heavy.mtf: refused: a superheavy design of 120 t"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("uneven.mtf: left and right arm armour differ (10 and 8)"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("appended 4 designs to NEW.MIX"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

// The statuses separate two kinds of trouble: 2 for paths that cannot be used, 1 for designs that
// were read but refused.
TEST_F(BatchMtfTest, ImportExitsZeroWhenAllCameInUnchangedAndTwoOnAFileError) {
  WriteBytes("a.mtf", Fixture("clan_omni.mtf"));
  Result r = Run({"--import-mtf", "A.MIX", "a.mtf"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Names("A.MIX").size(), 1u);
  // A path that does not exist: nothing of the others is appended.
  r = Run({"--import-mtf", "A.MIX", "a.mtf", "missing.mtf"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("missing.mtf"), std::string::npos) << r.err;
  // Still one record: a.mtf could have been imported, but one missing path holds back the whole
  // command.
  EXPECT_EQ(Names("A.MIX").size(), 1u);
  // A directory without MTF files.
  fs::create_directory("empty");
  r = Run({"--import-mtf", "A.MIX", "empty"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no file ending in .mtf in empty"), std::string::npos) << r.err;
  // A target that cannot be written: nothing is appended, the status is 2.
  fs::create_directory("DIR.MIX");
  r = Run({"--import-mtf", "DIR.MIX", "a.mtf"});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_TRUE(fs::is_directory("DIR.MIX"));
  // Every design refused: nothing to append, the file is not made.
  std::string tripod = Fixture("clan_omni.mtf");
  tripod.replace(tripod.find("Config:Biped Omnimech"), 21, "Config:Tripod");
  WriteBytes("tripod.mtf", tripod);
  r = Run({"--import-mtf", "T.MIX", "tripod.mtf"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("tripod.mtf: refused: a tripod"), std::string::npos) << r.err;
  // With no design left to append, the index file must not appear, not even as an empty one.
  EXPECT_FALSE(fs::exists("T.MIX"));
}

// The append holds the index file's write lock as every writer does: a file an editor has open
// is left alone.
TEST_F(BatchMtfTest, ImportLeavesAFileOpenInAnEditorAlone) {
  WriteBytes("a.mtf", Fixture("clan_omni.mtf"));
  WriteBytes("A.MIX", "");
  // The editor has to live until the end of the test, since its open file is what blocks the
  // import. Run works in the same process, so the lock must also hold between two opens within one
  // process.
  IndexFile editor;
  ASSERT_TRUE(editor.Open("A.MIX"));
  const Result r = Run({"--import-mtf", "A.MIX", "a.mtf"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "kolvar: Cannot write to A.MIX: another editor has it open for writing; nothing was "
            "appended\n");
  EXPECT_EQ(ReadBytes("A.MIX"), "");
}

TEST_F(BatchMtfTest, DryRunReportsTheSameAndWritesNothing) {
  std::string uneven = Fixture("clan_omni.mtf");
  uneven.replace(uneven.find("RA armor:10"), 11, "RA armor:8");
  WriteBytes("uneven.mtf", uneven);
  const Result dry = Run({"--import-mtf", "D.MIX", "uneven.mtf", "--dry-run"});
  EXPECT_EQ(dry.status, 1);
  EXPECT_FALSE(fs::exists("D.MIX"));
  EXPECT_NE(dry.err.find("would append 1 design to D.MIX"), std::string::npos) << dry.err;
  const Result real = Run({"--import-mtf", "D.MIX", "uneven.mtf"});
  EXPECT_EQ(real.status, 1);
  // Compares only the lines on the design, which come before the first "kolvar:". The summary
  // after it has to differ: "would append" in the dry run, "appended" in the real one.
  EXPECT_EQ(dry.err.substr(0, dry.err.find("kolvar:")),
            real.err.substr(0, real.err.find("kolvar:")));
}

// File names are made from design names: ".Scor/pion SCP-1X" loses its leading dot and has its
// slash turned into an underscore, and the second design of the same name gets "-2".
TEST_F(BatchMtfTest, ExportNamesFilesSafelyAndReplacesOnlyWithForce) {
  WriteBytes("a.mtf", Fixture("clan_omni.mtf"));
  std::string slash = Fixture("quad.mtf");
  slash.replace(slash.find("chassis:Scorpion"), 16, "chassis:.Scor/pion");
  WriteBytes("b.mtf", slash);
  ASSERT_EQ(Run({"--import-mtf", "S.MIX", "a.mtf", "a.mtf", "b.mtf"}).status, 0);
  Result r = Run({"--export-mtf", "S.MIX", "--out", "out"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists("out/Kit Fox Prime.mtf"));
  EXPECT_TRUE(fs::exists("out/Kit Fox Prime-2.mtf"));
  EXPECT_TRUE(fs::exists("out/Scor_pion SCP-1X.mtf"));
  EXPECT_EQ(ReadBytes("out/Kit Fox Prime.mtf"), ReadBytes("out/Kit Fox Prime-2.mtf"));
  // Exported files import as the same designs.
  ASSERT_EQ(Run({"--import-mtf", "T.MIX", "out"}).status, 0);
  // The dot and the slash are back, because only the file name was altered; the design's name
  // inside the file stays as it was.
  EXPECT_EQ(Names("T.MIX"),
            (std::vector<std::string>{"Kit Fox Prime", "Kit Fox Prime", ".Scor/pion SCP-1X"}));
  // A file in the way: named, nothing written; --force replaces it.
  fs::remove("out/Kit Fox Prime-2.mtf");
  // One target is now free and two are taken, one of them with contents that an export would
  // visibly change.
  WriteBytes("out/Scor_pion SCP-1X.mtf", "mine");
  r = Run({"--export-mtf", "S.MIX", "--out", "out"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("out/Kit Fox Prime.mtf exists; --force replaces it"), std::string::npos)
      << r.err;
  // This name was free, so its absence shows that the export looks for files in the way before it
  // writes the first one.
  EXPECT_FALSE(fs::exists("out/Kit Fox Prime-2.mtf"));
  EXPECT_EQ(ReadBytes("out/Scor_pion SCP-1X.mtf"), "mine");
  r = Run({"--export-mtf", "S.MIX", "all", "--out", "out", "--force"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(ReadBytes("out/Scor_pion SCP-1X.mtf"), "mine");
  EXPECT_TRUE(fs::exists("out/Kit Fox Prime-2.mtf"));
}

TEST_F(BatchMtfTest, ExportToStandardOutputSeparatesDesignsAndReportsLosses) {
  WriteBytes("a.mtf", Fixture("clan_omni.mtf"));
  ASSERT_EQ(Run({"--import-mtf", "S.MIX", "a.mtf", "a.mtf"}).status, 0);
  Result r = Run({"--export-mtf", "S.MIX", "0-1", "--out", "-"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string one = Run({"--export-mtf", "S.MIX", "0", "--out", "-"}).out;
  // The separator is one line feed between designs, with none after the last.
  EXPECT_EQ(r.out, one + "\n" + one);
  EXPECT_EQ(one.find('\r'), std::string::npos);
  // A record with a jump booster: reported on standard error, status 1.
  MechRecord boosted = NewDesignRecord();
  // The record is built by hand to hold an item the export cannot express; the report below names
  // it. It is reported even though its location is kLocationNone.
  boosted.equipmentId[0] = 501;
  boosted.equipmentLocation[0] = kLocationNone;
  const auto bytes = RecordBytes(boosted);
  WriteBytes("B.MIX", std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  r = Run({"--export-mtf", "B.MIX", "--out", "-"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("record 0 (Unnamed Mech): 'Jump Booster Light' has no MTF form"),
            std::string::npos)
      << r.err;
}

// Each command lacks an argument, has an option that belongs to another command, or, in the last
// case, asks for record 5 of an empty file.
TEST_F(BatchMtfTest, UsageErrors) {
  WriteBytes("A.MIX", "");
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--export-mtf", "A.MIX"},
                                             {"--export-mtf", "A.MIX", "--out", "o", "--dry-run"},
                                             {"--import-mtf", "A.MIX"},
                                             {"--import-mtf", "A.MIX", "x.mtf", "--force"},
                                             {"--check", "A.MIX", "--out", "o"},
                                             {"--export-mtf", "A.MIX", "5", "--out", "o"}}) {
    const Result r = Run(args);
    EXPECT_EQ(r.status, 2) << args[0] << " " << args.back();
    EXPECT_EQ(r.out, "");
    // The export cases must fail before the output directory is made.
    EXPECT_FALSE(fs::exists("o"));
  }
}

TEST_F(BatchMtfTest, CheckTablesListsItemsWithoutMtfNamesAndNamesGivenTwice) {
  std::string names = ReadBytes("MTFNAMES");
  names += "0\t101\tMedium Laser\tmedium laser\t\t\tseen\t\n";  // the laser's name again
  // The leading line feed ties the match to the start of a line, so a longer number ending in 0
  // cannot match.
  const size_t tag = names.find("\n0\t510\t");                  // TAG's line removed
  // The search starts one past the tag because the tag itself begins with a line feed. The erased
  // part runs up to the line's own line feed, which stays and ends the line before.
  names.erase(tag, names.find('\n', tag + 1) - tag);
  WriteBytes("MTFNAMES", names);
  const Result r = Run({"--check-tables"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("'medium laser' (Inner Sphere) is given twice"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("item 510 'TAG' (Inner Sphere) has no line in MTFNAMES"), std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace kolvar
