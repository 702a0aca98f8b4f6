#pragma once
// The interactive editor's entry point.

#include <string>
#include <vector>

namespace kolvar {

/// Runs the editor with the command-line arguments (an index file name, /Cfile); returns the
/// exit status.
int RunEditor(const std::vector<std::string>& args);

}  // namespace kolvar
