// The index lists' heading, orders and filter, and lines kept up with a file that changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/index_list_model.h"
#include "editor_harness.h"
#include "form/load_design.h"
#include "model/recalculate.h"
#include "support/files.h"

namespace kolvar::testing {
namespace {

using tui::AltKey;
using tui::kKeyDown;
using tui::kKeyEnter;
using tui::kKeyEsc;
using tui::kKeyF10;

constexpr tui::KeyCode kSortKey = AltKey('S');
constexpr tui::KeyCode kReverseKey = AltKey('R');
constexpr tui::KeyCode kFilterKey = AltKey('F');
constexpr tui::KeyCode kTagAllKey = AltKey('T');

MechRecord Design(std::string_view name, int tons, bool clan = false) {
  MechRecord r = NamedRecord(name);
  r.tonnage = static_cast<uint8_t>(tons);
  r.techBase = clan ? 1 : 0;
  return r;
}

/// Four designs whose name, tonnage and file orders all differ.
void WriteFourDesigns() {
  WriteIndexFile("A.MIX", {Design("Charlie", 20), Design("alpha", 60, true), Design("Bravo", 40),
                           Design("Delta", 35, true)});
}

/// The first characters of the list's lines, top to bottom, up to the bottom border.
std::vector<std::string> ShownNames(const Seen& seen, int count) {
  std::vector<std::string> names;
  for (int row = 5; row < 5 + count; ++row) {
    std::string name = seen.Text(2, row, 20);
    name.erase(name.find_last_not_of(' ') + 1);
    names.push_back(name);
  }
  return names;
}

TEST(EditorIndexListHeading, NamesEachColumnAboveTheRecordsWhichKeepTheirRows) {
  EditorSession s;
  WriteFourDesigns();
  s.Keys({kKeyEnter});
  s.Check([&](const Seen& seen) { EXPECT_EQ(seen.Text(2, 3, 11), "File: A.MIX"); });
  s.Key(kListKey);
  s.Check([&](const Seen& seen) {
    // The first record on row 5 as ever; each column name over its column.
    EXPECT_EQ(seen.Text(2, 5, 29), "Charlie              20 tons ") << ScreenDump(seen.Screen());
    const std::string line = seen.Text(2, 5, 77);
    const std::string heading = seen.Text(2, 3, 77);
    struct Column {
      const char* name;
      const char* under;  // what the line shows at the name's first column
    };
    for (const Column& c : {Column{"Name", "Char"}, Column{"Tons", " 20 t"},
                            Column{"Wk/Rn/Jp", " 1/ 2/ 0"}, Column{"Sinks", "10 HS"}}) {
      const size_t at = heading.find(c.name);
      ASSERT_NE(at, std::string::npos) << c.name;
      EXPECT_EQ(line.substr(at, std::string(c.under).size()), c.under) << c.name;
    }
    EXPECT_LT(heading.find("Combat Value"), line.find(" CV "));
    EXPECT_EQ(heading.find("Cost") + 4, line.find(" C-Bills"));  // over the cost's last digit
    EXPECT_EQ(seen.Text(2, 2, 35), "4 of 4 designs   Order: file order ");
  });
  s.Key(kKeyEsc);
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(2, 3, 11), "File: A.MIX") << "the rows beneath come back";
  });
  // With tags the text moves one column right, and the heading with it.
  s.Keys({kDeleteKey});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(3, 3, 4), "Name");
    EXPECT_EQ(seen.Text(3, 5, 7), "Charlie");
  });
  s.Keys({kKeyEsc, kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorIndexListOrder, CyclesReversesAndEnterLoadsTheDesignOfTheLine) {
  struct Step {
    tui::KeyCode key;
    const char* order;
    std::vector<std::string> names;
  };
  const std::vector<Step> steps = {
      {kSortKey, "name, A to Z", {"alpha", "Bravo", "Charlie", "Delta"}},
      {kReverseKey, "name, Z to A", {"Delta", "Charlie", "Bravo", "alpha"}},
      {kSortKey, "tonnage, lightest first", {"Charlie", "Delta", "Bravo", "alpha"}},
      {kReverseKey, "tonnage, heaviest first", {"alpha", "Bravo", "Delta", "Charlie"}},
  };
  EditorSession s;
  WriteFourDesigns();
  s.Keys({kKeyEnter, kListKey});
  for (const Step& step : steps) {
    s.Key(step.key);
    s.Check([&](const Seen& seen) {
      EXPECT_NE(seen.Row(2).find("Order: " + std::string(step.order)), std::string::npos)
          << seen.Row(2);
      EXPECT_EQ(ShownNames(seen, 4), step.names) << step.order;
    });
  }
  // Type-ahead finds lines as shown; Enter loads that design: Delta is record 4.
  s.Keys({'D', kKeyEnter});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(MechLine(seen), "Mech: 4/4   ");
    EXPECT_EQ(NameShown(seen), Padded("Delta", 20));
  });
  // The order stays for the next list, which opens on the current design.
  s.Key(kListKey);
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(ShownNames(seen, 4), steps.back().names);
    EXPECT_EQ(seen.Attr(10, 7), 0x1F) << "Delta, third in this order, is highlighted";
  });
  s.Keys({kKeyEsc, kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorIndexListFilter, ShowsOnlyWhatMeetsEveryWordAndCountsIt) {
  EditorSession s;
  WriteFourDesigns();
  s.Keys({kKeyEnter, kListKey, kFilterKey}).Text("clan 30-60").Key(kKeyEnter);
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(ShownNames(seen, 2), (std::vector<std::string>{"alpha", "Delta"}));
    EXPECT_EQ(seen.Screen().At(1, 7).ch, 192) << "the window fits the two lines";
    EXPECT_NE(seen.Row(2).find("2 of 4 designs"), std::string::npos) << seen.Row(2);
    EXPECT_NE(seen.Row(2).find("Filter: clan 30-60"), std::string::npos);
  });
  // An unknown word is named and filters nothing; the other words still count.
  s.Keys({kFilterKey}).Key(tui::kKeyBackspace, 10).Text("ALP 9-1").Key(kKeyEnter);
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(ShownNames(seen, 1), (std::vector<std::string>{"alpha"}));
    EXPECT_TRUE(seen.Shows("Unknown filter word '9-1'")) << ScreenDump(seen.Screen());
  });
  s.Keys({kKeyEnter});
  s.Check([&](const Seen& seen) { EXPECT_EQ(MechLine(seen), "Mech: 2/4   "); });
  s.Keys({kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorIndexListFilter, DeleteTagsAllOnlyOfWhatIsShown) {
  EditorSession s;
  WriteFourDesigns();
  s.Keys({kKeyEnter, kDeleteKey, kFilterKey}).Text("clan").Key(kKeyEnter);
  s.Keys({kTagAllKey, kKeyF10});
  s.Check([&](const Seen& seen) {
    EXPECT_TRUE(seen.Shows(" This operation will delete 2")) << ScreenDump(seen.Screen());
  });
  s.Keys({'P', kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"), (std::vector<std::string>{"Charlie", "Bravo"}));
}

TEST(EditorIndexListOrder, MovePutsTheChosenDesignBeforeTheOneChosenSecond) {
  EditorSession s;
  WriteFourDesigns();  // Charlie alpha Bravo Delta
  // By name: alpha Bravo Charlie Delta. Move Delta; the second list, alpha Bravo Charlie and
  // the empty line: before Bravo.
  s.Keys({kKeyEnter, kMoveKey, kSortKey});
  s.Key(kKeyDown, 3).Key(kKeyEnter);
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(ShownNames(seen, 4), (std::vector<std::string>{"alpha", "Bravo", "Charlie", ""}));
  });
  s.Keys({tui::kKeyHome, kKeyDown, kKeyEnter});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(MechLine(seen), "Mech: 3/4   ");
    EXPECT_EQ(NameShown(seen), Padded("Delta", 20));
  });
  s.Keys({kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"),
            (std::vector<std::string>{"Charlie", "alpha", "Delta", "Bravo"}));
}

