#pragma once
// The editor's own form fields: the name, choice, number and equipment item fields. Each is a
// view over a field value of the design form (form/field_states.h) and holds none of its own:
// it draws the value, changes it by the value's key rules and reports a change through the
// action its key operation returns (the name field, whose typing ends no pass, also through
// the callback it is given).

#include <functional>

#include "editor/editor_state.h"
#include "form/field_states.h"
#include "tui/form.h"
#include "tui/item.h"

namespace kolvar {

/// The text entry of the design name. Every change calls `onChange` with the name as it was
/// before the key; when it answers true the change ends the pass (FieldChangedAction), with
/// the cursor kept across it; otherwise typing goes on in the same pass.
class NameField : public tui::Item {
 public:
  using OnChange = std::function<bool(const NameState& before)>;
  NameField(int id, int column, int row, int width, NameState& state, OnChange onChange);
  void Draw(tui::Painter& painter, bool active) const override;
  void Activate(tui::Form& form) override;
  tui::FormAction HandleKey(tui::Form& form, const tui::InputEvent& event) override;

 private:
  NameState& state_;
  OnChange onChange_;
};

/// A field showing one of a list of texts; every change ends the pass (FieldChangedAction).
class ChoiceField : public tui::Item {
 public:
  ChoiceField(int id, int column, int row, int width, ChoiceState& state);
  ChoiceState& State() { return state_; }
  void Draw(tui::Painter& painter, bool active) const override;
  tui::FormAction HandleKey(tui::Form& form, const tui::InputEvent& event) override;

 private:
  /// The list of the selectable choices below the field; true when one was taken.
  bool ChooseFromList(tui::Form& form);

  ChoiceState& state_;
};

/// A whole number stepped with the arrows or typed into a pop-up editor; every change ends
/// the pass (FieldChangedAction).
class NumberField : public tui::Item {
 public:
  NumberField(int id, int column, int row, int width, NumberState& state);
  void Draw(tui::Painter& painter, bool active) const override;
  tui::FormAction HandleKey(tui::Form& form, const tui::InputEvent& event) override;

 private:
  /// "Hit Enter When Done.": true when a value was entered.
  bool EditInPopup(tui::Form& form, tui::KeyCode firstKey);

  NumberState& state_;
};

/// The item of an equipment row: name search, arrows, the selection list, Ins and Del. A
/// changed item ends the pass with FieldChangedAction; Ins and Del end it with
/// kInsertRowAction and kDeleteRowAction, which the command loop carries out at the row.
class EquipmentItemField : public tui::Item {
 public:
  /// `choose` runs the equipment selection list for the field; true when the item changed.
  using Chooser = std::function<bool(EquipmentItemField& field)>;
  /// `editor` gives the equipment list of the design's tech base.
  EquipmentItemField(int id, int column, int row, ItemState& state, const EditorState& editor,
                     Chooser choose);
  ItemState& State() { return state_; }
  void Draw(tui::Painter& painter, bool active) const override;
  tui::FormAction HandleKey(tui::Form& form, const tui::InputEvent& event) override;

 private:
  ItemState& state_;
  const EditorState& editor_;
  Chooser choose_;
};

/// What an equipment row's Ins and Del end the pass with: a row inserted before the field's
/// row or the row deleted (commands of the editor, see editor.h for the others).
constexpr tui::FormAction kInsertRowAction = tui::DialogAction(2);
constexpr tui::FormAction kDeleteRowAction = tui::DialogAction(3);

/// Whether a key is a character to type (32..255).
constexpr bool IsPrintable(tui::KeyCode key) { return key >= 32 && key <= 255; }

}  // namespace kolvar
