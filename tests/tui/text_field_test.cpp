// The text and integer entry fields: editing keys, cursor shape, sideways scrolling.

#include "tui/text_field.h"

#include <gtest/gtest.h>

#include <vector>

#include "tui/form.h"
#include "tui/push_button.h"
#include "ui_harness.h"

namespace kolvar::tui {
namespace {

using testing::UiHarness;

struct EditCase {
  const char* start;
  std::vector<KeyCode> keys;
  const char* text;
  int cursor;
};

struct Edited {
  std::string text;
  int cursor;
};

/// Runs one pass over a single text field holding `start` (cursor at its end), typing `keys`
/// and then F10.
Edited EditOnce(UiHarness& h, const EditCase& c) {
  Form form(h.ui);
  TextField field(1, 5, 3, 10, 12);
  form.Add(field);
  field.SetText(c.start);
  for (KeyCode k : c.keys) h.backend.PushKey(k);
  h.backend.PushKey(kKeyF10);
  EXPECT_EQ(form.RunPass(), FormAction::DoneAction);
  return {field.Text(), field.CursorPosition()};
}

TEST(TextField, EditsWithTheUsualKeys) {
  const EditCase cases[] = {
      {"", {'A', 'b'}, "Ab", 2},
      {"Mech", {kKeyBackspace}, "Mec", 3},
      {"Mech", {kKeyHome, kKeyDel}, "ech", 0},
      {"Mech", {kKeyHome, kKeyRight, 'a'}, "Maech", 2},
      {"Mech", {kKeyLeft, kKeyLeft, kKeyBackspace}, "Mch", 1},
      {"Mech", {kKeyHome, kKeyBackspace}, "Mech", 0},      // nothing left of the cursor
      {"Mech", {kKeyDel}, "Mech", 4},                      // nothing at the cursor
      {"Mech", {kKeyHome, kKeyIns, 'X', 'Y'}, "XYch", 2},  // overwrite mode
      {"Mech", {kKeyIns, 'X'}, "MechX", 5},                // overwriting at the end appends
      {"Mech", {kKeyHome, kKeyEnd, '!'}, "Mech!", 5},
      {"abcdefghijkl", {'m'}, "abcdefghijkl", 12},  // the maximum length holds
      {"Mech", {kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft}, "Mech", 0},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.start);
    UiHarness h;
    const Edited edited = EditOnce(h, c);
    EXPECT_EQ(edited.text, c.text);
    EXPECT_EQ(edited.cursor, c.cursor);
  }
}

TEST(TextField, ShowsAnUnderlineCursorInInsertModeAndABlockInOverwriteMode) {
  UiHarness h;
  Form form(h.ui);
  TextField& field = form.Make<TextField>(1, 5, 3, 10);
  field.SetText("abc");
  h.RunUntilScriptEnds([&] { form.RunPass(); });
  EXPECT_EQ(h.backend.Presented().GetCursorShape(), CursorShape::Underline);
  EXPECT_EQ(h.backend.Presented().CursorColumn(), 8);
  EXPECT_TRUE(h.backend.Presented().CursorVisible());
  h.backend.PushKey(kKeyIns);
  h.RunUntilScriptEnds([&] { form.RunPass(); });
  EXPECT_EQ(h.backend.Presented().GetCursorShape(), CursorShape::Block);
}

TEST(TextField, ScrollsSidewaysToKeepTheCursorInView) {
  UiHarness h;
  Form form(h.ui);
  TextField& field = form.Make<TextField>(1, 5, 3, 5, 40);
  field.SetText("0123456789");
  h.RunUntilScriptEnds([&] { form.RunPass(); });
  // The cursor stands after the last character, in the field's last column.
  EXPECT_EQ(h.Seen(5, 3, 5), "6789 ");
  EXPECT_EQ(h.backend.Presented().CursorColumn(), 9);
  h.backend.PushKey(kKeyHome);
  h.RunUntilScriptEnds([&] { form.RunPass(); });
  EXPECT_EQ(h.Seen(5, 3, 5), "01234");
  EXPECT_EQ(h.backend.Presented().CursorColumn(), 5);
}

TEST(TextField, ReplacesItsTextWithTheFirstTypedCharacterWhenAsked) {
  UiHarness h;
  Form form(h.ui);
  TextField& field = form.Make<TextField>(1, 5, 3, 20);
  field.SetReplaceOnFirstKey(true);
  field.SetText("SAMPLES.MIX");
  h.backend.PushText("NEW.MIX");
  h.backend.PushKey(kKeyF10);
  form.RunPass();
  EXPECT_EQ(field.Text(), "NEW.MIX");
  // A cursor key first keeps the text.
  h.backend.PushKeys({kKeyLeft, 'X', kKeyF10});
  form.RunPass();
  EXPECT_EQ(field.Text(), "NEW.MIXX");
}

TEST(TextField, GivesItsEnterActionAndPassesOtherKeysToTheForm) {
  UiHarness h;
  Form form(h.ui);
  TextField& field = form.Make<TextField>(1, 5, 3, 20);
  form.Make<PushButton>(2, 5, 5, " OK ", FormAction::CancelAction);
  h.backend.PushKey(kKeyEnter);
  EXPECT_EQ(form.RunPass(), FormAction::DoneAction);
  field.SetEnterAction(DialogAction(3));
  h.backend.PushKey(kKeyEnter);
  EXPECT_EQ(form.RunPass(), DialogAction(3));
  h.backend.PushKeys({kKeyTab, kKeyEnter});
  EXPECT_EQ(form.RunPass(), FormAction::CancelAction);
}

TEST(IntegerField, TakesDigitsAndALeadingMinusAndReadsTheValue) {
  struct Case {
    int start;
    std::vector<KeyCode> keys;
    int value;
  };
  const Case cases[] = {
      {12, {'5'}, 5},                                       // the first digit replaces the value
      {12, {'5', '7'}, 57},     {12, {'5', '7', '9'}, 57},  // two columns hold two characters
      {12, {'x', 'y'}, 12},                           // letters are ignored and keep the value
      {12, {'-', '3'}, -3},     {12, {'3', '-'}, 3},  // a minus only in front
      {12, {kKeyBackspace}, 1}, {12, {kKeyBackspace, kKeyBackspace}, 0},  // empty reads as 0
      {5, {kKeyHome, '1'}, 15},  // after a cursor key, typing inserts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    UiHarness h;
    Form form(h.ui);
    IntegerField& field = form.Make<IntegerField>(1, 35, 2, 2);
    field.SetValue(c.start);
    for (KeyCode k : c.keys) h.backend.PushKey(k);
    h.backend.PushKey(kKeyEnter);
    EXPECT_EQ(form.RunPass(), FormAction::DoneAction);
    EXPECT_EQ(field.Value(), c.value);
  }
}

TEST(IntegerField, ShowsItsWholePresetInAFieldAsWideAsItsDigits) {
  // The pop-up number editor: two columns at (35, 2) of a form at the screen's corner.
  struct Case {
    int preset;
    const char* shown;
    int cursorColumn;  // on the screen
  };
  const Case cases[] = {
      {14, "14", 36}, {20, "20", 36}, {99, "99", 36}, {7, "7 ", 36}, {0, "0 ", 36}, {-5, "-5", 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    UiHarness h;
    Form form(h.ui);
    IntegerField& field = form.Make<IntegerField>(1, 35, 2, 2);
    field.SetValue(c.preset);
    h.RunUntilScriptEnds([&] { form.RunPass(); });
    EXPECT_EQ(h.Seen(35, 2, 2), c.shown);
    EXPECT_EQ(h.backend.Presented().CursorColumn(), c.cursorColumn);
    // Typing still starts afresh, and both digits stay in view.
    h.backend.PushKeys({'5', '1'});
    h.RunUntilScriptEnds([&] { form.RunPass(); });
    EXPECT_EQ(h.Seen(35, 2, 2), "51");
    EXPECT_EQ(field.Value(), 51);
  }
}

TEST(IntegerField, KeepsAPresetWiderThanTheFieldWhole) {
  UiHarness h;
  Form form(h.ui);
  IntegerField& field = form.Make<IntegerField>(1, 35, 2, 2);
  field.SetValue(255);
  h.backend.PushKey(kKeyEnter);
  EXPECT_EQ(form.RunPass(), FormAction::DoneAction);
  EXPECT_EQ(field.Value(), 255);
  EXPECT_EQ(field.Text(), "255");
}

TEST(IntegerField, TakesAHandedBackDigitAsItsFirstKey) {
  UiHarness h;
  Form form(h.ui);
  IntegerField& field = form.Make<IntegerField>(1, 35, 2, 2);
  field.SetValue(10);
  h.ui.PushEvent(InputEvent{'5', 0, 0});
  h.backend.PushKey(kKeyEnter);
  form.RunPass();
  EXPECT_EQ(field.Value(), 5);
}

}  // namespace
}  // namespace kolvar::tui
