#pragma once
// Direct screen writing: boxes in the three border styles, centred titles, hot-key text.
// Everything takes screen coordinates (1-based) and clips at the screen's edges.

#include <cstdint>
#include <string_view>

#include "tui/screen.h"

namespace kolvar::tui {

/// 1 single line, 2 double line, 3 double vertical sides with single top and bottom lines.
enum class BorderStyle : uint8_t { None = 0, Single = 1, Double = 2, DoubleSides = 3 };

/// The CP437 characters of one border style.
struct BoxChars {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
  uint8_t teeDown;  // where a single vertical line meets the top line
  uint8_t teeUp;    // where it meets the bottom line
};
BoxChars BoxCharsOf(BorderStyle style);

/// CP437 characters the toolkit draws with.
namespace cp437 {
constexpr uint8_t kSingleVertical = 179;
constexpr uint8_t kShadeLight = 176;
constexpr uint8_t kShadeMedium = 177;
constexpr uint8_t kSmallSquare = 254;
constexpr uint8_t kArrowUp = 30;  // small triangles
constexpr uint8_t kArrowDown = 31;
constexpr uint8_t kArrowLeft = 17;
constexpr uint8_t kArrowRight = 16;
constexpr uint8_t kCheckMark = 251;  // the tag mark of list lines
}  // namespace cp437

/// The frame of a box with outer corners (left, top)-(right, bottom); the inside is untouched.
void DrawBox(Screen& screen, int left, int top, int right, int bottom, BorderStyle style,
             Attribute attr);
/// The title centred on the top line of a box from left to right, cut to fit inside the corners.
void DrawTitle(Screen& screen, int left, int right, int top, std::string_view title,
               Attribute attr);
/// Column where a title of that length starts on a box from left to right.
int TitleColumn(int left, int right, int length);
/// A single vertical line from top to bottom whose ends join the horizontal lines of a frame
/// of the given style drawn on rows top and bottom.
void DrawDivider(Screen& screen, int column, int top, int bottom, BorderStyle frame,
                 Attribute attr);
/// A "~x~" label: the marked characters in `hot`, the others in `normal`; returns the width.
int PutHotText(Screen& screen, int column, int row, std::string_view label, Attribute normal,
               Attribute hot);

}  // namespace kolvar::tui
