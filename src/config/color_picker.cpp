/*
 * Lets the user choose one attribute from a grid where the column is the foreground and the row is
 * the background. The free functions turn an attribute, a key or a click into a selection, the
 * grid item holds the current one, and PickColor runs a single form pass and reads the result from
 * the item. Each of these functions keeps foreground and background different, so text in the
 * chosen colour stays visible. Only the first eight columns have a diagonal cell, because
 * backgrounds end at 7.
 */
#include "config/color_picker.h"

#include <algorithm>

#include "tui/draw.h"
#include "tui/form.h"
#include "tui/item.h"
#include "tui/window.h"

namespace kolvar {

using tui::FormAction;

namespace {

constexpr int kLastForeground = 15;
constexpr int kLastBackground = 7;
// Drawing, cursor placement and mouse hits all count in this width: a bracket, the mark and a
// bracket.
constexpr int kCellWidth = 3;
constexpr int kGridWidth = (kLastForeground + 1) * kCellWidth;  // 48
constexpr int kGridHeight = kLastBackground + 1;                // 8
constexpr int kClickPause = 100;                                // milliseconds

// One step along an axis from `value` to `value + step`, within [0, last], jumping the
// diagonal value `avoid`; at an edge the jump is taken back.
int StepAvoiding(int value, int step, int last, int avoid) {
  // Expects `value` to be in range and different from `avoid`. With value 3, step +1 and avoid 4,
  // the result is 5.
  const int next = value + step;
  if (next < 0 || next > last) return value;
  if (next != avoid) return next;
  const int beyond = next + step;
  // `next - step` is the starting value. Going down from background 6 with foreground 7 would need
  // row 8, so the selection stays at 6.
  return beyond >= 0 && beyond <= last ? beyond : next - step;
}

/// The 48-by-8 grid of colour cells; owns the selection while the picker runs.
class ColorGrid : public tui::Item {
 public:
  // The item starts at column 1, row 1, just inside the border; Draw adds the same offset of 1.
  explicit ColorGrid(GridSelection start)
      : Item(0, 1, 1, kGridWidth, kGridHeight), selection_(start) {}

  GridSelection Selection() const { return selection_; }

  tui::KeyCode HotKey() const override { return tui::kKeyNone; }

  void Draw(tui::Painter& painter, bool active) const override {
    for (int b = 0; b <= kLastBackground; ++b) {
      for (int f = 0; f <= kLastForeground; ++f) {
        const int column = 1 + kCellWidth * f;
        const int row = 1 + b;
        if (f == b) {
          // A colour on itself would hide the "(X)", so 8 is added to the foreground: for b = f =
          // 2 this is 42, foreground 10 on background 2. The largest value, 127, still leaves the
          // blink bit clear.
          painter.Text(column, row, "(X)", static_cast<tui::Attribute>(b * 16 + f + 8));
          continue;
        }
        const bool selected = f == selection_.foreground && b == selection_.background;
        const char mark = selected ? static_cast<char>(tui::cp437::kSmallSquare) : ' ';
        const char cell[] = {'(', mark, ')'};
        // The length is given because the array has no terminating zero.
        painter.Text(column, row, std::string_view(cell, 3),
                     static_cast<tui::Attribute>(b * 16 + f));
      }
    }
    // The cursor goes to the middle character of the cell, one column after its opening bracket.
    if (active)
      painter.ShowCursor(2 + kCellWidth * selection_.foreground, 1 + selection_.background);
  }

  // DoneAction and CancelAction are what PickColor tells apart after the pass. A click only moves
  // the selection, so Enter or Space is still needed to accept it.
  FormAction HandleKey(tui::Form& form, const tui::InputEvent& event) override {
    switch (event.key) {
      case tui::kKeyEnter:
      case tui::kKeySpace:
        return FormAction::DoneAction;
      case tui::kKeyEsc:
        return FormAction::CancelAction;
      case tui::kMouseLeft:
      case tui::kMouseRight:
        // The event's position is made relative to the grid's first cell, which is what
        // SelectionAt expects.
        selection_ = SelectionAt(event.column - Column(), event.row - Row());
        // The new cell is seen during the pause.
        form.Redraw(*this);
        form.GetUi().Present();
        form.GetUi().Pause(kClickPause);
        return FormAction::NoAction;
      default:
        // Every other key, F10 and Tab included, is the grid's: unknown ones are ignored.
        selection_ = MoveSelection(selection_, event.key);
        return FormAction::NoAction;
    }
  }

 private:
  GridSelection selection_;
};

}  // namespace

GridSelection StartSelection(tui::Attribute attribute) {
  // Bit 7 is masked off: 158 opens on foreground 14, background 1, the same cell as 30.
  GridSelection s{attribute & 15, (attribute >> 4) & 7};
  // Equality is only possible up to 7, so the step right cannot leave the grid.
  if (s.foreground == s.background) ++s.foreground;
  return s;
}

GridSelection MoveSelection(GridSelection s, tui::KeyCode key) {
  switch (key) {
    case tui::kKeyRight:
      s.foreground = StepAvoiding(s.foreground, +1, kLastForeground, s.background);
      break;
    case tui::kKeyLeft:
      s.foreground = StepAvoiding(s.foreground, -1, kLastForeground, s.background);
      break;
    case tui::kKeyDown:
      s.background = StepAvoiding(s.background, +1, kLastBackground, s.foreground);
      break;
    case tui::kKeyUp:
      s.background = StepAvoiding(s.background, -1, kLastBackground, s.foreground);
      break;
    case tui::kKeyEnd:
      s.foreground = kLastForeground;  // never diagonal: backgrounds end at 7
      break;
    case tui::kKeyHome:
      s.foreground = s.background == 0 ? 1 : 0;
      break;
    case tui::kKeyPgUp:
      s.background = s.foreground == 0 ? 1 : 0;
      break;
    case tui::kKeyPgDn:
      // The last row is diagonal only for foreground 7, which goes to row 6 instead.
      s.background = s.foreground == kLastBackground ? kLastBackground - 1 : kLastBackground;
      break;
    default:
      break;
  }
  return s;
}

GridSelection SelectionAt(int gridColumn, int gridRow) {
  // Clamping keeps a point outside the grid on its nearest edge. Column 10, row 3 gives 10 / 3 =
  // 3, a diagonal cell, which the next line moves to foreground 4.
  GridSelection s{std::clamp(gridColumn / kCellWidth, 0, kLastForeground),
                  std::clamp(gridRow, 0, kLastBackground)};
  if (s.foreground == s.background) ++s.foreground;
  return s;
}

tui::Attribute PickColor(tui::Ui& ui, int x, int y, const std::string& title,
                         tui::Attribute attribute) {
  // 50 by 10 characters: the 48 by 8 grid plus one for the border on each side.
  tui::Window window(ui, tui::Rect{x, y, x + 49, y + 9}, tui::BorderStyle::Double, title);
  window.Show();
  tui::Form form(ui, window);
  // The form holds the item, so this reference is good only while `form` exists; the selection is
  // read from it before returning.
  ColorGrid& grid = form.Make<ColorGrid>(StartSelection(attribute));
  const FormAction action = form.RunPass();
  window.Hide();
  // Esc must return the argument itself: the start selection has already lost the blink bit and
  // may have moved off a diagonal cell.
  return action == FormAction::CancelAction ? attribute : grid.Selection().AsAttribute();
}

}  // namespace kolvar
