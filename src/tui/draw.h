#pragma once
// Direct screen writing: boxes in the three border styles, centred titles, hot-key text.
// Everything takes screen coordinates (1-based) and clips at the screen's edges.

#include <cstdint>
#include <string_view>

#include "tui/rect.h"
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

/// The frame of a box with those outer corners; the inside is untouched.
void DrawBox(Screen& screen, Rect box, BorderStyle style, Attribute attr);
/// The title centred on the top line of the box, cut to fit inside the corners.
void DrawTitle(Screen& screen, Rect box, std::string_view title, Attribute attr);
/// Column where a title of that length starts on the box's top line.
int TitleColumn(Rect box, int length);
/// A single vertical line in `column` from the frame's top line to its bottom line, whose
/// ends join those lines of a frame of the given style.
void DrawDivider(Screen& screen, int column, Rect frame, BorderStyle style, Attribute attr);
/// A "~x~" label: the marked characters in `hot`, the others in `normal`; returns the width.
int PutHotText(Screen& screen, int column, int row, std::string_view label, Attribute normal,
               Attribute hot);

}  // namespace kolvar::tui
