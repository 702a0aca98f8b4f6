/*
 * Hands the writer straight to WriteWholeFileWith and returns just its error code.
 */
#include "reports/pdf_file.h"

namespace kolvar {

int ReplaceFileContent(const std::string& path, const FileContentWriter& write) {
  return WriteWholeFileWith(path, write).error;
}

}  // namespace kolvar
