#pragma once
// Which menu commands each mode of the editor allows: browsing, editing, a file that may only
// be read, an empty file. One table, read by the button enabling and by the commands that
// refuse to write into a read-only file.

#include <optional>
#include <span>
#include <string_view>

namespace kolvar {

/// The state a command's availability depends on.
struct ModeFacts {
  bool browse = true;
  int page = 1;
  int recordCount = 0;
  int position = 0;  // of the current design, from 0
};

/// Where in the index file the current design must stand for a command.
enum class Neighbour : uint8_t { Any, HasNext, HasPrevious };

/// One command's row: in which modes its button is enabled, and the words of the read-only
/// warning for a command that rewrites the index file (empty: not refused there; Save,
/// Append and Create are refused by the file's own check when they write).
struct CommandRule {
  int buttonId;
  bool inBrowse;
  bool inEdit;
  int notOnPage;  // 0, or the page on which the command (a page turn) is off
  bool needsRecords;
  Neighbour neighbour;
  std::string_view readOnlyAction;
};

/// The rules of the buttons whose enabling changes with the mode; the others (Append, View,
/// Help, Util) are always enabled.
std::span<const CommandRule> CommandRules();

/// Whether the rule's button is enabled in that state.
bool Allowed(const CommandRule& rule, const ModeFacts& facts);

/// The read-only warning's words for a button ("delete from"), or nothing when the command
/// is not refused in a read-only file.
std::optional<std::string_view> ReadOnlyAction(int buttonId);

}  // namespace kolvar
