#pragma once
// The batch interface: options beginning with "--", for scripts and for reports without the
// screen.

#include <iosfwd>
#include <string>
#include <vector>

namespace kolvar {

/// Runs one batch command; returns the exit status (0 done, 1 a check found an illegal design,
/// 2 bad usage or a file problem). Report lines go to out, messages to err.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// True when the arguments ask for the batch interface (the first begins with "--").
bool IsBatchCommand(const std::vector<std::string>& args);

}  // namespace kolvar
