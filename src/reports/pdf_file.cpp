#include "reports/pdf_file.h"

#include <cstring>

#include "model/file_io.h"

namespace kolvar {

int ReplaceFileContent(const std::string& path, const ContentWriter& write) {
  // The one whole-file writer of the program: a temporary file beside the target, renamed
  // over it when complete.
  return WriteWholeFileWith(path, write).error;
}

int ReplaceFileContent(const std::string& path, std::string_view bytes) {
  return ReplaceFileContent(path, [bytes](int fd) { return WriteAll(fd, bytes); });
}

std::optional<std::string> WriteFileReplacing(const std::string& path, std::string_view bytes) {
  const int error = ReplaceFileContent(path, bytes);
  if (error == 0) return std::nullopt;
  return "cannot write " + path + ": " + std::strerror(error);
}

}  // namespace kolvar
