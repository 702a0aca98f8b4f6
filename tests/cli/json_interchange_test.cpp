// Designs as JSON: export then import gives the same bytes; bad documents name the position.

#include "cli/json_interchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "model/mech_record.h"

namespace kolvar {
namespace {

// Holds the JSON form of mech records to its contract in both directions. Records leave through
// ExportDesignsJson, or one at a time through DesignsJsonWriter, and both take the tables that
// SmallTables supplies. They come back through ImportDesignsJson, which reads a whole text without
// any tables, or through ReadDesignsJson, which pulls text by callback and hands over designs one
// by one. The two readers treat a bad field differently: ImportDesignsJson gives one message and
// no records, while ReadDesignsJson puts the message on that design and goes on to the next.
// Equipment rows count from 1 in the JSON and from 0 in the record's arrays.
DataTables SmallTables() {
  DataTables tables;
  // The one item here has id 101, and the tests below look for its name in the exported "item".
  // Another id, such as the 5 used in an import test, has no entry.
  tables.equipment = ParseEquipmentTable("101;0;Medium Laser;3;5;0;3;6;9;1;1;0;40000;46;0;\n");
  return tables;
}

TEST(JsonInterchange, ExportThenImportIsByteIdenticalForAnyRecord) {
  // The fixed seed makes mt19937 give the same sequence on each run, so a record that fails can be
  // produced again.
  std::mt19937 random(7);
  std::vector<NumberedRecord> records;
  for (int n = 0; n < 200; ++n) {
    std::array<uint8_t, kMechRecordSize> bytes;
    // All bytes start out random, so fields also hold values that no choice text names. The step
    // after this overwrites bytes 1 to 40 with ' ' + 0..94, that is 32..126, unless n is a
    // multiple of 3; records 0, 3, 6 and so on keep raw bytes in the name.
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    // Printable names most of the time, so that the name path is exercised both ways.
    if (n % 3 != 0)
      for (int i = 1; i <= 40; ++i) bytes[i] = static_cast<uint8_t>(' ' + random() % 95);
    records.push_back({n, ReadMechRecord(bytes)});
  }
  // A new design joins the random ones as number 200, following on from 0..199.
  records.push_back({200, NewDesignRecord()});
  const std::string json = ExportDesignsJson(records, SmallTables());
  const ImportResult imported = ImportDesignsJson(json);
  ASSERT_EQ(imported.error, "");
  // This must stop the test on a mismatch, because the loop below indexes both lists with the same
  // i.
  ASSERT_EQ(imported.records.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i)
    EXPECT_EQ(RecordBytes(imported.records[i]), RecordBytes(records[i].record)) << "record " << i;
}

// The export is written a design at a time; what arrives is one JSON document, for no design,
// one and several, with each equipment row on a line of its own as page 2 shows a row.
TEST(JsonInterchange, TheDocumentWrittenDesignByDesignIsOneDocumentWithARowALine) {
  // No design gives an empty list, one needs no separator, and three need separators between
  // designs but none after the last.
  for (const int count : {0, 1, 3}) {
    SCOPED_TRACE(count);
    std::vector<NumberedRecord> records;
    for (int n = 0; n < count; ++n) {
      MechRecord record = NewDesignRecord();
      // The quotes in the name must be escaped by the writer, or the parse below would throw.
      record.SetName("Design \"" + std::to_string(n) + "\"");
      record.equipmentId[0] = 101;
      record.equipmentId[1] = 101;
      // The numbers run 0, 7, 14, so they differ from the positions in the list after the first
      // design.
      records.push_back({n * 7, record});
    }
    const DataTables tables = SmallTables();
    std::ostringstream streamed;
    DesignsJsonWriter writer(streamed, tables);
    for (const NumberedRecord& record : records) writer.Add(record);
    // End comes after the last Add and before the text is read; the stream is compared as a
    // complete document only from here on.
    writer.End();
    // The parse throws on malformed text and on anything left over after the first value, so
    // passing it shows there is exactly one document.
    const auto document = nlohmann::ordered_json::parse(streamed.str());
    ASSERT_EQ(document.at("designs").size(), records.size());
    EXPECT_EQ(streamed.str(), ExportDesignsJson(records, tables));
    EXPECT_EQ(ImportDesignsJson(streamed.str()).records.size(), records.size());
    size_t rowLines = 0;
    std::istringstream lines(streamed.str());
    for (std::string line; std::getline(lines, line);)
      if (line.find("{\"row\": ") != std::string::npos) {
        ++rowLines;
        // Cuts the line from its first '{' to its last '}', which drops the indentation and a
        // trailing comma. With '{' at 2 and '}' at 10 the length is 10 + 1 - 2 = 9. The piece
        // parses only if the whole row stands on this line.
        EXPECT_EQ(
            nlohmann::json::parse(line.substr(line.find('{'), line.rfind('}') + 1 - line.find('{')))
                .at("item"),
            "Medium Laser");
      }
    // Two rows were filled in each design, so three designs give 6 lines. A line written for an
    // unused row would raise the count.
    EXPECT_EQ(rowLines, 2u * records.size());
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

// The fields a person reads by name hold their choice texts; a byte no text names stays a
// number, so that every record still comes back byte for byte.
TEST(JsonInterchange, ChoicesAndLocationsAreWrittenByName) {
  MechRecord r = NewDesignRecord();
  r.techBase = Clan;
  r.engineType = 1;
  r.structureType = 1;
  r.heatSinkType = 1;
  r.armorType = FerroFibrous;
  r.bodyType = 7;  // no such body
  // One location for each way of writing it: 3 and 9 come out as "RT" and "CTR", the whole body as
  // "***", none as an empty string, and 200, which has no name, as the number itself.
  const uint8_t locations[] = {3, 9, kLocationWholeBody, kLocationNone, 200};
  for (int n = 0; n < 5; ++n) {
    r.equipmentId[n] = 101;
    r.equipmentLocation[n] = locations[n];
  }
  const auto design =
      nlohmann::json::parse(ExportDesignsJson({{0, r}}, SmallTables())).at("designs").at(0);
  EXPECT_EQ(design.at("techBase"), "Clan");
  EXPECT_EQ(design.at("engineType"), "XL Engine");
  EXPECT_EQ(design.at("structureType"), "Endo-Steel");
  EXPECT_EQ(design.at("heatSinkType"), "Double");
  EXPECT_EQ(design.at("armorType"), "Ferro-Fibrous");
  EXPECT_EQ(design.at("bodyType"), 7);
  // The elements are JSON values rather than strings because the last location is a number.
  std::vector<nlohmann::json> written;
  for (const auto& row : design.at("equipment")) written.push_back(row.at("location"));
  EXPECT_EQ(written, (std::vector<nlohmann::json>{"RT", "CTR", "***", "", 200}));
}

TEST(JsonInterchange, TheReaderTakesANameInAnyCaseOrTheNumber) {
  // The two designs say the same thing, first in names and then in numbers. The names vary in
  // case, and one has spaces around it. Row by row the locations pair up as "ctr" with 9, "" with
  // 16, "***" with 17 and "RL" with 7.
  const ImportResult imported = ImportDesignsJson(R"({"designs": [
      {"name": "Named", "techBase": "clan", "engineType": "XL ENGINE", "structureType": " Endo-Steel ",
       "heatSinkType": "Double", "armorType": "glazed", "bodyType": "Quad",
       "equipment": [{"row": 1, "id": 5, "location": "ctr"}, {"row": 2, "id": 5, "location": ""},
                     {"row": 3, "id": 5, "location": "***"}, {"row": 4, "id": 5, "location": "RL"}]},
      {"name": "Named", "techBase": 1, "engineType": 1, "structureType": 1, "heatSinkType": 1,
       "armorType": 3, "bodyType": 1,
       "equipment": [{"row": 1, "id": 5, "location": 9}, {"row": 2, "id": 5, "location": 16},
                     {"row": 3, "id": 5, "location": 17}, {"row": 4, "id": 5, "location": 7}]}]})");
  ASSERT_EQ(imported.error, "");
  ASSERT_EQ(imported.records.size(), 2u);
  const MechRecord& named = imported.records[0];
  EXPECT_EQ(named.techBase, Clan);
  EXPECT_EQ(named.engineType, 1);
  EXPECT_EQ(named.structureType, 1);
  EXPECT_EQ(named.armorType, Glazed);
  EXPECT_EQ(named.bodyType, 1);
  EXPECT_EQ(named.equipmentLocation[0], 9);
  EXPECT_EQ(named.equipmentLocation[1], kLocationNone);
  EXPECT_EQ(named.equipmentLocation[2], kLocationWholeBody);
  // Comparing whole records also covers what is not checked singly above, such as the heat sink
  // type and the location in row 4.
  EXPECT_EQ(RecordBytes(imported.records[1]), RecordBytes(named));

  // An unknown text is refused, not replaced by a default, and the message lists the texts that
  // would be taken.
  const ImportResult unknown =
      ImportDesignsJson(R"({"designs": [{"name": "A", "engineType": "Fusion"}]})");
  EXPECT_EQ(unknown.error,
            "designs[0].engineType must be \"Standard\" or \"XL Engine\" (or a number 0..255)");
  // Only the start of the message is compared, since it goes on to list the location names.
  EXPECT_NE(ImportDesignsJson(R"({"designs": [{"name": "A", "equipment": [
                {"row": 1, "location": "Left Torso"}]}]})")
                .error.find("designs[0].equipment[0].location must be \"HD\", \"CT\""),
            std::string::npos);
}

