#include "storage/index_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "storage/posix_io.h"

namespace kolvar {

static_assert(sizeof(RawRecord) == kMechRecordSize, "records are read straight into arrays");

namespace {

constexpr char kTooManyReason[] = "it holds more than 32,767 records";

off_t OffsetOf(int position) { return static_cast<off_t>(position) * kMechRecordSize; }

int64_t RecordsIn(off_t size) { return static_cast<int64_t>(size) / kMechRecordSize; }

// Opens an existing file for reading and writing, or creates it when there is none. O_EXCL
// makes sure a file that appears between the two calls is opened, never truncated.
int OpenOrCreate(const std::string& name, bool& existed) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT) {
      existed = true;
      return fd;
    }
    fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      existed = false;
      return fd;
    }
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

IndexFile::~IndexFile() {
  if (fd_ >= 0) ::close(fd_);
}

IndexFile::IndexFile(IndexFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      fileName_(std::move(other.fileName_)),
      path_(std::move(other.path_)),
      recordCount_(std::exchange(other.recordCount_, 0)) {}

IndexFile& IndexFile::operator=(IndexFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    fileName_ = std::move(other.fileName_);
    path_ = std::move(other.path_);
    recordCount_ = std::exchange(other.recordCount_, 0);
  }
  return *this;
}

StorageError IndexFile::Failure(StorageErrorKind kind, std::string action,
                                std::string reason) const {
  return StorageFailure(kind, std::move(action), fileName_, std::move(reason));
}

StorageResult<OpenedIndexFile> IndexFile::Open(const std::string& name) {
  bool existed = false;
  const int fd = OpenOrCreate(name, existed);
  if (fd < 0) return SystemError(existed ? "open" : "create", name, errno);

  // Anything that goes wrong from here closes the new file (and removes it when we made it).
  auto reject = [&](StorageError error) -> StorageResult<OpenedIndexFile> {
    ::close(fd);
    if (!existed) ::unlink(name.c_str());
    return error;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return reject(SystemError("open", name, errno));
  if (!S_ISREG(st.st_mode)) {
    return reject(
        StorageFailure(StorageErrorKind::System, "open", name, "it is not a regular file"));
  }
  if (RecordsIn(st.st_size) > kMaxIndexRecords) {
    return reject(StorageFailure(StorageErrorKind::TooManyRecords, "open", name, kTooManyReason));
  }
  char* resolved = ::realpath(name.c_str(), nullptr);
  if (resolved == nullptr) return reject(SystemError("open", name, errno));
  std::string path(resolved);
  std::free(resolved);
  if (!existed) posix::SyncDirectory(posix::DirectoryOf(path));

  if (fd_ >= 0) ::close(fd_);  // the old file was only read from; its writes are flushed
  fd_ = fd;
  fileName_ = name;
  path_ = std::move(path);
  recordCount_ = static_cast<int>(RecordsIn(st.st_size));
  return OpenedIndexFile{existed};
}

StorageStatus IndexFile::Close() {
  if (fd_ < 0) return {};
  const int error = posix::CloseFile(std::exchange(fd_, -1));
  recordCount_ = 0;
  if (error != 0) return SystemError("close", fileName_, error);
  return {};
}

StorageStatus IndexFile::RefreshCount() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return SystemError("get the size of", fileName_, errno);
  const int64_t count = RecordsIn(st.st_size);
  if (count > kMaxIndexRecords) {
    recordCount_ = kMaxIndexRecords;
    return Failure(StorageErrorKind::TooManyRecords, "use", kTooManyReason);
  }
  recordCount_ = static_cast<int>(count);
  return {};
}

StorageResult<RawRecord> IndexFile::ReadRecord(int position) const {
  if (fd_ < 0) return Failure(StorageErrorKind::NotOpen, "read from", "no index file is open");
  if (position < 0 || position >= recordCount_) {
    return Failure(StorageErrorKind::NoSuchRecord, "read from",
                   "there is no record " + std::to_string(position));
  }
  RawRecord record{};
  size_t got = 0;
  const int error = posix::ReadAllAt(fd_, record.data(), record.size(), OffsetOf(position), got);
  if (error != 0) return SystemError("read from", fileName_, error);
  if (got < record.size()) {
    return Failure(StorageErrorKind::FileChanged, "read from",
                   "it was shortened since it was opened");
  }
  return record;
}

StorageStatus IndexFile::WriteRecord(int position,
                                     std::span<const uint8_t, kMechRecordSize> bytes) {
  if (fd_ < 0) return Failure(StorageErrorKind::NotOpen, "write to", "no index file is open");
  if (position < 0 || position > recordCount_) {
    return Failure(StorageErrorKind::NoSuchRecord, "write to",
                   "there is no record " + std::to_string(position));
  }
  const bool append = position == recordCount_;
  if (append && recordCount_ >= kMaxIndexRecords) {
    return Failure(StorageErrorKind::TooManyRecords, "append to",
                   "an index file holds at most 32,767 records");
  }
  struct stat before {};
  if (::fstat(fd_, &before) != 0) return SystemError("get the size of", fileName_, errno);

  int error = posix::WriteAllAt(fd_, bytes.data(), bytes.size(), OffsetOf(position));
  if (error == 0 && ::fdatasync(fd_) != 0) error = errno;
  if (error != 0) {
    if (append && ::ftruncate(fd_, before.st_size) == 0) ::fdatasync(fd_);
    static_cast<void>(RefreshCount());  // the count of the file as it now is; the write error wins
    return SystemError("write to", fileName_, error);
  }
  return RefreshCount();
}

StorageResult<std::vector<RawRecord>> IndexFile::ReadAllRecords() const {
  return ReadRecords(0, recordCount_);
}

StorageResult<std::vector<RawRecord>> IndexFile::ReadRecords(int first, int count) const {
  if (fd_ < 0) return Failure(StorageErrorKind::NotOpen, "read from", "no index file is open");
  if (first < 0 || count < 0 || count > recordCount_ - first)
    return Failure(StorageErrorKind::NoSuchRecord, "read from", "no such records");
  std::vector<RawRecord> records(static_cast<size_t>(count));
  const size_t size = records.size() * kMechRecordSize;
  size_t got = 0;
  const int error =
      posix::ReadAllAt(fd_, reinterpret_cast<uint8_t*>(records.data()), size, OffsetOf(first), got);
  if (error != 0) return SystemError("read from", fileName_, error);
  if (got < size) {
    return Failure(StorageErrorKind::FileChanged, "read from",
                   "it was shortened since it was opened");
  }
  return records;
}

}  // namespace kolvar
