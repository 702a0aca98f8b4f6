// Forms run pass by pass: focus order, hot keys, help lines, the help hook, the mouse.

#include "tui/form.h"

#include <gtest/gtest.h>

#include <vector>

#include "tui/push_button.h"
#include "tui/text_field.h"
#include "tui/window.h"
#include "ui_harness.h"

namespace kolvar::tui {
namespace {

using testing::UiHarness;

/// An item of the kind the editor derives: Right steps its value and ends the pass.
class StepField : public Item {
 public:
  // The last argument is the width, so a field made at form column 12 covers columns 12 to 14,
  // which the fixture's window puts at screen columns 22 to 24.
  StepField(int id, int column, int row) : Item(id, column, row, 3) {}
  void Draw(Painter& p, bool active) const override {
    // The two trailing blanks fill the three cells after a one-digit value, so the whole width
    // takes the field colour.
    p.Text(Column(), Row(), std::to_string(value) + "  ", FieldColor(p.Colors(), active));
    if (active) p.ShowCursor(Column(), Row());
  }
  FormAction HandleKey(Form&, const InputEvent& e) override {
    // Recorded before the key is judged, so a test can also see events that the field turned down.
    events.push_back(e);
    if (e.key == kKeyRight || e.key == kMouseLeft) {
      ++value;
      return FormAction::FieldChangedAction;
    }
    // Handing the key back lets the form act on it: Tab moves the focus and F10 ends the pass even
    // while this field is active.
    return FormAction::KeyNotUsed;
  }
  // Counted together with the releases, so a test can tell whether a pass that ends on a field
  // also releases it.
  void Activate(Form&) override { ++activations; }
  void Release(Form&) override { ++releases; }

