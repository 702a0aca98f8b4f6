#include "reports/text_file_lines.h"

#include <new>

#include "base/file_io.h"

namespace kolvar {

bool AppendTextLines(std::string_view text, ReportLines& lines) {
  bool stored = true;
  ForEachTextLine(text, [&](int, std::string_view line) { stored = stored && lines.Append(line); });
  return stored;
}

TextFileStatus LoadTextFile(const std::string& path, ReportLines& lines) {
  lines.Clear();
  try {
    const FileContent text = ReadWholeFile(path, kMaxTextFileBytes);
    if (!text) {
      const FileFailure failure = text.Error().failure;
      // A file past the viewer's ceiling is one that does not fit, as the memory goes.
      return failure == FileFailure::TooLarge || failure == FileFailure::OutOfMemory
                 ? TextFileStatus::OutOfMemory
                 : TextFileStatus::CannotOpen;
    }
    return AppendTextLines(*text, lines) ? TextFileStatus::Loaded : TextFileStatus::OutOfMemory;
  } catch (const std::bad_alloc&) {
    return TextFileStatus::OutOfMemory;
  }
}

}  // namespace kolvar
