// What a loaded design is, as every reader shows it: the editor's index list, its status panel
// after loading the record, and the batch interface's index report, check and JSON export
// agree on every record, also on records the form changes; and a design the form can show
// comes back byte for byte when the editor saves it unchanged.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/text_format.h"
#include "cli/batch.h"
#include "editor/main_screen.h"
#include "editor_harness.h"

namespace kolvar::testing {
namespace {

namespace fs = std::filesystem;
using tui::kKeyEnter;
using tui::kKeyEsc;

// Items of the shipped tables.
constexpr int16_t kMediumLaser = 101;  // Inner Sphere only
constexpr int16_t kErMediumLaser = 104;
constexpr int16_t kAutocannon20 = 208;  // Inner Sphere only
constexpr int16_t kAutocannonAmmo = 209;
constexpr int16_t kJumpJet = 500;
constexpr int16_t kMasc = 503;
constexpr int16_t kCargo = 520;
constexpr uint8_t kLeftTorso = 2, kRightTorso = 3;

/// A 50-ton Inner Sphere design, 5/8, with armour and a few rows.
MechRecord FiftyTons(std::string_view name) {
  MechRecord r = NamedRecord(name);
  r.tonnage = 50;
  r.walkMP = 5;
  r.heatSinkCount = 10;
  r.armorHead = 9;
  r.armorCenterTorso = 20;
  r.armorCenterTorsoRear = 6;
  r.armorSideTorso = 16;
  r.armorSideTorsoRear = 5;
  r.armorArm = 12;
  r.armorLeg = 16;
  auto put = [&r](int row, int16_t id, double amount, uint8_t location) {
    r.equipmentId[row] = id;
    r.SetAmount(row, amount);
    r.equipmentLocation[row] = location;
  };
  put(0, kMediumLaser, 0, kLeftTorso);
  put(1, kErMediumLaser, 0, kRightTorso);
  put(2, kJumpJet, 0, kLeftTorso);
  return r;
}

/// Records the form changes on loading, each in its own way.
std::vector<MechRecord> RecordsTheFormChanges() {
  std::vector<MechRecord> records;
  MechRecord r = FiftyTons("Odd Tonnage");
  r.tonnage = 53;
  records.push_back(r);
  r = FiftyTons("Quarter Ton Ammo");
  r.equipmentId[3] = kAutocannon20;
  r.equipmentLocation[3] = kRightTorso;
  r.equipmentId[4] = kAutocannonAmmo;
  r.SetAmount(4, 0.75);
  r.equipmentLocation[4] = kRightTorso;
  records.push_back(r);
  r = FiftyTons("Clan With IS Items");
  r.techBase = Clan;
  r.equipmentId[3] = kAutocannon20;
  records.push_back(r);
  r = FiftyTons("Negative Amount");
  r.equipmentId[3] = kAutocannonAmmo;
  r.SetAmount(3, -3e9);
  records.push_back(r);
  r = FiftyTons("Negative Id");
  r.equipmentId[3] = -5;
  r.SetAmount(3, 0.75);
  records.push_back(r);
  r = FiftyTons("Odd MASC And Cargo");
  r.equipmentId[3] = kMasc;
  r.SetAmount(3, 2.5);
  r.equipmentId[4] = kCargo;
  r.SetAmount(4, 1.25);
  records.push_back(r);
  r = FiftyTons("Fixed Rows Hold Tons");
  r.SetAmount(0, 3.75);  // a laser's amount is not its weight
  r.SetAmount(2, 0.75);
  records.push_back(r);
  return records;
}

struct BatchOutput {
  int status = 0;
  std::vector<std::string> lines;
  std::string text;
};
BatchOutput Batch(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  BatchOutput result;
  result.status = RunBatch(args, TextEncoding::Pc, out, err);  // the PC bytes the screen shows
  result.text = out.str();
  std::istringstream in(result.text);
  for (std::string line; std::getline(in, line);) result.lines.push_back(line);
  return result;
}

std::vector<std::string> Split(const std::string& line, char at) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, at);) fields.push_back(field);
  return fields;
}