  int value = 0;
  int activations = 0;
  int releases = 0;
  std::vector<InputEvent> events;
};

/// A window form at (10,5)-(50,15): items count from (11,6).
struct FormFixture {
  FormFixture()
      : window(h.ui, Rect{10, 5, 50, 15}, BorderStyle::Single, "Test"), form(h.ui, window) {
    window.Show();
    // The order of these Make calls is the focus order (1, 2, 106, 116), and the tests count their
    // Tab presses by it. The pointers are borrowed from the references Make returns; the fixture
    // does not delete them.
    first = &form.Make<StepField>(1, 12, 2);
    first->SetLabel("~F~irst:");
    first->SetHelpLine("The first field");
    second = &form.Make<StepField>(2, 12, 3);
    second->SetHelpLine("The second field");
    save = &form.Make<PushButton>(106, 2, 6, "  ~S~ave  ", FormAction::ButtonAction, "Save it");
    quit = &form.Make<PushButton>(116, 14, 6, "  ~Q~uit  ", FormAction::DoneAction, "Go home");
  }
  // The declaration order matters: members are built from top to bottom, the window needs h.ui,
  // and the form needs both. They are destroyed in reverse, so the form goes before the window it
  // stands on.
  UiHarness h;
  Window window;
  Form form;
  StepField* first;
  StepField* second;
  PushButton* save;
  PushButton* quit;
};

TEST(FormPass, EndsOnlyOnActionsThatEndAPass) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    FormAction action;
    int activeId;
  };
  // Up from the first field wraps backwards to Quit, which is why Space then gives DoneAction at
  // 116. In the last case 'x' and F2 must leave the pass running, or Esc would not be reached.
  const Case cases[] = {
      {"F10", {kKeyF10}, FormAction::DoneAction, 1},
      {"Esc", {kKeyEsc}, FormAction::CancelAction, 1},
      {"a field's change", {kKeyTab, kKeyRight}, FormAction::FieldChangedAction, 2},
      {"Enter on a button", {kKeyTab, kKeyTab, kKeyEnter}, FormAction::ButtonAction, 106},
      {"Space on a button", {kKeyUp, kKeySpace}, FormAction::DoneAction, 116},
      {"a hot key", {AltKey('Q')}, FormAction::DoneAction, 116},
      {"keys nobody uses, then Esc", {'x', kKeyF2, kKeyEsc}, FormAction::CancelAction, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormFixture f;
    for (KeyCode k : c.keys) f.h.backend.PushKey(k);
    EXPECT_EQ(f.form.RunPass(), c.action);
    EXPECT_EQ(f.form.ActiveId(), c.activeId);
    // An empty queue proves that the pass did not end early on one of the keys before the last.
    EXPECT_EQ(f.h.backend.PendingEvents(), 0u);
  }
}

TEST(FormPass, TabAndShiftTabSkipDisabledItemsAndWrap) {
  FormFixture f;
  f.second->SetEnabled(false);
  // F10 ends the pass without moving the focus, so ActiveId still tells where Tab led: from 1 past
  // the disabled 2 to 106.
  f.h.backend.PushKeys({kKeyTab, kKeyF10});
  f.form.RunPass();
  EXPECT_EQ(f.form.ActiveId(), 106);
  f.h.backend.PushKeys({kKeyTab, kKeyTab, kKeyF10});  // Quit, then wraps to First
  f.form.RunPass();
  EXPECT_EQ(f.form.ActiveId(), 1);
  f.h.backend.PushKeys({kKeyShiftTab, kKeyF10});  // wraps back to Quit
  f.form.RunPass();
  EXPECT_EQ(f.form.ActiveId(), 116);
  // From Quit, Down wraps to 1, the next Down skips 2 and reaches 106, and Up skips 2 again on the
  // way back to 1.
  f.h.backend.PushKeys({kKeyDown, kKeyDown, kKeyUp, kKeyF10});
  f.form.RunPass();
  EXPECT_EQ(f.form.ActiveId(), 1);
}

TEST(FormPass, ResumesAtTheItemThatWasActive) {
  FormFixture f;
  f.h.backend.PushKeys({kKeyTab, kKeyRight});
  EXPECT_EQ(f.form.RunPass(), FormAction::FieldChangedAction);
  f.h.backend.PushKeys({kKeyRight});
  EXPECT_EQ(f.form.RunPass(), FormAction::FieldChangedAction);
  // The first Right makes the value 1 and the second pass makes it 2. Had the second pass begun at
  // the first field, this value would have stayed at 1.
  EXPECT_EQ(f.second->value, 2);
  EXPECT_EQ(f.second->activations, 2);  // once per pass
  EXPECT_EQ(f.second->releases, 2);
}

TEST(FormPass, ResumesAtTheNextItemWhenTheActiveOneWasDisabled) {
  FormFixture f;
  f.h.backend.PushKeys({kKeyTab, kKeyF10});
  f.form.RunPass();
  f.second->SetEnabled(false);
  // No navigation key is sent here, so it is the pass itself that moves the focus from the
  // disabled 2 to 106.
  f.h.backend.PushKeys({kKeyF10});
  f.form.RunPass();
  EXPECT_EQ(f.form.ActiveId(), 106);
}

TEST(FormPass, DisabledItemsLoseTheirHotKeys) {
  FormFixture f;
  f.quit->SetEnabled(false);
  // Alt+Q must pass without effect for Alt+S to be read; if Quit still answered, the pass would
  // end with DoneAction.
  f.h.backend.PushKeys({AltKey('Q'), AltKey('S')});
  EXPECT_EQ(f.form.RunPass(), FormAction::ButtonAction);
  EXPECT_EQ(f.form.ActiveId(), 106);
}

TEST(FormPass, GivesAHotKeyToTheActiveOwnerFirstThenToTheFirstInFormOrder) {
  UiHarness h;
  Form form(h.ui);
  form.Make<PushButton>(102, 2, 2, " Field ~L~abel ", DialogAction(1));
  form.Make<PushButton>(105, 2, 4, " Pick-~L~ist ", DialogAction(4));
  h.backend.PushKey(AltKey('L'));
  EXPECT_EQ(form.RunPass(), DialogAction(1));
  // Button 102 comes earlier in the form and has the same letter, so the second result shows that
  // the active owner goes before form order.
  form.SetActive(105);
  h.backend.PushKey(AltKey('L'));
  EXPECT_EQ(form.RunPass(), DialogAction(4));
}

TEST(FormPass, ButtonsMarkedWithADigitAnswerToAltAndThatDigit) {
  UiHarness h;
  Form form(h.ui, 1, 1);
  form.Make<PushButton>(101, 69, 3, " Page ~1~ ", FormAction::PreviousPageAction);
  form.Make<PushButton>(102, 69, 5, " Page ~2~ ", FormAction::NextPageAction);
  // Button 101 is active at this point, so the digit reaches a button that does not have the
  // focus.
  h.backend.PushKey(kKeyAlt2);
  EXPECT_EQ(form.RunPass(), FormAction::NextPageAction);
  h.backend.PushKey(kKeyAlt1);
  EXPECT_EQ(form.RunPass(), FormAction::PreviousPageAction);
  EXPECT_EQ(form.ActiveId(), 101);
  // The tildes that mark the hot key take no cells on the screen: the label is drawn eight columns
  // wide.
  EXPECT_EQ(h.Text(69, 3, 8), " Page 1 ");
}

TEST(FormPass, HotKeyItemsAndChangedNavigationKeysEndPasses) {
  FormFixture f;
  f.form.Make<HotKeyItem>(kKeyF1, FormAction::DoneAction);
  f.form.Make<HotKeyItem>(kKeyPgDn, FormAction::NextPageAction);
  f.form.SetKey(kKeyEsc, FormAction::NoAction);  // Esc no longer ends the pass
  f.h.backend.PushKeys({kKeyEsc, kKeyPgDn});
  EXPECT_EQ(f.form.RunPass(), FormAction::NextPageAction);
  f.h.backend.PushKeys({kKeyF1});
  EXPECT_EQ(f.form.RunPass(), FormAction::DoneAction);
}

TEST(FormPass, ShowsTheActiveItemsHelpLineAndBlanksItOnLeaving) {
  FormFixture f;
  f.h.backend.PushKeys({kKeyTab, kKeyTab});
  // Neither Tab ends the pass, so the script runs out while Save is active and its help line is
  // still on show.
  f.h.RunUntilScriptEnds([&] { f.form.RunPass(); });
  EXPECT_EQ(f.h.Seen(1, 50, 8), "Save it ");
  EXPECT_EQ(f.h.SeenAttr(1, 50), f.h.ui.Colors().messageLine);
  f.h.backend.PushKeys({kKeyTab, kKeyF10});
  f.form.RunPass();
  // Text reads the screen as the program left it. The blanking comes after the last key, so the
  // screen last shown to the user would not prove it.
  EXPECT_EQ(f.h.Text(1, 50, 80), std::string(80, ' '));  // blanked when the pass ended
  EXPECT_EQ(f.h.AttrAt(1, 50), f.h.ui.Colors().messageLine);
}

TEST(FormPass, CallsTheHelpHookWithTheActiveIdAndGoesOn) {
  FormFixture f;
  f.form.Make<PushButton>(-1, 26, 6, "  ~H~elp  ", FormAction::HelpAction);
  std::vector<int> asked;
  f.form.SetHelpHook([&](int id) { asked.push_back(id); });
  f.h.backend.PushKeys({AltKey('H'), kKeyEnter, kKeyF10});
  EXPECT_EQ(f.form.RunPass(), FormAction::DoneAction);
  // Alt+H gives the Help button the focus before the hook runs, so the hook gets -1 and not 1,
  // where the pass began. Enter then presses the same button again, and F10 is still read because
  // HelpAction does not end the pass.
  EXPECT_EQ(asked, (std::vector<int>{-1, -1}));
}

TEST(FormPass, DrawsLabelsEndingTwoColumnsBeforeTheItem) {
  FormFixture f;
  const Palette& p = f.h.ui.Colors();
  f.h.backend.PushKey(kKeyTab);
  f.h.RunUntilScriptEnds([&] { f.form.RunPass(); });
  // Field 1 stands at form column 12 = screen column 22 on row 7; "First:" ends at column 20.
  EXPECT_EQ(f.h.Seen(15, 7, 7), "First: ");
  EXPECT_EQ(f.h.SeenAttr(15, 7), p.labelInactiveHotkey);
  EXPECT_EQ(f.h.SeenAttr(16, 7), p.labelInactive);
  EXPECT_EQ(f.h.SeenAttr(22, 7), p.fieldOff);
  EXPECT_EQ(f.h.SeenAttr(22, 8), p.fieldOn);  // the second field is active
  f.h.backend.PushKey(AltKey('F'));           // the label's hot key makes its field active
  // Unlike a button's hot key, a label's hot key moves the focus without ending the pass, so this
  // too runs until the script is empty.
  f.h.RunUntilScriptEnds([&] { f.form.RunPass(); });
  EXPECT_EQ(f.form.ActiveId(), 1);
  EXPECT_EQ(f.h.SeenAttr(15, 7), p.labelActiveHotkey);
  EXPECT_EQ(f.h.SeenAttr(16, 7), p.labelActive);
  // The field asks for its cursor at form (12,2); the window's corner at (10,5) makes that screen
  // (22,7).
  EXPECT_EQ(f.h.backend.Presented().CursorColumn(), 22);
  EXPECT_EQ(f.h.backend.Presented().CursorRow(), 7);
}

TEST(FormPass, DrawsButtonsInTheirFourColoursAndDisabledOnesAsInactiveFields) {
  FormFixture f;
  f.quit->SetEnabled(false);
  f.form.SetActive(106);
  // With no keys queued, the pass draws the form and finds nothing to read, which is enough to
  // check the colours.
  f.h.RunUntilScriptEnds([&] { f.form.RunPass(); });
  const Palette& p = f.h.ui.Colors();
  // Save at form (2,6) = screen (12,11); Quit at (24,11).
  EXPECT_EQ(f.h.Seen(12, 11, 8), "  Save  ");
  EXPECT_EQ(f.h.SeenAttr(12, 11), p.buttonActive);
  EXPECT_EQ(f.h.SeenAttr(14, 11), p.buttonActiveHotkey);
  EXPECT_EQ(f.h.SeenAttr(24, 11), p.fieldInactive);
  // Column 26 holds the marked Q, two cells into the button. While Quit is disabled, the letter
  // gets no hot key colour of its own.
  EXPECT_EQ(f.h.SeenAttr(26, 11), p.fieldInactive);
  f.quit->SetEnabled(true);
  f.h.RunUntilScriptEnds([&] { f.form.RunPass(); });
  EXPECT_EQ(f.h.SeenAttr(24, 11), p.buttonInactive);
  EXPECT_EQ(f.h.SeenAttr(26, 11), p.buttonInactiveHotkey);
}

TEST(FormMouse, AClickMakesAnEnabledItemActiveAndHandsItTheClick) {
  FormFixture f;
  f.h.backend.PushMouse(kMouseLeft, 23, 8);  // on the second field, screen (22..24, 8)
  EXPECT_EQ(f.form.RunPass(), FormAction::FieldChangedAction);
  EXPECT_EQ(f.form.ActiveId(), 2);
  // ASSERT stops the test here if the list is empty, since the next lines index into it.
  ASSERT_EQ(f.second->events.size(), 1u);
  // Screen 23 less 10 is column 13, and screen 8 less 5 is row 3.
  EXPECT_EQ(f.second->events[0].column, 13);  // in form coordinates
  EXPECT_EQ(f.second->events[0].row, 3);
}

TEST(FormMouse, AClickPressesAButtonAndIgnoresDisabledItems) {
  FormFixture f;
  f.save->SetEnabled(false);
  f.h.backend.PushMouse(kMouseLeft, 13, 11);  // the disabled Save: nothing
  f.h.backend.PushMouse(kMouseLeft, 40, 14);  // nothing there
  f.h.backend.PushMouse(kMouseLeft, 25, 11);  // Quit
  // DoneAction can come only from Quit, so the two clicks before it ended nothing.
  EXPECT_EQ(f.form.RunPass(), FormAction::DoneAction);
  EXPECT_EQ(f.form.ActiveId(), 116);
}

TEST(FormFocus, CanBeSetFromOutsideToAnEnabledItemOnly) {
  FormFixture f;
  EXPECT_TRUE(f.form.SetActive(116));
  f.second->SetEnabled(false);
  EXPECT_FALSE(f.form.SetActive(2));
  EXPECT_FALSE(f.form.SetActive(999));
  // The refused calls leave the focus where it was, and the Enter below therefore presses Quit.
  EXPECT_EQ(f.form.ActiveId(), 116);
  f.h.backend.PushKey(kKeyEnter);
  EXPECT_EQ(f.form.RunPass(), FormAction::DoneAction);
}

TEST(FormFields, ATextFieldKeepsItsArrowsAndLetsTabThrough) {
  UiHarness h;
  Form form(h.ui);
  TextField& name = form.Make<TextField>(2, 20, 4, 10);
  name.SetText("Mech");
  name.SetEnterAction(FormAction::NoAction);
  form.Make<PushButton>(3, 20, 6, " ~O~K ", FormAction::DoneAction);
  // Left steps back from the end of "Mech" and X goes in before the h. The first Enter does
  // nothing because of NoAction, Tab moves on to the button, and the second Enter presses it.
  h.backend.PushKeys({kKeyLeft, 'X', kKeyEnter, kKeyTab, kKeyEnter});
  EXPECT_EQ(form.RunPass(), FormAction::DoneAction);
  EXPECT_EQ(name.Text(), "MecXh");
}

}  // namespace
}  // namespace kolvar::tui
