// Index files through the editor: odd file sizes, the list window, moving and deleting
// records, and file operations that fail.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "editor_harness.h"

namespace kolvar::testing {
namespace {

using tui::KeyCode;
using tui::kKeyDown;
using tui::kKeyEnd;
using tui::kKeyEnter;
using tui::kKeyEsc;
using tui::kKeyF10;
using tui::kKeyHome;

// Each test scripts a whole editor run against small index files: keys and checks are queued on an
// EditorSession and take effect once RunEditor or Run is called, a check seeing the screen as the
// keys queued before it left it. After the run the file is read back from the session's directory,
// so a test compares both what was shown and what was stored. Variables that a check fills or
// reads are captured by reference and must live until that call. The first Enter of a script
// usually accepts the index file offered by the opening chooser, and the quit key ends the run.
constexpr uint8_t kTopLeft = 218, kBottomLeft = 192, kVertical = 179;

/// Records named R00, R01, ...
std::vector<MechRecord> NumberedRecords(int count) {
  std::vector<MechRecord> records;
  for (int i = 0; i < count; ++i) {
    char name[8];
    // The remainder keeps each number to two digits, so a name is always three characters and the
    // tests can compare exactly three columns. Names would repeat from record 100 on.
    std::snprintf(name, sizeof name, "R%02d", i % 100);
    records.push_back(NamedRecord(name));
  }
  return records;
}

// Gives a braced list of literals a type that EXPECT_EQ can compare with RecordNames; a bare
// braced list with commas would be split into several macro arguments.
std::vector<std::string> Names(std::initializer_list<const char*> names) {
  return std::vector<std::string>(names.begin(), names.end());
}

std::vector<std::string> DirectoryEntries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  // The order in which directory_iterator yields entries is unspecified, so they are sorted to
  // make comparisons repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

// ---------------------------------------------------------------- file sizes

TEST(EditorIndexFiles, AnEmptyFileStartsWithANewDesign) {
  EditorSession s;
  WriteIndexFile("A.MIX", std::vector<MechRecord>{});
  s.Key(kKeyEnter);
  s.Check([&](const Seen& seen) {
    // The line shows the position counted from 1, then the number of stored records. A new design
    // stands one past the last record, so in an empty file position 0 reads 1/0. The trailing
    // blanks are part of the comparison.
    EXPECT_EQ(MechLine(seen), "Mech: 1/0   ");
    EXPECT_EQ(NameShown(seen), Padded("Unnamed Mech", 20));
    EXPECT_EQ(s.editor().CurrentPosition(), 0);
    EXPECT_EQ(s.editor().Index().RecordCount(), 0);
  });
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorIndexFiles, ATrailingPartOfARecordIsNamedAtOpenAndWrittenOverOnlyAfterAYes) {
  EditorSession s;
  std::string bytes;
  {
    WriteIndexFile("A.MIX", {"Alpha", "Beta"});
    // Two records of 336 bytes make 672; 328 more give 1000, which is 8 bytes short of a third
    // record.
    bytes = ReadBytes("A.MIX") + std::string(328, '\xEE');
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the size is checked or the editor opens the file.
    std::ofstream("A.MIX", std::ios::binary | std::ios::trunc) << bytes;
  }
  ASSERT_EQ(bytes.size(), 1000u);
  s.Key(kKeyEnter);
  s.Check([&](const Seen& seen) {
    EXPECT_TRUE(seen.Shows("A.MIX has 328 bytes after its 2 whole records:"));
  });
  s.Key(kKeyEnter);
  s.Check([&](const Seen& seen) { EXPECT_EQ(MechLine(seen), "Mech: 1/2   "); });
  // Create opens the file again, and the warning comes again.
  s.Keys({kCreateKey, kKeyEnter, kKeyEnter});
  s.Check([&](const Seen& seen) { EXPECT_EQ(MechLine(seen), "Mech: 3/2   "); });
  // Saving the new design would write over the 328 bytes: the first answer is Abort.
  s.Keys({kSaveKey});
  s.Check([&](const Seen& seen) {
    EXPECT_TRUE(seen.Shows(" A.MIX ends in 328 bytes "));
    EXPECT_TRUE(seen.Shows(" Appending writes over them. "));
  });
  s.Keys({'A'});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(MechLine(seen), "Mech: 3/2   ");
    // Abort must leave the stray bytes as they were, so the whole content is compared and not just
    // the size.
    EXPECT_EQ(ReadBytes(s.Directory() + "/A.MIX"), bytes);
  });
  s.Keys({kSaveKey, 'P'});
  s.Check([&](const Seen& seen) { EXPECT_EQ(MechLine(seen), "Mech: 3/3   "); });
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  const std::string after = ReadBytes(s.Directory() + "/A.MIX");
  // The new record starts at offset 672, where the stray bytes began, and not at the old end of
  // 1000. It covers all 328 of them and makes the file 8 bytes longer, 1008 in all. The assertion
  // also guarantees that index 2 exists below.
  ASSERT_EQ(after.size(), 672u + 336u);
  EXPECT_EQ(after.substr(0, 672), bytes.substr(0, 672));
  EXPECT_EQ(ReadIndexFile(s.Directory() + "/A.MIX")[2].Name(), "Unnamed Mech");
}

