#pragma once
// Where the data files (ENGINES, WEAPONS, KOLVAR.DOC, DEFAULT.COL) are found.

#include <optional>
#include <string>

#include "base/file_io.h"  // ReadWholeFile, for the callers that find a file and read it

namespace kolvar {

/// The data directory: KOLVAR_DATA when set, else ../share/kolvar beside an installed binary,
/// else the source tree's data/ fixed at build time.
std::string DataDirectory();

/// The path of a data file: the working directory first (the exact name, then a
/// case-insensitive match), then the data directory the same way. Nothing when neither has it.
std::optional<std::string> FindDataFile(const std::string& name);

/// Why FindDataFile found nothing, for a message: what stands at the name instead of an
/// ordinary file ("it is a named pipe (FIFO), not an ordinary file", "Is a directory"), else
/// "not found here or in DIRECTORY".
std::string WhyNoDataFile(const std::string& name);

}  // namespace kolvar
