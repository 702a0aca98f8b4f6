// The command loop: how a session ends, the two modes and the undo copy, the file commands
// of the menu and where the focus goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "editor/command_rules.h"
#include "editor/field_ids.h"
#include "editor_harness.h"
#include "support/scoped_env.h"
#include "tui/push_button.h"

namespace kolvar::testing {
namespace {

using tui::KeyCode;
using tui::kKeyDown;
using tui::kKeyEnter;
using tui::kKeyEsc;
using tui::kKeyF1;
using tui::kKeyF10;
using tui::kKeyLeft;
using tui::kKeyPgDn;
using tui::kKeyPgUp;
using tui::kKeyRight;
using tui::kKeyTab;

/// A 10-ton design with weapons: overweight, so that a change of tonnage moves every
/// computed value.
MechRecord ArmedRecord(std::string_view name) {
  MechRecord record = NamedRecord(name);
  record.equipmentId[0] = 101;  // Medium Laser
  record.equipmentId[1] = 208;  // AC/20
  record.equipmentId[2] = 209;  // its ammunition
  // Index 2 here is row 3 on the form, whose rows count from 1. TheFieldsFollowTheModeAndThePage
  // relies on this amount: it expects the amount field of row 3 to open in edit mode, and those of
  // rows 1, 2 and 4 to stay shut.
  record.SetAmount(2, 1.0);
  return record;
}

// Compares field by field with EXPECT_EQ, so one run reports each value that differs instead of
// stopping at the first. The weights are compared exactly, without a tolerance, because discarding
// a change puts back a stored copy and calculates nothing. A field added to DesignTotals is not
// compared until it gets a line here; of the limits, three are.
void ExpectSameTotals(const DesignTotals& a, const DesignTotals& b) {
  EXPECT_EQ(a.tonsUsed, b.tonsUsed);
  EXPECT_EQ(a.engineRating, b.engineRating);
  EXPECT_EQ(a.engineWeight, b.engineWeight);
  EXPECT_EQ(a.engineName, b.engineName);
  EXPECT_EQ(a.runMP, b.runMP);
  EXPECT_EQ(a.jumpMP, b.jumpMP);
  EXPECT_EQ(a.combatValue, b.combatValue);
  EXPECT_EQ(a.cost, b.cost);
  EXPECT_EQ(a.structureWeight, b.structureWeight);
  EXPECT_EQ(a.gyroWeight, b.gyroWeight);
  EXPECT_EQ(a.usedSlots, b.usedSlots);
  EXPECT_EQ(a.totalSlots, b.totalSlots);
  EXPECT_EQ(a.armorWeight, b.armorWeight);
  EXPECT_EQ(a.equipmentWeight, b.equipmentWeight);
  EXPECT_EQ(a.ruleMessage, b.ruleMessage);
  EXPECT_EQ(a.failedRules, b.failedRules);
  EXPECT_EQ(a.limits.maxTonnage, b.limits.maxTonnage);
  EXPECT_EQ(a.limits.maxWalkMP, b.limits.maxWalkMP);
  EXPECT_EQ(a.limits.maxArmorCenterTorso, b.limits.maxArmorCenterTorso);
}

// Asked about a case's key list to learn whether the case went into edit mode, which decides if an
// extra Esc is needed before the session can be ended.
bool Contains(const std::vector<KeyCode>& keys, KeyCode key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// An id that the form on display does not hold gives a null item and counts as disabled.
// EXPECT_FALSE therefore cannot tell a missing item from a closed one, while EXPECT_TRUE also
// proves that the item exists. The answer depends on the page shown when the call is made, so call
// it inside a Check.
bool Enabled(Editor& editor, int id) {
  const tui::Item* item = editor.CurrentForm().Find(id);
  return item != nullptr && item->Enabled();
}

// ---------------------------------------------------------------- ending a session

TEST(EditorSessionEnd, EndsWithTheStatusOfTheWayTheUserLeft) {
  // Each key list is a whole session, from the first chooser to the exit. Enter at the start
  // accepts the offered file; only the last case cancels there, and it is the one that ends with 2
  // instead of 0.
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    int status;
  };
  const Case cases[] = {
      {"Esc in browse mode", {kKeyEnter, kKeyEsc}, 0},
      {"F10 in browse mode", {kKeyEnter, kKeyF10}, 0},
      {"F1 in browse mode, like F10", {kKeyEnter, kKeyF1}, 0},
      {"the Quit button", {kKeyEnter, kQuitKey}, 0},
      // Had the first Esc ended the run, the second would be left over and fail the test.
      {"Esc in edit mode returns to browse mode only", {kKeyEnter, kEditKey, kKeyEsc, kKeyEsc}, 0},
      {"F1 in edit mode returns to browse mode only", {kKeyEnter, kEditKey, kKeyF1, kKeyF1}, 0},
      {"the first index-file chooser cancelled", {kKeyEsc}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession s;
    // Keys are only queued here. The editor starts in Run, which plays them, so the whole script
    // has to be in place before that call.
    for (KeyCode key : c.keys) s.Key(key);
    EXPECT_EQ(s.Run({"A.MIX"}), c.status);
  }
}

TEST(EditorSessionEnd, TheFirstChooserOffersTheCommandLineFileAndCreatesIt) {
  EditorSession s;
  s.Check([&](const Seen& seen) {
    EXPECT_TRUE(seen.Shows("Open What Index File?")) << ScreenDump(seen.Screen());
    EXPECT_TRUE(seen.Shows("NEW.MIX"));
  });
  s.Keys({kKeyEnter});
  s.Check([&](const Seen& seen) {
    // Text takes the column, the row and the width, and keeps the blanks: the label and NEW.MIX
    // make 13 characters, so 7 blanks fill up the 20.
    EXPECT_EQ(seen.Text(2, 3, 20), "File: NEW.MIX       ");
    // The first number is the position counted from 1, the second the number of records. A design
    // not yet in the file stands one past the last record, so an empty file gives 1/0 and a file
    // of two gives 3/2.
    EXPECT_EQ(MechLine(seen), "Mech: 1/0   ");
    EXPECT_EQ(NameShown(seen), Padded("Unnamed Mech", 20));
  });
  s.Keys({kQuitKey});
  // NEW.MIX is offered although it comes second, so the argument that begins with /C is not taken
  // for the index file.
  EXPECT_EQ(s.Run({"/Cnone.col", "NEW.MIX"}), 0);
  EXPECT_EQ(ReadBytes(s.Directory() + "/NEW.MIX"), "");
}

TEST(EditorSessionEnd, WithoutAFileNameTheFirstIndexFileOfTheDirectoryIsOffered) {
  EditorSession s;
  // AAA.MIX sorts ahead of both files below, so a search that ignored the type of the directory
  // entries would offer it.
  std::filesystem::create_directory("AAA.MIX");  // a directory is no index file
  // C.MIX is written before B.MIX on purpose: that B.MIX is offered shows that the first file is
  // the first by name, not the first created.
  WriteIndexFile("C.MIX", {"Charlie"});
  WriteIndexFile("B.MIX", {"Bravo"});
  s.Check([&](const Seen& seen) { EXPECT_TRUE(seen.Shows("B.MIX")) << ScreenDump(seen.Screen()); });
  s.Keys({kKeyEnter});
  s.Check([&](const Seen& seen) { EXPECT_EQ(NameShown(seen), Padded("Bravo", 20)); });
  s.Keys({kQuitKey});
  EXPECT_EQ(s.Run(), 0);
}

TEST(EditorSessionEnd, WhereThereIsNoIndexFileTheFirstChooserNamesTheSampleDesigns) {
  // Declared ahead of the environment setting and the sessions, and so destroyed after them: the
  // directory exists as long as anything may read from it.
  TempDir data;
  WriteBytes(data.Path() + "/SAMPLES.MIX", "");
  for (const char* name : {"ENGINES", "WEAPONS"})
    WriteBytes(data.Path() + "/" + name, ReadBytes(std::string(KOLVAR_TEST_DATA) + "/" + name));
  // Stays in force for both sessions of this test. The second one, which shows no hint, thus
  // differs from the first by the file name on its command line and not by its data directory.
  const ScopedEnv env("KOLVAR_DATA", data.Path().c_str());
  EditorSession s;
  s.Check([&](const Seen& seen) {
    EXPECT_TRUE(seen.Shows("Open What Index File?"));
    EXPECT_NE(seen.Row(50).find("Sample designs: "), std::string::npos)
        << ScreenDump(seen.Screen());
    EXPECT_NE(seen.Row(50).find("SAMPLES.MIX"), std::string::npos);
  });
  s.Keys({kKeyEsc});
  EXPECT_EQ(s.Run(), 2);

  // An index file here, or one named on the command line, needs no such word.
  EditorSession named;
  named.Check(
      [&](const Seen& seen) { EXPECT_EQ(seen.Row(50).find("Sample designs"), std::string::npos); });
  named.Keys({kKeyEsc});
  EXPECT_EQ(named.Run({"NEW.MIX"}), 2);
}

TEST(EditorSessionEnd, ALongPathToTheSampleDesignsShowsItsEndOnTheMessageLine) {
  // However deep the data directory lies, the message line keeps the file's name.
  TempDir root;
  // The fixed words before the path take 36 characters and this one directory name 60, together
  // 96, so the message cannot fit an 80-column row and has to be shortened.
  const std::string data = root.Path() + "/" + std::string(60, 'd') + "/share/kolvar";
  std::filesystem::create_directories(data);
  WriteBytes(data + "/SAMPLES.MIX", "");
  for (const char* name : {"ENGINES", "WEAPONS"})
    WriteBytes(data + "/" + name, ReadBytes(std::string(KOLVAR_TEST_DATA) + "/" + name));
  const ScopedEnv env("KOLVAR_DATA", data.c_str());
  EditorSession s;
  s.Check([&](const Seen& seen) {
    const std::string line = seen.Row(50);
    // With a start of 0, rfind can match only at the beginning, so this is a test for a prefix.
    // Together with the next line it shows that the path is cut at its front: both the words and
    // the file's name survive.
    EXPECT_EQ(line.rfind("No index file here. Sample designs: ", 0), 0u) << line;
    EXPECT_NE(line.find("/share/kolvar/SAMPLES.MIX"), std::string::npos) << line;
  });
  s.Keys({kKeyEsc});
  EXPECT_EQ(s.Run(), 2);
}

TEST(EditorSessionEnd, FewerThanFiftyRowsAskWhetherToGoOn) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    int status;
  };
  // The answer to the warning comes first, as the warning appears before the first chooser. Abort
  // and a chooser cancelled after Proceed both end with 2, so the status does not tell them apart;
  // the number of keys does, because a key left over fails the test.
  const Case cases[] = {
      {"Abort", {'A'}, 2},
      {"Alt-A", {tui::AltKey('A')}, 2},
      {"Esc counts as Abort", {kKeyEsc}, 2},
      {"Proceed, then the chooser cancelled", {'P', kKeyEsc}, 2},
      {"Proceed, then a whole session", {'P', kKeyEnter, kQuitKey}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 25 is the number of rows; the default, as the next test shows, is enough to pass without a
    // question.
    EditorSession s(25);
    s.Check([&](const Seen& seen) {
      EXPECT_TRUE(seen.Shows(" Warning! ")) << ScreenDump(seen.Screen());
      // The other lines of the box are looked up relative to this row, so the assertion below
      // stops if the text is not found. It returns from the lambda only: the queued keys are still
      // played and the status is still compared.
      const int first = seen.RowOf(" The program is unable to ");
      ASSERT_GT(first, 0);
      EXPECT_NE(seen.Row(first + 1).find(" change to 50 row screen, "), std::string::npos);
      EXPECT_NE(seen.Row(first + 2).find(" If you proceed, be prepared. "), std::string::npos);
      EXPECT_NE(seen.Row(first + 3).find(" for an ODD looking display. "), std::string::npos);
      EXPECT_NE(seen.Row(first + 4).find(" Needed: 80x50, found: 80x25. "), std::string::npos);
      EXPECT_TRUE(seen.Shows("Proceed"));
      EXPECT_TRUE(seen.Shows("Abort"));
    });
    for (KeyCode key : c.keys) s.Key(key);
    EXPECT_EQ(s.Run({"A.MIX"}), c.status);
  }
}

TEST(EditorSessionEnd, FiftyRowsAskNothing) {
  EditorSession s;
  // Looks at the very first screen, the moment at which the test above finds the warning.
  s.Check([&](const Seen& seen) { EXPECT_FALSE(seen.Shows(" Warning! ")); });
  s.Keys({kKeyEnter, kQuitKey});
  EXPECT_EQ(s.Run({"A.MIX"}), 0);
}

// ---------------------------------------------------------------- modes

TEST(EditorModes, EditAndLeavingWithoutAChangeAskNothing) {
  const std::pair<const char*, KeyCode> leaveKeys[] = {
      {"Esc", kKeyEsc}, {"F10", kKeyF10}, {"F1", kKeyF1}, {"Browse", kBrowseKey}};
  for (const auto& [what, leave] : leaveKeys) {
    SCOPED_TRACE(what);
    EditorSession s;
    WriteIndexFile("A.MIX", {"Alpha"});
    s.Keys({kKeyEnter, kEditKey});
    s.Check([&](const Seen& seen) {
      EXPECT_FALSE(s.editor().State().browseMode);
      // Edit mode starts on the name field, and the message line shows that field's help text.
      // Many key lists in these tests count their Tabs from here: two lead to the tonnage.
      EXPECT_EQ(s.editor().CurrentForm().ActiveId(), kNameFieldId);
      EXPECT_EQ(seen.Text(1, 50, 27), "Enter the name of the mech.");
    });
    s.Keys({leave});
    s.Check([&](const Seen& seen) {
      EXPECT_FALSE(seen.Shows(" Warning! "));
      EXPECT_TRUE(s.editor().State().browseMode);
      EXPECT_FALSE(s.editor().State().designModified);
      // Back in browse mode the fields are closed, so the focus goes to a button instead: on page
      // 1, the one that leads to page 2.
      EXPECT_EQ(s.editor().CurrentForm().ActiveId(), kPage2Button);
    });
    s.Keys({kQuitKey});
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  }
}

TEST(EditorModes, TheButtonsFollowTheModeAndThePosition) {
  // These four are checked in each case below, so they have to stay enabled in both modes, at any
  // of the positions tried and on both pages.
  const std::vector<int> always = {kAppendButton, kViewButton, kHelpButton, kUtilButton};
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;  // after the first chooser
    std::vector<int> enabled;
    std::vector<int> disabled;
  };
  // A button in neither list of a case goes unchecked. The last case shows that the mode outranks
  // the position: in the middle of the file Next and Prev are both open in browse mode, yet edit
  // mode shuts them.
  const Case cases[] = {
      {"browse at the first of three",
       {},
       {kPage2Button, kOpenButton, kCreateButton, kNextButton, kListButton, kDeleteButton,
        kMoveButton, kEditButton, kQuitButton},
       {kPage1Button, kSaveButton, kPrevButton, kBrowseButton}},
      {"browse in the middle", {kNextKey}, {kNextButton, kPrevButton}, {}},
      {"browse at the last", {kNextKey, kNextKey}, {kPrevButton}, {kNextButton}},
      {"browse on page 2", {tui::kKeyAlt2}, {kPage1Button}, {kPage2Button}},
      {"edit",
       {kEditKey},
       {kPage2Button, kSaveButton, kBrowseButton},
       {kPage1Button, kOpenButton, kCreateButton, kNextButton, kPrevButton, kListButton,
        kDeleteButton, kMoveButton, kEditButton, kQuitButton}},
      {"edit in the middle", {kNextKey, kEditKey}, {}, {kNextButton, kPrevButton}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession s;
    WriteIndexFile("A.MIX", {"Alpha", "Beta", "Gamma"});
    s.Key(kKeyEnter);
    for (KeyCode key : c.keys) s.Key(key);
    s.Check([&](const Seen&) {
      Editor& e = s.editor();
      for (int id : always) EXPECT_TRUE(Enabled(e, id)) << "button " << id;
      for (int id : c.enabled) EXPECT_TRUE(Enabled(e, id)) << "button " << id;
      for (int id : c.disabled) EXPECT_FALSE(Enabled(e, id)) << "button " << id;
    });
    // The Quit button is disabled in edit mode, so its key would do nothing there. One Esc is
    // enough, as these cases change nothing and no question comes up.
    if (Contains(c.keys, kEditKey)) s.Key(kKeyEsc);
    s.Keys({kQuitKey});
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  }
}

TEST(EditorModes, TheFieldsFollowTheModeAndThePage) {
  // Page 1's fields of a 10-ton two-legged Inner Sphere design; the OmniMech choice is Clan's
  // and the turret four legs', whatever the mode.
  const std::vector<int>& pageOneEdited = kInnerSphereBipedFields;
  const std::vector<int> pageOneNever = {kDesignField, kTurretField};
  // Page 2: the rows' items; of the amounts only the ammunition's (row 3) is chosen.
  const std::vector<int> pageTwoEdited = {RowItemField(1), RowItemField(3), RowItemField(30),
                                          RowAmountField(3)};
  const std::vector<int> pageTwoNever = {kNameFieldId, RowAmountField(1), RowAmountField(2),
                                         RowAmountField(4)};
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;  // after the first chooser
    bool edit;
    int page;
  };
  // Mode and page are independent. Edit mode survives a page change in both directions, and
  // leaving it does not turn the page: the last case ends in browse mode, still on page 2.
  const Case cases[] = {
      {"browse, page 1", {}, false, 1},
      {"edit, page 1", {kEditKey}, true, 1},
      {"browse, page 2", {tui::kKeyAlt2}, false, 2},
      {"edit, page 2", {kEditKey, tui::kKeyAlt2}, true, 2},
      {"edit turned on on page 2, back on page 1",
       {tui::kKeyAlt2, kEditKey, tui::kKeyAlt1},
       true,
       1},
      {"edit left on page 2", {kEditKey, tui::kKeyAlt2, kKeyEsc}, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession s;
    WriteIndexFile("A.MIX", {ArmedRecord("Alpha")});
    s.Key(kKeyEnter);
    for (KeyCode key : c.keys) s.Key(key);
    s.Check([&](const Seen&) {
      Editor& e = s.editor();
      // An assertion, because the lists below are picked by the expected page; with the other page
      // on display their results would mean nothing.
      ASSERT_EQ(e.State().currentPage, c.page);
      for (int id : c.page == 1 ? pageOneEdited : pageTwoEdited)
        EXPECT_EQ(Enabled(e, id), c.edit) << "field " << id;
      // Unlike the fields above, which open exactly when the case is in edit mode, these have to
      // be closed in both modes.
      for (int id : c.page == 1 ? pageOneNever : pageTwoNever)
        EXPECT_FALSE(Enabled(e, id)) << "field " << id;
    });
    if (c.edit) s.Key(kKeyEsc);
    s.Keys({kQuitKey});
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  }
}

TEST(EditorModes, EveryFieldAndButtonHasARowOfTheModeTable) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha"});
  s.Key(kKeyEnter);
  // Asks for the current form when it runs, not when it is queued, so the same lambda serves page
  // 1 and, after Alt-2, page 2. A field or button put on either form without a row in the mode
  // table fails here.
  const auto covered = [&](const Seen&) {
    for (const tui::Item* item : s.editor().CurrentForm().Items()) {
      // dynamic_cast gives null for an item of another type, so only hot-key items are passed
      // over.
      if (dynamic_cast<const tui::HotKeyItem*>(item) != nullptr) continue;
      EXPECT_NE(RuleFor(item->Id()), nullptr) << "item " << item->Id();
    }
  };
  s.Check(covered);
  s.Key(tui::kKeyAlt2);
  s.Check(covered);
  s.Keys({kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorModes, InBrowseModeOnlyTheButtonsCanBeReached) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha"});
  s.Key(kKeyEnter);
  for (int i = 0; i < 20; ++i) {
    s.Key(kKeyTab);
    // Checked after each Tab and not once at the end, so that a field the focus merely passes
    // through is caught too.
    s.Check([&](const Seen&) {
      const int id = s.editor().CurrentForm().ActiveId();
      // An id above 100 is taken for a button, and Help is named apart because it does not follow
      // that rule. Another button with a low id would have to be added here.
      EXPECT_TRUE(id > 100 || id == kHelpButton) << "reached field " << id;
    });
  }
  s.Mouse(tui::kMouseLeft, 56, 6);  // a click on the tonnage changes nothing
  // In edit mode Right on the tonnage raises it from 10 to 15 tons. After the click on that field,
  // neither key may change the design here.
  s.Keys({kKeyRight, 'c'});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(55, 6, 5), " 10.0");
    EXPECT_EQ(seen.Text(20, 6, 12), "Inner Sphere");
    EXPECT_FALSE(s.editor().State().designModified);
  });
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorModes, AnEmptyFileOffersNoListDeleteMoveNextOrPrev) {
  EditorSession s;
  // WriteIndexFile takes names as well as records, so the type of the empty list is spelled out.
  WriteIndexFile("A.MIX", std::vector<MechRecord>{});
  s.Key(kKeyEnter);
  s.Check([&](const Seen&) {
    for (int id : {kListButton, kDeleteButton, kMoveButton, kNextButton, kPrevButton})
      EXPECT_FALSE(Enabled(s.editor(), id)) << "button " << id;
  });
  // None of their keys does anything, so the Quit key is the next one read.
  s.Keys({kListKey, kDeleteKey, kMoveKey, kNextKey, kPrevKey, kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorModes, TheFirstChangeTakesTheUndoCopyAndChangingBackStillCounts) {
  EditorSession s;
  WriteIndexFile("A.MIX", {ArmedRecord("Alpha")});
  // Filled in by the first Check while the editor runs and read by the later ones, so it has to
  // live in the test body and not in a lambda.
  MechRecordBlock loaded;
  s.Keys({kKeyEnter, kEditKey});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(55, 2, 10), std::string(10, ' '));
    EXPECT_FALSE(s.editor().State().designModified);
    loaded = s.editor().Design();
  });
  // From the name field two Tabs lead to the tonnage, and Right takes it one step up, from 10 to
  // 15 tons.
  s.Keys({kKeyTab, kKeyTab, kKeyRight});
  s.Check([&](const Seen& seen) {
    const EditorState& state = s.editor().State();
    EXPECT_EQ(seen.Text(55, 2, 10), "[Modified]");
    EXPECT_TRUE(state.designModified);
    EXPECT_EQ(state.currentDesign.record.tonnage, 15);
    EXPECT_EQ(state.savedCopy.record, loaded.record);
    // 21.5 is the weight used at 10 tons, before the change. The undo copy holds the totals beside
    // the record, which is why a discarded change can be put back without a calculation.
    EXPECT_EQ(state.savedCopy.totals.tonsUsed, 21.5);
    // A field change keeps the focus on the field.
    EXPECT_EQ(s.editor().CurrentForm().ActiveId(), kTonnageField);
  });
  // Left takes the tonnage back to 10, and the record equals the loaded one again, yet the mark
  // stays. The flag says that a change was made, not that the design differs, so the Esc below
  // still asks.
  s.Keys({kKeyLeft});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(55, 2, 10), "[Modified]");
    EXPECT_EQ(s.editor().State().currentDesign.record, loaded.record);
    EXPECT_TRUE(s.editor().State().designModified);
  });
  s.Keys({kKeyEsc});
  s.Check([&](const Seen& seen) {
    EXPECT_TRUE(seen.Shows(" Warning! "));
    const int first = seen.RowOf(" This Mech has been modified since ");
    ASSERT_GT(first, 0) << ScreenDump(seen.Screen());
    EXPECT_NE(seen.Row(first + 1).find(" you last saved. If you proceed, "), std::string::npos);
    EXPECT_NE(seen.Row(first + 2).find(" these changes will be lost. "), std::string::npos);
  });
  s.Keys({'P', kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorModes, LeavingEditModeAfterAChangeAsksAndAbortKeepsOrProceedRestores) {
  const std::pair<const char*, KeyCode> leaveKeys[] = {
      {"Esc", kKeyEsc}, {"F10", kKeyF10}, {"F1", kKeyF1}, {"Browse", kBrowseKey}};
  struct Answer {
    const char* what;
    KeyCode key;
    bool proceed;
  };
  const Answer answers[] = {{"Proceed", 'P', true},
                            {"F10 proceeds", kKeyF10, true},
                            {"Abort", 'A', false},
                            {"Esc aborts", kKeyEsc, false}};
  // Each way of leaving is paired with each answer, 16 sessions in all, so a key that skipped the
  // question or handled one answer in its own way would show.
  for (const auto& [leaveName, leave] : leaveKeys) {
    for (const Answer& answer : answers) {
      SCOPED_TRACE(std::string(leaveName) + ", " + answer.what);
      EditorSession s;
      WriteIndexFile("A.MIX", {ArmedRecord("Alpha"), NamedRecord("Beta")});
      MechRecordBlock before;
      tui::Screen screenBefore;
      s.Key(kKeyEnter);
      s.Check([&](const Seen& seen) {
        before = s.editor().Design();
        screenBefore = seen.Screen();
      });
      s.Keys({kEditKey, kKeyTab, kKeyTab, kKeyRight});
      s.Check([&](const Seen&) {
        EXPECT_EQ(s.editor().Design().record.tonnage, 15);
        // Makes sure the change reached the computed values. Without that, the comparison of
        // totals after Proceed could pass with nothing restored.
        EXPECT_NE(s.editor().Design().totals.cost, before.totals.cost);
      });
      s.Keys({leave});
      s.Check([&](const Seen& seen) { EXPECT_TRUE(seen.Shows(" Warning! ")); });
      s.Key(answer.key);
      s.Check([&](const Seen& seen) {
        const EditorState& state = s.editor().State();
        EXPECT_FALSE(seen.Shows(" Warning! "));
        if (answer.proceed) {
          EXPECT_TRUE(state.browseMode);
          EXPECT_FALSE(state.designModified);
          EXPECT_EQ(state.currentDesign.record, before.record);
          ExpectSameTotals(state.currentDesign.totals, before.totals);
          EXPECT_EQ(s.editor().CurrentPosition(), 0);
          // Compares the whole screen with the one taken before Edit, so a mark left standing, a
          // stale computed value or a misplaced focus shows up wherever it is drawn.
          for (int row = 1; row <= 50; ++row)
            EXPECT_EQ(seen.Row(row), screenBefore.RowText(row)) << "row " << row;
        } else {
          EXPECT_FALSE(state.browseMode);
          EXPECT_TRUE(state.designModified);
          EXPECT_EQ(state.currentDesign.record.tonnage, 15);
          EXPECT_EQ(seen.Text(55, 6, 5), " 15.0");
          EXPECT_EQ(seen.Text(55, 2, 10), "[Modified]");
        }
      });
      // After Abort the session is still in edit mode with its change, where Quit is disabled. It
      // has to leave once more and this time discard the change.
      if (!answer.proceed) s.Keys({kKeyEsc, 'P'});
      s.Keys({kQuitKey});
      EXPECT_EQ(s.RunEditor("A.MIX"), 0);
      // Neither answer saves anything, so the first record must still be the one written at the
      // start.
      EXPECT_EQ(ReadIndexFile(s.Directory() + "/A.MIX")[0], ArmedRecord("Alpha"));
    }
  }
}

TEST(EditorModes, SaveWritesTheDesignAtItsPositionAndReturnsToBrowse) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha", "Beta", "Gamma"});
  // Next makes Beta the current design, so a Save that wrote to the wrong position would alter a
  // neighbour. End moves the cursor behind the name, and the X typed next gives BetaX.
  s.Keys({kKeyEnter, kNextKey, kEditKey, tui::kKeyEnd});
  s.Text("X");
  s.Keys({kSaveKey});
  s.Check([&](const Seen& seen) {
    EXPECT_TRUE(s.editor().State().browseMode);
    EXPECT_FALSE(s.editor().State().designModified);
    EXPECT_EQ(seen.Text(55, 2, 10), std::string(10, ' '));
    EXPECT_EQ(MechLine(seen), "Mech: 2/3   ");
    // The file is read while the editor is still running, which shows that Save itself writes it
    // and not the end of the session.
    EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"),
              (std::vector<std::string>{"Alpha", "BetaX", "Gamma"}));
  });
  s.Keys({kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

// ---------------------------------------------------------------- the file commands

TEST(EditorCommands, SaveOfANewDesignAppendsIt) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha", "Beta"});
  s.Keys({kKeyEnter, kCreateKey});
  s.Check([&](const Seen& seen) { EXPECT_TRUE(seen.Shows("Create Mech in what Index File?")); });
  s.Keys({kKeyEnter});  // the open file is the default
  s.Check([&](const Seen& seen) {
    EXPECT_FALSE(s.editor().State().browseMode);
    // The new design stands behind the two records, third of two. Only Save adds it to the file,
    // after which the same position reads 3/3.
    EXPECT_EQ(MechLine(seen), "Mech: 3/2   ");
    EXPECT_EQ(NameShown(seen), Padded("Unnamed Mech", 20));
  });
  s.Keys({tui::AltKey('D')});  // clears the name field
  s.Text("Delta");
  s.Keys({kSaveKey});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(MechLine(seen), "Mech: 3/3   ");
    // CurrentPosition counts from 0 and the panel from 1, so 2 here is the third design on the
    // screen.
    EXPECT_EQ(s.editor().CurrentPosition(), 2);
    EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"),
              (std::vector<std::string>{"Alpha", "Beta", "Delta"}));
  });
  s.Keys({kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorCommands, CreateStartsANewDesignInEditModeAndACancelledOneStillEdits) {
  {
    SCOPED_TRACE("a new file");
    EditorSession s;
    WriteIndexFile("A.MIX", {"Alpha"});
    s.Keys({kKeyEnter, kCreateKey});
    s.ChooseFile("N.MIX");
    s.Check([&](const Seen& seen) {
      EXPECT_FALSE(s.editor().State().browseMode);
      EXPECT_EQ(seen.Text(2, 3, 12), "File: N.MIX ");
      EXPECT_EQ(MechLine(seen), "Mech: 1/0   ");
      EXPECT_EQ(NameShown(seen), Padded("Unnamed Mech", 20));
      EXPECT_EQ(s.editor().CurrentForm().ActiveId(), kNameFieldId);
    });
    // A new design that nobody has touched counts as unmodified: one Esc leaves edit mode with no
    // question, and Quit works at once.
    s.Keys({kKeyEsc, kQuitKey});
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
    EXPECT_EQ(ReadBytes(s.Directory() + "/N.MIX"), "");  // nothing is written before Save
  }
  {
    SCOPED_TRACE("cancelled");
    EditorSession s;
    WriteIndexFile("A.MIX", {"Alpha", "Beta"});
    // Next comes first so that the design to be kept is Beta. A cancelled Create that loaded the
    // file again from its start would show Alpha.
    s.Keys({kKeyEnter, kNextKey, kCreateKey, kKeyEsc});
    s.Check([&](const Seen& seen) {
      EXPECT_FALSE(s.editor().State().browseMode);
      EXPECT_EQ(seen.Text(2, 3, 12), "File: A.MIX ");
      EXPECT_EQ(MechLine(seen), "Mech: 2/2   ");
      EXPECT_EQ(NameShown(seen), Padded("Beta", 20));
    });
    s.Keys({kKeyEsc, kQuitKey});
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  }
}

TEST(EditorCommands, AppendAddsACopyAndAlwaysEndsInEditMode) {
  struct Case {
    const char* what;
    bool editFirst;  // in edit mode with a change, or in browse mode
    bool cancel;
    std::vector<std::string> namesAfter;
    const char* mechLine;
    bool modifiedAfter;
  };
  // An append that goes through writes the design as it stands, change included, moves to the copy
  // at 3/3 and clears the modified flag. The change lands in the copy only: the first record is
  // still Alpha, the new one AlphaX. A cancelled append keeps the position, the change and the
  // flag.
  const Case cases[] = {
      {"from browse mode", false, false, {"Alpha", "Beta", "Alpha"}, "Mech: 3/3   ", false},
      {"from browse mode, cancelled", false, true, {"Alpha", "Beta"}, "Mech: 1/2   ", false},
      {"after a change", true, false, {"Alpha", "Beta", "AlphaX"}, "Mech: 3/3   ", false},
      {"after a change, cancelled", true, true, {"Alpha", "Beta"}, "Mech: 1/2   ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession s;
    WriteIndexFile("A.MIX", {"Alpha", "Beta"});
    s.Key(kKeyEnter);
    if (c.editFirst) s.Keys({kEditKey, tui::kKeyEnd, 'X'});
    s.Key(kAppendKey);
    s.Check([&](const Seen& seen) { EXPECT_TRUE(seen.Shows("Append Mech to which Index File?")); });
    s.Key(c.cancel ? kKeyEsc : kKeyEnter);
    s.Check([&](const Seen& seen) {
      EXPECT_FALSE(s.editor().State().browseMode);
      EXPECT_EQ(s.editor().State().designModified, c.modifiedAfter);
      EXPECT_EQ(MechLine(seen), c.mechLine);
      EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"), c.namesAfter);
      EXPECT_EQ(s.editor().CurrentForm().ActiveId(), kNameFieldId);
    });
    s.Key(kKeyEsc);
    // Leaving edit mode asks only where the change outlived the append, that is after the
    // cancelled one. In the other cases a P would answer no question.
    if (c.modifiedAfter) s.Key('P');
    s.Key(kQuitKey);
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  }
}

TEST(EditorCommands, AppendToAnotherFileMakesItTheOpenFile) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha", "Beta"});
  s.Keys({kKeyEnter, kNextKey, kAppendKey});
  // B.MIX does not exist yet, so the copy becomes its first record and the panel counts 1/1.
  s.ChooseFile("B.MIX");
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(2, 3, 12), "File: B.MIX ");
    EXPECT_EQ(MechLine(seen), "Mech: 1/1   ");
    // The copy is the design as the editor holds it (recalculated), not the bytes it came from.
    const std::vector<MechRecord> copied = ReadIndexFile(s.Directory() + "/B.MIX");
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].Name(), "Beta");
    EXPECT_EQ(copied[0], s.editor().Design().record);
  });
  s.Keys({kKeyEsc, kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"), (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST(EditorCommands, OpenLoadsTheFirstRecordOrANewDesignAndACancelledOpenChangesNothing) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha", "Beta"});
  WriteIndexFile("B.MIX", {"Gamma", "Delta"});
  s.Keys({kKeyEnter, kNextKey, kOpenKey});
  s.Check([&](const Seen& seen) { EXPECT_TRUE(seen.Shows("Open which Index File?")); });
  // Cancelled from the second record, because a cancelled open that loaded A.MIX again would fall
  // back to Alpha at 1/2.
  s.Keys({kKeyEsc});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(2, 3, 12), "File: A.MIX ");
    EXPECT_EQ(MechLine(seen), "Mech: 2/2   ");
    EXPECT_EQ(NameShown(seen), Padded("Beta", 20));
    EXPECT_TRUE(s.editor().State().browseMode);
  });
  s.Key(kOpenKey).ChooseFile("B.MIX");
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(2, 3, 12), "File: B.MIX ");
    EXPECT_EQ(MechLine(seen), "Mech: 1/2   ");
    EXPECT_EQ(NameShown(seen), Padded("Gamma", 20));
  });
  // C.MIX does not exist, so opening it gives a new design at 1/0. Unlike Create, Open stays in
  // browse mode.
  s.Key(kOpenKey).ChooseFile("C.MIX");
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(2, 3, 12), "File: C.MIX ");
    EXPECT_EQ(MechLine(seen), "Mech: 1/0   ");
    EXPECT_EQ(NameShown(seen), Padded("Unnamed Mech", 20));
    EXPECT_TRUE(s.editor().State().browseMode);
  });
  s.Keys({kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  EXPECT_EQ(ReadBytes(s.Directory() + "/C.MIX"), "");
}

TEST(EditorCommands, AChosenPathIsUsedWholeAndTheStatusPanelShowsItsEnd) {
  // A deep absolute path (over 60 characters in any temporary directory) chosen by typing it,
  // by offering it on the command line, and a long new name that must be created as given.
  enum class How { Typed, CommandLine };
  for (How how : {How::Typed, How::CommandLine}) {
    SCOPED_TRACE(how == How::Typed ? "typed" : "command line");
    EditorSession s;
    const std::string deepDir = s.Directory() + "/deep/aaaaaaaaaaaaaaaa/bbbbbbbbbb";
    std::filesystem::create_directories(deepDir);
    const std::string deep = deepDir + "/DESIGNS.MIX";
    // Guards the premise of the test: with its label the path must not fit the 54 columns read
    // below, or the panel would have no reason to shorten it.
    ASSERT_GT(deep.size(), 60u);
    WriteIndexFile(deep, {"Deep One", "Deep Two"});
    const std::string longName = std::string(36, 'L') + ".MIX" + "EXTRA";  // 45 characters
    if (how == How::Typed) {
      s.Keys({kKeyEnter, kOpenKey});
      s.ChooseFile(deep);
    } else {
      s.Keys({kKeyEnter});
    }
    s.Check([&](const Seen& seen) {
      // The editor keeps the whole path; only the text in the panel is shortened, at its front, so
      // that the file's own name stays readable.
      EXPECT_EQ(s.editor().FileName(), deep);
      EXPECT_EQ(NameShown(seen), Padded("Deep One", 20));
      EXPECT_EQ(MechLine(seen), "Mech: 1/2   ");
      const std::string shown = seen.Text(2, 3, 54);
      EXPECT_EQ(shown.substr(0, 9), "File: ...") << shown;
      EXPECT_NE(shown.find("/bbbbbbbbbb/DESIGNS.MIX"), std::string::npos) << shown;
    });
    s.Key(kOpenKey).ChooseFile(longName);
    s.Check([&](const Seen&) { EXPECT_EQ(s.editor().FileName(), longName); });
    s.Keys({kQuitKey});
    EXPECT_EQ(s.RunEditor(how == How::Typed ? "A.MIX" : deep), 0);
    EXPECT_TRUE(std::filesystem::exists(s.Directory() + "/" + longName));
    // The first 40 characters are the 36 letters and .MIX, so a name cut at 40 would look like a
    // proper index file. Its absence shows that the long name was not cut there.
    EXPECT_FALSE(std::filesystem::exists(s.Directory() + "/" + longName.substr(0, 40)));
    // Nothing was created beside the chosen files.
    EXPECT_EQ(ReadIndexFile(deep).size(), 2u);
    std::vector<std::string> made;
    // Walks the subdirectories too, and so finds the deep file as well as anything made beside it.
    // The order of such a walk is unspecified, which is why both lists are sorted before they are
    // compared.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(s.Directory()))
      if (entry.is_regular_file()) made.push_back(entry.path().string());
    std::sort(made.begin(), made.end());
    std::vector<std::string> wanted = {deep, s.Directory() + "/" + longName};
    // In the typed case the first chooser was accepted with A.MIX, which did not exist and was
    // created by that, so it belongs to the expected files.
    if (how == How::Typed) wanted.push_back(s.Directory() + "/A.MIX");
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(made, wanted);
  }
}

TEST(EditorCommands, NextAndPrevStopAtTheEnds) {
  struct Step {
    KeyCode key;
    const char* mechLine;
    const char* name;
  };
  // Goes beyond each end on purpose: Prev at 1/3, Next at 3/3 and Prev at 1/3 again have to leave
  // both the position and the name as they are, without wrapping round.
  const Step steps[] = {
      {kPrevKey, "Mech: 1/3   ", "Alpha"}, {kNextKey, "Mech: 2/3   ", "Beta"},
      {kNextKey, "Mech: 3/3   ", "Gamma"}, {kNextKey, "Mech: 3/3   ", "Gamma"},
      {kPrevKey, "Mech: 2/3   ", "Beta"},  {kPrevKey, "Mech: 1/3   ", "Alpha"},
      {kPrevKey, "Mech: 1/3   ", "Alpha"},
  };
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha", "Beta", "Gamma"});
  s.Key(kKeyEnter);
  int n = 0;
  for (const Step& step : steps) {
    s.Key(step.key);
    // step and n are captured by value, since the checks run inside RunEditor, after this loop. By
    // then n has reached 7 and step no longer exists; a reference to either would give the wrong
    // step.
    s.Check([&, step, n](const Seen& seen) {
      SCOPED_TRACE("step " + std::to_string(n));
      EXPECT_EQ(MechLine(seen), step.mechLine);
      EXPECT_EQ(NameShown(seen), Padded(step.name, 20));
    });
    ++n;
  }
  s.Keys({kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorCommands, FromANewDesignNextDoesNothingAndPrevLoadsTheLastRecord) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha", "Beta", "Gamma"});
  // Create, Enter for the open file, then Browse at once. The untouched design needs no question
  // and stays on display in browse mode, unsaved, at position 4 of 3.
  s.Keys({kKeyEnter, kCreateKey, kKeyEnter, kBrowseKey});
  s.Check([&](const Seen& seen) {
    EXPECT_TRUE(s.editor().State().browseMode);
    EXPECT_EQ(MechLine(seen), "Mech: 4/3   ");
    EXPECT_FALSE(Enabled(s.editor(), kNextButton));
  });
  s.Keys({kNextKey});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(MechLine(seen), "Mech: 4/3   ");
    EXPECT_EQ(NameShown(seen), Padded("Unnamed Mech", 20));
  });
  // Prev counts down from the new design's own place, 4 to 3, and so reaches the last record, not
  // Alpha, which was shown before Create.
  s.Keys({kPrevKey});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(MechLine(seen), "Mech: 3/3   ");
    EXPECT_EQ(NameShown(seen), Padded("Gamma", 20));
  });
  s.Keys({kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorCommands, EachCommandComputesItsDesignOnceAndOnlyAChangeOrALoadComputesIt) {
  // A command that loads a design has it computed as it is loaded; the loop must not compute
  // it again. A command that changes neither the design nor what is loaded computes nothing.
  const KeyCode kTonnageFive[] = {kKeyTab, kKeyTab, '5'};  // from the name field
  struct Case {
    const char* what;
    std::vector<KeyCode> before;   // after the first chooser
    std::vector<KeyCode> command;  // the keys counted
    int computed;
    std::vector<KeyCode> after;  // back to browse mode, unmodified
  };
  // Leaves the session in edit mode with one change made, the starting point of the Save, Browse,
  // Esc and Ctrl-Z cases.
  std::vector<KeyCode> changed = {kEditKey};
  changed.insert(changed.end(), std::begin(kTonnageFive), std::end(kTonnageFive));
  // The same change, already taken back with Ctrl-Z, so that Ctrl-Y has something to bring back.
  std::vector<KeyCode> undone = changed;
  undone.push_back(tui::kKeyCtrlZ);
  // Leaving List, Delete or Move without a choice still counts one, as the design is loaded again,
  // while a cancelled Open or Create counts none. Discarding a change counts none, since the
  // stored totals come back with the record, but Ctrl-Z and Ctrl-Y each calculate. After Ctrl-Z a
  // single Esc is enough: taking back the only change clears the modified flag, which changing the
  // value back by hand does not.
  const Case cases[] = {
      {"Next", {}, {kNextKey}, 1, {}},
      {"Prev", {kNextKey}, {kPrevKey}, 1, {}},
      {"Open", {}, {kOpenKey, kKeyEnter}, 1, {}},
      {"Open cancelled", {}, {kOpenKey, kKeyEsc}, 0, {}},
      {"List, another design chosen", {}, {kListKey, kKeyDown, kKeyEnter}, 1, {}},
      {"List left", {}, {kListKey, kKeyEsc}, 1, {}},
      {"Delete", {}, {kDeleteKey, kKeyEnter, kKeyF10, 'P'}, 1, {}},
      {"Delete left", {}, {kDeleteKey, kKeyEsc}, 1, {}},
      {"Move", {}, {kMoveKey, kKeyEnter, kKeyDown, kKeyDown, kKeyEnter}, 1, {}},
      {"Move left", {}, {kMoveKey, kKeyEsc}, 1, {}},
      {"Create", {}, {kCreateKey, kKeyEnter}, 1, {kKeyEsc}},
      {"Create cancelled", {}, {kCreateKey, kKeyEsc}, 0, {kKeyEsc}},
      {"Append", {}, {kAppendKey, kKeyEnter}, 0, {kKeyEsc}},
      {"Edit", {}, {kEditKey}, 0, {kKeyEsc}},
      {"Esc out of edit mode", {kEditKey}, {kKeyEsc}, 0, {}},
      {"a changed field", {kEditKey, kKeyTab, kKeyTab}, {'5'}, 1, {kKeyEsc, 'P'}},
      {"Save", changed, {kSaveKey}, 0, {}},
      {"Browse, the change discarded", changed, {kBrowseKey, 'P'}, 0, {}},
      {"Esc, the change discarded", changed, {kKeyEsc, 'P'}, 0, {}},
      {"Browse, the change kept", changed, {kBrowseKey, kKeyEsc}, 0, {kKeyEsc, 'P'}},
      {"Ctrl-Z", changed, {tui::kKeyCtrlZ}, 1, {kKeyEsc}},
      {"Ctrl-Y", undone, {tui::kKeyCtrlY}, 1, {kKeyEsc, 'P'}},
      {"Ctrl-Z with nothing to take back", {kEditKey}, {tui::kKeyCtrlZ}, 0, {kKeyEsc}},
      {"Page 2 and back", {}, {tui::kKeyAlt2, tui::kKeyAlt1}, 0, {}},
      {"View", {}, {tui::AltKey('V')}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession s;
    WriteIndexFile("A.MIX", {ArmedRecord("Alpha"), ArmedRecord("Beta"), ArmedRecord("Gamma")});
    s.Key(kKeyEnter);
    for (KeyCode key : c.before) s.Key(key);
    // Set by the Check below during the run. Computations is a running total that also holds the
    // work done before the command, so the cases compare the difference.
    int before = -1;
    s.Check([&](const Seen&) { before = s.editor().Computations(); });
    for (KeyCode key : c.command) s.Key(key);
    s.Check([&](const Seen&) { EXPECT_EQ(s.editor().Computations() - before, c.computed); });
    for (KeyCode key : c.after) s.Key(key);
    // Checks the table as much as the editor: the keys in after must bring the session back to
    // browse mode without a change, or the Quit key would not end it.
    s.Check([&](const Seen&) {
      EXPECT_TRUE(s.editor().State().browseMode);
      EXPECT_FALSE(s.editor().State().designModified);
    });
    s.Key(kQuitKey);
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  }
}

// ---------------------------------------------------------------- focus

TEST(EditorFocus, APageChangeMovesTheFocusToThePageDefault) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;  // after the first chooser
    int page;
    int active;
  };
  // In browse mode the default is the button that leads to the other page; in edit mode it is the
  // first field, the name on page 1 and the first item on page 2. The place the focus had before
  // is not remembered, as the cases from a later field or row show. A page key that does not turn
  // the page leaves the focus alone.
  const Case cases[] = {
      {"browse: page 2 button", {tui::kKeyAlt2}, 2, kPage1Button},
      {"browse: PgDn", {kKeyPgDn}, 2, kPage1Button},
      {"browse: back with PgUp", {kKeyPgDn, kKeyPgUp}, 1, kPage2Button},
      {"browse: back with the page 1 button", {kKeyPgDn, tui::kKeyAlt1}, 1, kPage2Button},
      {"PgUp on page 1 and PgDn on page 2 do nothing",
       {kKeyPgUp, kKeyPgDn, kKeyPgDn},
       2,
       kPage1Button},
      {"edit: PgDn", {kEditKey, kKeyPgDn}, 2, kFirstItemFieldId},
      {"edit: from a later field",
       {kEditKey, kKeyTab, kKeyTab, kKeyTab, kKeyPgDn},
       2,
       kFirstItemFieldId},
      {"edit: back with PgUp from a later row",
       {kEditKey, kKeyPgDn, kKeyDown, kKeyDown, kKeyPgUp},
       1,
       kNameFieldId},
      {"edit: the page buttons", {kEditKey, tui::kKeyAlt2, tui::kKeyAlt1}, 1, kNameFieldId},
      {"edit: a change keeps the focus", {kEditKey, kKeyTab, kKeyTab, kKeyRight}, 1, kTonnageField},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession s;
    WriteIndexFile("A.MIX", {"Alpha"});
    s.Key(kKeyEnter);
    for (KeyCode key : c.keys) s.Key(key);
    s.Check([&](const Seen& seen) {
      EXPECT_EQ(s.editor().State().currentPage, c.page);
      EXPECT_EQ(seen.Text(2, 2, 9), "Page: " + std::to_string(c.page) + "/2");
      EXPECT_EQ(s.editor().CurrentForm().ActiveId(), c.active);
    });
    if (Contains(c.keys, kEditKey)) s.Key(kKeyEsc);
    // The tonnage is the expected focus only in the case that changes the design, so it marks the
    // one session in which Esc asks. The Esc after this line ends the session from browse mode.
    if (c.active == kTonnageField) s.Key('P');  // the change is discarded
    s.Keys({kKeyEsc});
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  }
}

}  // namespace
}  // namespace kolvar::testing
