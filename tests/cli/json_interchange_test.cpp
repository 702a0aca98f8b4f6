// Designs as JSON: export then import gives the same bytes; bad documents name the position.

#include "cli/json_interchange.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "model/mech_record.h"

namespace kolvar {
namespace {

DataTables SmallTables() {
  DataTables tables;
  tables.equipment = ParseEquipmentTable("101;0;Medium Laser;3;5;0;3;6;9;1;1;0;40000;46;0;\n");
  return tables;
}

TEST(JsonInterchange, ExportThenImportIsByteIdenticalForAnyRecord) {
  std::mt19937 random(7);
  std::vector<NumberedRecord> records;
  for (int n = 0; n < 200; ++n) {
    std::array<uint8_t, kMechRecordSize> bytes;
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    // Printable names most of the time, so that the name path is exercised both ways.
    if (n % 3 != 0)
      for (int i = 1; i <= 40; ++i) bytes[i] = static_cast<uint8_t>(' ' + random() % 95);
    records.push_back({n, ReadMechRecord(bytes)});
  }
  records.push_back({200, NewDesignRecord()});
  const std::string json = ExportDesignsJson(records, SmallTables());
  const ImportResult imported = ImportDesignsJson(json);
  ASSERT_EQ(imported.error, "");
  ASSERT_EQ(imported.records.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i)
    EXPECT_EQ(RecordBytes(imported.records[i]), RecordBytes(records[i].record)) << "record " << i;
}

// The export is written a design at a time; what arrives is the document as the JSON library
// writes it whole, for no design, one and several.
TEST(JsonInterchange, TheDocumentWrittenDesignByDesignIsTheWholeDocumentsDump) {
  for (const int count : {0, 1, 3}) {
    SCOPED_TRACE(count);
    std::vector<NumberedRecord> records;
    for (int n = 0; n < count; ++n) {
      MechRecord record = NewDesignRecord();
      record.SetName("Design \"" + std::to_string(n) + "\"");
      record.equipmentId[0] = 101;
      records.push_back({n * 7, record});
    }
    const DataTables tables = SmallTables();
    std::ostringstream streamed;
    DesignsJsonWriter writer(streamed, tables);
    for (const NumberedRecord& record : records) writer.Add(record);
    writer.End();
    EXPECT_EQ(streamed.str(), nlohmann::ordered_json::parse(streamed.str()).dump(2) + "\n");
    EXPECT_EQ(streamed.str(), ExportDesignsJson(records, tables));
    EXPECT_EQ(ImportDesignsJson(streamed.str()).records.size(), records.size());
  }
}

// Beside the fields, what the editor computes; the heat balance too (two lasers and running
// make 8 heat against the ten heat sinks of a new design).
TEST(JsonInterchange, TheComputedTotalsHoldTheHeatBalance) {
  MechRecord record = NewDesignRecord();
  record.equipmentId[0] = record.equipmentId[1] = 101;
  record.equipmentLocation[0] = 4;
  record.equipmentLocation[1] = 5;
  const auto json = nlohmann::json::parse(ExportDesignsJson({{0, record}}, SmallTables()));
  const auto& computed = json.at("designs").at(0).at("computed");
  EXPECT_EQ(computed.at("heatGenerated"), 8);
  EXPECT_EQ(computed.at("heatDissipated"), 10);
}

TEST(JsonInterchange, TheEdgesOfEachRangeAreTaken) {
  const ImportResult imported = ImportDesignsJson(R"({"version": 1, "designs": [{
      "name": "Edge", "tonnage": 255, "armorHead": 0,
      "equipment": [{"row": 1, "id": -32768, "amount": -1000000},
                    {"row": 30, "id": 32767, "location": 255, "amount": 1000000}]}]})");
  ASSERT_EQ(imported.error, "");
  const MechRecord& r = imported.records.at(0);
  EXPECT_EQ(r.tonnage, 255);
  EXPECT_EQ(r.equipmentId[0], -32768);
  EXPECT_EQ(r.equipmentId[29], 32767);
  EXPECT_EQ(r.equipmentLocation[29], 255);
  EXPECT_DOUBLE_EQ(r.Amount(0), -1000000.0);
  EXPECT_DOUBLE_EQ(r.Amount(29), 1000000.0);
}

TEST(JsonInterchange, AHandWrittenDesignNeedsOnlyTheFieldsItUses) {
  const ImportResult imported = ImportDesignsJson(R"({"designs": [{
      "name": "Sentry", "tonnage": 40, "walkMP": 5,
      "equipment": [{"row": 2, "id": 101, "location": 4}]}]})");
  ASSERT_EQ(imported.error, "");
  ASSERT_EQ(imported.records.size(), 1u);
  const MechRecord& r = imported.records[0];
  EXPECT_EQ(r.Name(), "Sentry");
  EXPECT_EQ(r.tonnage, 40);
  EXPECT_EQ(r.heatSinkCount, 0);
  EXPECT_EQ(r.equipmentId[1], 101);
  EXPECT_EQ(r.equipmentLocation[1], 4);
  EXPECT_EQ(r.equipmentId[0], 0);
}

