/*
 * Composes frames, titles, dividers and hot-key labels from Screen's fill, set and text calls.
 * Frames and dividers take their characters from one table per border style, so a divider's ends
 * fit the frame when both are given the same style.
 */
#include "tui/draw.h"

#include <algorithm>

namespace kolvar::tui {

BoxChars BoxCharsOf(BorderStyle style) {
  switch (style) {
    case BorderStyle::Double:
      return {201, 187, 200, 188, 205, 186, 209, 207};
    case BorderStyle::DoubleSides:
      return {214, 183, 211, 189, 196, 186, 194, 193};
    case BorderStyle::None:
      // A frame without a border is drawn in blanks, so it still overwrites the cells under its
      // edges; only a divider shows, as a plain vertical line.
      return {' ', ' ', ' ', ' ', ' ', ' ', 179, 179};
    case BorderStyle::Single:
    default:
      return {218, 191, 192, 217, 196, 179, 194, 193};
  }
}

void DrawBox(Screen& screen, Rect box, BorderStyle style, Attribute attr) {
  const auto [left, top, right, bottom] = box;
  if (right < left || bottom < top) return;
  const BoxChars b = BoxCharsOf(style);
  screen.Fill(left + 1, top, right - 1, top, b.horizontal, attr);
  screen.Fill(left + 1, bottom, right - 1, bottom, b.horizontal, attr);
  screen.Fill(left, top + 1, left, bottom - 1, b.vertical, attr);
  screen.Fill(right, top + 1, right, bottom - 1, b.vertical, attr);
  screen.Set(left, top, Cell{b.topLeft, attr});
  screen.Set(right, top, Cell{b.topRight, attr});
  screen.Set(left, bottom, Cell{b.bottomLeft, attr});
  screen.Set(right, bottom, Cell{b.bottomRight, attr});
}

int TitleColumn(Rect box, int length) {
  const int inside = std::max(box.right - box.left - 1, 0);
  length = std::min(length, inside);
  // An odd column left over goes to the right: a box from 18 to 63 has 44 columns inside, so 15
  // characters leave 29 and start at 18 + 1 + 14 = 33.
  return box.left + 1 + (inside - length) / 2;
}

void DrawTitle(Screen& screen, Rect box, std::string_view title, Attribute attr) {
  const int inside = std::max(box.right - box.left - 1, 0);
  if (title.size() > static_cast<size_t>(inside)) title = title.substr(0, inside);
  screen.PutText(TitleColumn(box, static_cast<int>(title.size())), box.top, title, attr);
}

void DrawDivider(Screen& screen, int column, Rect frame, BorderStyle style, Attribute attr) {
  const BoxChars b = BoxCharsOf(style);
  // The line stops one row short of the frame at both ends, where the tees go.
  screen.Fill(column, frame.top + 1, column, frame.bottom - 1, cp437::kSingleVertical, attr);
  screen.Set(column, frame.top, Cell{b.teeDown, attr});
  screen.Set(column, frame.bottom, Cell{b.teeUp, attr});
}

int PutHotText(Screen& screen, int column, int row, std::string_view label, Attribute normal,
               Attribute hot) {
  // The runs between tildes, each in one attribute: marked runs in the hot one.
  bool marked = false;
  int c = column;
  // Each tilde flips the attribute and takes no column. "~O~K" gives an empty run, "O" in hot and
  // "K" in normal, and returns 2. A tilde without a partner marks the rest of the label.
  for (size_t from = 0; from <= label.size();) {
    const size_t tilde = std::min(label.find('~', from), label.size());
    const std::string_view run = label.substr(from, tilde - from);
    screen.PutText(c, row, run, marked ? hot : normal);
    c += static_cast<int>(run.size());
    marked = !marked;
    from = tilde + 1;
  }
  return c - column;
}

}  // namespace kolvar::tui
