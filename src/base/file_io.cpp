#include "base/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <utility>

namespace kolvar {

namespace {

constexpr std::string_view kTemporarySuffix = ".$$$.TMP";
constexpr size_t kRandomLetters = 6;
// A base name longer than this is cut to kStemCut bytes and completed by a hash of the whole,
// so a temporary name has at most 1 + 64 + 1 + 10 + 1 + 6 + 8 = 91 bytes.
constexpr size_t kLongestStem = 64;
constexpr size_t kStemCut = 48;
constexpr int kCreateAttempts = 100;

struct Closer {
  int fd;
  ~Closer() {
    if (fd >= 0) ::close(fd);
  }
};

std::string SystemReason(int code) { return std::strerror(code); }

// Makes reads and writes of the descriptor wait again, once an open that could not wait (for a
// FIFO) has been made; false with errno set when that fails.
bool ClearNonBlocking(int fd) {
  const int status = ::fcntl(fd, F_GETFL);
  return status != -1 && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != -1;
}

std::string SizeText(size_t bytes) {
  constexpr size_t kMegabyte = size_t{1} << 20;
  if (bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
  return std::to_string(bytes) + " bytes";
}

// The temporary name's stem of a base name: the name itself, or for a long one its first
// bytes, "~" and the FNV-1a hash of the whole in hexadecimal.
std::string TemporaryStem(const std::string& base) {
  if (base.size() <= kLongestStem) return base;
  uint32_t hash = 2166136261u;
  for (const char c : base) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", hash);
  return base.substr(0, kStemCut) + "~" + hex;
}

// Six letters and digits from the system's random source (the clock when it has none).
std::string RandomLetters() {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[kRandomLetters];
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t mix = static_cast<uint64_t>(now.tv_nsec) * 6364136223846793005u +
                   static_cast<uint64_t>(::getpid());
    for (unsigned char& b : bytes) {
      mix = mix * 6364136223846793005u + 1442695040888963407u;
      b = static_cast<unsigned char>(mix >> 33);
    }
  }
  std::string letters;
  for (const unsigned char b : bytes) letters += kAlphabet[b % (sizeof kAlphabet - 1)];
  return letters;
}

bool IsAlphanumeric(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// What a file that is not an ordinary file is, as the end of a message: "Is a directory",
// "it is a named pipe (FIFO), not an ordinary file", "it is a device, not an ordinary file".
std::string NotOrdinaryFileReason(mode_t mode) {
  if (S_ISDIR(mode)) return SystemReason(EISDIR);
  if (S_ISFIFO(mode)) return "it is a named pipe (FIFO), not an ordinary file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not an ordinary file";
  if (S_ISSOCK(mode)) return "it is a socket, not an ordinary file";
  return "it is not an ordinary file";
}

Failure NotOrdinaryFile(const std::string& path, mode_t mode) {
  return MakeFailure(FailureKind::NotOrdinaryFile, "open", path, NotOrdinaryFileReason(mode));
}

Failure CannotOpen(const std::string& path, int code) { return SystemFailure("open", path, code); }

}  // namespace

Result<int> OpenOrdinaryFile(const std::string& path, int flags, struct stat& st) {
  // Looking first means a device is never opened (opening some has effects of its own).
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0) return CannotOpen(path, errno);
  if (!S_ISREG(named.st_mode)) return NotOrdinaryFile(path, named.st_mode);
  Closer opened{::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (opened.fd < 0 || ::fstat(opened.fd, &st) != 0) return CannotOpen(path, errno);
  if (!S_ISREG(st.st_mode)) return NotOrdinaryFile(path, st.st_mode);
  if (!ClearNonBlocking(opened.fd)) return CannotOpen(path, errno);
  return std::exchange(opened.fd, -1);
}

Result<std::string> ReadWholeFile(const std::string& path, size_t maxBytes) {
  struct stat st {};
  const Result<int> opened = OpenOrdinaryFile(path, O_RDONLY, st);
  if (!opened) return opened.Error();
  const Closer closer{*opened};
  auto tooLarge = [&path, maxBytes] {
    return MakeFailure(FailureKind::TooLarge, "open", path,
                       "it is larger than " + SizeText(maxBytes));
  };
  if (static_cast<uintmax_t>(st.st_size) > maxBytes) return tooLarge();
  try {
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(closer.fd, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        return SystemFailure("read", path, errno);
      }
      if (n == 0) return text;
      if (text.size() + static_cast<size_t>(n) > maxBytes) return tooLarge();  // it grew
      text.append(buffer, static_cast<size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    Failure failure =
        MakeFailure(FailureKind::OutOfMemory, "open", path, "it does not fit in memory");
    failure.code = ENOMEM;
    return failure;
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
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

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

Failure CannotCreate(const std::string& path, int code) {
  return SystemFailure(std::string(kCreateAction), path, code);
}

Failure WriteFailed(const std::string& path, int code) {
  return SystemFailure(std::string(kWriteAction), path, code);
}

// A character device (a printer port, /dev/null) or a FIFO has no content to keep: the bytes
// go to it. The open does not wait for a FIFO's reader: without one it fails (ENXIO).
Status WriteInPlace(const std::string& path, const FileContentWriter& write) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return CannotCreate(path, errno);
  const Closer closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return CannotCreate(path, errno);
  if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) return CannotCreate(path, ENOTSUP);
  if (!ClearNonBlocking(fd)) return CannotCreate(path, errno);
  if (const int error = write(fd)) return WriteFailed(path, error);
  return {};
}

}  // namespace

Status WriteWholeFile(const std::string& path, std::string_view bytes) {
  return WriteWholeFileWith(path, [bytes](int fd) { return WriteAll(fd, bytes); });
}

Status WriteWholeFileWith(const std::string& path, const FileContentWriter& write) {
  std::string target = path;
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists) {
    // An ordinary file is replaced, a character device or a FIFO written to; a directory, a
    // socket or a disk is no place for a file's content. A file we may not write stays, as an
    // open for writing would have left it.
    if (S_ISCHR(old.st_mode) || S_ISFIFO(old.st_mode)) return WriteInPlace(path, write);
    if (S_ISDIR(old.st_mode)) return CannotCreate(path, EISDIR);
    if (!S_ISREG(old.st_mode)) return CannotCreate(path, ENOTSUP);
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
      return CannotCreate(path, errno);
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      char* resolved = ::realpath(path.c_str(), nullptr);
      if (resolved == nullptr) return CannotCreate(path, errno);
      target = resolved;
      std::free(resolved);
    }
  } else if (errno != ENOENT) {
    return CannotCreate(path, errno);
  }