// ---------------------------------------------------------------- the list

TEST(EditorIndexList, TheWindowGrowsWithTheRecordsUpToFortyLines) {
  struct Case {
    int records;
    int bottomRow;
    const char* lastShown;  // on the row above the bottom border
  };
  // The top border is on row 4 and the first record on row 5, so n lines put the bottom border on
  // row 5 + n: 6 for one record, 45 for forty. With 41 records it stays on 45, and row 44 still
  // shows R39.
  const Case cases[] = {{1, 6, "R00"}, {2, 7, "R01"}, {40, 45, "R39"}, {41, 45, "R39"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.records) + " records");
    EditorSession s;
    WriteIndexFile("A.MIX", NumberedRecords(c.records));
    s.Keys({kKeyEnter, kListKey});
    s.Check([&](const Seen& seen) {
      EXPECT_EQ(seen.Screen().At(1, 4).ch, kTopLeft) << ScreenDump(seen.Screen());
      EXPECT_EQ(seen.Screen().At(1, c.bottomRow).ch, kBottomLeft);
      // One row below the list the frame of the main window must show through, which proves that
      // the list covers no more rows than it needs.
      EXPECT_EQ(seen.Screen().At(1, c.bottomRow + 1).ch, kVertical);  // the main window again
      EXPECT_EQ(seen.Text(2, 5, 3), "R00");
      EXPECT_EQ(seen.Text(2, c.bottomRow - 1, 3), c.lastShown);
    });
    if (c.records > 40) {
      s.Key(kKeyEnd);
      s.Check([&](const Seen& seen) {
        EXPECT_EQ(seen.Text(2, 5, 3), "R40");  // scrolled: the last line alone at the top
        // Scrolling leaves the window's size alone: it keeps its forty lines although just one of
        // them holds a record.
        EXPECT_EQ(seen.Screen().At(1, 45).ch, kBottomLeft);
      });
    }
    s.Keys({kKeyEsc, kQuitKey});
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  }
}

