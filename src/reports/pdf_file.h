#pragma once
// A document made while it is written, put in place of a file whole.

#include <string>

#include "model/file_io.h"

namespace kolvar {

/// WriteWholeFileWith for a document made while it is written: 0 when it is in place, else
/// the errno of the failure (a failure that `write` returns leaves the old file as it was).
int ReplaceFileContent(const std::string& path, const FileContentWriter& write);

}  // namespace kolvar
