#include "tui/ui.h"

namespace kolvar::tui {

Ui::Ui(Screen& screen, Backend& backend, TextEncoding encoding)
    : screen_(screen), backend_(backend), encoding_(encoding) {}

InputEvent Ui::ReadEvent() {
  if (!pending_.empty()) {
    const InputEvent event = pending_.front();
    pending_.pop_front();
    return event;
  }
  for (;;) {
    backend_.Present(screen_);
    InputEvent event = backend_.ReadEvent();
    if (event.key == kKeyResize) {
      screen_.Resize(backend_.Rows(), Screen::kColumns);
      if (resizeHook_) resizeHook_();
      continue;
    }
    if (keyHook_) {
      // The hook may install another hook while it runs (the print dialog swaps itself out),
      // which would destroy the callable being executed; run a copy.
      const KeyHook hook = keyHook_;
      hook(event.key);
    }
    if (event.key == kKeyNone) continue;
    return event;
  }
}

void Ui::ShowHelpLine(std::string_view text) {
  const int row = MessageRow();
  const Attribute attr = palette_.messageLine;
  screen_.Fill(1, row, screen_.Columns(), row, ' ', attr);
  screen_.PutText(1, row, text, attr);
}

}  // namespace kolvar::tui
