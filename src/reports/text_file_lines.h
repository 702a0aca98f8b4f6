#pragma once
// Text files read into report lines, for the text-file viewer and the documentation viewer.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/report_lines.h"
#include "base/result.h"

namespace kolvar {

/// Appends the lines of a text to `lines` as ForEachTextLine splits them (a line ends at LF,
/// CR LF or a lone CR). Lines longer than 255 characters keep their first 255. False when a
/// line could not be stored.
bool AppendTextLines(std::string_view text, ReportLines& lines);

/// Reads the file at `path` into `lines` (which it clears first) as AppendTextLines does. A
/// failure is ReadWholeFile's (missing, a directory, unreadable, past the viewer's ceiling), or
/// OutOfMemory when not every line could be stored.
Status LoadTextFile(const std::string& path, ReportLines& lines);

}  // namespace kolvar
