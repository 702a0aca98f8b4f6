// The batch interface: output lines, messages and exit statuses.

#include "cli/batch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/mech_record.h"
#include "support/temp_dir.h"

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
    std::ofstream engines("ENGINES", std::ios::binary);
    for (int k = 0; k < 79; ++k) engines << 10 + 5 * k << " Maker " << 0.5 * (k + 1) << "\r\n";
    std::ofstream("WEAPONS", std::ios::binary) << kWeapons;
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
  static Result Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunBatch(args, out, err);
    return {status, out.str(), err.str()};
  }

  testing::TempWorkDir dir_{"batch"};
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
  ::setenv("KOLVAR_DATA", dir_.Path().c_str(), 1);  // no data directory to fall back on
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

TEST_F(BatchTest, CheckOfAFullFileGivesOneLinePerRecordInFileOrder) {
  MechRecord design = NewDesignRecord();
  design.equipmentId[0] = 1;
  design.equipmentLocation[0] = 4;
  WriteRecords("FULL.MIX", std::vector<MechRecord>(32767, design));
  const Result r = Run({"--check", "FULL.MIX"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 32767);
  EXPECT_TRUE(r.out.starts_with("0\tUnnamed Mech\tOK\n1\tUnnamed Mech\tOK\n"))
      << r.out.substr(0, 80);
  EXPECT_TRUE(r.out.ends_with("\n32766\tUnnamed Mech\tOK\n"));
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

TEST_F(BatchTest, HelpAndVersionGoToStandardOutput) {
  EXPECT_EQ(Run({"--help"}).status, 0);
  EXPECT_NE(Run({"--help"}).out.find("--report"), std::string::npos);
  EXPECT_EQ(Run({"--version"}).out.rfind("kolvar ", 0), 0u);
  EXPECT_FALSE(IsBatchCommand({"DESIGNS.MIX"}));
  EXPECT_TRUE(IsBatchCommand({"--check"}));
}

}  // namespace
}  // namespace kolvar
