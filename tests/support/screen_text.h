#pragma once
// Looking for text on a screen of the toolkit, as a test sees what the user saw.
//
// A box breaks its text between words where the width runs out, and where it does depends on
// what the text holds (a path in a temporary directory is as long as TMPDIR makes it). So a
// text is looked for on each row and also in the text of every framed box read as one text:
// its rows inside the frame joined by a blank (or, for a word broken anywhere, by nothing),
// runs of blanks counted as one.
//
//   EXPECT_TRUE(Shows(screen, "open for writing in another editor"));  // however it wraps

#include <string>
#include <string_view>
#include <vector>

#include "tui/screen.h"

namespace kolvar::testing {

/// The text inside every framed box of the rows (CP437 bytes, column 1 first): for each box,
/// its inside rows joined by a blank, then the same rows trimmed and joined by nothing; every
/// run of blanks one blank.
std::vector<std::string> BoxTexts(const std::vector<std::string>& rows);

/// Runs of blanks as one blank.
std::string CollapseBlanks(std::string_view text);

/// True when one of the rows holds the text, or a box's text does (runs of blanks in `text`
/// counting as one blank).
bool RowsShow(const std::vector<std::string>& rows, std::string_view text);

/// The screen's rows as CP437 bytes.
inline std::vector<std::string> ScreenRows(const tui::Screen& screen) {
  std::vector<std::string> rows;
  rows.reserve(static_cast<size_t>(screen.Rows()));
  for (int r = 1; r <= screen.Rows(); ++r) rows.push_back(screen.RowText(r));
  return rows;
}

/// True when the screen shows the text on one row or inside a box, however the box wraps it.
inline bool Shows(const tui::Screen& screen, std::string_view text) {
  return RowsShow(ScreenRows(screen), text);
}

}  // namespace kolvar::testing
