#include "support/temp_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace kolvar::testing {

namespace fs = std::filesystem;

namespace {

// Gives the owner full access to every directory below `root`, so that remove_all can empty
// directories a test made read-only. Errors are ignored: the removal reports nothing either.
void MakeRemovable(const fs::path& root) {
  std::error_code ignored;
  ::chmod(root.c_str(), S_IRWXU);
  for (fs::recursive_directory_iterator it(root, ignored), end; it != end; it.increment(ignored)) {
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) ::chmod(it->path().c_str(), S_IRWXU);
  }
}

}  // namespace

std::string TempRoot() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && *tmp != '\0' ? std::string(tmp) : std::string("/tmp");
}

TempDir::TempDir(std::string_view tag, const std::string& root) {
  std::string pattern = root + "/kolvar-" + std::string(tag) + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a directory like " + pattern + ": " +
                             std::strerror(errno));
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
  if (fs::exists(path_, ignored)) {
    MakeRemovable(path_);
    fs::remove_all(path_, ignored);
  }
}

WorkingDirectory::WorkingDirectory(const std::string& directory) : previous_(fs::current_path()) {
  fs::current_path(directory);
}

WorkingDirectory::~WorkingDirectory() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

}  // namespace kolvar::testing
