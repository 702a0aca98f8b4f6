// Writing designs as MTF: what the suite's reader needs, what is reported as lost, and that an
// exported design imports as the same record.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "form/load_design.h"
#include "interchange/mtf_import.h"
#include "interchange/mtf_reader.h"
#include "interchange/mtf_writer.h"
#include "shipped_tables.h"

namespace kolvar {
namespace {

using testing::ShippedTables;

std::vector<MechRecord> Samples() {
  const std::string bytes = testing::ReadBytes(std::string(KOLVAR_TEST_DATA) + "/SAMPLES.MIX");
  std::vector<MechRecord> records;
  for (size_t at = 0; at + kMechRecordSize <= bytes.size(); at += kMechRecordSize)
    records.push_back(ReadMechRecord(std::span<const uint8_t, kMechRecordSize>(
        reinterpret_cast<const uint8_t*>(bytes.data() + at), kMechRecordSize)));
  return records;
}

MtfText Export(const MechRecord& record, MtfLineEnd end = MtfLineEnd::CrLf) {
  const ShippedTables& s = ShippedTables::Get();
  return WriteMtf(LoadDesign(record, s.tables), s.tables, s.names, end);
}

MtfImport Import(const std::string& text) {
  const ShippedTables& s = ShippedTables::Get();
  return ImportMtf(text, s.tables, s.names);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The record a design becomes on the way out and back: the strictness is always "Rigid".
MechRecord AsImported(MechRecord record) {
  record.strictness = Rigid;
  return record;
}

// Every sample comes back as the same record, but for the strictness and the one design whose
// half tons of LRM ammunition have no MTF bin (Timber Wolf Prime: 1.5 t come back as 2 t).
TEST(MtfExportTest, TheSamplesComeBackAsTheSameRecords) {
  const std::vector<MechRecord> samples = Samples();
  ASSERT_EQ(samples.size(), 37u);
  int same = 0;
  for (const MechRecord& sample : samples) {
    const MtfText exported = Export(sample);
    const MtfImport imported = Import(exported.text);
    ASSERT_TRUE(imported.Accepted()) << sample.Name() << ": " << imported.refusal;
    if (sample.Name() == "Timber Wolf Prime") {
      ASSERT_FALSE(exported.losses.empty());
      EXPECT_NE(imported.record, AsImported(sample));
      continue;
    }
    EXPECT_TRUE(imported.changes.empty()) << sample.Name() << ": " << imported.changes[0];
    EXPECT_EQ(imported.record, AsImported(sample)) << sample.Name();
    same += imported.record == AsImported(sample);
  }
  EXPECT_EQ(same, 36);
}

// Import, export, import: the second import gives what the first gave, and the second export
// the same text as the first.
TEST(MtfExportTest, ImportExportImportIsStable) {
  for (const char* fixture : {"legacy_split_rear.mtf", "clan_omni.mtf", "quad.mtf"}) {
    const MtfImport first = Import(testing::MtfFixture(fixture));
    ASSERT_TRUE(first.Accepted()) << fixture << ": " << first.refusal;
    const std::string text = Export(first.record).text;
    const MtfImport second = Import(text);
    ASSERT_TRUE(second.Accepted()) << fixture << ": " << second.refusal;
    EXPECT_TRUE(second.changes.empty()) << fixture << ": " << second.changes[0];
    EXPECT_EQ(second.record, first.record) << fixture;
    EXPECT_EQ(Export(second.record).text, text) << fixture;
  }
}

// What the suite's reader insists on: the required keys, no blank after a number's colon, the
// heat sink count in columns 12 and 13, the exact weapon count and 12 lines a location.
TEST(MtfExportTest, WritesWhatTheSuitesReaderNeeds) {
  for (const MechRecord& sample : Samples()) {
    const std::string text = Export(sample).text;
    const std::vector<std::string> lines = Lines(text);
    std::map<std::string, std::string> keys;
    for (const std::string& line : lines) {
      const size_t colon = line.find(':');
      if (colon != std::string::npos) keys.emplace(line.substr(0, colon), line.substr(colon + 1));
    }
    for (const char* key : {"chassis",     "model",     "Config",    "techbase",  "era",
                            "rules level", "mass",      "engine",    "structure", "heat sinks",
                            "jump mp",     "armor",     "HD armor",  "CT armor",  "LT armor",
                            "RT armor",    "RTL armor", "RTR armor", "RTC armor", "Weapons"})
      EXPECT_TRUE(keys.count(key)) << sample.Name() << " lacks " << key;
    for (const char* number : {"era", "mass", "jump mp", "HD armor", "RTC armor", "Weapons"})
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(keys[number].front())))
          << sample.Name() << ": " << number << ":" << keys[number];
    const std::string& sinks = keys["heat sinks"];
    const std::string columns = ("heat sinks:" + sinks).substr(11, 2);
    EXPECT_EQ(std::stoi(columns), sample.heatSinkCount < 10 ? 10 : sample.heatSinkCount)
        << sample.Name();
    // The weapon count is the number of lines before the first location header.
    size_t at = 0;
    while (at < lines.size() && lines[at].rfind("Weapons:", 0) != 0) ++at;
    ASSERT_LT(at, lines.size());
    const int count = std::stoi(lines[at].substr(8));
    int listed = 0;
    for (size_t i = at + 1; i < lines.size() && !lines[i].empty(); ++i) ++listed;
    EXPECT_EQ(count, listed) << sample.Name();
    // Every block header is followed by exactly 12 lines and a blank.
    const bool quad = sample.bodyType != 0;
    for (int block = 0; block < 8; ++block) {
      const std::string header(MtfBlockHeader(static_cast<MtfLocation>(block), quad));
      const auto found = std::find(lines.begin(), lines.end(), header);
      ASSERT_NE(found, lines.end()) << sample.Name() << " lacks " << header;
      ASSERT_GT(lines.end() - found, 13) << sample.Name();
      for (int i = 1; i <= 12; ++i) EXPECT_FALSE(found[i].empty()) << sample.Name() << header;
      EXPECT_TRUE(found[13].empty()) << sample.Name() << header;
    }
  }
}

TEST(MtfExportTest, WhatHasNoMtfFormIsReported) {
  const ShippedTables& s = ShippedTables::Get();
  (void)s;
  MechRecord r = NewDesignRecord();
  r.SetName("Odd OD-1");
  r.tonnage = 50;
  r.walkMP = 4;
  r.bodyType = 1;
  r.turret = 1;
  r.equipmentId[0] = 501;  // Jump Booster Light
  r.equipmentLocation[0] = kLocationNone;
  r.equipmentId[1] = 204;  // AC/5 and half a ton of its ammunition
  r.equipmentLocation[1] = 2;
  r.equipmentId[2] = 205;
  r.equipmentLocation[2] = 2;
  r.SetAmount(2, 0.5);
  r.equipmentId[3] = 521;  // Filler
  const MtfText exported = Export(r);
  std::string losses;
  for (const std::string& loss : exported.losses) losses += loss + "\n";
  for (const char* part :
       {"'Jump Booster Light' has no MTF form", "'Filler' has no MTF form",
        "the turret has no MTF form", "0.5 t of AC/5 ammunition: the format has whole bins only"})
    EXPECT_NE(losses.find(part), std::string::npos) << part << "\n" << losses;
  // A Tech Report design whose XL engine weighs less than the published rounding gives.
  MechRecord xl = NewDesignRecord();
  xl.tonnage = 30;
  xl.walkMP = 5;
  xl.engineType = 1;  // 150 XL: 5.5 t standard, 2.75 t as XL under Tech Report, 3.0 t rounded
  const MtfText light = Export(xl);
  ASSERT_EQ(light.losses.size(), 1u);
  EXPECT_NE(light.losses[0].find("by the published rounding"), std::string::npos)
      << light.losses[0];
  xl.strictness = Rigid;
  EXPECT_TRUE(Export(xl).losses.empty());
}

// Kinds the samples do not hold cross too: Triple Strength Myomer, MASC, cargo, half a ton of
// machine-gun ammunition, Ferro-Fibrous armour and Inner Sphere double heat sinks.
TEST(MtfExportTest, EveryKindOfRowComesBack) {
  struct Row {
    int id;
    uint8_t location;
    double amount;
  };
  struct Case {
    const char* what;
    std::vector<Row> rows;
  };
  for (const Case& c : std::vector<Case>{
           {"myomer and MASC", {{504, kLocationWholeBody, 0}, {503, 2, 0}}},
           // Cargo's MTF name is unconfirmed: this holds only that what is written reads back.
           {"cargo", {{520, 3, 2.5}}},
           {"half a ton of MG ammunition", {{200, 5, 0}, {201, 2, 0.5}, {201, 3, 1.5}}},
           {"rear weapons and jump jets", {{104, 10, 0}, {500, 6, 0}, {500, 7, 0}}},
           {"an LRM-20 split from an arm", {{102, 4, 0}, {102, 4, 0}, {306, 4, 0}}},
       }) {
    MechRecord r = NewDesignRecord();
    r.nameChars.fill(0);  // the bytes beyond a name's length do not cross
    r.SetName("Case Walker");
    r.strictness = Rigid;
    r.tonnage = 60;
    r.walkMP = 4;
    r.heatSinkCount = 14;
    r.heatSinkType = 1;
    r.armorType = FerroFibrous;
    r.armorHead = 9;
    r.armorSideTorso = 12;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      r.equipmentId[i] = static_cast<int16_t>(c.rows[i].id);
      r.equipmentLocation[i] = c.rows[i].location;
      r.SetAmount(static_cast<int>(i), c.rows[i].amount);
    }
    if (c.rows[0].id == 503) r.SetAmount(1, 3);  // MASC of a 60 t design: 3 t
    const MechRecord loaded = LoadDesign(r, ShippedTables::Get().tables).record;
    const MtfText exported = Export(loaded);
    EXPECT_TRUE(exported.losses.empty()) << c.what << ": " << exported.losses[0];
    const MtfImport imported = Import(exported.text);
    ASSERT_TRUE(imported.Accepted()) << c.what << ": " << imported.refusal;
    EXPECT_TRUE(imported.changes.empty()) << c.what << ": " << imported.changes[0];
    EXPECT_EQ(imported.record, loaded) << c.what << "\n" << exported.text;
  }
}

