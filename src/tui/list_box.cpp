/*
 * Draws a scrolling list inside a form and turns keys and clicks into highlight moves. The lines
 * live here while ListPosition does the arithmetic on line numbers, so SetLines must give it the
 * new count before moving it. Draw reads this state; HandleKey changes it and answers with a
 * FormAction. Line numbers start at 1 and the vector at 0, hence the line - 1 wherever a line is
 * fetched.
 */
#include "tui/list_box.h"

#include "tui/draw.h"

namespace kolvar::tui {

ListBox::ListBox(int id, int column, int row, int width, int height)
    : Item(id, column, row, width, height) {
  position_.SetPage(height);
}

void ListBox::SetLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  // Count and page come before Home, whose Normalize uses both: with no lines it sets the
  // highlight to 0, otherwise to 1.
  position_.SetCount(static_cast<int>(lines_.size()));
  position_.SetPage(Height());
  position_.Home();
}

void ListBox::SetCurrent(int line) {
  position_.SetCurrent(line);
  position_.Normalize();
}

std::string ListBox::CurrentText() const {
  const int line = position_.Current();
  return line >= 1 ? lines_[line - 1] : std::string();
}

void ListBox::Draw(Painter& painter, bool active) const {
  const Palette& p = painter.Colors();
  const Attribute off = Enabled() ? p.listOff : p.fieldInactive;
  const int width = TextWidth();
  for (int r = 0; r < Height(); ++r) {
    const int line = position_.Top() + r;
    const int row = Row() + r;
    painter.Fill(Column(), row, width, 1, ' ', off);
    if (lines_.empty()) {
      if (r == 0) painter.Text(Column() + 1, row, placeholder_.substr(0, width - 1), off);
      continue;
    }
    if (line > static_cast<int>(lines_.size())) continue;
    const bool current = line == position_.Current();
    const Attribute attr = current && active ? p.listOn : off;
    painter.Fill(Column(), row, width, 1, ' ', attr);
    // The highlighted line keeps a mark while the list is not active.
    if (current && !active) painter.Text(Column(), row, "\x10", attr);
    painter.Text(Column() + 1, row, std::string_view(lines_[line - 1]).substr(0, width - 1), attr);
    if (current && active) painter.ShowCursor(Column(), row);
  }
  if (BarShown()) {
    const int column = Column() + Width() - 1;
    const Attribute attr = p.windowIcons;
    painter.Fill(column, Row(), 1, Height(), cp437::kShadeLight, attr);
    painter.Text(column, Row(), "\x1E", attr);
    painter.Text(column, Row() + Height() - 1, "\x1F", attr);
    const int count = static_cast<int>(lines_.size());
    if (Height() > 2 && count > 1) {
      const int thumb = Row() + 1 + (position_.Current() - 1) * (Height() - 3) / (count - 1);
      painter.Text(column, thumb, "\xFE", attr);
    }
  }
}

FormAction ListBox::Choose() {
  if (!choose_) return FormAction::NoAction;
  return choose_(position_.Current());
}

FormAction ListBox::HandleKey(Form&, const InputEvent& event) {
  if (MoveByKey(position_, event.key)) return FormAction::NoAction;
  switch (event.key) {
    case kKeyEnter:
      return Choose();
    case kMouseLeft:
    case kMouseDoubleClick: {
      const bool onBar = BarShown() && event.column == Column() + Width() - 1;
      // Between the arrows, the half of the bar that was clicked decides the direction, wherever
      // the thumb stands.
      if (onBar) {
        if (event.row == Row())
          position_.Move(-1);
        else if (event.row == Row() + Height() - 1)
          position_.Move(+1);
        else if (event.row < Row() + Height() / 2)
          position_.PageUp();
        else
          position_.PageDown();
        return FormAction::NoAction;
      }
      const int line = position_.Top() + event.row - Row();
      if (line < 1 || line > static_cast<int>(lines_.size())) return FormAction::NoAction;
      SetCurrent(line);
      // SetCurrent has already moved the highlight, so the hook gets the clicked line.
      return event.key == kMouseDoubleClick ? Choose() : FormAction::NoAction;
    }
    default:
      return FormAction::KeyNotUsed;
  }
  return FormAction::NoAction;
}

}  // namespace kolvar::tui
