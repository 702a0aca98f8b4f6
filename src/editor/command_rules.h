#pragma once
// Which fields and menu commands each mode of the editor allows: browsing, editing, a file
// that may only be read, an empty file. One table, read by the enabling of the fields and
// buttons and by the commands that refuse to write into a read-only file.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kolvar {

/// The state a field's or command's availability depends on.
struct ModeFacts {
  bool browse = true;
  int page = 1;
  int recordCount = 0;
  int position = 0;  // of the current design, from 0
};

/// Where in the index file the current design must stand for a command.
enum class Neighbour : uint8_t { Any, HasNext, HasPrevious };

/// One row of the table: the field or button ids it covers (a run of them, such as the
/// equipment rows' item fields), the modes in which they are enabled, and the words of the
/// read-only warning for a command that rewrites the index file (empty: not refused there;
/// Save, Append and Create are refused by the file's own check when they write).
struct CommandRule {
  int firstId;
  int lastId;
  bool inBrowse;
  bool inEdit;
  int notOnPage;  // 0, or the page on which it is off (a page turn, the name on page 2)
  bool needsRecords;
  Neighbour neighbour;
  /// Where the modes allow it, the design decides: the form enables the field as it shows the
  /// design (the turret of a four-legged design, the amount of a row of ammunition).
  bool byDesign;
  std::string_view readOnlyAction;

  bool Covers(int id) const { return id >= firstId && id <= lastId; }
};

/// The row of the table that covers the field or button id; each field and button of the main
/// screen is covered by one (null for any other id).
const CommandRule* RuleFor(int id);

/// Whether the modes allow the row's fields or buttons in that state.
bool Allowed(const CommandRule& rule, const ModeFacts& facts);

/// The read-only warning's words for a button ("delete from"), or nothing when the command
/// is not refused in a read-only file.
std::optional<std::string_view> ReadOnlyAction(int buttonId);

}  // namespace kolvar
