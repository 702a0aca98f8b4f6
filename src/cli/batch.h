#pragma once
// The batch interface: options beginning with "-", for scripts and for reports without the
// screen.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "base/cp437.h"

namespace kolvar {

/// Runs one batch command; returns the exit status (0 done, 1 a check found an illegal design
/// or a doubtful table line, 2 bad usage or a file problem). Data goes to out (texts of
/// records and tables in `encoding`, with their control bytes made visible), messages to err.
/// Bad usage is one line "kolvar: ..." and a hint to --help on err, and nothing else.
int RunBatch(const std::vector<std::string>& args, TextEncoding encoding, std::ostream& out,
             std::ostream& err);

/// The screen editor's arguments when the command line asks for the editor: every command
/// line whose first argument does not begin with "-", as it stands, and one whose first
/// argument is "--", without it (so an index file may begin with "-"). Nothing when the
/// command line is for the batch interface.
std::optional<std::vector<std::string>> EditorArguments(const std::vector<std::string>& args);

}  // namespace kolvar