TEST(EditorIndexList, OpensScrolledToTheCurrentRecord) {
  EditorSession s;
  WriteIndexFile("A.MIX", NumberedRecords(50));
  // Starting on the first record, 45 steps lead to index 45, which is shown as 46 and named R45.
  s.Key(kKeyEnter).Key(kNextKey, 45);
  s.Check([&](const Seen& seen) { EXPECT_EQ(MechLine(seen), "Mech: 46/50 "); });
  s.Key(kListKey);
  s.Check([&](const Seen& seen) {
    const tui::Attribute off = 0x30;
    // The current record lands on the seventh line of the window, so the first line is 45 - 6 = 39
    // and R45 stands on row 5 + 6 = 11. The rows above and below are checked too, to show that the
    // highlight covers a single line.
    EXPECT_EQ(seen.Text(2, 5, 3), "R39");
    EXPECT_EQ(seen.Text(2, 11, 3), "R45");  // row 7 of the list
    EXPECT_EQ(seen.Attr(10, 11), 0x1F) << "highlighted";
    EXPECT_EQ(seen.Attr(10, 10), off);
    EXPECT_EQ(seen.Attr(10, 12), off);
  });
  s.Keys({kKeyEsc});
  s.Check([&](const Seen& seen) { EXPECT_EQ(MechLine(seen), "Mech: 46/50 "); });
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorIndexList, EnterLoadsTheChosenRecordAndEscKeepsTheCurrentOne) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha", "Beta", "A Name Longer Than Twenty"});
  s.Keys({kKeyEnter, kNextKey, kListKey});
  s.Check([&](const Seen& seen) {
    // The list cuts a name to 20 columns: this one has 25 characters and ends at the T of Twenty,
    // followed by a blank and the tonnage.
    EXPECT_EQ(seen.Text(2, 7, 28), "A Name Longer Than T 10 tons");
    EXPECT_EQ(seen.Attr(10, 6), 0x1F) << "the current record is highlighted";
  });
  s.Keys({kKeyEsc});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(MechLine(seen), "Mech: 2/3   ");
    EXPECT_EQ(NameShown(seen), Padded("Beta", 20));
  });
  // The list opens again on record 2, the current one, so a single Down reaches record 3.
  s.Keys({kListKey, kKeyDown, kKeyEnter});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(MechLine(seen), "Mech: 3/3   ");
    EXPECT_EQ(NameShown(seen), Padded("A Name Longer Than Twenty", 20));
    EXPECT_TRUE(s.editor().State().browseMode);
  });
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

// ---------------------------------------------------------------- moving

TEST(EditorMove, PutsTheChosenRecordBeforeTheOneChosenSecond) {
  struct Case {
    int source;
    int target;  // line of the second list; 3 is the empty line at its end
    const char* order;
  };
  const Case cases[] = {
      {0, 0, "ABCD"}, {0, 1, "BACD"}, {0, 2, "BCAD"}, {0, 3, "BCDA"},
      {1, 0, "BACD"}, {1, 1, "ABCD"}, {1, 2, "ACBD"}, {1, 3, "ACDB"},
      {2, 0, "CABD"}, {2, 1, "ACBD"}, {2, 2, "ABCD"}, {2, 3, "ABDC"},
      {3, 0, "DABC"}, {3, 1, "ADBC"}, {3, 2, "ABDC"}, {3, 3, "ABCD"},
  };
  for (const Case& c : cases) {
    const std::string moved(1, "ABCD"[c.source]);
    SCOPED_TRACE("move " + moved + " to line " + std::to_string(c.target));
    EditorSession s;
    WriteIndexFile("A.MIX", {"A", "B", "C", "D"});
    s.Keys({kKeyEnter, kMoveKey});
    s.Key(kKeyDown, c.source).Key(kKeyEnter);
    // The second list does not open on its first line but on the row the source had. Home makes
    // the Down presses count from the top.
    s.Key(kKeyHome).Key(kKeyDown, c.target).Key(kKeyEnter);
    s.Check([&](const Seen& seen) {
      // The moved record becomes the current one, shown at its new place: target 2 reads 3/4.
      EXPECT_EQ(MechLine(seen), "Mech: " + std::to_string(c.target + 1) + "/4   ");
      EXPECT_EQ(NameShown(seen), Padded(moved, 20));
    });
    s.Key(kQuitKey);
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
    std::string order;
    for (const std::string& name : RecordNames(s.Directory() + "/A.MIX")) order += name;
    EXPECT_EQ(order, c.order);
  }
}

