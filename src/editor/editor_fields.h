#pragma once
// The editor's own form fields: the name, choice, number and equipment item fields. Each is a
// view over a field value of the design form (form/field_states.h) and holds none of its own:
// it draws the value, changes it by the value's key rules and tells the command loop when it
// changed.

#include <functional>

#include "editor/editor_state.h"
#include "form/field_states.h"
#include "tui/form.h"
#include "tui/item.h"

namespace kolvar {

/// The text entry of the design name. Only the first change before the undo copy exists ends
/// the pass, and a change after a pause in the typing (which closes the typing's undo step);
/// the cursor is kept across it.
class NameField : public tui::Item {
 public:
  NameField(int id, int column, int row, int width, NameState& state, EditorState& editor);
  void Draw(tui::Painter& painter, bool active) const override;
  void Activate(tui::Form& form) override;
  tui::FormAction HandleKey(tui::Form& form, const tui::InputEvent& event) override;

 private:
  NameState& state_;
  EditorState& editor_;
};

/// A field showing one of a list of texts; every change ends the pass.
class ChoiceField : public tui::Item {
 public:
  ChoiceField(int id, int column, int row, int width, ChoiceState& state, EditorState& editor);
  ChoiceState& State() { return state_; }
  void Draw(tui::Painter& painter, bool active) const override;
  tui::FormAction HandleKey(tui::Form& form, const tui::InputEvent& event) override;

 private:
  /// The list of the selectable choices below the field; true when one was taken.
  bool ChooseFromList(tui::Form& form);
  tui::FormAction Changed();

  ChoiceState& state_;
  EditorState& editor_;
};

/// A whole number stepped with the arrows or typed into a pop-up editor.
class NumberField : public tui::Item {
 public:
  NumberField(int id, int column, int row, int width, NumberState& state, EditorState& editor);
  void Draw(tui::Painter& painter, bool active) const override;
  tui::FormAction HandleKey(tui::Form& form, const tui::InputEvent& event) override;

 private:
  /// "Hit Enter When Done.": true when a value was entered.
  bool EditInPopup(tui::Form& form, tui::KeyCode firstKey);

  NumberState& state_;
  EditorState& editor_;
};

/// The item of an equipment row: name search, arrows, the selection list, Ins and Del.
class EquipmentItemField : public tui::Item {
 public:
  /// `choose` runs the equipment selection list for the field; true when the item changed.
  using Chooser = std::function<bool(EquipmentItemField& field)>;
  EquipmentItemField(int id, int column, int row, ItemState& state, EditorState& editor,
                     Chooser choose);
  ItemState& State() { return state_; }
  void Draw(tui::Painter& painter, bool active) const override;
  tui::FormAction HandleKey(tui::Form& form, const tui::InputEvent& event) override;

 private:
  tui::FormAction Changed();

  ItemState& state_;
  EditorState& editor_;
  Chooser choose_;
};

/// Whether a key is a character to type (32..255).
constexpr bool IsPrintable(tui::KeyCode key) { return key >= 32 && key <= 255; }

}  // namespace kolvar
