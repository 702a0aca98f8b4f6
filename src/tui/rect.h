#pragma once
// A rectangle of screen cells by its corners, the one way the toolkit takes an area.

namespace kolvar::tui {

/// Columns left..right and rows top..bottom, both corners included (1-based screen
/// coordinates): a box's outer corners, border and all.
///   DrawBox(screen, Rect{1, 1, 80, 50}, BorderStyle::Single, attr);
struct Rect {
  int left = 1;
  int top = 1;
  int right = 1;
  int bottom = 1;

  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  bool Contains(int column, int row) const {
    return column >= left && column <= right && row >= top && row <= bottom;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace kolvar::tui