TEST(EditorMove, TheSecondListLeavesOutTheSourceAndEndsWithAnEmptyLine) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"A", "B", "C", "D"});
  s.Keys({kKeyEnter, kMoveKey});
  s.Check([&](const Seen& seen) { EXPECT_TRUE(seen.Shows("Move Which Mech?")); });
  s.Keys({kKeyDown, kKeyEnter});
  s.Check([&](const Seen& seen) {
    EXPECT_TRUE(seen.Shows("Insert Before Which Record?"));
    // The blank after the letter is compared as well, so a longer name beginning with A would not
    // pass.
    EXPECT_EQ(seen.Text(2, 5, 2), "A ");
    EXPECT_EQ(seen.Text(2, 6, 2), "C ");  // on the row the source had, highlighted
    EXPECT_EQ(seen.Attr(10, 6), 0x1F);
    EXPECT_EQ(seen.Text(2, 7, 2), "D ");
    EXPECT_EQ(seen.Text(2, 8, 20), std::string(20, ' '));
  });
  // Giving up here must drop the choice made in the first list too, so neither the file nor the
  // current record changes.
  s.Keys({kKeyEsc});  // the second list left without a choice
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(MechLine(seen), "Mech: 1/4   ");
    EXPECT_EQ(NameShown(seen), Padded("A", 20));
  });
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"), Names({"A", "B", "C", "D"}));
}

TEST(EditorMove, TheLastRecordChosenAfterEndLeavesTheRecordsInViewForTheSecondChoice) {
  // End puts the last line alone at the top of the first list; the second list, one line
  // shorter before its empty end line, must not open showing that empty line alone.
  struct Case {
    int records;
    int firstShown;  // index of the record on the second list's first row
  };
  for (const Case c : {Case{4, 0}, Case{45, 5}}) {
    SCOPED_TRACE(std::to_string(c.records) + " records");
    std::vector<MechRecord> records;
    records.reserve(static_cast<size_t>(c.records));
    for (int i = 0; i < c.records; ++i) records.push_back(NamedRecord("R" + std::to_string(i)));
    EditorSession s;
    WriteIndexFile("A.MIX", records);
    s.Keys({kKeyEnter, kMoveKey, tui::kKeyEnd, kKeyEnter});
    s.Check([&](const Seen& seen) {
      // ASSERT returns from the lambda and not from the test, so the remaining keys still run and
      // the editor still quits.
      ASSERT_TRUE(seen.Shows("Insert Before Which Record?"));
      const int visible = std::min(c.records, 40);
      // The names here have no leading zeros, so padding to four columns tells R5 from a name such
      // as R50.
      EXPECT_EQ(seen.Text(2, 5, 4), Padded("R" + std::to_string(c.firstShown), 4));
      const int emptyRow = 4 + visible;  // the last row of the list, highlighted
      EXPECT_EQ(seen.Text(2, emptyRow, 20), std::string(20, ' '));
      EXPECT_EQ(seen.Attr(10, emptyRow), 0x1F);
      // The source was the last record, index records - 1, so the line above the empty one holds
      // records - 2: R2 of 4, R43 of 45.
      EXPECT_EQ(seen.Text(2, emptyRow - 1, 4), Padded("R" + std::to_string(c.records - 2), 4));
    });
    s.Key(kKeyEnter);  // before the empty line: the file stays as it was
    s.Key(kQuitKey);
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
    EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX").back(), "R" + std::to_string(c.records - 1));
  }
}

// ---------------------------------------------------------------- deleting

TEST(EditorDelete, TheQuestionNamesAFewDesignsWholeAndCountsTheRest) {
  struct Case {
    int records;
    std::vector<std::string> named;  // the lines under the question's text
  };
  const std::string longName = "A Name Longer Than Twenty Characters";
  // Both cases fill five lines under the text. Five designs are all named; of seven, four are
  // named and the last line counts the other 7 - 4 = 3. The blanks around a name make the match
  // fail if its end is cut off.
  const Case cases[] = {
      {5, {" " + longName + " ", " R1 ", " R2 ", " R3 ", " R4 "}},
      {7, {" " + longName + " ", " R1 ", " R2 ", " R3 ", " and 3 more "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.records) + " tagged");
    std::vector<MechRecord> records{NamedRecord(longName)};
    records.reserve(static_cast<size_t>(c.records));
    for (int i = 1; i < c.records; ++i) records.push_back(NamedRecord("R" + std::to_string(i)));
    EditorSession s;
    WriteIndexFile("A.MIX", records);
    // Alt-T tags all records at once, and F10 then brings up the question.
    s.Keys({kKeyEnter, kDeleteKey, tui::AltKey('T'), kKeyF10});
    s.Check([&](const Seen& seen) {
      const int first = seen.RowOf(" to keep these mechs, abort now! ");
      ASSERT_GT(first, 0) << ScreenDump(seen.Screen());
      // The names begin two rows below the last line of the text, because one row between them
      // stays empty.
      for (size_t i = 0; i < c.named.size(); ++i)
        EXPECT_NE(seen.Row(first + 2 + static_cast<int>(i)).find(c.named[i]), std::string::npos)
            << c.named[i] << "\n"
            << ScreenDump(seen.Screen());
      EXPECT_TRUE(seen.Shows("Proceed"));
    });
    s.Keys({'A', kQuitKey});
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
    EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX").size(), static_cast<size_t>(c.records));
  }
}

