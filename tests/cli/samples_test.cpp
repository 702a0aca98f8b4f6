// The sample designs shipped in data/SAMPLES.MIX: built from their text source data/samples.json
// by scripts/build-samples.sh, each one legal and at exactly its tonnage with the shipped tables.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/json_interchange.h"
#include "model/mech_record.h"
#include "model/recalculate.h"
#include "model/tables.h"
#include "support/command.h"
#include "support/files.h"
#include "support/kolvar_program.h"
#include "support/temp_dir.h"

namespace kolvar {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::kKolvarProgram;
using testing::Quoted;
using testing::ReadBytes;
using testing::RunCommand;

const fs::path kData = KOLVAR_TEST_DATA;
const fs::path kBuildScript = kData.parent_path() / "scripts" / "build-samples.sh";

// Runs a shell command line, standard error joined to standard output.
CommandResult RunWithErrors(const std::string& command) { return RunCommand(command + " 2>&1"); }

// The build script run in a directory: bash scripts/build-samples.sh BINARY SAMPLES.MIX.
CommandResult RunBuildScript(const fs::path& dir) {
  return RunWithErrors("cd " + Quoted(dir) + " && bash " + Quoted(kBuildScript) + " " +
                       Quoted(kKolvarProgram) + " SAMPLES.MIX");
}

/// Builds a fresh SAMPLES.MIX from the source with the build script, once for the suite, in a
/// directory of its own; the binary reads the source tree's tables.
class BuiltSamplesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<testing::TempDir>("samples");
    build_ = RunBuildScript(dir_->Path());
  }
  static void TearDownTestSuite() { dir_.reset(); }

  static CommandResult Kolvar(const std::string& args) {
    return RunWithErrors("cd " + Quoted(dir_->Path()) + " && KOLVAR_DATA=" + Quoted(kData) + " " +
                         Quoted(kKolvarProgram) + " " + args);
  }
  static fs::path Built() { return *dir_ / "SAMPLES.MIX"; }

  static inline std::unique_ptr<testing::TempDir> dir_;
  static inline CommandResult build_;
};

TEST_F(BuiltSamplesTest, TheCommittedFileIsExactlyWhatTheBuildScriptMakesFromTheSource) {
  ASSERT_EQ(build_.status, 0) << build_.output;
  const std::string fresh = ReadBytes(Built());
  const std::string committed = ReadBytes(kData / "SAMPLES.MIX");
  ASSERT_FALSE(fresh.empty());
  ASSERT_EQ(fresh.size() % kMechRecordSize, 0u);
  ASSERT_EQ(fresh.size(), committed.size())
      << "data/SAMPLES.MIX is out of date: run scripts/build-samples.sh BINARY data/SAMPLES.MIX";
  for (size_t at = 0; at < fresh.size(); ++at)
    ASSERT_EQ(fresh[at], committed[at])
        << "data/SAMPLES.MIX differs from its source in record " << at / kMechRecordSize
        << ", byte " << at % kMechRecordSize;
}

TEST_F(BuiltSamplesTest, BuildingAgainReplacesTheFileInsteadOfAppending) {
  ASSERT_EQ(build_.status, 0) << build_.output;
  const std::string first = ReadBytes(Built());
  const CommandResult again = RunBuildScript(dir_->Path());
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(ReadBytes(Built()), first);
}

// The JSON a person reads (names for choices and locations) carries every sample back byte for
// byte, and loading changes none of them.
TEST_F(BuiltSamplesTest, TheSamplesExportedWithNamesImportToTheSameBytesUnchanged) {
  ASSERT_EQ(build_.status, 0) << build_.output;
  const CommandResult exported = Kolvar("--export-json SAMPLES.MIX all > NAMED.json");
  ASSERT_EQ(exported.status, 0) << exported.output;
  const std::string named = ReadBytes(*dir_ / "NAMED.json");
  EXPECT_NE(named.find("\"techBase\": \"Clan\""), std::string::npos);
  EXPECT_NE(named.find("\"location\": \"RT\""), std::string::npos);
  fs::remove(*dir_ / "AGAIN.MIX");
  const CommandResult imported = Kolvar("--import-json NAMED.json AGAIN.MIX");
  EXPECT_EQ(imported.status, 0) << imported.output;
  EXPECT_EQ(ReadBytes(*dir_ / "AGAIN.MIX"), ReadBytes(Built()));
}

TEST_F(BuiltSamplesTest, CheckFindsEveryRecordLegal) {
  ASSERT_EQ(build_.status, 0) << build_.output;
  const CommandResult check = Kolvar("--check --all-rules SAMPLES.MIX");
  EXPECT_EQ(check.status, 0) << check.output;
  std::istringstream lines(check.output);
  std::string line;
  size_t records = 0;
  while (std::getline(lines, line)) {
    ++records;
    EXPECT_TRUE(line.size() >= 3 && line.compare(line.size() - 3, 3, "\tOK") == 0) << line;
  }
  EXPECT_EQ(records, fs::file_size(Built()) / kMechRecordSize);
}

