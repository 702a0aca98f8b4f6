/*
 * Finds data files by name and words the reason when none is found. FindDataFile searches the
 * working directory and then the data directory, both through FindIn. The data directory is worked
 * out anew on each call, so a changed environment or installation counts from the next lookup.
 */
#include "storage/data_files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace kolvar {

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to an ordinary file passes.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The exact name in dir, else the first entry whose name matches without regard to case.
std::optional<std::string> FindIn(const std::string& dir, const std::string& name) {
  const std::string exact = dir + "/" + name;
  if (IsRegularFile(exact)) return exact;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(d)) {
    // The directory's own spelling is returned, not the caller's; among several case variants,
    // readdir's order decides.
    if (::strcasecmp(entry->d_name, name.c_str()) == 0 &&
        IsRegularFile(dir + "/" + entry->d_name)) {
      found = dir + "/" + entry->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::string ExecutableDirectory() {
  char buffer[4096];
  // readlink adds no terminating null, so the string is built from the returned length. On failure
  // the empty result makes DataDirectory skip the installed location.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  std::string path(buffer, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::string DataDirectory() {
  // An empty KOLVAR_DATA counts as unset; any other value is returned without a check that the
  // directory exists.
  if (const char* env = std::getenv("KOLVAR_DATA"); env && *env) return env;
  const std::string exeDir = ExecutableDirectory();
  if (!exeDir.empty()) {
    std::string installed = exeDir + "/../" KOLVAR_INSTALL_DATA_DIR;
    if (IsDirectory(installed)) return installed;
  }
  return KOLVAR_SOURCE_DATA_DIR;
}

std::optional<std::string> FindDataFile(const std::string& name) {
  if (auto here = FindIn(".", name)) return here->substr(2);  // drop "./"
  return FindIn(DataDirectory(), name);
}

std::string WhyNoDataFile(const std::string& name) {
  const std::string directory = DataDirectory();
  // Same order as the lookup, but exact names only.
  for (const std::string& path : {name, directory + "/" + name}) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) continue;
    // The reader's own words for it; it looks before it opens, so nothing waits or is read.
    const auto content = ReadWholeFile(path, 0);
    if (!content) return content.Error().reason;
  }
  return "not found here or in " + directory;
}

}  // namespace kolvar