/// Reads a document through ReadDesignsJson `chunk` bytes at a time; what each design taken
/// was, and how much of the text had been given when it was taken.
struct StreamedRead {
  std::vector<JsonDesign> designs;
  // Runs parallel to designs: entry i belongs to design i.
  std::vector<size_t> givenWhenTaken;
  // Holds a fault of the document as a whole; a fault within one design is in that design's own
  // error.
  std::string error;
};
// Both callbacks share the position `at`: the first advances it as it gives out text, the second
// notes it when a design arrives.
StreamedRead ReadInChunks(const std::string& text, size_t chunk) {
  StreamedRead result;
  size_t at = 0;
  result.error = ReadDesignsJson(
      [&](char* buffer, size_t capacity) {
        // The smallest of the chunk, the room in the buffer and the text left, so neither end is
        // overrun. Once the text is used up the count is 0, which tells the reader that the end is
        // reached.
        const size_t count = std::min({chunk, capacity, text.size() - at});
        std::copy_n(text.data() + at, count, buffer);
        at += count;
        return count;
      },
      [&](JsonDesign&& design) {
        result.designs.push_back(std::move(design));
        // This counts text given out, including any the reader holds but has not yet used, so it
        // is an upper limit on what the design needed.
        result.givenWhenTaken.push_back(at);
        return true;
      });
  return result;
}

