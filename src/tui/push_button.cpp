/*
 * Draws push buttons and fixed text, and turns key events into a button's stored action. Setting a
 * caption keeps the width and hot key in step with it. HandleKey only returns the action or
 * KeyNotUsed and leaves acting on it to the caller.
 */
#include "tui/push_button.h"

#include <algorithm>

#include "tui/hot_text.h"

namespace kolvar::tui {

// The base is initialised before label is moved into caption_, so the width comes from the intact
// text; the hot key must then be read from caption_.
PushButton::PushButton(int id, int column, int row, std::string label, FormAction action,
                       std::string helpLine)
    : Item(id, column, row, VisibleLength(label)),
      caption_(std::move(label)),
      action_(action),
      hotKey_(HotKeyOf(caption_)) {
  SetHelpLine(std::move(helpLine));
}

void PushButton::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  // This also replaces a key given earlier through SetHotKey, so an override has to be set again
  // afterwards.
  hotKey_ = HotKeyOf(caption_);
  SetSize(VisibleLength(caption_));
}

FormAction PushButton::OnHotKey(Form&) { return action_; }

void PushButton::Draw(Painter& painter, bool active) const {
  const Palette& p = painter.Colors();
  if (!Enabled()) {
    painter.HotText(Column(), Row(), caption_, p.fieldInactive, p.fieldInactive);
    return;
  }
  if (active)
    painter.HotText(Column(), Row(), caption_, p.buttonActive, p.buttonActiveHotkey);
  else
    painter.HotText(Column(), Row(), caption_, p.buttonInactive, p.buttonInactiveHotkey);
}

FormAction PushButton::HandleKey(Form&, const InputEvent& event) {
  switch (event.key) {
    case kKeyEnter:
    case kKeySpace:
    case kMouseLeft:
    case kMouseDoubleClick:
      return action_;
    default:
      // Without the kKeyNone test, a button with no hot key would answer an event whose key is
      // kKeyNone.
      if (hotKey_ != kKeyNone && event.key == hotKey_) return action_;
      return FormAction::KeyNotUsed;
  }
}

TextItem::TextItem(int column, int row, std::string text, int id)
    : Item(id, column, row, static_cast<int>(text.size())), text_(std::move(text)) {}

void TextItem::SetText(std::string text) {
  text_ = std::move(text);
  // Eight characters followed by three keep the width at 8, so the fill in Draw blanks the other
  // five.
  SetSize(std::max(Width(), static_cast<int>(text_.size())));
}

void TextItem::Draw(Painter& painter, bool) const {
  const Attribute attr = attr_ ? attr_ : painter.Colors().windowBody;
  painter.Fill(Column(), Row(), Width(), 1, ' ', attr);
  painter.Text(Column(), Row(), text_, attr);
}

}  // namespace kolvar::tui
