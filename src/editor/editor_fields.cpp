/*
 * Turns keys and mouse clicks into edits of the values behind four kinds of form field, and draws
 * those values. The form hands an event to a field's HandleKey, which edits the state object the
 * field refers to and answers with one of three results: the key was not used, it was used but the
 * pass goes on, or an action that ends the pass. The fields keep references to their states, so
 * the states must outlive them. Picking from a list and typing a number run a window with its own
 * input loop inside HandleKey, so the outer form waits until that window closes.
 */
#include "editor/editor_fields.h"

#include <algorithm>

#include "base/text_format.h"
#include "editor/equipment_line.h"
#include "editor/search_list_window.h"
#include "model/tables.h"
#include "tui/text_field.h"
#include "tui/window.h"

namespace kolvar {

using tui::FormAction;
using tui::InputEvent;
using tui::KeyCode;

namespace {

constexpr int kClickPause = 100;  // milliseconds after a mouse click on a stepping field

}  // namespace

// ---------------------------------------------------------------- NameField

NameField::NameField(int id, int column, int row, int width, NameState& state, OnChange onChange)
    : Item(id, column, row, width), state_(state), onChange_(std::move(onChange)) {}

void NameField::Draw(tui::Painter& painter, bool active) const {
  painter.Text(Column(), Row(), LeftJustify(state_.Text(), Width()),
               FieldColor(painter.Colors(), active));
  // The cursor may stand one past the last character, so in a full field it is held on the last
  // cell: with a width of 20, position 20 is drawn at offset 19.
  if (active)
    painter.ShowCursor(Column() + std::min(state_.cursor, Width() - 1), Row(),
                       state_.insertMode ? tui::CursorShape::Underline : tui::CursorShape::Block);
}

void NameField::Activate(tui::Form& form) {
  Item::Activate(form);
  // savedCursor holds the position plus one, so that 0 can mean "nothing kept". A cursor at 4 is
  // kept as 5 and comes back as 4, or as 3 if the text has since shrunk to three characters.
  // Resetting it to 0 makes the restore happen once per change.
  if (state_.savedCursor != 0) {
    state_.cursor = std::min<int>(state_.savedCursor - 1, static_cast<int>(state_.text.size()));
    state_.savedCursor = 0;
  }
}

FormAction NameField::HandleKey(tui::Form& /*form*/, const InputEvent& event) {
  const KeyCode key = event.key;
  // Copied before any key touches the state, because the callback needs the name as it was and the
  // edits below work in place.
  const NameState before = state_;
  bool changed = false;
  if (IsPrintable(key))
    changed = state_.TypeCharacter(static_cast<uint8_t>(key));
  else if (key == tui::kKeyBackspace)
    changed = state_.Backspace();
  else if (key == tui::kKeyDel)
    changed = state_.Delete();
  else if (key == tui::AltKey('D'))
    changed = state_.Clear();
  else if (key == tui::kKeyHome)
    state_.Home();
  else if (key == tui::kKeyEnd)
    state_.End();
  else if (key == tui::kKeyLeft)
    state_.Left();
  else if (key == tui::kKeyRight)
    state_.Right();
  else if (key == tui::kKeyIns)
    state_.ToggleInsert();
  else if (key == tui::kKeyEnter || key == tui::kMouseDoubleClick || key == tui::kMouseLeft) {
  } else {
    return FormAction::KeyNotUsed;
  }
  // Cursor movement, the insert toggle, Enter and clicks stop here: they count as used, but the
  // callback hears only of changes to the text. Without a callback, typing stays in the pass too.
  if (!changed) return FormAction::NoAction;
  if (!onChange_ || !onChange_(before)) return FormAction::NoAction;
  // The change ends the pass; typing goes on where it stopped.
  state_.savedCursor = state_.cursor + 1;
  return FormAction::FieldChangedAction;
}

// ---------------------------------------------------------------- ChoiceField

ChoiceField::ChoiceField(int id, int column, int row, int width, ChoiceState& state)
    : Item(id, column, row, width), state_(state) {}

void ChoiceField::Draw(tui::Painter& painter, bool active) const {
  painter.Text(Column(), Row(), LeftJustify(state_.ShownText(), Width()),
               FieldColor(painter.Colors(), active));
  if (active) {
    // The cursor stands just after the characters typed so far, which shows how far the search by
    // typing has come; after three characters it is at offset 3.
    const int at = std::min<int>(static_cast<int>(state_.typedPrefix.size()), Width() - 1);
    painter.ShowCursor(Column() + at, Row());
  }
}

FormAction ChoiceField::HandleKey(tui::Form& form, const InputEvent& event) {
  const KeyCode key = event.key;
  // Typing and Backspace report a change whatever the state made of them, while stepping and the
  // list report one only when they return true. A pass may therefore end with the same choice
  // still shown.
  if (key >= 32 && key <= 254) {
    state_.TypeCharacter(static_cast<uint8_t>(key));
    return FormAction::FieldChangedAction;
  }
  switch (key) {
    case tui::kKeyBackspace:
      state_.Reset();
      return FormAction::FieldChangedAction;
    case tui::kKeyRight:
    case tui::kMouseLeft: {
      const bool moved = state_.StepForward();
      if (key == tui::kMouseLeft) form.GetUi().Pause(kClickPause);
      return moved ? FormAction::FieldChangedAction : FormAction::NoAction;
    }
    case tui::kKeyLeft:
    case tui::kMouseRight: {
      const bool moved = state_.StepBack();
      if (key == tui::kMouseRight) form.GetUi().Pause(kClickPause);
      return moved ? FormAction::FieldChangedAction : FormAction::NoAction;
    }
    case tui::kKeyEnter:
      // Opening the list ends the search by typing, so the next character starts a new one even if
      // the list is cancelled.
      state_.typedPrefix.clear();
      return ChooseFromList(form) ? FormAction::FieldChangedAction : FormAction::NoAction;
    default:
      return FormAction::KeyNotUsed;
  }
}

bool ChoiceField::ChooseFromList(tui::Form& form) {
  tui::Ui& ui = form.GetUi();
  // The selectable choices; with a step of 2 only every second one, from index 1.
  std::vector<int> indexes;
  // maxChoice is itself a candidate: a step of 2 with maxChoice 6 gives 1, 3, 5, and a step of 1
  // gives 0 to 6. A step of 0 is taken as 1, since the loop would otherwise never end.
  for (int i = state_.choiceStep > 1 ? state_.choiceStep - 1 : 0; i <= state_.maxChoice;
       i += std::max<int>(state_.choiceStep, 1))
    indexes.push_back(i);
  if (indexes.empty()) return false;
  std::vector<std::string> texts;
  texts.reserve(indexes.size());
  for (const int i : indexes) texts.emplace_back(state_.Choice(i));

  const tui::Painter& painter = form.GetPainter();
  const int first = painter.ScreenColumn(Column());
  const int last = first + Width() - 1;
  const int row = painter.ScreenRow(Row());
  // The top border goes one row above the field, so the first choice lies on the field's own row.
  // With the field on row 10 and four choices, the box runs from 9 to 14. Near the bottom of the
  // screen it is cut to end six rows above the last, but it keeps at least one row between its
  // borders.
  const int top = row - 1;
  const int bottom = std::min(top + static_cast<int>(texts.size()) + 1, ui.GetScreen().Rows() - 6);
  SearchListWindow list(ui, {.place = {first - 2, top, last + 2, std::max(bottom, top + 2)},
                             .style = tui::BorderStyle::Double});
  list.SetLines(std::move(texts));
  list.SetPickMode(true);
  // List lines count from 1 and positions in indexes from 0. A current choice that is not
  // selectable, such as index 0 with a step of 2, opens the list on its first line.
  const auto current = std::find(indexes.begin(), indexes.end(), state_.choiceIndex);
  list.SetHighlightedLine(
      current == indexes.end() ? 1 : static_cast<int>(current - indexes.begin()) + 1);
  const KeyCode end = list.Run();
  list.Hide();
  if (end != tui::kKeyEnter || list.HighlightedLine() < 1) return false;
  state_.SetChoice(indexes[static_cast<size_t>(list.HighlightedLine() - 1)]);
  return true;
}

// ---------------------------------------------------------------- NumberField

NumberField::NumberField(int id, int column, int row, int width, NumberState& state)
    : Item(id, column, row, width), state_(state) {}

void NumberField::Draw(tui::Painter& painter, bool active) const {
  painter.Text(Column(), Row(), RightJustify(state_.numberValue, Width()),
               FieldColor(painter.Colors(), active));
  if (active) painter.ShowCursor(Column() + Width() - 1, Row());
}

FormAction NumberField::HandleKey(tui::Form& form, const InputEvent& event) {
  const KeyCode key = event.key;
  bool changed = false;
  // A digit opens the pop-up just as Enter does, but is passed on so that it also counts as the
  // first one typed.
  if ((key >= '0' && key <= '9') || key == tui::kKeyEnter) {
    changed = EditInPopup(form, key);
  } else if (key == tui::kKeySpace || key == tui::kKeyRight || key == tui::kMouseLeft) {
    changed = state_.StepUp();
    if (key == tui::kMouseLeft) form.GetUi().Pause(kClickPause);
  } else if (key == tui::kKeyLeft || key == tui::kMouseRight) {
    changed = state_.StepDown();
  } else {
    return FormAction::KeyNotUsed;
  }
  return changed ? FormAction::FieldChangedAction : FormAction::NoAction;
}

bool NumberField::EditInPopup(tui::Form& form, KeyCode firstKey) {
  tui::Ui& ui = form.GetUi();
  // The window is declared before the form that refers to it, so it is destroyed after that form.
  tui::Window window(ui, tui::Rect{14, 22, 65, 26}, tui::BorderStyle::Single,
                     "Hit Enter When Done.");
  window.Show();
  tui::Form popup(ui, window);
  auto& entry = popup.Make<tui::IntegerField>(1, 35, 2, 2);
  entry.SetLabel(std::string(state_.prompt));
  entry.SetValue(state_.numberValue);
  // The digit that opened the pop-up was already consumed by the outer field; it is queued again
  // for the entry to read. Enter is not, as it would be taken as an answer to the pop-up.
  if (firstKey != tui::kKeyEnter) ui.PushEvent(tui::InputEvent{firstKey});
  FormAction action;
  // Passes that end for another reason just start the next one; only Done or Cancel leaves the
  // loop, and Cancel leaves the number untouched.
  do action = popup.RunPass();
  while (action != FormAction::DoneAction && action != FormAction::CancelAction);
  window.Hide();
  if (action != FormAction::DoneAction) return false;
  // The value is taken as typed; the recalculation corrects what lies outside the range.
  state_.numberValue = entry.Value();
  return true;
}

// ---------------------------------------------------------------- EquipmentItemField

EquipmentItemField::EquipmentItemField(int id, int column, int row, ItemState& state,
                                       const EditorState& editor, Chooser choose)
    : Item(id, column, row, 20), state_(state), editor_(editor), choose_(std::move(choose)) {}

void EquipmentItemField::Draw(tui::Painter& painter, bool active) const {
  // The item is looked up by position at each drawing, so the field follows a change of equipment
  // list. No list, or no item at the position, shows as dashes.
  const EquipmentItem* item =
      editor_.equipmentList ? editor_.equipmentList->AtPosition(state_.itemPosition) : nullptr;
  const tui::Attribute color = FieldColor(painter.Colors(), active);
  if (item != nullptr && item->Kind() == EquipmentKind::Ammo) {
    // The status panel writes the ammunition's description right after it.
    painter.Text(Column(), Row(), "Ammo", color);
  } else {
    painter.Text(Column(), Row(), item ? EquipmentLine(item, 1, 20) : LeftJustify("----", 20),
                 color);
  }
  if (active) painter.ShowCursor(Column(), Row());
}

FormAction EquipmentItemField::HandleKey(tui::Form& form, const InputEvent& event) {
  const KeyCode key = event.key;
  const EquipmentList* list = editor_.equipmentList;
  // Without an equipment list every key is refused, Ins and Del included.
  if (list == nullptr) return FormAction::KeyNotUsed;
  if (IsPrintable(key))
    return state_.TypeCharacter(static_cast<uint8_t>(key), *list) ? FormAction::FieldChangedAction
                                                                  : FormAction::NoAction;
  switch (key) {
    case tui::kKeyBackspace:
    case tui::kKeyHome:
    case tui::kKeyEnd:
      state_.Clear();
      return FormAction::FieldChangedAction;
    case tui::kKeyRight:
      return state_.StepForward(*list) ? FormAction::FieldChangedAction : FormAction::NoAction;
    case tui::kKeyLeft:
      return state_.StepBack() ? FormAction::FieldChangedAction : FormAction::NoAction;
    case tui::kKeyEnter:
    case tui::kMouseLeft: {
      // Cleared before the chooser runs, so a cancelled list also ends the name search. The
      // chooser may be empty, in which case the key is used without effect.
      state_.typedPrefix.clear();
      if (key == tui::kMouseLeft) form.GetUi().Pause(kClickPause);
      return choose_ && choose_(*this) ? FormAction::FieldChangedAction : FormAction::NoAction;
    }
    case tui::kKeyIns:
    case tui::kKeyDel:
      state_.typedPrefix.clear();
      // The field cannot add or remove rows itself, so it changes nothing but the search prefix
      // and leaves the rest to whoever receives the action.
      return key == tui::kKeyIns ? kInsertRowAction : kDeleteRowAction;
    default:
      return FormAction::KeyNotUsed;
  }
}

}  // namespace kolvar
