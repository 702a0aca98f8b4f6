// Page 1 of the design form: prefix search in the choice fields, the fields that show "N/A",
// the heat sink and armour bounds, and the name field's change protocol.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "editor/field_ids.h"
#include "editor_harness.h"

namespace kolvar::testing {
namespace {

using tui::KeyCode;
using tui::kKeyEnter;
using tui::kKeyEsc;
using tui::kKeyHome;
using tui::kKeyLeft;
using tui::kKeyRight;
using tui::kKeyTab;

/// Where a page-1 field stands and how wide it is.
struct Place {
  int column, row, width;
};
const std::map<int, Place> kPlaces = {
    {kTechField, {20, 6, 12}},        {kTonnageField, {55, 6, 5}},
    {kStructureField, {20, 7, 12}},   {kEngineField, {20, 9, 12}},
    {kWalkField, {20, 11, 5}},        {kHeatSinksField, {20, 13, 2}},
    {kArmorTypeField, {20, 16, 13}},  {kArmorHeadField, {28, 22, 2}},
    {kArmorCenterField, {26, 23, 2}}, {kArmorCenterRearField, {30, 23, 2}},
    {kArmorSideField, {26, 24, 2}},   {kArmorSideRearField, {30, 24, 2}},
    {kArmorArmField, {28, 25, 2}},    {kArmorLegField, {28, 26, 2}},
    {kStrictnessField, {56, 21, 11}}, {kDesignField, {56, 22, 11}},
    {kLamGearField, {56, 23, 11}},    {kBodyTypeField, {56, 24, 11}},
    {kTurretField, {56, 25, 11}},     {kUpperArmField, {56, 26, 11}},
    {kLowerArmField, {56, 27, 11}},   {kHandField, {56, 28, 11}},
};

/// The Tab order from the name field of an Inner Sphere two-legged design (Design and Turret
/// are disabled there).
const std::vector<int>& kTabOrder = kInnerSphereBipedFields;

std::string Shown(const Seen& seen, int id) {
  const Place& p = kPlaces.at(id);
  return seen.Text(p.column, p.row, p.width);
}

/// A session on a new design in edit mode with the name field active.
struct NewDesignSession {
  NewDesignSession() { s.Keys({kKeyEnter, kEditKey}); }

  /// Tabs from the name field to the field, and checks that it became active.
  void TabTo(int id) {
    const auto at = std::find(kTabOrder.begin(), kTabOrder.end(), id);
    ASSERT_NE(at, kTabOrder.end());
    s.Key(kKeyTab, static_cast<int>(at - kTabOrder.begin()));
    s.Check([this, id](const Seen&) { EXPECT_EQ(s.editor().CurrentForm().ActiveId(), id); });
  }
  bool Enabled(int id) { return s.editor().CurrentForm().Find(id)->Enabled(); }
  /// Leaves edit mode discarding the changes and quits.
  void Finish() {
    s.Keys({kKeyEsc, 'P', kQuitKey});
    EXPECT_EQ(s.RunEditor("NEW.MIX"), 0);
  }