TEST(EditorDelete, AsksForTheTaggedRecordsAndDeletesOnlyOnProceed) {
  struct Case {
    const char* what;
    std::vector<KeyCode> tagKeys;  // in the list, from the first line
    // The entries are looked for on consecutive rows, starting at the row where the first one is
    // found. Each may stand anywhere in its row.
    std::vector<std::string> question;
    KeyCode answer;
    std::vector<std::string> namesAfter;
  };
  // Enter toggles the tag of the highlighted line and does not move on, so the Down keys decide
  // what is tagged. In the third case Enter tags A, two Downs and Enter tag C, one Down and Enter
  // tag D, and B remains. In the last case the second Enter takes the tag off A again, so B alone
  // is deleted.
  const Case cases[] = {
      {"one, aborted",
       {kKeyDown, kKeyEnter},
       {" This operation will delete 1 ", " mech irrevocably. If you wish ",
        " to keep this mech, abort now! ", "", " B "},
       'A',
       Names({"A", "B", "C", "D"})},
      {"one, proceeded",
       {kKeyDown, kKeyEnter},
       {" This operation will delete 1 ", " mech irrevocably. If you wish "},
       'P',
       Names({"A", "C", "D"})},
      {"three, proceeded",
       {kKeyEnter, kKeyDown, kKeyDown, kKeyEnter, kKeyDown, kKeyEnter},
       {" This operation will delete 3 ", " mechs irrevocably. If you wish ",
        " to keep these mechs, abort now! ", "", " A ", " C ", " D "},
       'P',
       Names({"B"})},
      {"three, Esc aborts",
       {kKeyEnter, kKeyDown, kKeyEnter, kKeyDown, kKeyEnter},
       {" This operation will delete 3 "},
       kKeyEsc,
       Names({"A", "B", "C", "D"})},
      {"tagged twice is untagged",
       {kKeyEnter, kKeyEnter, kKeyDown, kKeyEnter},
       {" This operation will delete 1 "},
       'P',
       Names({"A", "C", "D"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession s;
    WriteIndexFile("A.MIX", {"A", "B", "C", "D"});
    // Two steps make C, record 3, the current one. That tells an abort, which returns to 3/4, from
    // a deletion, which shows the first record.
    s.Keys({kKeyEnter, kNextKey, kNextKey, kDeleteKey});
    s.Check([&](const Seen& seen) {
      EXPECT_TRUE(seen.Shows("Enter to Tag Mechs for Deletion. Press F10 When Done."));
    });
    // The list opens on the current record, while the tag keys of the cases count from the first
    // line.
    s.Keys({kKeyHome});
    for (KeyCode key : c.tagKeys) s.Key(key);
    s.Key(kKeyF10);
    s.Check([&](const Seen& seen) {
      EXPECT_TRUE(seen.Shows(" Warning! "));
      const int first = seen.RowOf(c.question[0]);
      ASSERT_GT(first, 0) << ScreenDump(seen.Screen());
      for (size_t i = 1; i < c.question.size(); ++i)
        EXPECT_NE(seen.Row(first + static_cast<int>(i)).find(c.question[i]), std::string::npos)
            << c.question[i];
    });
    s.Key(c.answer);
    s.Check([&](const Seen& seen) {
      // A case deletes something exactly when fewer than the four original names are expected
      // afterwards.
      const bool deleted = c.namesAfter.size() < 4;
      // After a deletion record 0 of the new file; otherwise the starting record again.
      EXPECT_EQ(MechLine(seen), deleted ? "Mech: 1/" + std::to_string(c.namesAfter.size()) + "   "
                                        : std::string("Mech: 3/4   "));
      EXPECT_EQ(NameShown(seen), Padded(deleted ? c.namesAfter[0] : "C", 20));
    });
    s.Key(kQuitKey);
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
    EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"), c.namesAfter);
  }
}

TEST(EditorDelete, LeavingTheListWithoutTagsOrWithEscDeletesNothing) {
  for (const std::vector<KeyCode>& keys :
       {std::vector<KeyCode>{kKeyF10}, std::vector<KeyCode>{kKeyEnter, kKeyEsc}}) {
    // The two key sequences differ in length, which is enough to name the case.
    SCOPED_TRACE(keys.size() == 1 ? "F10 without tags" : "Esc after a tag");
    EditorSession s;
    WriteIndexFile("A.MIX", {"A", "B", "C"});
    s.Keys({kKeyEnter, kNextKey, kDeleteKey});
    for (KeyCode key : keys) s.Key(key);
    s.Check([&](const Seen& seen) {
      EXPECT_FALSE(seen.Shows(" Warning! "));
      EXPECT_EQ(MechLine(seen), "Mech: 2/3   ");
      EXPECT_EQ(NameShown(seen), Padded("B", 20));
    });
    s.Key(kQuitKey);
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
    EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"), Names({"A", "B", "C"}));
  }
}

TEST(EditorDelete, DeletingEveryRecordLeavesAnEmptyFileAndANewDesign) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"A", "B", "C"});
  // The inode number is noted before the run, to be compared with that of the file carrying the
  // name afterwards.
  struct stat before {};
  ASSERT_EQ(::stat("A.MIX", &before), 0);
  s.Keys({kKeyEnter, kDeleteKey, tui::AltKey('T'), kKeyF10, 'P'});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(MechLine(seen), "Mech: 1/0   ");
    EXPECT_EQ(NameShown(seen), Padded("Unnamed Mech", 20));
    EXPECT_EQ(s.editor().CurrentPosition(), 0);
    // With no records left there is nothing to list, delete or move, so these buttons must be
    // disabled.
    for (int id : {kListButton, kDeleteButton, kMoveButton})
      EXPECT_FALSE(s.editor().CurrentForm().Find(id)->Enabled());
  });
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  EXPECT_EQ(ReadBytes(s.Directory() + "/A.MIX"), "");
  // The new content replaced the file by a rename of a complete copy, which left nothing else
  // behind.
  struct stat after {};
  ASSERT_EQ(::stat((s.Directory() + "/A.MIX").c_str(), &after), 0);
  // Truncating the file in place would keep its inode number. A copy that is renamed over it
  // exists beside the old file until then, so the two numbers must differ.
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(DirectoryEntries(s.Directory()), Names({"A.MIX"}));
}

