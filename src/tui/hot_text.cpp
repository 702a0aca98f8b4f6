/*
 * Reads "~x~" labels: their shown text and width without tildes, and the Alt key code of their
 * marked letter.
 */
#include "tui/hot_text.h"

namespace kolvar::tui {

std::string VisibleText(std::string_view label) {
  std::string text;
  text.reserve(label.size());
  for (char c : label)
    if (c != '~') text += c;
  return text;
}

int VisibleLength(std::string_view label) {
  int n = 0;
  for (char c : label)
    if (c != '~') ++n;
  return n;
}

char HotLetter(std::string_view label) {
  const size_t tilde = label.find('~');
  // A tilde at the very end marks nothing.
  if (tilde == std::string_view::npos || tilde + 1 >= label.size()) return 0;
  const char c = label[tilde + 1];
  return c == '~' ? 0 : c;
}

KeyCode AltKeyFor(char ch) {
  // '3' gives 376 + 2 = 378.
  if (ch >= '1' && ch <= '9') return 376 + (ch - '1');
  // Zero comes after nine here, so it needs its own case.
  if (ch == '0') return 385;
  return AltKey(ch);
}

KeyCode HotKeyOf(std::string_view label) { return AltKeyFor(HotLetter(label)); }

}  // namespace kolvar::tui