// A file without this program's row-order comment (another program's): a split weapon's home
// is found from where its parts stand, here the arm that holds the smaller part.
TEST(MtfExportTest, ASplitComesBackWithoutTheRowOrderComment) {
  MechRecord r = NewDesignRecord();
  r.nameChars.fill(0);
  r.SetName("Split Walker");
  r.strictness = Rigid;
  r.tonnage = 70;
  r.walkMP = 4;
  const std::vector<std::pair<int, uint8_t>> rows = {{102, 4}, {102, 4}, {109, 4}, {306, 4}};
  for (size_t i = 0; i < rows.size(); ++i) {
    r.equipmentId[i] = static_cast<int16_t>(rows[i].first);
    r.equipmentLocation[i] = rows[i].second;
  }
  const MechRecordBlock loaded = LoadDesign(r, ShippedTables::Get().tables);
  std::string text = Export(loaded.record).text;
  const size_t comment = text.find(kRowOrderComment);
  ASSERT_NE(comment, std::string::npos);
  text.erase(comment);
  // One LRM-20 slot in the arm, four in the left torso.
  EXPECT_NE(text.find("PPC\r\nLRM 20\r\n\r\nRight Arm:"), std::string::npos) << text;
  const MtfImport imported = Import(text);
  ASSERT_TRUE(imported.Accepted()) << imported.refusal;
  EXPECT_TRUE(imported.changes.empty()) << imported.changes[0];
  EXPECT_EQ(imported.record, loaded.record) << text;
}

