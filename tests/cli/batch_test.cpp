// The batch interface: output lines, messages and exit statuses.

#include "cli/batch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "model/mech_record.h"

namespace kolvar {
namespace {

namespace fs = std::filesystem;

const char* kWeapons =
    "1;0;Medium Laser;3;5;0;3;6;9;1;1;0;40000;46;0;\n"
    "2;0;Jump Jet;0;0;0;0;0;0;0;1;0;0;0;2;\n";

/// Runs each test in a fresh directory holding ENGINES and WEAPONS.
class BatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kolvar_batch_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    old_ = fs::current_path();
    fs::current_path(dir_);
    std::ofstream engines("ENGINES", std::ios::binary);
    for (int k = 0; k < 79; ++k) engines << 10 + 5 * k << " Maker " << 0.5 * (k + 1) << "\r\n";
    std::ofstream("WEAPONS", std::ios::binary) << kWeapons;
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }

  static void WriteRecords(const std::string& name, const std::vector<MechRecord>& records,
                           size_t extraBytes = 0) {
    std::ofstream out(name, std::ios::binary);
    for (const MechRecord& r : records) {
      const auto bytes = RecordBytes(r);
      out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    out << std::string(extraBytes, 'x');
  }

  struct Result {
    int status;
    std::string out;
    std::string err;
  };
  static Result Run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunBatch(args, out, err);
    return {status, out.str(), err.str()};
  }

  fs::path dir_, old_;
};

