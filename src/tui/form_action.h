#pragma once
// The code with which one pass of a form ends, and what an item's key operation returns.

#include <cstdint>

namespace kolvar::tui {

/// A form pass ends on every code except KeyNotUsed, NoAction, NextFieldAction,
/// PreviousFieldAction and HelpAction, which the form handles itself. Dialogs add codes of
/// their own (the view menu's 12, the colour menu's 13): write them as FormAction{12}.
enum class FormAction : int {
  /// Only from an item's key operation: the item did not use the key, so the form offers it to
  /// the hot keys and its navigation keys.
  KeyNotUsed = -1,
  /// The key was used (or ignored) and the pass goes on.
  NoAction = 0,
  NextFieldAction = 1,
  PreviousFieldAction = 2,
  DoneAction = 3,
  CancelAction = 4,
  HelpAction = 8,
  OpenAction = 9,
  AppendAction = 10,
  ButtonAction = 11,
  ResumeAction = 14,
  NextPageAction = 15,
  PreviousPageAction = 16,
  FieldChangedAction = 17,
};

constexpr int Code(FormAction action) { return static_cast<int>(action); }

/// True for the codes that end a form pass.
constexpr bool EndsPass(FormAction action) {
  switch (action) {
    case FormAction::KeyNotUsed:
    case FormAction::NoAction:
    case FormAction::NextFieldAction:
    case FormAction::PreviousFieldAction:
    case FormAction::HelpAction:
      return false;
    default:
      return true;
  }
}

}  // namespace kolvar::tui
