/*
 * Reads and writes whole files through POSIX descriptors, retrying interrupted calls and reporting
 * system-call failures through return values.
 */
#include "model/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kolvar {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Closes the descriptor on every way out, including when growing the text throws.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // Opening a directory read-only succeeds, so it is turned away here.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  std::string text;
  // The size is only a hint; the loop reads until end of file, whatever the length.
  if (S_ISREG(st.st_mode)) text.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) return text;
    text.append(buffer, static_cast<size_t>(n));
  }
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    // A write may take only part: if 4 of 10 bytes go, the next pass sends the other 6.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

WriteOutcome WriteWholeFile(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return WriteOutcome::CannotCreate;
  const bool written = WriteAll(fd, bytes) == 0;
  // Closes even after a failed write; close itself can report a delayed write error.
  const bool closed = ::close(fd) == 0;
  return written && closed ? WriteOutcome::Written : WriteOutcome::WriteFailed;
}

}  // namespace kolvar
