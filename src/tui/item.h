#pragma once
// The base of everything a form holds: fields, buttons, lists, hot keys. Derived classes
// (the toolkit's and the editor's own) override the four virtual operations.
//
// Writing an item:
//
//   class CounterField : public tui::Item {
//    public:
//     CounterField(int id, int column, int row) : Item(id, column, row, 3) {}
//     void Draw(tui::Painter& p, bool active) const override {
//       p.Text(Column(), Row(), RightJustify(value_, 3), FieldColor(p.Colors(), active));
//       if (active) p.ShowCursor(Column() + 2, Row());
//     }
//     tui::FormAction HandleKey(tui::Form&, const tui::InputEvent& e) override {
//       if (e.key != tui::kKeyRight) return tui::FormAction::KeyNotUsed;  // Tab, Esc... to the
//       form
//       ++value_;
//       return tui::FormAction::FieldChangedAction;  // ends the pass
//     }
//    private:
//     int value_ = 0;
//   };
//
// The form redraws the active item after every key, so HandleKey only changes state.

#include <string>
#include <string_view>

#include "tui/form_action.h"
#include "tui/keys.h"
#include "tui/palette.h"
#include "tui/screen.h"

namespace kolvar::tui {

class Form;

/// Draws in a form's coordinates: (1, 1) is the form's origin (the first cell inside its
/// window, or the screen's top left corner for a form without a window).
class Painter {
 public:
  Painter(Screen& screen, const Palette& palette, int originColumn, int originRow)
      : screen_(screen), palette_(palette), originColumn_(originColumn), originRow_(originRow) {}

  const Palette& Colors() const { return palette_; }
  Screen& GetScreen() { return screen_; }
  int ScreenColumn(int column) const { return originColumn_ + column - 1; }
  int ScreenRow(int row) const { return originRow_ + row - 1; }

  void Text(int column, int row, std::string_view text, Attribute attr) {
    screen_.PutText(ScreenColumn(column), ScreenRow(row), text, attr);
  }
  /// A "~x~" label; returns its visible width.
  int HotText(int column, int row, std::string_view label, Attribute normal, Attribute hot);
  /// Fills width x height cells from (column, row).
  void Fill(int column, int row, int width, int height, uint8_t ch, Attribute attr) {
    screen_.Fill(ScreenColumn(column), ScreenRow(row), ScreenColumn(column + width - 1),
                 ScreenRow(row + height - 1), ch, attr);
  }
  void ShowCursor(int column, int row, CursorShape shape = CursorShape::Underline) {
    screen_.SetCursor(ScreenColumn(column), ScreenRow(row));
    screen_.SetCursorShape(shape);
    screen_.SetCursorVisible(true);
  }
  void HideCursor() { screen_.SetCursorVisible(false); }

 private:
  Screen& screen_;
  const Palette& palette_;
  int originColumn_;
  int originRow_;
};

/// One item of a form: a rectangle in form coordinates, an id, an enabled state, an optional
/// "~x~" label (drawn by the form left of the item, ending two columns before it) and a help
/// line (shown on the message line while the item is active). Items are owned by their
/// creator or by a form (Form::Make); one item may belong to several forms.
class Item {
 public:
  Item(int id, int column, int row, int width, int height = 1)
      : id_(id), column_(column), row_(row), width_(width), height_(height) {}
  virtual ~Item() = default;
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;

  int Id() const { return id_; }
  int Column() const { return column_; }
  int Row() const { return row_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetSize(int width, int height = 1) {
    width_ = width;
    height_ = height;
  }
  /// True when the form-coordinate cell lies on the item.
  bool Contains(int column, int row) const {
    return column >= column_ && column < column_ + width_ && row >= row_ && row < row_ + height_;
  }

  /// Disabled items are drawn as such and skipped by Tab, hot keys and the mouse.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  const std::string& Label() const { return label_; }
  void SetLabel(std::string label) { label_ = std::move(label); }
  const std::string& HelpLine() const { return helpLine_; }
  void SetHelpLine(std::string help) { helpLine_ = std::move(help); }

  /// Whether Tab, the mouse and hot keys can make the item the active one.
  virtual bool Focusable() const { return true; }
  /// The key that reaches the item from anywhere in the form: by default Alt plus the marked
  /// letter of its label; 0 for none.
  virtual KeyCode HotKey() const;
  /// What the hot key does once the form has made the item active (when focusable): by
  /// default nothing more. A push button returns its action.
  virtual FormAction OnHotKey(Form& form);

  /// Draws the item (not its label). `active` is true for the form's active item, whose Draw
  /// should also place the cursor (the form hides it before calling).
  virtual void Draw(Painter& painter, bool active) const = 0;
  /// The item became the active one (the form has shown its help line).
  virtual void Activate(Form& form);
  /// A key or mouse event. Keys reach the active item first; mouse events reach the item they
  /// fall on, with column and row in form coordinates. Returns KeyNotUsed to let the form
  /// handle the key, NoAction when used, or an action (one that ends the pass ends it).
  virtual FormAction HandleKey(Form& form, const InputEvent& event);
  /// The item stops being the active one (another item, or the end of the pass).
  virtual void Release(Form& form);

  /// The entry-field colour for this item's state: fieldInactive when disabled, else fieldOn
  /// when active and fieldOff otherwise.
  Attribute FieldColor(const Palette& palette, bool active) const {
    if (!enabled_) return palette.fieldInactive;
    return active ? palette.fieldOn : palette.fieldOff;
  }

 private:
  int id_;
  int column_, row_, width_, height_;
  bool enabled_ = true;
  std::string label_;
  std::string helpLine_;
};

}  // namespace kolvar::tui
