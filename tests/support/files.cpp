/*
 * Moves whole files and descriptor contents between disk and strings. The two writers share Put
 * and differ only in the open mode, while the sparse file and the descriptor reader use system
 * calls directly and so handle errno and closing themselves.
 */
#include "support/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace kolvar::testing {

namespace {

// Writes the bytes to the file opened with `mode`; whether all of them reached it.
bool Put(const std::filesystem::path& path, std::string_view bytes, std::ios::openmode mode) {
  std::ofstream out(path, std::ios::binary | mode);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what the stream still buffers, so an error that shows only then, such as a
  // full disk, is caught by the test of the fail bit below.
  out.close();
  return !out.fail();
}

}  // namespace

std::string ReadBytes(const std::filesystem::path& path) {
  // A file that cannot be opened leaves a failed stream, whose iterator is at its end at once;
  // hence the empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  return Put(path, bytes, std::ios::trunc);
}

bool AppendBytes(const std::filesystem::path& path, std::string_view bytes) {
  return Put(path, bytes, std::ios::app);
}

bool MakeSparseFile(const std::filesystem::path& path, off_t size) {
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
  // ftruncate on the just emptied file extends it with a hole that reads as zeros.
  const bool made = fd >= 0 && ::ftruncate(fd, size) == 0;
  if (fd >= 0) ::close(fd);
  return made;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal may interrupt the read before it gives anything; that is not the end of the data.
    if (n < 0 && errno == EINTR) continue;
    // An error other than EINTR ends the loop as the end of input does, and what was read so far
    // is returned.
    if (n <= 0) return text;
    text.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace kolvar::testing
