// (A file of its own: <term.h> defines macros such as `columns`.)
#include "bench/terminfo_strings.h"

#include <curses.h>
#include <term.h>

#include <algorithm>

namespace kolvar::testing {

std::optional<TerminalEntry> TerminalEntryOf(const char* term) {
  int status = 0;
  if (setupterm(term, -1, &status) != OK) return std::nullopt;
  TerminalEntry entry;
  entry.strings = tui::terminal::TerminalStrings::Loaded();
  entry.colors = std::max(0, tigetnum("colors"));
  del_curterm(cur_term);
  return entry;
}

}  // namespace kolvar::testing