  EditorSession s;
};

// ---------------------------------------------------------------- choice fields

TEST(EditorPageOne, TypingOneZeroZeroOnTheTonnageGivesTenTenAndHundred) {
  NewDesignSession f;
  f.TabTo(kTonnageField);
  for (const auto& step : {std::pair{'1', " 10.0"}, {'0', " 10.0"}, {'0', "100.0"}}) {
    const char* const shown = step.second;  // a structured binding cannot be captured everywhere
    f.s.Key(step.first);
    f.s.Check([&f, shown](const Seen& seen) {
      EXPECT_EQ(Shown(seen, kTonnageField), shown);
      EXPECT_EQ(seen.Text(55, 2, 10), "[Modified]");
      EXPECT_EQ(f.s.editor().CurrentForm().ActiveId(), kTonnageField);
    });
  }
  f.s.Check([&f](const Seen&) { EXPECT_EQ(f.s.editor().Design().record.tonnage, 100); });
  f.Finish();
}

TEST(EditorPageOne, ChoiceFieldsFindTheFirstChoiceBeginningWithWhatWasTyped) {
  struct Case {
    int field;
    std::string typed;
    const char* shown;
  };
  const Case cases[] = {
      {kTechField, "c", "Clan"},
      {kTechField, "ci", "Inner Sphere"},  // "CI" begins no choice: the letter alone is tried
      {kTonnageField, "5", " 50.0"},
      {kTonnageField, "5x", " 10.0"},  // begins no choice at all: the first choice
      {kStructureField, "e", "Endo-Steel"},
      {kEngineField, "x", "XL Engine"},
      {kEngineField, "x ", "Standard"},  // a blank begins no choice
      {kWalkField, "4", " 4/ 6"},
      {kWalkField, "12", "12/18"},
      {kArmorTypeField, "f", "Ferro-Fibrous"},
      {kArmorTypeField, "g", "Glazed"},
      {kStrictnessField, "m", "Munchkin"},
      {kStrictnessField, "ri", "Rigid"},
      {kBodyTypeField, "Q", "Quad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("field " + std::to_string(c.field) + " typed \"" + c.typed + "\"");
    NewDesignSession f;
    f.TabTo(c.field);
    f.s.Text(c.typed);
    f.s.Check([&](const Seen& seen) {
      EXPECT_EQ(Shown(seen, c.field),
                Padded(c.shown, static_cast<size_t>(kPlaces.at(c.field).width)));
      EXPECT_TRUE(f.s.editor().State().designModified);
    });
    f.Finish();
  }
}

TEST(EditorPageOne, TheWalkingMpShowsItsRunAndJumpMp) {
  NewDesignSession f;
  f.TabTo(kWalkField);
  f.s.Text("4");
  f.s.Check([&](const Seen& seen) { EXPECT_EQ(seen.Text(20, 11, 8), " 4/ 6/ 0"); });
  f.Finish();
}

TEST(EditorPageOne, EnterOpensTheChoiceListBelowTheFieldOnTheCurrentChoice) {
  constexpr uint8_t kDoubleTopLeft = 201, kDoubleBottomRight = 188;
  NewDesignSession f;
  f.TabTo(kTonnageField);
  f.s.Text("2");
  f.s.Key(kKeyEnter);
  f.s.Check([&](const Seen& seen) {
    // Columns first - 2 to last + 2, from the row above the field, 19 choices inside.
    EXPECT_EQ(seen.Screen().At(53, 5).ch, kDoubleTopLeft) << ScreenDump(seen.Screen());
    EXPECT_EQ(seen.Screen().At(62, 25).ch, kDoubleBottomRight);
    EXPECT_EQ(seen.Text(54, 6, 5), " 10.0");
    EXPECT_EQ(seen.Text(54, 24, 5), "100.0");
    EXPECT_EQ(seen.Text(54, 8, 5), " 20.0");
    EXPECT_EQ(seen.Attr(55, 8), 0x1F) << "the current choice is highlighted";
  });
  f.s.Keys({tui::kKeyDown, kKeyEnter});
  f.s.Check([&](const Seen& seen) { EXPECT_EQ(Shown(seen, kTonnageField), " 25.0"); });
  f.s.Keys({kKeyEnter, tui::kKeyDown, kKeyEsc});  // Esc leaves the choice as it was
  f.s.Check([&](const Seen& seen) { EXPECT_EQ(Shown(seen, kTonnageField), " 25.0"); });
  f.Finish();
}

TEST(EditorPageOne, TheChoiceListEndsAboveTheLastSixRowsOrFitsTheRowsTheTerminalShows) {
  // The 30 walking speeds of a 10-ton design: all of them on 50 rows; on a 25-row terminal
  // the list is as tall as the 24 rows it shows at once above the message line.
  struct Case {
    int terminalRows;
    int bottom;
    const char* lastShown;
  };
  for (const Case c : {Case{50, 41, "30/45"}, Case{25, 33, "22/33"}}) {
    SCOPED_TRACE(std::to_string(c.terminalRows) + " rows");
    EditorSession s(c.terminalRows);
    if (c.terminalRows < 50) s.Key('P');  // the few-rows warning
    s.Keys({kKeyEnter, kEditKey});
    s.Key(kKeyTab, 5).Key(kKeyEnter);
    s.Check([&](const Seen& seen) {
      EXPECT_EQ(seen.Screen().At(18, 10).ch, 201) << ScreenDump(seen.Screen());
      EXPECT_EQ(seen.Screen().At(18, c.bottom).ch, 200);
      EXPECT_EQ(seen.Text(19, 11, 5), " 1/ 2");
      EXPECT_EQ(seen.Text(19, c.bottom - 1, 5), c.lastShown);
    });
    s.Keys({kKeyEsc, kKeyEsc, kQuitKey});
    EXPECT_EQ(s.Run({"NEW.MIX"}), 0);
  }
}

TEST(EditorPageOne, TheMouseStepsChoicesAndNumbersAndPausesAfterAClick) {
  NewDesignSession f;
  f.s.Mouse(tui::kMouseLeft, 56, 6);  // on the tonnage: the next choice
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(Shown(seen, kTonnageField), " 15.0");
    EXPECT_EQ(f.s.editor().CurrentForm().ActiveId(), kTonnageField);
    EXPECT_EQ(f.s.Backend().Pauses(), std::vector<int>{100});
  });
  f.s.Mouse(tui::kMouseRight, 56, 6);  // the previous one
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(Shown(seen, kTonnageField), " 10.0");
    EXPECT_EQ(f.s.Backend().Pauses(), (std::vector<int>{100, 100}));
  });
  f.s.Mouse(tui::kMouseLeft, 29, 22);  // the head armour: one point more
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(Shown(seen, kArmorHeadField), " 1");
    EXPECT_EQ(f.s.Backend().Pauses().size(), 3u);
  });
  f.s.Mouse(tui::kMouseRight, 29, 22);  // one less, without a pause
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(Shown(seen, kArmorHeadField), " 0");
    EXPECT_EQ(f.s.Backend().Pauses().size(), 3u);
  });
  f.Finish();
}

