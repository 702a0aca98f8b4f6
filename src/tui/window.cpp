/*
 * Draws a framed window straight into the shared screen and gives back what it covered. Showing
 * copies every cell under the outer bounds into a buffer, and hiding writes that buffer back, so
 * the bounds must stay fixed in between. Windows that overlap have to be hidden in the reverse
 * order of showing, or an older copy overwrites cells still in use.
 */
#include "tui/window.h"

#include <algorithm>

namespace kolvar::tui {

Window::Window(Ui& ui, Rect bounds, BorderStyle style, std::string title)
    : ui_(ui),
      left_(bounds.left),
      top_(bounds.top),
      right_(bounds.right),
      bottom_(bounds.bottom),
      style_(style),
      title_(std::move(title)) {}

Window::~Window() { Hide(); }

void Window::Show() {
  if (shown_) return;
  const Screen& screen = ui_.GetScreen();
  saved_.clear();
  saved_.reserve(static_cast<size_t>(right_ - left_ + 1) * (bottom_ - top_ + 1));
  // Cells are saved row by row, left to right; Hide walks the same order with a single index, so
  // the two loops must change together.
  for (int r = top_; r <= bottom_; ++r)
    for (int c = left_; c <= right_; ++c) saved_.push_back(screen.At(c, r));
  shown_ = true;
  Draw();
}

void Window::Hide() {
  if (!shown_) return;
  Screen& screen = ui_.GetScreen();
  size_t i = 0;
  for (int r = top_; r <= bottom_; ++r)
    for (int c = left_; c <= right_; ++c) screen.Set(c, r, saved_[i++]);
  saved_.clear();
  shown_ = false;
}

void Window::Draw() {
  const Palette& p = ui_.Colors();
  ui_.GetScreen().Fill(left_ + 1, top_ + 1, right_ - 1, bottom_ - 1, ' ', p.windowBody);
  DrawFrame();
}

void Window::DrawFrame() {
  const Palette& p = ui_.Colors();
  Screen& screen = ui_.GetScreen();
  DrawBox(screen, Bounds(), style_, p.windowBorder);
  if (!title_.empty()) DrawTitle(screen, Bounds(), title_, p.windowTitle);
  if (closeIcon_) {
    const uint8_t icon[3] = {'[', cp437::kSmallSquare, ']'};
    for (int i = 0; i < 3; ++i) screen.Set(left_ + 2 + i, top_, Cell{icon[i], p.windowIcons});
  }
}

void Window::SetTitle(std::string title) {
  title_ = std::move(title);
  if (shown_) DrawFrame();
}

bool Window::OnCloseIcon(int column, int row) const {
  return closeIcon_ && row == top_ && column >= left_ + 2 && column <= left_ + 4;
}

void Window::SetBounds(Rect bounds) {
  // New bounds while shown would make Hide put the saved cells back in the wrong place, or read
  // past their end.
  if (shown_) return;
  left_ = bounds.left;
  top_ = bounds.top;
  right_ = bounds.right;
  bottom_ = bounds.bottom;
}

void Window::PutText(int column, int row, std::string_view text, Attribute attr) {
  if (row < 1 || row > InsideHeight() || column > InsideWidth()) return;
  if (column < 1) {
    // Column 1 is the first inside cell, so text at column -1 loses 1 - (-1) = 2 characters:
    // "Hello" becomes "llo" at column 1.
    const size_t skip = static_cast<size_t>(1 - column);
    if (skip >= text.size()) return;
    text.remove_prefix(skip);
    column = 1;
  }
  const int columnsLeft = InsideWidth() - column + 1;
  const size_t room = static_cast<size_t>(columnsLeft);
  if (text.size() > room) text = text.substr(0, room);
  ui_.GetScreen().PutText(InsideLeft() + column - 1, InsideTop() + row - 1, text, attr);
}

}  // namespace kolvar::tui
