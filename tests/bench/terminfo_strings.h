#pragma once
// The escape sink's strings of a terminal type as its terminfo entry gives them.

#include <optional>

#include "tui/terminal/escape_sink.h"

namespace kolvar::testing {

struct TerminalEntry {
  tui::terminal::TerminalStrings strings;
  int colors = 0;
};

/// The entry of `term`, loaded and unloaded again; nothing when this machine has none.
std::optional<TerminalEntry> TerminalEntryOf(const char* term);

}  // namespace kolvar::testing