// ---------------------------------------------------------------- N/A fields

TEST(EditorPageOne, AnInnerSphereDesignShowsNotAvailableInDesignAndCannotChangeIt) {
  NewDesignSession f;
  f.TabTo(kStrictnessField);
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(Shown(seen, kDesignField), Padded("N/A", 11));
    EXPECT_FALSE(f.Enabled(kDesignField));
  });
  f.s.Keys({kKeyTab});  // skips Design
  f.s.Check([&](const Seen&) { EXPECT_EQ(f.s.editor().CurrentForm().ActiveId(), kLamGearField); });
  f.Finish();
}

TEST(EditorPageOne, AClanDesignMayBeAnOmniMechWhichHasNoLamGear) {
  NewDesignSession f;
  f.TabTo(kTechField);
  f.s.Text("c");
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(Shown(seen, kDesignField), Padded("Standard", 11));
    EXPECT_TRUE(f.Enabled(kDesignField));
  });
  f.s.Key(kKeyTab, 16);  // Design now stands between Strictness and LAM Gear
  f.s.Check([&](const Seen&) { EXPECT_EQ(f.s.editor().CurrentForm().ActiveId(), kDesignField); });
  f.s.Key(kKeyRight);
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(Shown(seen, kDesignField), Padded("Omnimech", 11));
    EXPECT_EQ(Shown(seen, kLamGearField), Padded("N/A", 11));
    EXPECT_FALSE(f.Enabled(kLamGearField));
    EXPECT_EQ(f.s.editor().Design().record.omniMech, 1);
  });
  f.s.Key(kKeyRight);  // "N/A" cannot be chosen
  f.s.Check(
      [&](const Seen& seen) { EXPECT_EQ(Shown(seen, kDesignField), Padded("Omnimech", 11)); });
  f.Finish();
}

