#pragma once
// Whole files in and out, and the lines of a text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kolvar {

/// A file's whole content; nothing when it cannot be opened or read (a directory included).
/// Throws std::bad_alloc when the content does not fit in memory.
std::optional<std::string> ReadWholeFile(const std::string& path);

/// Writes every byte to the descriptor; 0 when all arrived, else the errno of the failure.
int WriteAll(int fd, std::string_view bytes);

/// How writing a whole file ended.
enum class WriteOutcome : uint8_t { Written, CannotCreate, WriteFailed };
/// Creates the file (replacing any of that name) and writes the bytes as its whole content.
WriteOutcome WriteWholeFile(const std::string& path, std::string_view bytes);

/// Calls visit(number, line) for each line of a text, numbered from 1: a line ends at LF, at
/// CR LF or at a lone CR (the line end is not part of the line), so files written on any
/// system read alike. A last line without an end counts; an empty text has no lines.
template <typename Visit>
void ForEachTextLine(std::string_view text, Visit visit) {
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      visit(++number, text);
      return;
    }
    const std::string_view line = text.substr(0, end);
    const size_t endLength =
        text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
    text.remove_prefix(end + endLength);
    visit(++number, line);
  }
}

}  // namespace kolvar
