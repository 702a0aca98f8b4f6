// The names table: how names are found, and what --check-tables hears about doubtful lines.

#include "interchange/mtf_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shipped_tables.h"

namespace kolvar {
namespace {

// Fields are split by tabs: tech base, item number or component name, name, slot name, list name,
// aliases, evidence and note. A "-" as tech base puts the line in both lists. An alias may carry a
// mark after "=": 0.5 makes a match count half a ton per bin, and "special" sets the match's
// special flag.
const char* kNames =
    "# tb id name slot list aliases evidence note\n"
    "0\t101\tMedium Laser\tMedium Laser\tMedium Laser\tISMediumLaser\tseen\t\n"
    "0\t201\tAmmo (MG)\tIS Ammo MG - Full\t\tIS Machine Gun Ammo - Half=0.5\tcode\t\n"
    "0\t215\tAmmo (LB 10-X)\tIS LB 10-X AC Ammo\t\tIS LB 10-X Cluster Ammo=special\tseen\t\n"
    "1\t104\tER Medium Laser\tCLERMediumLaser\tER Medium Laser\tER Medium Laser\tseen\t\n"
    "-\tHeatSink\theat sink\tHeat Sink\t\t\tseen\t\n"
    "0\tDoubleHeatSink\tIS double\tISDoubleHeatSink\t\t\tseen\t\n"
    "-\tnone\tno item\tISRotaryAC5\t\t\tcode\t\n";

TEST(MtfNamesTest, FindsNamesWithoutCaseAndWithTheTechBasePrefix) {
  const MtfNames names = ParseMtfNames(kNames);
  struct Case {
    int techBase;
    const char* name;
    MtfComponent component;
    int id;
    double binTons;
    bool special;
  };
  for (const Case& c : std::vector<Case>{
           {0, "medium laser", MtfComponent::Item, 101, 1.0, false},
           {0, "Machine Gun Ammo - Half", MtfComponent::Item, 201, 0.5, false},  // "IS " + it
           {0, "IS MACHINE GUN AMMO - HALF", MtfComponent::Item, 201, 0.5, false},
           {0, "IS LB 10-X Cluster Ammo", MtfComponent::Item, 215, 1.0, true},
           {1, "clermediumlaser", MtfComponent::Item, 104, 1.0, false},
           {1, "Heat Sink", MtfComponent::HeatSink, 0, 1.0, false},  // a line of both lists
           {0, "ISDoubleHeatSink", MtfComponent::DoubleHeatSink, 0, 1.0, false},
           {1, "ISRotaryAC5", MtfComponent::NoItem, 0, 1.0, false},
       }) {
    // Matching ignores case and tries the name with "IS " in front for tech base 0, so "Machine
    // Gun Ammo - Half" reaches the alias "IS Machine Gun Ammo - Half". The tons and the special
    // flag belong to the alias that matched, not to the line, which is why they sit in the match
    // and not in the entry.
    const MtfNameMatch match = names.Find(c.techBase, c.name);
    // Must stop the test on a miss, since the checks below read through the pointer.
    ASSERT_NE(match.entry, nullptr) << c.name;
    EXPECT_EQ(match.entry->component, c.component) << c.name;
    EXPECT_EQ(match.entry->id, c.id) << c.name;
    EXPECT_EQ(match.binTons, c.binTons) << c.name;
    EXPECT_EQ(match.special, c.special) << c.name;
  }
  // A line of one tech base does not answer for the other; the other-list lookup tells it.
  EXPECT_EQ(names.Find(0, "CLERMediumLaser").entry, nullptr);
  // The Clan line is found from tech base 0 through the other list. "Heat Sink" is not, because
  // its "-" line already answers for tech base 0.
  EXPECT_NE(names.FindOtherTechBase(0, "CLERMediumLaser").entry, nullptr);
  EXPECT_EQ(names.FindOtherTechBase(0, "Heat Sink").entry, nullptr);
  // The half bin's name is the alias marked 0.5, without its mark. Item 101 has no such alias and
  // gives an empty string.
  EXPECT_EQ(names.HalfBinName(0, 201), "IS Machine Gun Ammo - Half");
  EXPECT_EQ(names.HalfBinName(0, 101), "");
  ASSERT_NE(names.ForItem(1, 104), nullptr);
  EXPECT_EQ(names.ForItem(1, 104)->slot, "CLERMediumLaser");
}

TEST(MtfNamesTest, DoubtfulLinesAndNamesGivenTwiceAreNotedInLineOrder) {
  std::vector<TableNote> notes;
  const MtfNames names = ParseMtfNames(
      "0\t101\tMedium Laser\tMedium Laser\t\t\n"            // 1
      "0\t102\tLarge Laser\tLarge Laser\t\tmedium LASER\n"  // 2: its alias is line 1's name
      "2\t103\tOdd\tOdd\t\t\n"                              // 3: no such tech base
      "0\tGizmo\tOdd\tOdd\t\t\n"                            // 4: no such component
      "0\t104\tShort\n"                                     // 5: too few fields
      "0\t105\tMarked\tMarked\t\tOther=0.3\n"               // 6: an unknown mark
      "-\tHeatSink\tsink\tLarge Laser\t\t\n",               // 7: both lists, as line 2
      [&](const TableNote& note) { notes.push_back(note); });
  std::vector<int> lines;
  lines.reserve(notes.size());
  for (const TableNote& note : notes) lines.push_back(note.line);
  // Comparing the whole vector proves both the order and that a doubtful line gives exactly one
  // note.
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6, 7})) << ::testing::PrintToString(lines);
  // Keeps notes[0] and notes.back() from reading an empty vector, as the check above does not end
  // the test.
  ASSERT_GE(notes.size(), 1u);
  EXPECT_NE(notes[0].text.find("given twice"), std::string::npos) << notes[0].text;
  EXPECT_NE(notes.back().text.find("given twice"), std::string::npos) << notes.back().text;
  // The first line of a name wins.
  EXPECT_EQ(names.Find(0, "medium laser").entry->id, 101);
}