TEST(EditorPageOne, LamGearIsNotAvailableOverFiftyFiveTonsAndLimitsTheTonnage) {
  NewDesignSession f;
  f.TabTo(kTonnageField);
  f.s.Text("6");
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(Shown(seen, kTonnageField), " 60.0");
    EXPECT_EQ(Shown(seen, kLamGearField), Padded("N/A", 11));
    EXPECT_FALSE(f.Enabled(kLamGearField));
  });
  f.s.Key(tui::kKeyBackspace).Text("55");  // Backspace starts the search afresh
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(Shown(seen, kTonnageField), " 55.0");
    EXPECT_EQ(Shown(seen, kLamGearField), Padded("None", 11));
    EXPECT_TRUE(f.Enabled(kLamGearField));
  });
  f.s.Key(kKeyTab, 15);
  f.s.Check([&](const Seen&) { EXPECT_EQ(f.s.editor().CurrentForm().ActiveId(), kLamGearField); });
  f.s.Key(kKeyRight);
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(Shown(seen, kLamGearField), Padded("Installed", 11));
    EXPECT_EQ(seen.Text(44, 11, 17), "LAM Gear: -  5.5 ");
  });
  f.s.Key(tui::kKeyShiftTab, 15);  // back to the tonnage
  f.s.Key(kKeyRight);              // 55 tons is the most with LAM gear
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(f.s.editor().CurrentForm().ActiveId(), kTonnageField);
    EXPECT_EQ(Shown(seen, kTonnageField), " 55.0");
  });
  f.s.Text("9");  // past the limit the search finds nothing: the first choice
  f.s.Check([&](const Seen& seen) { EXPECT_EQ(Shown(seen, kTonnageField), " 10.0"); });
  f.Finish();
}

TEST(EditorPageOne, AQuadShowsNotAvailableActuatorsAndStandardBringsThemBack) {
  NewDesignSession f;
  f.TabTo(kHandField);
  f.s.Keys({kKeyLeft, kKeyLeft});  // Both -> Right Only -> Left Only
  f.s.Check([&](const Seen& seen) { EXPECT_EQ(Shown(seen, kHandField), Padded("Left Only", 11)); });
  f.s.Key(tui::kKeyShiftTab, 3);
  f.s.Text("q");
  f.s.Check([&](const Seen& seen) {
    for (int id : {kUpperArmField, kLowerArmField, kHandField}) {
      EXPECT_EQ(Shown(seen, id), Padded("N/A", 11)) << id;
      EXPECT_FALSE(f.Enabled(id)) << id;
    }
    EXPECT_EQ(Shown(seen, kTurretField), Padded("None", 11));
    EXPECT_TRUE(f.Enabled(kTurretField));
    EXPECT_EQ(seen.Text(2, 25, 19), "      L/R Arm:   2 ");  // the front legs
  });
  f.s.Text("s");
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(Shown(seen, kUpperArmField), Padded("Both", 11));
    EXPECT_EQ(Shown(seen, kLowerArmField), Padded("Both", 11));
    EXPECT_EQ(Shown(seen, kHandField), Padded("Left Only", 11));
    EXPECT_EQ(Shown(seen, kTurretField), Padded("N/A", 11));
    EXPECT_FALSE(f.Enabled(kTurretField));
    EXPECT_TRUE(f.Enabled(kUpperArmField));
    EXPECT_EQ(seen.Text(2, 25, 19), "      L/R Arm:   1 ");
  });
  f.Finish();
}

// ---------------------------------------------------------------- number fields