TEST(EditorLoading, TheListThePanelAndTheBatchInterfaceShowTheSameDesigns) {
  const std::vector<MechRecord> records = RecordsTheFormChanges();
  const int count = static_cast<int>(records.size());
  EditorSession s;
  // The batch interface reads the same tables as the session, from the working directory.
  for (const char* table : {"ENGINES", "WEAPONS"})
    fs::copy_file(fs::path(KOLVAR_TEST_DATA) / table, table);
  WriteIndexFile("A.MIX", records);

  const BatchOutput index = Batch({"--report", "index", "A.MIX"});
  const BatchOutput check = Batch({"--check", "A.MIX"});
  const BatchOutput exported = Batch({"--export-json", "A.MIX"});
  ASSERT_EQ(index.status, 0);
  ASSERT_EQ(static_cast<int>(index.lines.size()), count);
  ASSERT_EQ(static_cast<int>(check.lines.size()), count);
  const nlohmann::json designs = nlohmann::json::parse(exported.text)["designs"];
  ASSERT_EQ(static_cast<int>(designs.size()), count);

  s.Keys({kKeyEnter, kListKey});
  s.Check([&](const Seen& seen) {
    for (int k = 0; k < count; ++k)
      EXPECT_EQ(seen.Text(2, 5 + k, 77), index.lines[k]) << "record " << k;
  });
  s.Key(kKeyEsc);
  for (int k = 0; k < count; ++k) {
    s.Check([&, k](const Seen& seen) {
      SCOPED_TRACE("record " + std::to_string(k));
      const std::vector<std::string> checked = Split(check.lines[k], '\t');
      ASSERT_EQ(checked.size(), 3u);
      const nlohmann::json& computed = designs[k]["computed"];
      EXPECT_EQ(MechLine(seen),
                Padded("Mech: " + std::to_string(k + 1) + "/" + std::to_string(count), 12));
      EXPECT_EQ(seen.Text(20, 4, 40), Padded(checked[1], 40));
      EXPECT_EQ(seen.Text(8, 47, 16), FormatThousands(computed["cost"].get<int>(), 16));
      EXPECT_EQ(seen.Text(8, 47, 16).substr(4), index.lines[k].substr(56, 12));
      EXPECT_EQ(seen.Text(55, 17, 7), WeightCell3(computed["tonsUsed"].get<double>()));
      const std::string message = checked[2] == "OK" ? "" : checked[2];
      EXPECT_EQ(seen.Text(2, 48, 62), RightJustify(message, 62));
      EXPECT_EQ(computed["ruleMessage"].get<std::string>(), message);
    });
    s.Key(kNextKey);
  }
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorLoading, ADesignTheFormCanShowIsSavedUnchangedByteForByte) {
  // The sample designs, and one whose empty rows hold stray amount bytes.
  EditorSession s;
  const std::string samples = ReadBytes(std::string(KOLVAR_TEST_DATA) + "/SAMPLES.MIX");
  std::vector<MechRecord> records;
  for (size_t at = 0; at + kMechRecordSize <= samples.size(); at += kMechRecordSize)
    records.push_back(ReadMechRecord(std::span<const uint8_t, kMechRecordSize>(
        reinterpret_cast<const uint8_t*>(samples.data()) + at, kMechRecordSize)));
  MechRecord stray = FiftyTons("Stray Bytes");
  for (int n = 3; n < kEquipmentRows; ++n)
    stray.equipmentAmount[n].bytes = {0, static_cast<uint8_t>(n), 0x55, 0, 0, 0x80};
  records.push_back(stray);
  WriteIndexFile("A.MIX", records);
  const std::string before = ReadBytes("A.MIX");

  s.Key(kKeyEnter);
  for (size_t k = 0; k < records.size(); ++k) s.Keys({kEditKey, kSaveKey, kNextKey});
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  const std::vector<MechRecord> after = ReadIndexFile(s.Directory() + "/A.MIX");
  ASSERT_EQ(after.size(), records.size());
  for (size_t k = 0; k < records.size(); ++k)
    EXPECT_EQ(RecordBytes(after[k]), RecordBytes(records[k])) << "record " << k;
  EXPECT_EQ(ReadBytes(s.Directory() + "/A.MIX"), before);
}

}  // namespace
}  // namespace kolvar::testing