TEST(MtfNamesTest, TheShippedTableNamesEveryItemOnce) {
  const auto& shipped = testing::ShippedTables::Get();
  std::vector<std::string> notes;
  const std::string text = testing::ReadBytes(std::string(KOLVAR_TEST_DATA) + "/MTFNAMES");
  // The text is parsed a second time to hear the notes, which the shared loader does not pass on.
  // Both calls feed one vector, so a single check covers doubtful lines and items without a name.
  ParseMtfNames(text, [&](const TableNote& note) { notes.push_back(note.text); });
  NoteItemsWithoutMtfName(shipped.tables.equipment, shipped.names,
                          [&](const TableNote& note) { notes.push_back(note.text); });
  EXPECT_TRUE(notes.empty()) << ::testing::PrintToString(notes);
}

TEST(MtfNamesTest, ItemsWithoutALineAreNoted) {
  const EquipmentLists lists = ParseEquipmentTable(
      "101;0;Medium Laser;3;5;0;3;6;9;1;1;0;40000;46;0;\n"
      "900;1;New Gun;3;5;0;3;6;9;1;1;0;40000;46;0;\n");
  const MtfNames names = ParseMtfNames("0\t101\tMedium Laser\tMedium Laser\t\t\n");
  std::vector<TableNote> notes;
  NoteItemsWithoutMtfName(lists, names, [&](const TableNote& note) { notes.push_back(note); });
  ASSERT_EQ(notes.size(), 1u);
  // The line is that of the item in the equipment text, where item 900 stands second; the names
  // text has one line.
  EXPECT_EQ(notes[0].line, 2);
  EXPECT_NE(notes[0].text.find("item 900 'New Gun' (Clan) has no line in MTFNAMES"),
            std::string::npos)
      << notes[0].text;
}

}  // namespace
}  // namespace kolvar
