// Reading WEAPONS and ENGINES text: the field readers, the entry rules and the lookups.

#include "model/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"

namespace kolvar {
namespace {

// An existing CR is not looked at, so the input must have bare LF ends. Text that already held
// "\r\n" would come out as "\r\r\n", which the line reader takes as two line ends, adding an empty
// line.
std::string ToCrLf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Bytes are swapped one for one, so the text keeps its length and the result holds no LF. Like
// ToCrLf it expects LF input; a CR LF pair would turn into two CRs and so into an extra empty
// line.
std::string ToCr(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\n', '\r');
  return out;
}

// Copies the lines into strings so that cases can compare whole vectors. On the way it checks the
// number handed to the callback: it must start at 1 and rise by one per line, empty lines
// included.
std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  ForEachTextLine(text, [&](int number, std::string_view line) {
    EXPECT_EQ(number, static_cast<int>(lines.size()) + 1);
    lines.emplace_back(line);
  });
  return lines;
}

// NextField returns the text before the semicolon and moves the caller's view past it. Without a
// semicolon it hands back the whole text and leaves the view empty, so "a" and "a;" end in the
// same state and a missing field later reads like an empty one. Blanks are kept: " a ; b" gives "
// a " and then " b".
TEST(NextField, ShouldSplitAtTheFirstSemicolon) {
  struct Case {
    std::string_view line, field, rest;
  };
  const Case cases[] = {
      {"a;b;c", "a", "b;c"}, {"abc", "abc", ""}, {";x", "", "x"},
      {"", "", ""},          {"a;", "a", ""},    {" a ; b", " a ", " b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line));
    std::string_view line = c.line;
    EXPECT_EQ(NextField(line), c.field);
    EXPECT_EQ(line, c.rest);
  }
}

// The two markers must be the entire text, and z must be lower case. Other text goes through as a
// whole number cut to its low 8 bits: 300 - 256 = 44, and -1 becomes 255, the same value as "*".
// Text that is not a whole number gives 0, so "z1" is neither marker nor number.
TEST(ParseCell, ShouldReadStarZAndWholeNumbers) {
  struct Case {
    std::string_view text;
    int value;
  };
  const Case cases[] = {
      {"*", 255},  {"z", 254},  {"Z", 0},   {"7", 7},  {"0", 0},  {"", 0},
      {"300", 44}, {"-1", 255}, {"abc", 0}, {"**", 0}, {"z1", 0}, {"12x", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(ParseCell(c.text), c.value);
  }
}

// The number has to fill the whole text. "12a" and "1.5" give 0 rather than the 12 or 1 that a
// reader stopping at the first odd character would return.
TEST(ParseWhole, ShouldGiveZeroForEmptyOrNonIntegerText) {
  struct Case {
    std::string_view text;
    int64_t value;
  };
  const Case cases[] = {
      {"12", 12}, {"-5", -5}, {"0", 0}, {"", 0}, {"12a", 0}, {"1.5", 0}, {"?", 0}, {"-", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(ParseWhole(c.text), c.value);
  }
}

// A point may lack digits on one side but not on both, hence 0 for ".". The expected values are
// exact in binary, which is why plain EXPECT_EQ is enough here; keep that in mind when adding a
// case such as 0.1.
TEST(ParseDecimal, ShouldFixLeadingAndTrailingPoints) {
  struct Case {
    std::string_view text;
    double value;
  };
  const Case cases[] = {
      {".5", 0.5},    {"-.5", -0.5}, {"2.", 2.0},    {"", 0.0},  {"abc", 0.0},
      {"1.25", 1.25}, {"3", 3.0},    {"12.5", 12.5}, {".", 0.0}, {"1.2.3", 0.0},
      {"x.5", 0.0},   {"-2.", -2.0}, {"0.25", 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(ParseDecimal(c.text), c.value);
  }
}

// The sixteen fields run in the order of the checks below, from the id through tech base and name
// to the kind and the short name. Heat and damage are both 10 here, so a swap of those two shows
// up in the junk field test instead, where they read 0 and 255.
TEST(EquipmentTable, ShouldReadEveryFieldOfAnEntryInOrder) {
  const EquipmentLists lists =
      ParseEquipmentTable("42;1;Large Pulse Laser;10;10;z;6;14;20;6.5;2;0;175000;-3;4;LPL\n");
  EXPECT_EQ(lists.lists[0].Count(), 1);  // the separator only
  ASSERT_EQ(lists.lists[1].Count(), 2);
  const EquipmentItem* item = lists.lists[1].Find(42);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->techBase, 1);
  EXPECT_EQ(item->name, "Large Pulse Laser");
  EXPECT_EQ(item->heat, 10);
  EXPECT_EQ(item->damage, 10);
  EXPECT_EQ(item->minRange, 254);
  EXPECT_EQ(item->shortRange, 6);
  EXPECT_EQ(item->mediumRange, 14);
  EXPECT_EQ(item->longRange, 20);
  EXPECT_EQ(item->weight, 6.5);
  EXPECT_EQ(item->slots, 2);
  EXPECT_EQ(item->shots, 0);
  EXPECT_EQ(item->cost, 175000);
  EXPECT_EQ(item->combatValue, -3);
  EXPECT_EQ(item->kind, 4);
  // The stored kind is the raw number from the text; Kind() turns it into the enum value.
  EXPECT_EQ(item->Kind(), EquipmentKind::Splittable);
  EXPECT_EQ(item->shortName, "LPL");
  EXPECT_EQ(item->levelThree, 0);
}

// Positions count from 1 and the separator holds position 1 in both lists, so the first entry read
// from the text sits at position 2. Asking for a position past the end gives null. The separator
// carries id 0, which makes it reachable through an id lookup as well.
TEST(EquipmentTable, ShouldBeginEachListWithTheSeparator) {
  const EquipmentLists lists = ParseEquipmentTable("5;0;Laser\n");
  for (const EquipmentList& list : lists.lists) {
    const EquipmentItem* first = list.AtPosition(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 0);
    EXPECT_EQ(first->name, "----");
    EXPECT_EQ(first->kind, 255);
    EXPECT_EQ(first->Kind(), EquipmentKind::Separator);
    EXPECT_EQ(first->cost, 0);
    EXPECT_EQ(first->weight, 0.0);
    EXPECT_EQ(first->slots, 0);
  }
  EXPECT_EQ(lists.lists[0].AtPosition(2)->name, "Laser");
  EXPECT_EQ(lists.lists[0].AtPosition(3), nullptr);
}

// The marker counts just at the start of a line. In "4;0;Entry #1;" the hash is part of the name.
// In the last line the semicolon ends the name at "Entry", and the words after it fall into the
// heat field, where they read as 0 without costing the entry its place.
TEST(EquipmentTable, ShouldSkipEmptyLinesAndLinesStartingWithHashOrSemicolon) {
  const EquipmentLists lists = ParseEquipmentTable(
      "# 1;0;Hash Comment\n"
      "; 2;0;Semicolon Comment\n"
      "\n"
      ";3;0;Also A Comment\n"
      "4;0;Entry #1;\n"
      "5;0;Entry; with semicolon later\n");
  const EquipmentList& is = lists.lists[0];
  ASSERT_EQ(is.Count(), 3);
  EXPECT_EQ(is.AtPosition(2)->id, 4);
  EXPECT_EQ(is.AtPosition(2)->name, "Entry #1");
  EXPECT_EQ(is.AtPosition(3)->id, 5);
  EXPECT_EQ(is.AtPosition(3)->name, "Entry");
}

// The tech base is the index of the list an entry goes to, so 2 and -1 have nowhere to go and are
// dropped. Junk is different: "x" is first read as 0 and then stored like any Inner Sphere entry.
// The counts include the separator, giving 3 for ids 3 and 5 and 2 for id 4.
TEST(EquipmentTable, ShouldStoreOnlyTechBasesZeroAndOne) {
  const EquipmentLists lists = ParseEquipmentTable(
      "1;2;Tech Two\n"
      "2;-1;Tech Minus One\n"
      "3;x;Junk Tech Base Reads Zero\n"
      "4;1;Clan Item\n"
      "5;0;Inner Sphere Item\n");
  EXPECT_EQ(lists.lists[0].Find(1), nullptr);
  EXPECT_EQ(lists.lists[1].Find(1), nullptr);
  EXPECT_EQ(lists.lists[0].Find(2), nullptr);
  EXPECT_EQ(lists.lists[1].Find(2), nullptr);
  ASSERT_NE(lists.lists[0].Find(3), nullptr);
  EXPECT_EQ(lists.lists[0].Find(3)->techBase, 0);
  EXPECT_NE(lists.lists[1].Find(4), nullptr);
  EXPECT_EQ(lists.lists[0].Find(4), nullptr);
  EXPECT_NE(lists.lists[0].Find(5), nullptr);
  EXPECT_EQ(lists.lists[0].Count(), 3);
  EXPECT_EQ(lists.lists[1].Count(), 2);
}

// The question mark must be the whole field to set levelThree. With a blank before it, or doubled,
// it is junk like "abc" and gives cost 0 with the flag clear, so cost 0 alone does not tell the
// two apart.
TEST(EquipmentTable, ShouldReadCostQuestionMarkAsLevelThreeAndJunkCostAsZero) {
  struct Case {
    std::string_view cost;
    int32_t value;
    uint8_t levelThree;
  };
  const Case cases[] = {
      {"?", 0, 1},  {"abc", 0, 0},     {"", 0, 0},      {" ?", 0, 0},
      {"??", 0, 0}, {"1500", 1500, 0}, {"-20", -20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cost));
    // The cost is the thirteenth field. Combat value 5 follows it, so a cost that upset the
    // reading of later fields would show there.
    const std::string line = "7;0;Gadget;0;0;0;0;0;0;1;1;0;" + std::string(c.cost) + ";5;0;\n";
    const EquipmentLists lists = ParseEquipmentTable(line);
    const EquipmentItem* item = lists.lists[0].Find(7);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->cost, c.value);
    EXPECT_EQ(item->levelThree, c.levelThree);
    EXPECT_EQ(item->combatValue, 5);  // the fields after the cost are still read
  }
}

// Numbers too large for their field wrap instead of being clamped or refused. As signed 16-bit
// values 65535 becomes -1 and 40000 becomes -25536. In the byte fields 260 slots leave 260 - 256 =
// 4, and kind 265 leaves 9.
TEST(EquipmentTable, ShouldKeepTheLow16BitsOfTheCombatValueAndTheLow8BitsOfByteFields) {
  const EquipmentLists lists = ParseEquipmentTable(
      "1;0;A;0;0;0;0;0;0;0;260;0;0;65535;0;\n"
      "2;0;B;0;0;0;0;0;0;0;0;0;0;40000;265;\n"
      "3;0;C;0;0;0;0;0;0;0;0;0;0;-2;10;\n");
  const EquipmentList& is = lists.lists[0];
  EXPECT_EQ(is.Find(1)->combatValue, -1);
  EXPECT_EQ(is.Find(1)->slots, 4);
  EXPECT_EQ(is.Find(2)->combatValue, 40000 - 65536);
  EXPECT_EQ(is.Find(2)->kind, 9);
  EXPECT_EQ(is.Find(3)->combatValue, -2);
  EXPECT_EQ(is.Find(3)->Kind(), EquipmentKind::General);  // kind 10 is General
}

// Names are cut at 20 characters and short names at 10. An empty sixteenth field counts as
// missing, so the third entry takes its short name from the name. The cut goes by length alone and
// leaves a trailing blank: "Seventeen Letters" gives "Seventeen ".
TEST(EquipmentTable, ShouldCutNamesAndDefaultTheShortNameToTheNamesFirstTenCharacters) {
  const EquipmentLists lists = ParseEquipmentTable(
      "1;0;Seventeen Letters\n"
      "2;0;ABCDEFGHIJKLMNOPQRSTUVWXY;0;0;0;0;0;0;0;0;0;0;0;0;Fifteen Letters\n"
      "3;0;Short;0;0;0;0;0;0;0;0;0;0;0;0;\n");
  const EquipmentList& is = lists.lists[0];
  EXPECT_EQ(is.Find(1)->shortName, "Seventeen ");
  EXPECT_EQ(is.Find(2)->name, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(is.Find(2)->shortName, "Fifteen Le");
  EXPECT_EQ(is.Find(3)->shortName, "Short");
}

// Because an empty field reads as 0, a line holding nothing but "7" still makes an entry: its tech
// base becomes 0, which puts it in the first list, with an empty name. Text after the sixteenth
// field is not joined to the short name, which stays "LL".
TEST(EquipmentTable, ShouldReadMissingTrailingFieldsAsEmptyAndIgnoreFieldsAfterTheSixteenth) {
  const EquipmentLists lists = ParseEquipmentTable(
      "5;0;Short Line\n"
      "6;0;Long Line;1;2;3;4;5;6;1.5;2;3;100;7;3;LL;extra;more fields\n"
      "7\n");
  const EquipmentList& is = lists.lists[0];
  const EquipmentItem* shortLine = is.Find(5);
  ASSERT_NE(shortLine, nullptr);
  EXPECT_EQ(shortLine->heat, 0);
  EXPECT_EQ(shortLine->weight, 0.0);
  EXPECT_EQ(shortLine->cost, 0);
  EXPECT_EQ(shortLine->kind, 0);
  EXPECT_EQ(shortLine->levelThree, 0);
  EXPECT_EQ(shortLine->shortName, "Short Line");
  const EquipmentItem* longLine = is.Find(6);
  ASSERT_NE(longLine, nullptr);
  EXPECT_EQ(longLine->shortName, "LL");
  EXPECT_EQ(longLine->kind, 3);
  const EquipmentItem* idOnly = is.Find(7);
  ASSERT_NE(idOnly, nullptr);
  EXPECT_EQ(idOnly->name, "");
}

// Damage is the exception: "*" is a marker and not junk, so it gives 255. The upper case "Z" next
// to it is no marker and gives 0.
TEST(EquipmentTable, ShouldReadJunkFieldsAsZero) {
  const EquipmentLists lists =
      ParseEquipmentTable("9;0;Junk;x;*;Z;-;1e;.;heavy;two;lots;cheap;good;odd;\n");
  const EquipmentItem* item = lists.lists[0].Find(9);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->heat, 0);
  EXPECT_EQ(item->damage, 255);
  EXPECT_EQ(item->minRange, 0);
  EXPECT_EQ(item->shortRange, 0);
  EXPECT_EQ(item->mediumRange, 0);
  EXPECT_EQ(item->longRange, 0);
  EXPECT_EQ(item->weight, 0.0);
  EXPECT_EQ(item->slots, 0);
  EXPECT_EQ(item->shots, 0);
  EXPECT_EQ(item->cost, 0);
  EXPECT_EQ(item->levelThree, 0);
  EXPECT_EQ(item->combatValue, 0);
  EXPECT_EQ(item->kind, 0);
}

// CR LF is one line end, but LF CR is two, so "a\n\rb" holds an empty line in the middle. In
// "a\r\r\nb" the first CR ends the line "a" and the pair after it ends an empty one. A line end
// closes a line without opening another: "\r" is one empty line, while empty text has none.
TEST(TextLines, ShouldEndAtLfCrLfOrALoneCr) {
  struct Case {
    std::string_view text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\r", {""}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LinesOf(c.text), c.lines) << ::testing::PrintToString(std::string(c.text));
}

// The endings of the lines are chosen to expose a CR left on the text. On the first entry it would
// turn "ML" into "ML\r". On the second, whose last field is empty, it would become the short name
// and keep the default "No Short N" from being used.
TEST(EquipmentTable, ShouldReadCrLfLfAndCrLinesAlike) {
  const std::string_view text =
      "# comment\n"
      "1;0;Laser;3;5;0;3;6;9;1;1;0;40000;46;0;ML\n"
      "2;0;No Short Name;0;0;0;0;0;0;.5;1;0;?;0;7;\n"
      "\n"
      "3;1;Clan Thing;0;0;0;0;0;0;2.;1;0;5;0;0\n";
  const EquipmentLists lf = ParseEquipmentTable(text);
  // Taken as a single line, the CR text would start with the hash and be skipped whole, leaving
  // the separator by itself. The count of 3 rules that out before the entries are compared.
  ASSERT_EQ(ParseEquipmentTable(ToCr(text)).lists[0].Count(), 3) << "lone CRs end lines";
  // Both variants pass through this loop, so the variable crlf holds the reading of the lone CR
  // text on the second round.
  for (const std::string& other : {ToCrLf(text), ToCr(text)}) {
    const EquipmentLists crlf = ParseEquipmentTable(other);
    for (int base = 0; base < 2; ++base) {
      // Equal counts are required before the loop below, which dereferences AtPosition on both
      // sides without a null check.
      ASSERT_EQ(lf.lists[base].Count(), crlf.lists[base].Count());
      for (int p = 1; p <= lf.lists[base].Count(); ++p) {
        const EquipmentItem& a = *lf.lists[base].AtPosition(p);
        const EquipmentItem& b = *crlf.lists[base].AtPosition(p);
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.shortName, b.shortName);
        EXPECT_EQ(a.weight, b.weight);
        EXPECT_EQ(a.cost, b.cost);
        EXPECT_EQ(a.levelThree, b.levelThree);
        EXPECT_EQ(a.kind, b.kind);
      }
    }
    // Fixed values are checked too, since comparing two readings would not notice a mistake that
    // both of them share.
    EXPECT_EQ(crlf.lists[0].Find(1)->shortName, "ML");
    EXPECT_EQ(crlf.lists[0].Find(2)->shortName, "No Short N");
    EXPECT_EQ(crlf.lists[0].Find(2)->weight, 0.5);
    EXPECT_EQ(crlf.lists[0].Find(2)->levelThree, 1);
    EXPECT_EQ(crlf.lists[1].Find(3)->kind, 0);
    EXPECT_EQ(crlf.lists[1].Find(3)->weight, 2.0);
  }
}

// Find and Position both stop at the first entry with the id, in file order. Position counts from
// 1 with the separator included, so the first entry is at 2 and 0 is free to mean not found; Find
// says the same with null.
TEST(EquipmentLookup, ShouldTakeTheFirstMatchOfADuplicateId) {
  const EquipmentLists lists = ParseEquipmentTable(
      "10;0;First Ten\n"
      "11;0;Eleven\n"
      "10;0;Second Ten\n");
  const EquipmentList& is = lists.lists[0];
  EXPECT_EQ(is.Find(10)->name, "First Ten");
  EXPECT_EQ(is.Position(10), 2);
  EXPECT_EQ(is.Position(11), 3);
  EXPECT_EQ(is.Position(0), 1);  // the separator
  EXPECT_EQ(is.Position(99), 0);
  EXPECT_EQ(is.Find(99), nullptr);
}

// The search goes in list order, so "ma" stops at MASC in position 4 and it takes "mac" to reach
// Machine Gun in 5. The name must begin with the text and not the other way round: "Machine Guns"
// is longer than the name and finds nothing.
TEST(EquipmentLookup, ShouldFindTheFirstNameBeginningWithTheTextWithoutRegardToCase) {
  const EquipmentLists lists = ParseEquipmentTable(
      "1;0;Medium Laser\n"
      "2;0;Medium Pulse Laser\n"
      "3;0;MASC\n"
      "4;0;Machine Gun\n");
  const EquipmentList& is = lists.lists[0];
  struct Case {
    std::string_view text;
    int position;
  };
  const Case cases[] = {
      {"medium", 2},      {"MEDIUM P", 3},     {"ma", 4}, {"mac", 5},
      {"Machine Gun", 5}, {"Machine Guns", 0}, {"x", 0},  {"----", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(is.FindByName(c.text), c.position);
  }
}

// From 10 to 400 in steps of 5 makes 390 / 5 + 1 = 79 lines. Whole division gives ratings 10 and
// 15 the same weight, 1.5, so it is the name that tells neighbouring lines apart.
std::string SeventyNineEngineLines() {
  std::string text;
  for (int rating = 10; rating <= 400; rating += 5) {
    text += std::to_string(rating) + " M" + std::to_string(rating) + " " +
            std::to_string(rating / 10) + ".5\n";
  }
  return text;
}

TEST(EngineTable, ShouldCoverRatingsTenToFourHundredWithSeventyNineLines) {
  const EngineTable table = ParseEngineTable(SeventyNineEngineLines());
  for (int rating = 10; rating <= 400; rating += 5) {
    SCOPED_TRACE(rating);
    const EngineEntry* entry = table.ForRating(rating);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, "M" + std::to_string(rating));
    const int wholeTons = rating / 10;  // as SeventyNineEngineLines writes them
    EXPECT_EQ(entry->weight, wholeTons + 0.5);
    // Compares addresses, so ForRating must return the entry inside the table at rating / 5 - 2:
    // rating 10 is entry 0 and rating 400 is entry 78.
    EXPECT_EQ(&table.entries[rating / 5 - 2], entry);
  }
  // Entries the file did not supply are empty and weigh nothing.
  EXPECT_EQ(table.entries[79].name, "");
  EXPECT_EQ(table.entries[79].weight, 0.0);
  EXPECT_EQ(table.entries[88].weight, 0.0);
}

// An entry's place comes from its line number, not from the rating written on the line. The empty
// line takes up entry 2, so "20 C 3.0" lands in entry 3, which is what rating 25 looks up (25 / 5
// - 2 = 3). Equipment text differs: there empty lines are skipped.
TEST(EngineTable, ShouldShiftEveryLaterEntryAfterAnEmptyLine) {
  const EngineTable table = ParseEngineTable("10 A 1.0\n15 B 2.0\n\n20 C 3.0\n");
  EXPECT_EQ(table.entries[0].name, "A");
  EXPECT_EQ(table.entries[1].name, "B");
  EXPECT_EQ(table.entries[2].name, "");
  EXPECT_EQ(table.entries[2].weight, 0.0);
  EXPECT_EQ(table.entries[3].name, "C");
  EXPECT_EQ(table.entries[3].weight, 3.0);
  EXPECT_EQ(table.ForRating(25)->name, "C");
}

// The text before the first blank is passed over unchecked, the text up to the second blank is the
// name, and the rest is the weight. With a doubled blank the name is therefore empty and "Maker
// 5.0" is left as the weight, which reads as 0. Names are cut at 20 characters, as in the
// equipment table.
TEST(EngineTable, ShouldSplitEachLineAtSingleBlanks) {
  struct Case {
    std::string_view line;
    std::string_view name;
    double weight;
  };
  const Case cases[] = {
      {"10 Maker 0.5", "Maker", 0.5},
      {"anything Maker .5", "Maker", 0.5},
      {"10 Maker 2.", "Maker", 2.0},
      {"7.5", "", 7.5},                // no blank: the whole line is the weight
      {"10  Maker 5.0", "", 0.0},      // a second blank shifts the fields
      {"10 Maker abc", "Maker", 0.0},  // junk weight
      {"10 ABCDEFGHIJKLMNOPQRSTUVWXYZ 3", "ABCDEFGHIJKLMNOPQRST", 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line));
    const EngineTable table = ParseEngineTable(std::string(c.line) + "\n");
    EXPECT_EQ(table.entries[0].name, c.name);
    EXPECT_EQ(table.entries[0].weight, c.weight);
  }
}

// The weight stands last on the line, so a CR that was not removed would end up in the number's
// text.
TEST(EngineTable, ShouldReadCrLfLinesAsLfLines) {
  const std::string lf = SeventyNineEngineLines();
  const EngineTable a = ParseEngineTable(lf);
  const EngineTable b = ParseEngineTable(ToCrLf(lf));
  for (int k = 0; k < kEngineTableSize; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(a.entries[k].name, b.entries[k].name);
    EXPECT_EQ(a.entries[k].weight, b.entries[k].weight);
  }
}

// Lines past the table's 89 entries are ignored. Line k goes to entry k counted from 0, so the
// last one kept is N88, and rating 400 gives entry 78 with weight 78.
TEST(EngineTable, ShouldKeepTheFirstEightyNineLinesOfALongerFile) {
  std::string text;
  for (int k = 0; k < 120; ++k) text += "x N" + std::to_string(k) + " " + std::to_string(k) + "\n";
  const EngineTable table = ParseEngineTable(text);
  EXPECT_EQ(table.entries[0].name, "N0");
  EXPECT_EQ(table.entries[88].name, "N88");
  EXPECT_EQ(table.entries[88].weight, 88.0);
  EXPECT_EQ(table.ForRating(400)->weight, 78.0);
}

// In both formats the text after the last line end is still a full line, down to its final field.
TEST(Tables, ShouldReadTheLastLineWithoutALineEnd) {
  const EngineTable engines = ParseEngineTable("10 A 1.0\n15 B 2.5");
  EXPECT_EQ(engines.entries[1].name, "B");
  EXPECT_EQ(engines.entries[1].weight, 2.5);
  const EquipmentLists lists =
      ParseEquipmentTable("1;0;First\n2;0;Last;0;0;0;0;0;0;0;0;0;0;0;0;LS");
  ASSERT_NE(lists.lists[0].Find(2), nullptr);
  EXPECT_EQ(lists.lists[0].Find(2)->shortName, "LS");
}

// The table keeps its full size whatever the text holds; entries without a line have an empty name
// and weight 0.
TEST(EngineTable, ShouldBeEmptyWhenTheTextIsEmpty) {
  const EngineTable table = ParseEngineTable("");
  for (const EngineEntry& entry : table.entries) {
    EXPECT_EQ(entry.name, "");
    EXPECT_EQ(entry.weight, 0.0);
  }
}

}  // namespace
}  // namespace kolvar