TEST_F(BatchTest, BillingOfANewDesignEndsWithTheFinalCost) {
  WriteRecords("NEW.MIX", {NewDesignRecord()});
  const Result r = Run({"--report", "billing", "NEW.MIX"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.substr(0, 15), "      Cost Item");
  EXPECT_NE(r.out.find("\n   612,267\n* [1 + (10/100)]\n----------\n   673,494\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.back(), '\n');
  EXPECT_EQ(r.out.find('\r'), std::string::npos);
}

TEST_F(BatchTest, IndexListsEveryWholeRecordAndIgnoresATrailingPart) {
  MechRecord second = NewDesignRecord();
  second.SetName("A Name Longer Than Twenty");
  second.heatSinkType = 1;
  WriteRecords("TWO.MIX", {NewDesignRecord(), second}, 100);
  const Result r = Run({"--report", "index", "TWO.MIX"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Unnamed Mech         10 tons  1/ 2/ 0  10 HS     369 CV      673,494 C-Bills \n"
            "A Name Longer Than T 10 tons  1/ 2/ 0  10 DS     469 CV      739,494 C-Bills \n");
}

TEST_F(BatchTest, CheckReportsEachRecordAndExitsOneWhenAnyIsIllegal) {
  MechRecord jumper = NewDesignRecord();
  jumper.SetName("Jumper");
  for (int i = 0; i < 2; ++i) {
    jumper.equipmentId[i] = 2;
    jumper.equipmentLocation[i] = 6;
  }
  WriteRecords("CHK.MIX", {NewDesignRecord(), jumper});
  const Result r = Run({"--check", "CHK.MIX"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "0\tUnnamed Mech\tOK\n1\tJumper\tToo many jump jets. (2>1)\n");

  WriteRecords("OK.MIX", {NewDesignRecord()});
  EXPECT_EQ(Run({"--check", "OK.MIX"}).status, 0);
}

struct UsageCase {
  std::vector<std::string> args;
  std::string messagePart;
};

TEST_F(BatchTest, BadUsageMissingFilesAndRangesGiveOneLineAndStatusTwo) {
  WriteRecords("ONE.MIX", {NewDesignRecord()});
  const std::vector<UsageCase> cases = {
      {{"--report"}, "needs a kind"},
      {{"--report", "summary", "ONE.MIX"}, "unknown report kind"},
      {{"--report", "billing", "MISSING.MIX"}, "cannot open MISSING.MIX"},
      {{"--report", "billing", "ONE.MIX", "1"}, "out of range"},
      {{"--report", "billing", "ONE.MIX", "-1"}, "not a number"},
      {{"--report", "billing", "ONE.MIX", "x"}, "not a number"},
      {{"--check"}, "needs one index file"},
      {{"--frobnicate"}, "unknown option"},
  };
  for (const UsageCase& c : cases) {
    const Result r = Run(c.args);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(r.status, 2) << joined;
    EXPECT_EQ(r.out, "") << joined;
    EXPECT_NE(r.err.find(c.messagePart), std::string::npos) << joined << "-> " << r.err;
    EXPECT_EQ(r.err.rfind("kolvar: ", 0), 0u) << joined;
  }
}

TEST_F(BatchTest, MissingWeaponsIsFatalAndMissingEnginesOnlyWarns) {
  WriteRecords("ONE.MIX", {NewDesignRecord()});
  fs::remove("ENGINES");
  ::setenv("KOLVAR_DATA", dir_.c_str(), 1);  // no data directory to fall back on
  Result r = Run({"--report", "billing", "ONE.MIX"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("Engine"), std::string::npos);
  EXPECT_NE(r.out.find("     6,667 Standard Engine (10 Rating)"), std::string::npos);
  fs::remove("WEAPONS");
  r = Run({"--report", "billing", "ONE.MIX"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  ::unsetenv("KOLVAR_DATA");
}

TEST_F(BatchTest, CheckOfAFullFileStaysWithinItsBar) {
  MechRecord design = NewDesignRecord();
  design.equipmentId[0] = 1;
  design.equipmentLocation[0] = 4;
  WriteRecords("FULL.MIX", std::vector<MechRecord>(32767, design));
  const auto start = std::chrono::steady_clock::now();
  const Result r = Run({"--check", "FULL.MIX"});
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 32767);
#if defined(KOLVAR_SANITIZED) || !defined(NDEBUG)  // the bar is for an optimised build
  EXPECT_LT(ms, 10000.0);  // only a gross slowdown fails an unoptimised build
#else
  EXPECT_LT(ms, 200.0);
#endif
  std::printf("--check of 32,767 records: %.1f ms\n", ms);
}

TEST_F(BatchTest, CheckTablesNamesEveryDoubtfulLineWithFileAndLine) {
  std::ofstream("WEAPONS", std::ios::binary) << "# comment\n"
                                             << "1;0;Medium Laser;3;5;0;3;6;9;1;1;0;40000;46;0;\n"
                                             << "2;0;Odd Gun;3;x;0;3;6;9;1.5x;1;0;100;4;0;\n"
                                             << "3;5;Alien Gun;1;1;0;1;1;1;1;1;0;1;1;0;\n"
                                             << "1;0;Second One;1;1;0;1;1;1;1;1;0;1;1;0;\n"
                                             << "4;0;Strange;1;1;0;1;1;1;1;1;0;1;1;42;\n"
                                             << "5;0;Short\n";
  std::ofstream engines("ENGINES", std::ios::binary);
  for (int k = 0; k < 90; ++k)
    engines << 10 + 5 * k << " Maker " << (k == 3 ? "heavy" : "1.0") << "\r\n";
  engines.close();
  const Result r = Run({"--check-tables"});
  EXPECT_EQ(r.status, 1);
  for (const char* part : {"WEAPONS:3: damage \"x\"", "WEAPONS:3: weight \"1.5x\"",
                           "WEAPONS:4: tech base 5", "WEAPONS:5: id 1 is used before, at line 2",
                           "WEAPONS:6: kind 42", "WEAPONS:7: has 3 of the 16 fields",
                           "ENGINES:4: engine weight \"heavy\"", "ENGINES:90: beyond the 89"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
  EXPECT_EQ(r.out.find("WEAPONS:1:"), std::string::npos) << "comment lines are no finding";
}

// Weights that would break a design, ids no row can use, and an ENGINES cut short; the
// findings of each file come in line order, the duplicate ids among them.
TEST_F(BatchTest, CheckTablesFindsWhatBreaksDesignsInLineOrder) {
  std::ofstream engines("ENGINES", std::ios::binary);
  const std::map<int, std::string> odd = {{3, "-1.5"}, {5, "0"}, {7, "1e9"}};
  for (int line = 1; line <= 59; ++line)
    engines << 5 + 5 * line << " Maker " << (odd.count(line) ? odd.at(line) : "1.0") << "\r\n";
  engines.close();
  std::ofstream("WEAPONS", std::ios::binary) << "# comment\n"
                                             << "0;0;Zero Id;3;5;0;3;6;9;1;1;0;100;4;0;\n"
                                             << "1;0;Laser;3;5;0;3;6;9;-1;1;0;100;4;0;\n"
                                             << "2;0;Nothing;3;5;0;3;6;9;0;1;0;100;4;0;\n"
                                             << "3;0;Ammo;;;;;;;0;0;20;100;4;7;\n"
                                             << "4;1;Heavy;3;5;0;3;6;9;150;1;0;100;4;0;\n"
                                             << "1;0;Again;3;5;0;3;6;9;1;1;0;100;4;0;\n"
                                             << "1;1;Clan One;3;5;0;3;6;9;1;1;0;100;4;0;\n"
                                             << "4;1;Heavy Again;3;5;0;3;6;9;1;1;0;100;4;0;\n";
  const Result r = Run({"--check-tables"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "ENGINES:3: engine weight \"-1.5\" of rating 20 is negative\n"
            "ENGINES:5: engine weight \"0\" of rating 30 is 0; the engine weighs nothing\n"
            "ENGINES:7: engine weight \"1e9\" of rating 40 is above 100 tons, more than a whole "
            "design weighs\n"
            "ENGINES:59: the table ends at rating 300; ratings 305 to 400 have no engine and weigh "
            "0\n"
            "WEAPONS:2: id 0 is not above 0, which marks an empty row; the entry can never be "
            "used\n"
            "WEAPONS:3: weight \"-1\" is negative\n"
            "WEAPONS:4: no weight for an item of kind 0, whose rows weigh what this field gives; "
            "they would weigh nothing\n"
            "WEAPONS:6: weight \"150\" is above 100 tons, more than a whole design weighs\n"
            "WEAPONS:7: id 1 is used before, at line 3; lookups take the first\n"
            "WEAPONS:9: id 4 is used before, at line 6; lookups take the first\n");
}

TEST_F(BatchTest, CheckTablesFindsNothingInTheShippedTables) {
  for (const char* name : {"ENGINES", "WEAPONS"})
    fs::copy_file(fs::path(KOLVAR_TEST_DATA) / name, name, fs::copy_options::overwrite_existing);
  const Result r = Run({"--check-tables"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

// A WEAPONS written with lone CRs as line ends reads as lines; one that gives no entry at all
// (every design would lose its rows) is a finding.
TEST_F(BatchTest, EquipmentTablesWithCrLineEndsReadAndOnesWithoutEntriesAreFindings) {
  MechRecord armed = NewDesignRecord();
  armed.equipmentId[0] = 1;
  armed.equipmentLocation[0] = 4;
  WriteRecords("ONE.MIX", {armed});
  std::string crOnly = std::string("# the table\n") + kWeapons;
  std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
  std::ofstream("WEAPONS", std::ios::binary) << crOnly;
  EXPECT_NE(Run({"--report", "billing", "ONE.MIX"}).out.find("40,000 Medium Laser"),
            std::string::npos);
  Result r = Run({"--check-tables"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "");

  std::ofstream("WEAPONS", std::ios::binary) << "# nothing but comments\n; here\n";
  r = Run({"--check-tables"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "WEAPONS: holds no equipment entry; every equipment row of a design would be "
            "dropped\n");
}

TEST_F(BatchTest, HelpAndVersionGoToStandardOutput) {
  EXPECT_EQ(Run({"--help"}).status, 0);
  EXPECT_NE(Run({"--help"}).out.find("--report"), std::string::npos);
  EXPECT_EQ(Run({"--version"}).out.rfind("kolvar ", 0), 0u);
  EXPECT_FALSE(IsBatchCommand({"DESIGNS.MIX"}));
  EXPECT_TRUE(IsBatchCommand({"--check"}));
}

}  // namespace
}  // namespace kolvar
