/*
 * Holds the label drawing of Painter and the defaults an item gets when it overrides nothing.
 */
#include "tui/item.h"

#include "tui/draw.h"
#include "tui/hot_text.h"

namespace kolvar::tui {

int Painter::HotText(int column, int row, std::string_view label, Attribute normal, Attribute hot) {
  return PutHotText(screen_, ScreenColumn(column), ScreenRow(row), label, normal, hot);
}

// Worked out on each call, so a new label takes effect at once.
KeyCode Item::HotKey() const { return HotKeyOf(label_); }

FormAction Item::OnHotKey(Form&) { return FormAction::NoAction; }

void Item::Activate(Form&) {}

FormAction Item::HandleKey(Form&, const InputEvent&) { return FormAction::KeyNotUsed; }

void Item::Release(Form&) {}

}  // namespace kolvar::tui