struct BadDocument {
  const char* text;
  const char* messagePart;
};

TEST(JsonInterchange, BadDocumentsGiveOneMessageWithTheirPositionAndNoRecords) {
  const BadDocument cases[] = {
      {"{\"designs\": [\n  {\"name\": \"A\",]\n}", "line 2"},
      {"[1, 2]", "(top) must be an object"},
      {R"({"designs": [{"name": "A"}, {"tonnage": 40}]})", "designs[1].name is missing"},
      {R"({"designs": [{"name": "A", "tonnage": 300}]})",
       "designs[0].tonnage must lie within 0..255"},
      {R"({"designs": [{"name": "A", "tonage": 40}]})",
       "designs[0].tonage is not a field of a design"},
      {R"({"designs": [{"name": "A", "walkMP": 1.5}]})",
       "designs[0].walkMP must be a whole number"},
      {R"({"designs": [{"name": "A", "equipment": [{"row": 31}]}]})",
       "designs[0].equipment[0].row must lie within 1..30"},
      {R"({"designs": [{"name": "A", "equipment": [{"row": 1}, {"row": 1}]}]})",
       "names a row given before"},
      {R"({"designs": [{"name": "A", "equipment": [{"row": 1, "amount": "x"}]}]})",
       "amount must be a number"},
      {R"({"designs": [{"name": "This name is far longer than forty characters"}]})",
       "longer than 40"},
      {R"({"designs": [{"name": "Snow ☃"}]})", "character the PC character set lacks"},
      {R"({"designs": [{"name": "A", "nameTail": "zz"}]})", "hexadecimal"},
      // What no field can hold: numbers beyond a double, beyond 16 bits or a byte, amounts
      // no design could carry, fractions where whole numbers belong.
      {R"({"designs": [{"name": "A", "equipment": [{"row": 1, "amount": 1e400}]}]})",
       "designs[0].equipment[0].amount is a number too large to hold"},
      {R"({"designs": [{"name": "A"}, {"name": "B", "tonnage": -1e999}]})",
       "designs[1].tonnage is a number too large to hold"},
      {R"({"designs": [{"name": "A", "equipment": [{"row": 1}, {"row": 2, "id": 1e400}]}]})",
       "designs[0].equipment[1].id is a number too large to hold"},
      {"1e400", "(top) is a number too large to hold"},
      {R"({"designs": [{"name": "A", "equipment": [{"row": 1, "id": 18446744073709551615}]}]})",
       "designs[0].equipment[0].id must lie within -32768..32767"},
      {R"({"designs": [{"name": "A", "equipment": [{"row": 1, "id": 18446744073709518848}]}]})",
       "designs[0].equipment[0].id must lie within -32768..32767"},
      {R"({"designs": [{"name": "A", "equipment": [{"row": 1, "id": 32768}]}]})",
       "designs[0].equipment[0].id must lie within -32768..32767"},
      {R"({"designs": [{"name": "A", "tonnage": 18446744073709551615}]})",
       "designs[0].tonnage must lie within 0..255"},
      {R"({"designs": [{"name": "A", "armorHead": -1}]})",
       "designs[0].armorHead must lie within 0..255"},
      {R"({"designs": [{"name": "A", "equipment": [{"row": 1, "location": 256}]}]})",
       "designs[0].equipment[0].location must lie within 0..255"},
      {R"({"designs": [{"name": "A", "equipment": [{"row": 1, "amount": 1000000.5}]}]})",
       "designs[0].equipment[0].amount must lie within -1000000..1000000 tons"},
      {R"({"designs": [{"name": "A", "equipment": [{"row": 1, "amount": -1e30}]}]})",
       "designs[0].equipment[0].amount must lie within -1000000..1000000 tons"},
      {R"({"designs": [{"name": "A", "equipment": [{"row": 1.0}]}]})",
       "designs[0].equipment[0].row must be a whole number"},
      {R"({"designs": [{"name": "A", "equipment": [{"row": 1, "id": 2.5}]}]})",
       "designs[0].equipment[0].id must be a whole number"},
      {R"({"designs": [{"name": "A", "tonnage": 4e1}]})", "designs[0].tonnage must be a whole"},
      {R"({"version": 1.5, "designs": []})", "version must be 1"},
      // A key of the document is quoted in the message, its control characters escaped.
      {"{\"designs\": [{\"name\": \"A\", \"\\u001b[2J\": 1}]}",
       "designs[0][\"\\u001b[2J\"] is not a field of a design"},
  };
  for (const BadDocument& c : cases) {
    const ImportResult result = ImportDesignsJson(c.text);
    EXPECT_TRUE(result.records.empty()) << c.text;
    EXPECT_NE(result.error.find(c.messagePart), std::string::npos)
        << c.text << " -> " << result.error;
    for (const char ch : result.error)
      EXPECT_TRUE(ch >= 32 && ch < 127) << "unprintable byte in " << result.error;
  }
}

}  // namespace
}  // namespace kolvar
