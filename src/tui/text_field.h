#pragma once
// Single-line entry fields: free text and whole numbers.

#include <string>

#include "tui/item.h"

namespace kolvar::tui {

/// A single-line text entry field `width` columns wide holding at most `maxLength`
/// characters; the text scrolls sideways when it is wider than the field. Keys: printable
/// characters insert (or overwrite), Backspace and Del delete, Home, End, Left and Right move
/// the cursor, Ins switches insert/overwrite (underline/block cursor), Enter gives the enter
/// action (DoneAction unless set). Every other key goes to the form. Drawn in the entry-field
/// colours. The cursor after the last character takes a cell of its own only while the text
/// is shorter than its maximum, so a full text as wide as the field shows whole. Derived fields
/// call ApplyEditKey to reuse the editing and learn what it did.
class TextField : public Item {
 public:
  TextField(int id, int column, int row, int width, int maxLength = 255);

  const std::string& Text() const { return text_; }
  /// Sets the text (cut to the maximum length); the cursor goes to its end.
  void SetText(std::string text);
  int MaxLength() const { return maxLength_; }
  /// A text longer than the new maximum is cut to it.
  void SetMaxLength(int maxLength);

  /// Cursor position from 0 (before the first character) to the text's length.
  int CursorPosition() const { return cursor_; }
  void SetCursorPosition(int position);
  void SetInsertMode(bool insert) { insert_ = insert; }

  void SetEnterAction(FormAction action) { enterAction_ = action; }
  /// When on, the first character typed after the field became active replaces the whole
  /// text (a default name is overtyped, not extended); a cursor key first keeps it.
  void SetReplaceOnFirstKey(bool on) { replaceOnFirstKey_ = on; }

  void Draw(Painter& painter, bool active) const override;
  /// Puts the cursor at the end of the text.
  void Activate(Form& form) override;
  FormAction HandleKey(Form& form, const InputEvent& event) override;

 protected:
  enum class EditResult { NotUsed, Moved, Changed };
  /// Applies an editing key (characters, Backspace, Del, Home, End, Left, Right, Ins).
  EditResult ApplyEditKey(KeyCode key);
  /// Whether a printable character may be typed (digits only in a number field).
  virtual bool Accepts(char ch, int position) const;

 private:
  void KeepCursorInView();
  bool Full() const;
  /// The text index of the cell the cursor is drawn on.
  int CursorCell() const;

  std::string text_;
  int maxLength_;
  int cursor_ = 0;
  int scroll_ = 0;  // index of the first character shown
  bool insert_ = true;
  bool fresh_ = false;  // active and untouched since (for replaceOnFirstKey)
  bool replaceOnFirstKey_ = false;
  FormAction enterAction_ = FormAction::DoneAction;
};

/// A text field for a whole number: digits, and a minus sign in front. An empty field (or
/// a lone "-") reads as 0. The first digit typed replaces the shown value. It holds as many
/// characters as it is wide, or as a preset value needs.
class IntegerField : public TextField {
 public:
  IntegerField(int id, int column, int row, int width);

  int Value() const;
  void SetValue(int value);

 protected:
  bool Accepts(char ch, int position) const override;
};

}  // namespace kolvar::tui