TEST(EditorIndexListChanges, AFileChangedWhileTheListIsOpenIsReadAgain) {
  EditorSession s;
  WriteFourDesigns();
  s.Keys({kKeyEnter, kListKey, kSortKey});  // by name: every name read and kept
  s.Check([&](const Seen&) {
    AppendBytes("A.MIX", IndexFileBytes({Design("Aardvark", 25), Design("Echo", 30)}));
  });
  s.Key(kKeyDown);  // dropped: it was meant for the lines as they were
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(ShownNames(seen, 6),
              (std::vector<std::string>{"Aardvark", "alpha", "Bravo", "Charlie", "Delta", "Echo"}));
    EXPECT_NE(seen.Row(2).find("6 of 6 designs"), std::string::npos);
    EXPECT_TRUE(seen.Shows("A.MIX was changed by another program: the list was read again"));
  });
  s.Keys({tui::kKeyHome, kKeyEnter});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(NameShown(seen), Padded("Aardvark", 20));
    EXPECT_EQ(MechLine(seen), "Mech: 5/6   ");
  });
  // Another program's change between two lists is taken in when the next opens.
  s.Check([&](const Seen&) { WriteIndexFile("A.MIX", {Design("Zulu", 50)}); });
  s.Keys({kListKey});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(ShownNames(seen, 1), (std::vector<std::string>{"Zulu"}));
  });
  s.Keys({kKeyEsc, kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorIndexListModel, WorksOutEveryDesignAsLoadingItDoesAndStartsAgainOnAChange) {
  TempWorkDir dir("list-model");
  std::vector<MechRecord> records;
  records.reserve(2500);
  for (int i = 0; i < 2500; ++i)  // enough for the pass to share its blocks among threads
    records.push_back(Design("D" + std::to_string(i), 20 + 5 * (i % 17), i % 3 == 0));
  WriteIndexFile("A.MIX", records);
  IndexFile index;
  ASSERT_TRUE(index.Open("A.MIX"));
  IndexListModel model(index, ShippedTables());
  EXPECT_TRUE(model.Sync());
  EXPECT_FALSE(model.Sync()) << "nothing changed";
  EXPECT_EQ(model.Line(7), FormatIndexLine(LoadDesign(records[7], ShippedTables())));
  EXPECT_EQ(model.SearchKey(12), Padded("D12", 20));
  ASSERT_TRUE(model.EnsureAll());
  ASSERT_EQ(model.Entries().size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    const MechRecordBlock design = LoadDesign(records[i], ShippedTables());
    ASSERT_EQ(model.Entries()[i].line.View(), FormatIndexLine(design)) << i;
    ASSERT_EQ(model.Entries()[i].cost, design.totals.cost) << i;
    ASSERT_EQ(model.Entries()[i].clan, i % 3 == 0) << i;
  }
  // A write of our own, even within the file clock's tick, and another program's append.
  ASSERT_TRUE(index.WriteRecord(0, RecordBytes(Design("Changed", 100))));
  EXPECT_TRUE(model.Sync());
  EXPECT_EQ(model.Line(0).substr(0, 7), "Changed");
  ASSERT_TRUE(AppendBytes("A.MIX", IndexFileBytes({Design("Later", 30)})));
  EXPECT_FALSE(index.CheckUnchanged());
  EXPECT_TRUE(model.Sync());
  EXPECT_EQ(model.Count(), 2501);
  EXPECT_EQ(model.Line(2500).substr(0, 5), "Later");
}

}  // namespace
}  // namespace kolvar::testing
