#pragma once
// What the editor says about a kept copy of unsaved work: the question that offers it back,
// the box that reports one it must leave alone, and the box when none can be kept.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "storage/storage_result.h"

namespace kolvar {

/// When a copy was kept, in local time: "2026-05-03 at 14:32".
std::string KeptTimeText(int64_t keptAt);

/// The body of the Proceed/Abort question for a kept design: its name, where it belongs
/// (`position` from 0, or a new design), the index file and when it was kept.
std::vector<std::string> RecoveryQuestion(std::string_view name, int position, bool newDesign,
                                          std::string_view fileName, int64_t keptAt);

/// The body of the " Warning " box for a recovery file the editor leaves alone. `shownName` is
/// the file as the user can find it; `why` is a sentence that reads after "It ".
std::vector<std::string> RecoveryLeftAlone(std::string_view shownName, std::string_view why);

/// The body of the " Warning " box when the unsaved design cannot be kept.
std::vector<std::string> RecoveryNotKept(const StorageError& error);

}  // namespace kolvar