TEST(EditorPageOne, HeatSinksStayBetweenTenAndNinetyNine) {
  NewDesignSession f;
  f.TabTo(kHeatSinksField);
  f.s.Key(kKeyLeft);  // already at 10: no change
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(Shown(seen, kHeatSinksField), "10");
    EXPECT_FALSE(f.s.editor().State().designModified);
  });
  f.s.Key('5');  // the pop-up editor opens with the digit typed
  f.s.Check([&](const Seen& seen) {
    EXPECT_TRUE(seen.Shows("Hit Enter When Done.")) << ScreenDump(seen.Screen());
    EXPECT_EQ(seen.Text(27, 24, 23), "Number of Heat Sinks: 5");
  });
  f.s.Key(kKeyEnter);
  f.s.Check([&](const Seen& seen) {
    EXPECT_FALSE(seen.Shows("Hit Enter When Done."));
    EXPECT_EQ(Shown(seen, kHeatSinksField), "10");
    EXPECT_EQ(f.s.editor().Design().record.heatSinkCount, 10);
  });
  f.s.Key(kKeyRight);
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(Shown(seen, kHeatSinksField), "11");
    EXPECT_EQ(seen.Text(8, 14, 22), "Dissipates: 11 Heat   ");
    EXPECT_EQ(seen.Text(42, 13, 20), "Heat Sinks: -  1.0  ");
  });
  f.s.Keys({'9', '9', kKeyEnter, kKeyRight});
  f.s.Check([&](const Seen& seen) { EXPECT_EQ(Shown(seen, kHeatSinksField), "99"); });
  f.s.Keys({'2', kKeyEsc});  // Esc leaves the pop-up without a change
  f.s.Check([&](const Seen& seen) { EXPECT_EQ(Shown(seen, kHeatSinksField), "99"); });
  f.Finish();
}

TEST(EditorPageOne, ArmourStopsAtItsMaximumAndATypedExcessIsCorrected) {
  // A 10-ton design: internal structure head 3, centre torso 4, side torso 3, arm 1, leg 2.
  struct Case {
    int field;
    int maximum;
  };
  const Case cases[] = {{kArmorHeadField, 9}, {kArmorCenterField, 8},   {kArmorCenterRearField, 8},
                        {kArmorSideField, 6}, {kArmorSideRearField, 6}, {kArmorArmField, 2},
                        {kArmorLegField, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE("field " + std::to_string(c.field));
    NewDesignSession f;
    f.TabTo(c.field);
    f.s.Key(kKeyRight, c.maximum);
    f.s.Check([&](const Seen& seen) {
      EXPECT_EQ(Shown(seen, c.field), (c.maximum < 10 ? " " : "") + std::to_string(c.maximum));
    });
    f.s.Key(kKeyRight);  // at the maximum: no change
    f.s.Key(tui::kKeySpace);
    f.s.Check([&](const Seen& seen) {
      EXPECT_EQ(Shown(seen, c.field), (c.maximum < 10 ? " " : "") + std::to_string(c.maximum));
    });
    f.s.Keys({kKeyLeft, '5', '0', kKeyEnter});
    f.s.Check([&](const Seen& seen) {
      EXPECT_EQ(Shown(seen, c.field), (c.maximum < 10 ? " " : "") + std::to_string(c.maximum));
      EXPECT_EQ(f.s.editor().CurrentForm().ActiveId(), c.field);
    });
    f.Finish();
  }
}

TEST(EditorPageOne, ANegativeNumberTypedIntoThePopUpIsCorrectedToTheLeastValue) {
  struct Case {
    int field;
    const char* shown;
  };
  for (const Case& c :
       {Case{kHeatSinksField, "10"}, Case{kArmorHeadField, " 0"}, Case{kArmorLegField, " 0"}}) {
    SCOPED_TRACE("field " + std::to_string(c.field));
    NewDesignSession f;
    f.TabTo(c.field);
    f.s.Keys({kKeyRight, kKeyEnter, '-', '5', kKeyEnter});
    f.s.Check([&](const Seen& seen) { EXPECT_EQ(Shown(seen, c.field), c.shown); });
    f.Finish();
  }
}

TEST(EditorPageOne, ThePopUpOpensWithTheWholeValueOfTheField) {
  // The pop-up's two-column entry field stands at column 49 of row 24.
  NewDesignSession f;
  f.TabTo(kHeatSinksField);
  f.s.Key(kKeyRight, 4);
  f.s.Key(kKeyEnter);
  f.s.Check([&](const Seen& seen) {
    ASSERT_TRUE(seen.Shows("Hit Enter When Done.")) << ScreenDump(seen.Screen());
    EXPECT_EQ(seen.Text(27, 24, 24), "Number of Heat Sinks: 14");
  });
  f.s.Key(kKeyEsc);
  // 50 tons, so that the centre torso takes 20 points.
  f.s.Keys({tui::kKeyShiftTab, tui::kKeyShiftTab, tui::kKeyShiftTab, tui::kKeyShiftTab, '5'});
  f.s.Key(kKeyTab, 8);
  f.s.Keys({'2', '0', kKeyEnter});
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(f.s.editor().CurrentForm().ActiveId(), kArmorCenterField);
    EXPECT_EQ(Shown(seen, kArmorCenterField), "20");
  });
  f.s.Key(kKeyEnter);
  f.s.Check([&](const Seen& seen) { EXPECT_EQ(seen.Text(39, 24, 12), "CT Armor: 20"); });
  f.s.Keys({'3', '1', kKeyEnter});  // typing replaces the preset
  f.s.Check([&](const Seen& seen) { EXPECT_EQ(Shown(seen, kArmorCenterField), "31"); });
  f.Finish();
}