TEST(JsonInterchange, DesignsAreTakenOneAtATimeAsTheTextArrives) {
  std::vector<NumberedRecord> records;
  for (int n = 0; n < 40; ++n) {
    MechRecord record = NewDesignRecord();
    record.SetName("Streamed " + std::to_string(n));
    // The remainder keeps the index within the 30 rows: n = 29 fills the last one and n = 30
    // starts again at the first.
    record.equipmentId[n % 30] = 101;
    // Quarters are exact in binary, so the amounts, up to 39 * 0.25 = 9.75, lose nothing on the
    // way to text and back.
    record.SetAmount(n % 30, n * 0.25);
    records.push_back({n, record});
  }
  const std::string text = ExportDesignsJson(records, SmallTables());
  // Chunks of 1 split every word and number of the text, 7 cuts at shifting places, and 4096 can
  // bring several tokens at once. The result must not depend on where the cuts fall.
  for (const size_t chunk : {size_t{1}, size_t{7}, size_t{4096}}) {
    SCOPED_TRACE(chunk);
    const StreamedRead read = ReadInChunks(text, chunk);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.designs.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(read.designs[i].path, "designs[" + std::to_string(i) + "]");
      EXPECT_EQ(RecordBytes(read.designs[i].record), RecordBytes(records[i].record));
    }
    // The first design was handed on long before the text was all read.
    EXPECT_LT(read.givenWhenTaken.front(), text.size() / 10);
  }
}

TEST(JsonInterchange, ADesignWithABadFieldIsRefusedAndTheNextOnesAreRead) {
  // The second design has a second fault after its tonnage, a name that is a nested object. The
  // reader has to pass over it whole to find where the third design begins. The fourth entry is no
  // object at all, yet still counts as a design.
  const StreamedRead read = ReadInChunks(R"({"designs": [
      {"name": "First", "tonnage": 40},
      {"name": "Broken", "tonnage": 300, "name": {"first": ["x"]}},
      {"name": "Unknown", "armour": 5},
      7,
      {"name": "Last", "equipment": [{"row": 2, "id": 101, "location": "LA"}]}]})",
                                         64);
  // The text is well-formed JSON, so the document has no error of its own and all five entries are
  // handed over.
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.designs.size(), 5u);
  EXPECT_EQ(read.designs[0].error, "");
  // The first fault met is the one kept; the later bad name does not replace it.
  EXPECT_EQ(read.designs[1].error, "designs[1].tonnage must lie within 0..255");
  EXPECT_EQ(read.designs[2].error, "designs[2].armour is not a field of a design");
  EXPECT_EQ(read.designs[3].error, "designs[3] must be an object");
  EXPECT_EQ(read.designs[4].error, "");
  EXPECT_EQ(read.designs[4].record.Name(), "Last");
  EXPECT_EQ(read.designs[4].record.equipmentLocation[1], 4);
}