TEST(EditorDelete, KeepsOnlyWholeRecords) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"A", "B"});
  std::ofstream("A.MIX", std::ios::binary | std::ios::app) << std::string(328, '\xEE');
  // The warning at open, then the question of the delete and the one of the stray bytes.
  s.Keys({kKeyEnter, kKeyEnter, kDeleteKey, kKeyEnter, kKeyF10, 'P'});
  s.Check([&](const Seen& seen) { EXPECT_TRUE(seen.Shows(" Rewriting the file drops them. ")); });
  // This second P answers the question about the 328 stray bytes; the one before it agreed to
  // deleting A. What is left is one record of 336 bytes.
  s.Key('P');
  s.Check([&](const Seen& seen) { EXPECT_EQ(MechLine(seen), "Mech: 1/1   "); });
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  EXPECT_EQ(ReadBytes(s.Directory() + "/A.MIX").size(), 336u);
  EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"), Names({"B"}));
}

TEST(EditorIndexList, LeavingAListFromANeverStoredDesignBringsBackANewDesign) {
  for (KeyCode command : {kListKey, kDeleteKey, kMoveKey}) {
    SCOPED_TRACE("command " + std::to_string(command));
    EditorSession s;
    WriteIndexFile("A.MIX", {"A", "B"});
    // Create followed by Browse leaves a design that was never stored, at position 2, one past the
    // two records. Esc from the list finds no record there to go back to, so a new design must
    // appear and not record 1 or 2.
    s.Keys({kKeyEnter, kCreateKey, kKeyEnter, kBrowseKey, command, kKeyEsc});
    s.Check([&](const Seen& seen) {
      EXPECT_EQ(MechLine(seen), "Mech: 3/2   ");
      EXPECT_EQ(NameShown(seen), Padded("Unnamed Mech", 20));
      EXPECT_EQ(s.editor().CurrentPosition(), 2);
    });
    s.Key(kQuitKey);
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  }
}

