#include "reports/pdf_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/file_io.h"

namespace kolvar {

namespace {

// While a file is written, a size limit makes write() fail (EFBIG) instead of ending the
// program with SIGXFSZ, so that the temporary file can still be removed.
class FileSizeSignalHold {
 public:
  FileSizeSignalHold() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    held_ = ::sigaction(SIGXFSZ, &ignore, &previous_) == 0;
  }
  ~FileSizeSignalHold() {
    if (held_) ::sigaction(SIGXFSZ, &previous_, nullptr);
  }
  FileSizeSignalHold(const FileSizeSignalHold&) = delete;
  FileSizeSignalHold& operator=(const FileSizeSignalHold&) = delete;

 private:
  struct sigaction previous_ {};
  bool held_ = false;
};

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

int WriteInPlace(const std::string& path, const ContentWriter& write) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = write(fd);
  if (::close(fd) != 0 && error == 0) return errno;
  return error;
}

}  // namespace

int ReplaceFileContent(const std::string& path, const ContentWriter& write) {
  std::string target = path;
  mode_t mode = NewFileMode();
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {
      char resolved[PATH_MAX];
      if (::realpath(path.c_str(), resolved) != nullptr) target = resolved;
      if (::stat(target.c_str(), &st) != 0) st.st_mode = S_IFREG | mode;  // a link to nothing yet
    }
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return WriteInPlace(target, write);
    mode = st.st_mode & 07777;
  }

  const size_t slash = target.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temporary = (directory == "." ? "" : directory) + "." + name + ".XXXXXX";
  const FileSizeSignalHold hold;
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  int error = write(fd);
  if (error == 0 && ::fchmod(fd, mode) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  return error;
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
