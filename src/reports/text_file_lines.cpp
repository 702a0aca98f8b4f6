/*
 * Splits text into report lines and reports any storage failure, as a flag from AppendTextLines
 * and as an OutOfMemory status from LoadTextFile.
 */
#include "reports/text_file_lines.h"

#include <new>

#include "base/file_io.h"

namespace kolvar {

bool AppendTextLines(std::string_view text, ReportLines& lines) {
  bool stored = true;
  // Once one append fails, the && skips the rest, so no later line lands after a gap.
  ForEachTextLine(text, [&](int, std::string_view line) { stored = stored && lines.Append(line); });
  return stored;
}

Status LoadTextFile(const std::string& path, ReportLines& lines) {
  lines.Clear();
  const auto outOfMemory = [&path] {
    return MakeFailure(FailureKind::OutOfMemory, "read", path, "its lines do not fit in memory");
  };
  try {
    const Result<std::string> text = ReadWholeFile(path, kMaxTextFileBytes);
    if (!text) return text.Error();
    if (!AppendTextLines(*text, lines)) return outOfMemory();
    return {};
  } catch (const std::bad_alloc&) {
    return outOfMemory();
  }
}

}  // namespace kolvar
