#pragma once
// File names on the screen: a path is used whole for every file operation, and only what is
// shown of it is shortened, keeping its end (the file name) in view.

#include <string>
#include <string_view>

namespace kolvar::tui {

/// The path as it fits in `width` columns: whole when it fits; otherwise "..." and as much of
/// its end as fits, beginning at a "/" when one lies in that end (".../bbbb/DESIGNS.MIX"), so
/// the file name stays whole while it is not wider than the room itself. Never longer than
/// `width` (a width below 4 shows the last characters only).
std::string FitPath(std::string_view path, size_t width);

}  // namespace kolvar::tui
