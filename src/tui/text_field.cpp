/*
 * Edits one line of text in a fixed-width field and scrolls it to keep the cursor visible.
 * HandleKey deals with Enter and mouse clicks itself and hands the rest to ApplyEditKey, whose
 * result decides whether the key goes back to the form. The cursor stays between 0 and the text's
 * length, and the scroll offset follows it through KeepCursorInView. IntegerField reuses all this,
 * narrowing the accepted characters and converting between text and int.
 */
#include "tui/text_field.h"

#include <algorithm>
#include <charconv>

namespace kolvar::tui {

TextField::TextField(int id, int column, int row, int width, int maxLength)
    : Item(id, column, row, width), maxLength_(std::max(maxLength, 0)) {}

void TextField::SetText(std::string text) {
  if (text.size() > static_cast<size_t>(maxLength_)) text.resize(maxLength_);
  text_ = std::move(text);
  cursor_ = static_cast<int>(text_.size());
  scroll_ = 0;
  KeepCursorInView();
}

void TextField::SetCursorPosition(int position) {
  cursor_ = std::clamp(position, 0, static_cast<int>(text_.size()));
  KeepCursorInView();
}

bool TextField::Full() const { return static_cast<int>(text_.size()) >= maxLength_; }

int TextField::CursorCell() const {
  // The cell after the last character is wanted only while a character can still be typed
  // there; in a full field the cursor stands on the last character, so a field as wide as
  // its longest text shows all of it ("14" in a two-column number field, not "4").
  const bool pastFullText = cursor_ > 0 && cursor_ == static_cast<int>(text_.size()) && Full();
  return pastFullText ? cursor_ - 1 : cursor_;
}

// Shifts the text by the least that brings the cursor's cell into view. With width 10 and offset
// 0, cell 12 gives 12 - 10 + 1 = 3, so cells 3 to 12 show.
void TextField::KeepCursorInView() {
  const int width = std::max(Width(), 1);
  const int cell = CursorCell();
  if (cell < scroll_) scroll_ = cell;
  if (cell >= scroll_ + width) scroll_ = cell - width + 1;
  scroll_ = std::max(scroll_, 0);
}

void TextField::SetMaxLength(int maxLength) {
  maxLength_ = std::max(maxLength, 0);
  if (text_.size() > static_cast<size_t>(maxLength_)) text_.resize(maxLength_);
  // The cut may leave the cursor past the end, and a new maximum can change which cell it is drawn
  // on; this settles both.
  SetCursorPosition(cursor_);
}

void TextField::Draw(Painter& painter, bool active) const {
  const Attribute attr = FieldColor(painter.Colors(), active);
  painter.Fill(Column(), Row(), Width(), 1, ' ', attr);
  // substr throws when its start lies past the end, hence the min.
  const std::string_view shown = std::string_view(text_).substr(
      std::min(static_cast<size_t>(scroll_), text_.size()), static_cast<size_t>(Width()));
  painter.Text(Column(), Row(), shown, attr);
  if (active)
    painter.ShowCursor(Column() + CursorCell() - scroll_, Row(),
                       insert_ ? CursorShape::Underline : CursorShape::Block);
}

void TextField::Activate(Form&) {
  SetCursorPosition(static_cast<int>(text_.size()));
  fresh_ = true;
}

bool TextField::Accepts(char, int) const { return true; }

TextField::EditResult TextField::ApplyEditKey(KeyCode key) {
  const int length = static_cast<int>(text_.size());
  // Read before fresh_ is cleared: a key normally ends the untouched state, and the paths that
  // must keep it set it again.
  const bool replace = fresh_ && replaceOnFirstKey_;
  fresh_ = false;
  if (key >= 32 && key <= 255) {
    const char ch = static_cast<char>(key);
    if (replace) {
      // Asked before clearing, so a refused character leaves both the old text and the pending
      // replacement in place.
      if (!Accepts(ch, 0)) {
        fresh_ = true;
        return EditResult::NotUsed;
      }
      text_.clear();
      cursor_ = 0;
      scroll_ = 0;
    }
    if (!Accepts(ch, cursor_)) return EditResult::NotUsed;
    // At the end there is nothing to overwrite, so overwrite mode appends too. The length limit
    // applies only in this branch, since overwriting does not lengthen the text.
    if (insert_ || cursor_ >= static_cast<int>(text_.size())) {
      if (static_cast<int>(text_.size()) >= maxLength_) return EditResult::Moved;
      text_.insert(text_.begin() + cursor_, ch);
    } else {
      text_[cursor_] = ch;
    }
    ++cursor_;
    KeepCursorInView();
    return EditResult::Changed;
  }
  switch (key) {
    case kKeyBackspace:
      if (cursor_ == 0) return EditResult::Moved;
      text_.erase(text_.begin() + (cursor_ - 1));
      --cursor_;
      KeepCursorInView();
      return EditResult::Changed;
    case kKeyDel:
      if (cursor_ >= length) return EditResult::Moved;
      text_.erase(text_.begin() + cursor_);
      return EditResult::Changed;
    case kKeyHome:
      SetCursorPosition(0);
      return EditResult::Moved;
    case kKeyEnd:
      SetCursorPosition(length);
      return EditResult::Moved;
    case kKeyLeft:
      SetCursorPosition(cursor_ - 1);
      return EditResult::Moved;
    case kKeyRight:
      SetCursorPosition(cursor_ + 1);
      return EditResult::Moved;
    case kKeyIns:
      insert_ = !insert_;
      return EditResult::Moved;
    default:
      fresh_ = replace;  // a key that is not an editing key keeps the field untouched
      return EditResult::NotUsed;
  }
}

FormAction TextField::HandleKey(Form&, const InputEvent& event) {
  if (event.key == kKeyEnter) return enterAction_;
  if (event.key == kMouseLeft || event.key == kMouseDoubleClick) {
    // A click puts the cursor under the pointer.
    if (event.row == Row()) SetCursorPosition(scroll_ + event.column - Column());
    // A click counts as touching the field: the next character edits the text instead of replacing
    // it.
    fresh_ = false;
    return FormAction::NoAction;
  }
  switch (ApplyEditKey(event.key)) {
    case EditResult::NotUsed:
      // A printable character the field refuses, such as a letter in a number field, stops here;
      // other unused keys go back to the form.
      return event.key >= 32 && event.key <= 255 ? FormAction::NoAction : FormAction::KeyNotUsed;
    case EditResult::Moved:
    case EditResult::Changed:
      break;
  }
  return FormAction::NoAction;
}

IntegerField::IntegerField(int id, int column, int row, int width)
    : TextField(id, column, row, width, width) {
  SetReplaceOnFirstKey(true);
  SetText("0");
}

bool IntegerField::Accepts(char ch, int position) const {
  if (ch >= '0' && ch <= '9') return true;
  return ch == '-' && position == 0 && (Text().empty() || Text()[0] != '-');
}

int IntegerField::Value() const {
  const std::string& text = Text();
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // An empty text, a lone "-" and a number beyond the range of int all make from_chars report an
  // error, and so read as 0.
  return result.ec == std::errc() ? value : 0;
}

void IntegerField::SetValue(int value) {
  // A preset is never cut: a value wider than the field widens what the field holds, and the
  // field scrolls.
  std::string digits = std::to_string(value);
  // The maximum has to grow before SetText, which would cut the digits: 12345 in a field 3 wide
  // raises it to 5 instead of leaving 123.
  if (static_cast<int>(digits.size()) > MaxLength()) SetMaxLength(static_cast<int>(digits.size()));
  SetText(std::move(digits));
}

}  // namespace kolvar::tui
