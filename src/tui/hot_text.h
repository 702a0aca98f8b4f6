#pragma once
// Labels mark their hot-key letter between tildes (" ~O~pen "): the tildes are not shown and
// the marked letter is drawn in the hot-key colour.

#include <string>
#include <string_view>

#include "tui/keys.h"

namespace kolvar::tui {

/// The label without its tildes.
std::string VisibleText(std::string_view label);
/// Width of the label on screen.
int VisibleLength(std::string_view label);
/// The first marked character, or 0 when the label marks none.
char HotLetter(std::string_view label);
/// Alt plus a letter or a digit (Alt-1 376 .. Alt-9 384, Alt-0 385); 0 for anything else.
KeyCode AltKeyFor(char ch);
/// AltKeyFor(HotLetter(label)).
KeyCode HotKeyOf(std::string_view label);

}  // namespace kolvar::tui
