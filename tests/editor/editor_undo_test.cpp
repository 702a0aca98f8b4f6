// Undo and redo in the editor: every kind of step taken back and made again, the [Modified]
// mark, the depth of the history, redo dropped by a new change, name typing in bursts, and the
// history's end when edit mode is left.

#include <gtest/gtest.h>

#include <functional>

#include "editor/field_ids.h"
#include "editor_harness.h"

namespace kolvar::testing {
namespace {

using tui::KeyCode;
using tui::kKeyCtrlY;
using tui::kKeyCtrlZ;
using tui::kKeyDel;
using tui::kKeyEnter;
using tui::kKeyEsc;
using tui::kKeyIns;
using tui::kKeyLeft;
using tui::kKeyPgDn;
using tui::kKeyRight;
using tui::kKeyTab;

constexpr int kFirstRowItem = RowItemField(1);
constexpr int kFirstRowAmount = RowAmountField(1);
constexpr int kFirstRowLocation = RowLocationField(1);

/// A 50-ton design with a laser, an autocannon and its ammunition in rows 1 to 3.
MechRecord ArmedRecord() {
  MechRecord record = NamedRecord("Alpha");
  record.tonnage = 50;
  record.walkMP = 4;
  record.equipmentId[0] = 101;  // Medium Laser
  record.equipmentId[1] = 208;  // AC/20
  record.equipmentId[2] = 209;  // its ammunition
  record.SetAmount(2, 1.0);
  return record;
}

/// What the user saw of the design: every row but the message line (whose help depends on the
/// active field).
std::string DesignShown(const Seen& seen) {
  std::string text;
  for (int row = 1; row < seen.Screen().Rows(); ++row) text += seen.Row(row) + "\n";
  return text;
}

bool ShowsModified(const Seen& seen) { return seen.Text(55, 2, 10) == "[Modified]"; }

/// A session in edit mode on the design of A.MIX; records what the editor held at chosen points.
struct UndoSession {
  explicit UndoSession(const MechRecord& record = ArmedRecord()) {
    WriteIndexFile("A.MIX", {record});
    s.Keys({kKeyEnter, kEditKey});
  }
  /// Makes the field active (as a click or Tabs would) before the next key.
  void Focus(int id) {
    s.Check([this, id](const Seen&) { ASSERT_TRUE(s.editor().CurrentForm().SetActive(id)) << id; });
  }
  /// Keeps the design and the screen as they are when the next key is read.
  void Note(MechRecord& record, std::string& shown) {
    s.Check([this, &record, &shown](const Seen& seen) {
      record = s.editor().Design().record;
      shown = DesignShown(seen);
    });
  }
  void ExpectModified(bool modified) {
    s.Check([this, modified](const Seen& seen) {
      EXPECT_EQ(s.editor().State().designModified, modified);
      EXPECT_EQ(ShowsModified(seen), modified) << ScreenDump(seen.Screen());
    });
  }
  /// Leaves edit mode (discarding when asked) and quits.
  void Finish(bool asked = true) {
    s.Key(kBrowseKey);
    if (asked) s.Key('P');
    s.Key(kQuitKey);
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  }
  EditorSession s;
};

TEST(EditorUndo, TakesBackAndMakesAgainEveryKindOfStep) {
  struct Case {
    const char* what;
    int page;
    int field;
    std::vector<KeyCode> keys;  // one step
  };
  const Case cases[] = {
      {"a choice stepped", 1, kTonnageField, {kKeyRight}},
      {"a choice typed", 1, kTonnageField, {'8'}},
      {"a choice from its list", 1, kTonnageField, {kKeyEnter, tui::kKeyDown, kKeyEnter}},
      {"a number stepped", 1, kHeatSinksField, {kKeyRight}},
      {"a number from its pop-up", 1, kArmorHeadField, {'5', kKeyEnter}},
      {"the body type (other fields follow it)", 1, kBodyTypeField, {kKeyRight}},
      {"an equipment row chosen", 2, kFirstRowItem + 4, {kKeyRight}},
      {"an equipment row inserted", 2, kFirstRowItem + 1, {kKeyIns}},
      {"an equipment row deleted", 2, kFirstRowItem, {kKeyDel}},
      {"an amount", 2, kFirstRowAmount + 2, {kKeyRight}},
      {"a location", 2, kFirstRowLocation, {kKeyRight}},
      {"a burst of name typing", 1, kNameFieldId, {'X', 'y', 'z'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UndoSession u;
    if (c.page == 2) u.s.Key(kKeyPgDn);
    u.Focus(c.field);
    MechRecord loaded, changed, undone, redone;
    std::string loadedShown, changedShown, undoneShown, redoneShown;
    u.Note(loaded, loadedShown);
    for (KeyCode key : c.keys) u.s.Key(key);
    u.Note(changed, changedShown);
    u.s.Key(kKeyCtrlZ);
    u.Note(undone, undoneShown);
    u.ExpectModified(false);
    u.s.Key(kKeyCtrlY);
    u.Note(redone, redoneShown);
    u.ExpectModified(true);
    u.Finish();

    EXPECT_NE(loadedShown, changedShown) << "the keys changed the design";
    EXPECT_EQ(undone, loaded);
    EXPECT_EQ(undoneShown, loadedShown);
    EXPECT_NE(redone, loaded);
    EXPECT_EQ(redoneShown, changedShown);
  }
}

TEST(EditorUndo, ThreeUndosGiveBackTheDesignAsLoadedAndRedosReplayTheChangesInOrder) {
  UndoSession u(NamedRecord("Bare"));
  MechRecord loaded, full, back, two, all;
  std::string loadedShown, fullShown, backShown, twoShown, allShown;
  u.Note(loaded, loadedShown);
  u.Focus(kTonnageField);
  u.s.Keys({kKeyRight, kKeyPgDn});
  u.Focus(kFirstRowItem);
  u.s.Text("M");  // the first item beginning with M
  u.Focus(kFirstRowItem + 1);
  u.s.Key(kKeyRight);
  u.Note(full, fullShown);
  u.s.Key(kKeyCtrlZ, 3);
  u.Note(back, backShown);
  u.ExpectModified(false);
  u.s.Key(kKeyCtrlZ);  // nothing more to undo
  u.ExpectModified(false);
  u.s.Key(kKeyCtrlY, 2);
  u.Note(two, twoShown);
  u.ExpectModified(true);
  u.s.Key(kKeyCtrlY);
  u.Note(all, allShown);
  u.Finish();

  EXPECT_EQ(back, loaded);
  EXPECT_EQ(two.tonnage, full.tonnage) << "the tonnage first";
  EXPECT_NE(two.equipmentId[0], 0) << "then the first weapon";
  EXPECT_EQ(two.equipmentId[1], 0);
  EXPECT_EQ(all, full) << "and the second";
  EXPECT_EQ(allShown, fullShown);
  EXPECT_NE(full.equipmentId[1], 0);
}

TEST(EditorUndo, KeepsTwoHundredAndFiftySixStepsAndForgetsOlderOnes) {
  UndoSession u(NamedRecord("Deep"));
  MechRecord loaded, oldest, last, redone;
  std::string ignored;
  u.Note(loaded, ignored);
  u.Focus(kHeatSinksField);
  u.s.Key(kKeyRight, 4);  // the four oldest changes: 14 heat sinks
  u.Focus(kTonnageField);
  for (int i = 0; i < 128; ++i) u.s.Keys({kKeyRight, kKeyLeft});
  u.Note(last, ignored);
  u.s.Key(kKeyCtrlZ, 256);
  u.Note(oldest, ignored);
  u.ExpectModified(true);  // the design as loaded is out of reach
  u.s.Key(kKeyCtrlZ);
  u.s.Key(kKeyCtrlY, 256);
  u.Note(redone, ignored);
  u.Finish();

  EXPECT_EQ(oldest.heatSinkCount, loaded.heatSinkCount + 4);
  EXPECT_EQ(oldest.tonnage, loaded.tonnage);
  EXPECT_EQ(redone, last);
}

TEST(EditorUndo, ANewChangeAfterUndoingDropsWhatCouldBeRedone) {
  UndoSession u;
  MechRecord afterC, redone;
  std::string ignored;
  u.Focus(kTonnageField);
  u.s.Keys({kKeyRight, kKeyRight, kKeyCtrlZ});
  u.Focus(kHeatSinksField);
  u.s.Key(kKeyRight);
  u.Note(afterC, ignored);
  u.s.Key(kKeyCtrlY);
  u.Note(redone, ignored);
  u.s.Key(kKeyCtrlZ);
  u.s.Key(kKeyCtrlZ);
  u.s.Check([&](const Seen&) {
    EXPECT_EQ(u.s.editor().Design().record.tonnage, ArmedRecord().tonnage);
    EXPECT_FALSE(u.s.editor().State().designModified);
  });
  u.Finish(false);

  EXPECT_EQ(redone, afterC);
  EXPECT_EQ(afterC.tonnage, ArmedRecord().tonnage + 5);
}

TEST(EditorUndo, NameTypingIsOneStepPerBurstOfTyping) {
  UndoSession u;
  std::vector<std::string> names;
  auto noteName = [&] {
    u.s.Check([&](const Seen&) { names.push_back(u.s.editor().Design().record.Name()); });
  };
  u.s.Key(tui::AltKey('D'));  // clears the name
  u.s.Text("Atlas");
  u.s.Backend().PushWait(1200);  // the typist pauses
  u.s.Text(" AS7");
  u.Focus(kTonnageField);
  u.s.Key(kKeyRight);
  u.s.Check([&](const Seen& seen) { EXPECT_EQ(NameShown(seen), Padded("Atlas AS7", 20)); });
  for (int i = 0; i < 4; ++i) {
    u.s.Key(kKeyCtrlZ);
    noteName();
  }
  u.Finish(false);

  // The tonnage first, then the burst after the pause, then the first burst (with the
  // clearing key that began it).
  const std::vector<std::string> expected = {"Atlas AS7", "Atlas", "Alpha", "Alpha"};
  EXPECT_EQ(names, expected);
}

TEST(EditorUndo, UndoTakesBackTypingNotYetEndedByAPause) {
  UndoSession u;
  MechRecord undone, redone;
  std::string ignored;
  u.s.Key(tui::kKeyEnd);
  u.s.Text(" Prime");
  u.s.Key(kKeyCtrlZ);
  u.Note(undone, ignored);
  u.s.Key(kKeyCtrlY);
  u.s.Check([&](const Seen& seen) {
    EXPECT_EQ(NameShown(seen), Padded("Alpha Prime", 20));
    EXPECT_EQ(u.s.editor().CurrentForm().ActiveId(), kNameFieldId);
  });
  u.s.Text("!");  // typing goes on where the cursor stood
  u.s.Check([&](const Seen& seen) { EXPECT_EQ(NameShown(seen), Padded("Alpha Prime!", 20)); });
  u.Finish();
  EXPECT_EQ(undone.Name(), "Alpha");
}

TEST(EditorUndo, LeavingEditModeEndsTheHistory) {
  struct Case {
    const char* what;
    std::vector<KeyCode> leave;  // after a tonnage change
    int tonnage;                 // after Edit and Ctrl-Z
  };
  const Case cases[] = {
      {"Browse, changes discarded", {kBrowseKey, 'P'}, 50},
      {"Esc, changes discarded", {kKeyEsc, 'P'}, 50},
      {"Save", {kSaveKey}, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UndoSession u;
    u.Focus(kTonnageField);
    u.s.Key(kKeyRight);
    for (KeyCode key : c.leave) u.s.Key(key);
    u.s.Key(kEditKey);
    u.s.Key(kKeyCtrlZ);
    u.s.Check([&](const Seen& seen) {
      EXPECT_EQ(u.s.editor().Design().record.tonnage, c.tonnage);
      EXPECT_FALSE(ShowsModified(seen));
    });
    u.Finish(false);
  }
}

TEST(EditorUndo, UndoneToTheSavedDesignBrowseAsksNothingAndRedoneItAsks) {
  UndoSession u;
  u.Focus(kTonnageField);
  u.s.Keys({kKeyRight, kKeyCtrlZ, kBrowseKey});
  u.s.Check([&](const Seen& seen) {
    EXPECT_FALSE(seen.Shows(" Warning! "));
    EXPECT_TRUE(u.s.editor().State().browseMode);
  });
  u.s.Key(kEditKey);
  u.Focus(kTonnageField);
  // Off the saved design by a redo: the copy the discard question restores is taken again.
  u.s.Keys({kKeyRight, kKeyRight, kKeyCtrlZ, kKeyCtrlZ, kKeyCtrlY});
  u.s.Check([&](const Seen&) { EXPECT_EQ(u.s.editor().Design().record.tonnage, 55); });
  u.s.Key(kBrowseKey);
  u.s.Check([&](const Seen& seen) { EXPECT_TRUE(seen.Shows(" Warning! ")); });
  u.s.Key('P');
  u.s.Check([&](const Seen& seen) {
    EXPECT_EQ(u.s.editor().Design().record.tonnage, 50);
    EXPECT_FALSE(ShowsModified(seen));
  });
  u.s.Key(kQuitKey);
  EXPECT_EQ(u.s.RunEditor("A.MIX"), 0);
}

TEST(EditorUndo, AChangeThatLeftTheDesignAsItWasIsUndoneByClearingTheMark) {
  UndoSession u(NamedRecord("Light"));  // 10 tons
  u.Focus(kTonnageField);
  u.s.Key('1');  // type-ahead: the first tonnage beginning with 1 is the 10.0 shown
  u.ExpectModified(true);
  u.s.Key(kKeyCtrlZ);
  u.ExpectModified(false);
  u.s.Check([&](const Seen&) { EXPECT_EQ(u.s.editor().Design().record.tonnage, 10); });
  u.Finish(false);
}

TEST(EditorUndo, DoesNothingInBrowseMode) {
  EditorSession s;
  WriteIndexFile("A.MIX", {ArmedRecord()});
  s.Keys({kKeyEnter, kKeyCtrlZ, kKeyCtrlY});
  s.Check([&](const Seen& seen) {
    EXPECT_TRUE(s.editor().State().browseMode);
    EXPECT_EQ(s.editor().Design().record.tonnage, 50);
    EXPECT_FALSE(ShowsModified(seen));
  });
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorUndo, TheFieldsHelpLinesNameTheKeysAndKeepTheirOwnText) {
  UndoSession u;
  u.s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(1, 50, 27), "Enter the name of the mech.");
    EXPECT_EQ(seen.Text(55, 50, 26), "  Ctrl-Z Undo  Ctrl-Y Redo");
  });
  u.Focus(kHeatSinksField);
  u.s.Key(kKeyTab);
  u.s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(1, 50, 42), "What type of Heat Sink? (Standard, Double)");
    EXPECT_EQ(seen.Text(55, 50, 26), "  Ctrl-Z Undo  Ctrl-Y Redo");
  });
  u.Finish(false);
}

}  // namespace
}  // namespace kolvar::testing