TEST(MtfExportTest, FileStemsAreSafe) {
  struct Case {
    std::string name;
    std::string stem;
  };
  for (const Case& c : std::vector<Case>{{"Atlas AS7-D", "Atlas AS7-D"},
                                         {"Atlas/Prime", "Atlas_Prime"},
                                         {"..hidden", "hidden"},
                                         {" . ", "Unnamed"},
                                         {"", "Unnamed"},
                                         {"Tab\there\x1b", "Tab_here_"},
                                         {"L\x81neburg", "L\xC3\xBCneburg"}})
    EXPECT_EQ(MtfFileStem(c.name), c.stem) << c.name;
}

// A name the PC's character set writes beyond ASCII is written as UTF-8 and read back.
TEST(MtfExportTest, NamesTravelAsUtf8) {
  MechRecord r = NewDesignRecord();
  r.SetName("L\x81neburg LN-1");
  const MtfText exported = Export(r, MtfLineEnd::Lf);
  EXPECT_NE(exported.text.find("chassis:L\xC3\xBCneburg\n"), std::string::npos);
  EXPECT_NE(exported.text.find("model:LN-1\n"), std::string::npos);
  EXPECT_EQ(Import(exported.text).record.Name(), "L\x81neburg LN-1");
}

}  // namespace
}  // namespace kolvar