// ---------------------------------------------------------------- failures

// The name of a file in a directory that does not exist: opening it fails even for root.
constexpr const char* kUnreachable = "no-such-dir/X.MIX";

void ExpectWarningAboutTheUnreachableFile(const Seen& seen) {
  EXPECT_TRUE(seen.Shows(" Warning ")) << ScreenDump(seen.Screen());
  // The title of a question ends in an exclamation mark, that of a failed operation does not. The
  // blank after the word in the line above keeps the two apart.
  EXPECT_FALSE(seen.Shows(" Warning! "));
  EXPECT_TRUE(seen.Shows(kUnreachable));
  EXPECT_TRUE(seen.Shows("No such file or directory"));
}

TEST(EditorFileFailures, AFileThatCannotBeOpenedWarnsAndChangesNothing) {
  struct Case {
    const char* what;
    KeyCode command;
    bool editFirst;
  };
  const Case cases[] = {
      {"Open", kOpenKey, false},
      {"Create", kCreateKey, false},
      {"Append from browse mode", kAppendKey, false},
      {"Append after a change", kAppendKey, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession s;
    WriteIndexFile("A.MIX", {"Alpha", "Beta"});
    s.Keys({kKeyEnter, kNextKey});
    // End puts the cursor behind the name, so the X makes it BetaX, which the file must hold after
    // the save below.
    if (c.editFirst) s.Keys({kEditKey, kKeyEnd, 'X'});
    MechRecordBlock before;
    // The copy is taken while the script runs, just before the failing command, so an edit made by
    // the case is part of it.
    s.Check([&](const Seen&) { before = s.editor().Design(); });
    s.Key(c.command).ChooseFile(kUnreachable);
    s.Check(ExpectWarningAboutTheUnreachableFile);
    s.Key(kKeyEnter);  // OK
    s.Check([&](const Seen& seen) {
      const EditorState& state = s.editor().State();
      EXPECT_FALSE(seen.Shows(" Warning "));
      EXPECT_EQ(seen.Text(2, 3, 12), "File: A.MIX ");
      EXPECT_EQ(MechLine(seen), "Mech: 2/2   ");
      // A failed command must not change the mode either: an edited design stays in edit mode and
      // marked as modified, an untouched one stays in browse mode.
      EXPECT_EQ(state.browseMode, !c.editFirst);
      EXPECT_EQ(state.designModified, c.editFirst);
      EXPECT_EQ(state.currentDesign.record, before.record);
      EXPECT_EQ(s.editor().FileName(), "A.MIX");
    });
    // The open file is still the one in use.
    s.Keys({kSaveKey});
    // The cases without an edit save once more from edit mode, so that a write to A.MIX is tried
    // there as well.
    if (!c.editFirst) s.Keys({kEditKey, kSaveKey});
    s.Key(kQuitKey);
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
    EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"),
              Names({"Alpha", c.editFirst ? "BetaX" : "Beta"}));
  }
}

TEST(EditorFileFailures, TheFirstChooserAsksAgainAfterAFailure) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha"});
  s.ChooseFile(kUnreachable);
  s.Check(ExpectWarningAboutTheUnreachableFile);
  s.Key(kKeyEnter);
  s.Check([&](const Seen& seen) { EXPECT_TRUE(seen.Shows("Open What Index File?")); });
  s.ChooseFile("A.MIX");
  s.Check([&](const Seen& seen) { EXPECT_EQ(NameShown(seen), Padded("Alpha", 20)); });
  s.Key(kQuitKey);
  // Run is given no file name: both names, the failing one and the good one, are entered through
  // the chooser.
  EXPECT_EQ(s.Run(), 0);
}