// A document nested far deeper than any field goes is refused at the first level too deep,
// with its path, however deep it goes: no reader of it may run out of stack.
TEST(JsonInterchange, NestingDeeperThanTheFormatIsRefusedWithThePath) {
  const std::string deep(100'000, '[');
  // The sixth open bracket is the one refused. For the id, five are open already: the document,
  // the designs list, the design, the equipment list and the row. Under "format" only the document
  // is open, so four lists fit and the fifth, format[0][0][0][0], is too deep. The brackets are
  // never balanced, so a reader that went on to the end would report a syntax error instead. The
  // last case fails sooner, because its top value is a list.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {R"({"designs": [{"name": "A", "equipment": [{"row": 1, "id": )" + deep,
       "designs[0].equipment[0].id is nested deeper than any field of a design"},
      {R"({"format": )" + deep, "format[0][0][0][0] is nested deeper than any field of a design"},
      {R"({"designs": [{"name": "A", "computed": {"x": )" + deep + "]]]}}], \"more\": 1}",
       "designs[0].computed.x[0] is nested deeper than any field of a design"},
      {deep, "(top) must be an object with a \"designs\" list"},
  };
  for (const auto& c : cases) {
    const ImportResult result = ImportDesignsJson(c.text);
    EXPECT_EQ(result.error, c.error);
    EXPECT_TRUE(result.records.empty());
  }
}

TEST(JsonInterchange, ADesignLongerThanTheFormatCouldNeedIsRefused) {
  // At twice the limit the name alone makes the design too long, whatever the text around it adds.
  const std::string name(2 * kMaxJsonDesignBytes, 'x');
  const ImportResult result =
      ImportDesignsJson(R"({"designs": [{"name": "A"}, {"name": ")" + name + "\"}]}");
  EXPECT_EQ(result.error, "designs[1] is longer than 1 MB of text");
  // The sound first design is withheld too: one refused design empties the whole result.
  EXPECT_TRUE(result.records.empty());
}

TEST(JsonInterchange, TheEdgesOfEachRangeAreTaken) {
  // The limits differ by field: a byte for tonnage and location, a signed 16-bit number for the
  // id, and a million tons either way for the amount. Rows 1 and 30 are the first and last.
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
  // A field left out becomes 0. It does not take the value of a new design, which has ten heat
  // sinks.
  EXPECT_EQ(r.heatSinkCount, 0);
  EXPECT_EQ(r.equipmentId[1], 101);
  EXPECT_EQ(r.equipmentLocation[1], 4);
  EXPECT_EQ(r.equipmentId[0], 0);
}

struct BadDocument {
  const char* text;
  // A part is enough to match, so a case can leave out wording that is not its point.
  const char* messagePart;
};

TEST(JsonInterchange, BadDocumentsGiveOneMessageWithTheirPositionAndNoRecords) {
  // The huge whole numbers are picked for what they would become if cut down before the range
  // check. 18446744073709551615 is 2^64 - 1 and would turn into -1 as an id or 255 as a tonnage;
  // 18446744073709518848 is 2^64 - 32768 and would turn into -32768. All of these would then pass
  // as valid. 1.0 and 4e1 are whole in value, but are refused because they are written as
  // fractions or with an exponent.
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
      {R"({"version": 1.5, "designs": []})", "version must be 1 or 2"},
      {R"({"version": 3, "designs": []})", "version must be 1 or 2"},
      {R"({"designs": {}})", "designs must be a list"},
      {R"({"designs": [], "designs": []})", "designs is given twice"},
      {R"({"designs": [], "extra": 1})", "extra is not a field of the document"},
      {R"({"format": "kolvar-designs"})", "(top) must be an object with a \"designs\" list"},
      // A key of the document is quoted in the message, its control characters escaped.
      {"{\"designs\": [{\"name\": \"A\", \"\\u001b[2J\": 1}]}",
       "designs[0][\"\\u001b[2J\"] is not a field of a design"},
  };
  for (const BadDocument& c : cases) {
    const ImportResult result = ImportDesignsJson(c.text);
    EXPECT_TRUE(result.records.empty()) << c.text;
    EXPECT_NE(result.error.find(c.messagePart), std::string::npos)
        << c.text << " -> " << result.error;
    // Messages must be plain ASCII even when the document is not, as with the escape character in
    // the last case's key. A byte above 127 fails whether char is signed (it is negative) or
    // unsigned (it is not below 127).
    for (const char ch : result.error)
      EXPECT_TRUE(ch >= 32 && ch < 127) << "unprintable byte in " << result.error;
  }
}

}  // namespace
}  // namespace kolvar
