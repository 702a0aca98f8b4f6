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
    PutUpNotice();
    backend_.Present(screen_);
    if (idleHook_) idleHook_();
    InputEvent event = backend_.ReadEvent();
    if (event.key == kKeyResize) {
      // The screen keeps its size: the backend shows it whole again, through a viewport when
      // the terminal has fewer rows. An owner that repaints puts a new message line under the
      // notice, which goes up again over it.
      if (resizeHook_) {
        noticeShown_ = false;
        resizeHook_();
      }
      continue;
    }
    TakeDownNotice();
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

void Ui::ShowNotice(std::string text) {
  TakeDownNotice();
  notice_ = std::move(text);
}

void Ui::PutUpNotice() {
  if (notice_.empty() || noticeShown_) return;
  const int row = MessageRow();
  beneathNotice_.clear();
  for (int column = 1; column <= screen_.Columns(); ++column)
    beneathNotice_.push_back(screen_.At(column, row));
  screen_.Fill(1, row, screen_.Columns(), row, ' ', palette_.messageLine);
  screen_.PutText(1, row, notice_, palette_.messageLine);
  noticeShown_ = true;
}

void Ui::TakeDownNotice() {
  if (noticeShown_) {
    const int row = MessageRow();
    for (int column = 1; column <= static_cast<int>(beneathNotice_.size()); ++column)
      screen_.Set(column, row, beneathNotice_[static_cast<size_t>(column - 1)]);
  }
  noticeShown_ = false;
  notice_.clear();
}

void Ui::ShowHelpLine(std::string_view text) {
  const int row = MessageRow();
  const Attribute attr = palette_.messageLine;
  screen_.Fill(1, row, screen_.Columns(), row, ' ', attr);
  screen_.PutText(1, row, text, attr);
}

}  // namespace kolvar::tui
