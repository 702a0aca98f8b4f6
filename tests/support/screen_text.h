#pragma once
// Looking for text on a screen of the toolkit, as a test sees what the user saw.

#include <string>
#include <string_view>

#include "tui/screen.h"

namespace kolvar::testing {

/// True when some row of the screen holds the text.
inline bool Shows(const tui::Screen& screen, std::string_view text) {
  for (int r = 1; r <= screen.Rows(); ++r)
    if (screen.RowText(r).find(text) != std::string::npos) return true;
  return false;
}

}  // namespace kolvar::testing