/// Lets writes beyond the current size of a file fail (EFBIG) while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process. It has to be ignored before the limit is set, so that a
    // write past it returns EFBIG to the caller instead.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    // Only the soft limit is lowered. The hard limit is copied unchanged, because an unprivileged
    // process could not raise it again in the destructor.
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undoes the constructor in reverse order: the old limit comes back first, so the signal's
  // earlier handling is never active together with the lowered limit.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(EditorFileFailures, ASaveThatCannotWriteWarnsAndKeepsTheDesignInEditMode) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha", "Beta"});
  std::unique_ptr<FileSizeLimit> limit;
  s.Keys({kKeyEnter, kCreateKey, kKeyEnter, kKeyEnd, 'X'});
  // Two records take up 672 bytes, so a third one, written from offset 672, cannot store a single
  // byte. The limit is set from within a check so that it starts right before the save and does
  // not affect the steps before it.
  s.Check([&](const Seen&) { limit = std::make_unique<FileSizeLimit>(672); });
  s.Keys({kSaveKey});
  s.Check([&](const Seen& seen) {
    // The limit holds for all files the process writes, so it is lifted before the expectations,
    // whose output might go to a file.
    limit.reset();
    EXPECT_TRUE(seen.Shows(" Warning ")) << ScreenDump(seen.Screen());
    EXPECT_TRUE(seen.Shows("A.MIX"));
    EXPECT_TRUE(seen.Shows("File too large"));
  });
  s.Key(kKeyEnter);
  s.Check([&](const Seen& seen) {
    EXPECT_FALSE(s.editor().State().browseMode);
    EXPECT_TRUE(s.editor().State().designModified);
    EXPECT_EQ(MechLine(seen), "Mech: 3/2   ");
    EXPECT_EQ(seen.Text(55, 2, 10), "[Modified]");
    EXPECT_EQ(NameShown(seen), Padded("Unnamed MechX", 20));
    // The failed save must leave no part of a third record behind.
    EXPECT_EQ(ReadBytes(s.Directory() + "/A.MIX").size(), 672u);
  });
  s.Keys({kSaveKey});  // the limit is gone: now it works
  s.Check([&](const Seen& seen) { EXPECT_EQ(MechLine(seen), "Mech: 3/3   "); });
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"), Names({"Alpha", "Beta", "Unnamed MechX"}));
}

TEST(EditorFileFailures, ADeleteThatFailsKeepsEveryRecord) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"A", "B", "C"});
  // Next makes B the current record, and the list opens on it, so Enter tags B.
  s.Keys({kKeyEnter, kNextKey, kDeleteKey, kKeyEnter, kKeyF10});
  // The file is replaced behind the editor's back while it asks to confirm: deleting from it
  // would destroy the other.
  s.Check([&](const Seen&) {
    // The rename keeps the opened file intact under another name, so the end of the test can show
    // that neither it nor the newcomer lost a record.
    ASSERT_EQ(std::rename("A.MIX", "MOVED.MIX"), 0);
    WriteIndexFile("A.MIX", {"Other"});
  });
  s.Keys({'P'});
  s.Check([&](const Seen& seen) {
    EXPECT_TRUE(seen.Shows(" Warning ")) << ScreenDump(seen.Screen());
    EXPECT_TRUE(seen.Shows("A.MIX: another file took its name since it was opened"));
  });
  s.Key(kKeyEnter);
  // The file that has the name now is taken in; record 2 is gone, so its last record shows.
  s.Check([&](const Seen& seen) {
    // The position was 1, but the new file has just one record, whose index is 0, so the line
    // reads 1/1.
    EXPECT_EQ(MechLine(seen), "Mech: 1/1   ");
    EXPECT_EQ(NameShown(seen), Padded("Other", 20));
    EXPECT_TRUE(s.editor().State().browseMode);
  });
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  EXPECT_EQ(RecordNames(s.Directory() + "/MOVED.MIX"), Names({"A", "B", "C"}));
  EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"), Names({"Other"}));
}

}  // namespace
}  // namespace kolvar::testing
