#pragma once
// The code with which one pass of a form ends, and what an item's key operation returns.

#include <cstdint>

namespace kolvar::tui {

/// A form pass ends on every code except KeyNotUsed, NoAction, NextFieldAction,
/// PreviousFieldAction and HelpAction, which the form handles itself. The named codes are the
/// toolkit's; a dialog that needs commands of its own takes them from DialogAction below.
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

/// The range of dialogs' own commands: above every code of the toolkit, so that no command of
/// a dialog can be taken for one (a menu's "save" for FieldChangedAction, say).
constexpr int kFirstDialogAction = 1000;
static_assert(Code(FormAction::FieldChangedAction) < kFirstDialogAction,
              "every named code lies below the dialogs' range");

/// A dialog's command k, from 0: its buttons end a pass with it.
///   constexpr FormAction kSaveToFile = DialogAction(0);
constexpr FormAction DialogAction(int k) { return static_cast<FormAction>(kFirstDialogAction + k); }

/// Which command of a dialog the action is (from 0), or -1 for a code of the toolkit.
constexpr int DialogActionIndex(FormAction action) {
  return Code(action) >= kFirstDialogAction ? Code(action) - kFirstDialogAction : -1;
}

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