/// The source designs recalculated in process with the shipped tables.
class SampleSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LoadEngineTable((kData / "ENGINES").string(), tables_.engines), TableStatus::Loaded);
    ASSERT_EQ(LoadEquipmentTable((kData / "WEAPONS").string(), tables_.equipment),
              TableStatus::Loaded);
    const ImportResult imported = ImportDesignsJson(ReadBytes(kData / "samples.json"));
    ASSERT_EQ(imported.error, "");
    records_ = imported.records;
  }

  MechRecordBlock Recalculated(const MechRecord& record) const {
    MechRecordBlock design;
    design.record = record;
    Recalculate(design, tables_);
    return design;
  }

  DataTables tables_;
  std::vector<MechRecord> records_;
};

TEST_F(SampleSourceTest, EverySampleIsLegalAtExactlyItsTonnageAndStoredAsTheEditorSavesIt) {
  for (const MechRecord& record : records_) {
    SCOPED_TRACE(record.Name());
    const MechRecordBlock design = Recalculated(record);
    EXPECT_EQ(design.totals.ruleMessage, "");
    EXPECT_EQ(design.totals.tonsUsed, static_cast<double>(record.tonnage));
    // Nothing for the recalculation to correct: no clamped armour, masked actuator, moved row
    // location or dropped item.
    EXPECT_TRUE(RecordBytes(design.record) == RecordBytes(record))
        << "the recalculation corrects the stored record";
  }
}

TEST_F(SampleSourceTest, EveryAmmunitionRowFeedsTheWeaponAboveIt) {
  for (const MechRecord& record : records_) {
    SCOPED_TRACE(record.Name());
    const EquipmentList& list = tables_.equipment.ForTechBase(record.techBase);
    const EquipmentItem* feeder = nullptr;
    for (int row = 0; row < kEquipmentRows; ++row) {
      const int id = record.equipmentId[row];
      const EquipmentItem* item = id > 0 ? list.Find(id) : nullptr;
      if (item == nullptr) continue;
      if (item->Kind() == EquipmentKind::Ammo) {
        ASSERT_NE(feeder, nullptr) << "row " << row + 1 << " holds ammunition for no weapon";
        // An ammunition item's id is its weapon's id + 1.
        EXPECT_EQ(item->id, feeder->id + 1) << "row " << row + 1 << " after " << feeder->name;
        EXPECT_GT(record.Amount(row), 0.0) << "row " << row + 1;
      } else if (item->shots > 0) {
        feeder = item;
      }
    }
  }
}

TEST_F(SampleSourceTest, TheItemNamesInTheSourceAreThoseOfTheirIds) {
  // The importer ignores "item"; it is there for the reader, so it must not tell a different
  // story from the id (after a renumbering of WEAPONS, say).
  const auto document = nlohmann::json::parse(ReadBytes(kData / "samples.json"));
  for (const auto& design : document.at("designs")) {
    const std::string name = design.at("name").get<std::string>();
    const EquipmentList& list = tables_.equipment.ForTechBase(design.value("techBase", 0));
    for (const auto& row : design.at("equipment")) {
      const int id = row.at("id").get<int>();
      const EquipmentItem* item = list.Find(id);
      ASSERT_NE(item, nullptr) << name << ", row " << row.at("row") << ": no item " << id;
      EXPECT_EQ(row.value("item", std::string()), item->name) << name << ", row " << row.at("row");
    }
  }
}

TEST_F(SampleSourceTest, TheSamplesSpanTheClassicRange) {
  EXPECT_GE(records_.size(), 20u);
  std::set<std::string> names;
  int quads = 0, lams = 0, clanOmniMechs = 0;
  std::set<int> innerSphereClasses;  // 0 light, 1 medium, 2 heavy, 3 assault
  for (const MechRecord& record : records_) {
    EXPECT_TRUE(names.insert(record.Name()).second) << "two samples named " << record.Name();
    if (record.bodyType == 1) ++quads;
    if (record.lamGear == 1) {
      ++lams;
      EXPECT_LE(record.tonnage, 55) << record.Name();
    }
    if (record.techBase == Clan && record.omniMech == 1) ++clanOmniMechs;
    const int t = record.tonnage;
    if (record.techBase == InnerSphere)
      innerSphereClasses.insert(t <= 35 ? 0 : t <= 55 ? 1 : t <= 75 ? 2 : 3);
  }
  EXPECT_GE(quads, 1);
  EXPECT_GE(lams, 1);
  EXPECT_GE(clanOmniMechs, 3);
  EXPECT_EQ(innerSphereClasses.size(), 4u);
}

}  // namespace
}  // namespace kolvar