  const FileSizeSignalHold hold;
  std::string temp;
  const int fd = CreateTemporaryFileBeside(target, exists ? 0600 : 0666, temp);
  if (fd < 0) return CannotCreate(path, errno);
  if (exists) {
    // Who may read and write it stays as it was. Failing to keep the bits is no reason to
    // refuse the write (some file systems have none); the owner only a privileged process
    // can keep.
    static_cast<void>(::fchmod(fd, old.st_mode & 07777));
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
    }
  }
  int error = write(fd);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return WriteFailed(path, error);
  }
  SyncDirectory(DirectoryOf(target));
  return {};
}

int CreateTemporaryFileBeside(const std::string& target, mode_t mode, std::string& temp) {
  const std::string start = DirectoryOf(target) + "/." + TemporaryStem(BaseNameOf(target)) + "." +
                            std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    temp = start + RandomLetters() + std::string(kTemporarySuffix);
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

std::optional<pid_t> TemporaryFileWriter(const std::string& target, std::string_view name) {
  const std::string prefix = "." + TemporaryStem(BaseNameOf(target)) + ".";
  if (!name.starts_with(prefix) || !name.ends_with(kTemporarySuffix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  if (name.size() < kTemporarySuffix.size() + kRandomLetters + 2) return std::nullopt;
  name.remove_suffix(kTemporarySuffix.size());
  // What is left: the process number, ".", six letters and digits.
  const std::string_view letters = name.substr(name.size() - kRandomLetters);
  for (const char c : letters)
    if (!IsAlphanumeric(c)) return std::nullopt;
  name.remove_suffix(kRandomLetters);
  if (name.back() != '.') return std::nullopt;
  name.remove_suffix(1);
  if (name.empty() || name.size() > 10) return std::nullopt;
  int64_t pid = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  if (pid <= 0 || pid > INT32_MAX) return std::nullopt;
  return static_cast<pid_t>(pid);
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace kolvar