TEST(EditorPageOne, FrontAndRearArmourShareTheirLocationsMaximum) {
  NewDesignSession f;
  f.TabTo(kArmorCenterField);
  f.s.Keys({'5', kKeyEnter, kKeyTab});
  f.s.Key(kKeyRight, 4);  // the rear stops at 8 - 5
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(26, 23, 6), " 5/  3");
    EXPECT_EQ(seen.Text(6, 18, 20), "Armor Factor:    8/8");
  });
  f.s.Keys({kKeyLeft, tui::kKeyShiftTab, kKeyRight});
  f.s.Check([&](const Seen& seen) { EXPECT_EQ(seen.Text(26, 23, 6), " 6/  2"); });
  // A typed excess: the front is clamped first, against the new rear value, then the rear.
  f.s.Keys({kKeyTab, '9', kKeyEnter});
  f.s.Check([&](const Seen& seen) { EXPECT_EQ(seen.Text(26, 23, 6), " 0/  8"); });
  f.Finish();
}

// ---------------------------------------------------------------- the name field

TEST(EditorPageOne, TheNameFieldsFirstChangeEndsOnePassAndTypingGoesOnWhereItStopped) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha"});
  // A change saved first: the name's first change comes after a save.
  s.Keys({kKeyEnter, kEditKey, kKeyTab, kKeyTab, kKeyRight, kSaveKey, kEditKey});
  s.Keys({kKeyHome, kKeyRight, kKeyRight, 'x'});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(55, 2, 10), "[Modified]");
    EXPECT_EQ(seen.Text(20, 4, 10), "Alxpha    ");
    EXPECT_EQ(seen.Screen().CursorColumn(), 23);
    EXPECT_EQ(seen.Screen().CursorRow(), 4);
    // The pass ended: the record took the name and the undo copy holds the old one.
    EXPECT_EQ(s.editor().Design().record.Name(), "Alxpha");
    EXPECT_EQ(s.editor().State().savedCopy.record.Name(), "Alpha");
  });
  s.Keys({'y'});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(20, 4, 10), "Alxypha   ");
    EXPECT_EQ(seen.Screen().CursorColumn(), 24);
    // No pass ended: the record takes the name at the next recalculation.
    EXPECT_EQ(s.editor().Design().record.Name(), "Alxpha");
  });
  s.Keys({tui::kKeyBackspace, 'Y', kSaveKey, kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"), std::vector<std::string>{"AlxYpha"});
}

}  // namespace
}  // namespace kolvar::testing
