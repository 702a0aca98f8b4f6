#pragma once
// Start-up of the screen editor: the command line, the 50-row check, the data tables, the
// colour file, the main window and the first index file; then the editor runs.

#include <string>
#include <vector>

#include "tui/ui.h"

namespace kolvar {

/// What the command line sets: the first index file's default name and the colour file.
struct CommandLine {
  std::string fileName;                       // the last such argument, whole
  std::string colorFileName = "DEFAULT.COL";  // "/C" + name, the name whole
};

/// Applies the arguments in order: "/C" (either case) names the colour file, anything else
/// the index file. Names are kept whole, however long: they are paths to open.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

/// Exit statuses of a run.
constexpr int kExitNormal = 0;
constexpr int kExitAborted = 2;

/// Runs the whole session on a toolkit that is already set up (the terminal asked for 80x50);
/// returns the exit status. A terminal narrower than 80 columns or shorter than 50 rows is
/// warned about first; Abort there ends with kExitAborted. The caller restores the terminal
/// afterwards.
int RunEditorSession(tui::Ui& ui, const std::vector<std::string>& args);

}  // namespace kolvar
