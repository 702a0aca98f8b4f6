/*
 * Draws frames, titles, dividers and hot-key labels as character cells in a Screen. BoxCharsOf
 * supplies the characters for both DrawBox and DrawDivider, so a divider joins its frame when both
 * are given the same style. The frame has to be drawn first, because titles and dividers replace
 * cells of its lines.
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
      // Without a border the tees are plain vertical lines, so a divider runs unbroken to its
      // ends.
      return {' ', ' ', ' ', ' ', ' ', ' ', 179, 179};
    case BorderStyle::Single:
    default:
      return {218, 191, 192, 217, 196, 179, 194, 193};
  }
}

void DrawBox(Screen& screen, int left, int top, int right, int bottom, BorderStyle style,
             Attribute attr) {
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

// From 1 to 10 there are 8 inside columns; a title of 3 starts at 1 + 1 + 5 / 2 = 4, and the odd
// spare column falls on the right.
int TitleColumn(int left, int right, int length) {
  const int inside = std::max(right - left - 1, 0);
  length = std::min(length, inside);
  return left + 1 + (inside - length) / 2;
}

void DrawTitle(Screen& screen, int left, int right, int top, std::string_view title,
               Attribute attr) {
  const int inside = std::max(right - left - 1, 0);
  if (title.size() > static_cast<size_t>(inside)) title = title.substr(0, inside);
  screen.PutText(TitleColumn(left, right, static_cast<int>(title.size())), top, title, attr);
}

void DrawDivider(Screen& screen, int column, int top, int bottom, BorderStyle frame,
                 Attribute attr) {
  const BoxChars b = BoxCharsOf(frame);
  screen.Fill(column, top + 1, column, bottom - 1, cp437::kSingleVertical, attr);
  screen.Set(column, top, Cell{b.teeDown, attr});
  screen.Set(column, bottom, Cell{b.teeUp, attr});
}

// A "~" switches the colour and takes no column: "~F~ile" draws "F" in hot, "ile" in normal, and
// returns 4. An unpaired one leaves the rest of the label hot.
int PutHotText(Screen& screen, int column, int row, std::string_view label, Attribute normal,
               Attribute hot) {
  bool marked = false;
  int c = column;
  for (char ch : label) {
    if (ch == '~') {
      marked = !marked;
      continue;
    }
    screen.Set(c++, row, Cell{static_cast<uint8_t>(ch), marked ? hot : normal});
  }
  return c - column;
}

}  // namespace kolvar::tui
