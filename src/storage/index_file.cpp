#include "storage/index_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "base/file_io.h"
#include "storage/append_rollback.h"
#include "storage/interrupt_guards.h"
#include "storage/posix_io.h"

namespace kolvar {

static_assert(sizeof(RawRecord) == kMechRecordSize, "records are read straight into arrays");

namespace {

constexpr char kTooManyReason[] = "it holds more than 32,767 records";
// Open tries again when the name changes hands between looking and locking; a name that
// keeps changing that often is given up on.
constexpr int kOpenAttempts = 4;

off_t OffsetOf(int position) { return static_cast<off_t>(position) * kMechRecordSize; }

int64_t RecordsIn(off_t size) { return static_cast<int64_t>(size) / kMechRecordSize; }

std::string Records(int64_t count) {
  return std::to_string(count) + (count == 1 ? " record" : " records");
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A descriptor that Open has not yet adopted.
struct Candidate {
  int fd = -1;
  struct stat st {};
  bool existed = false;
  ReadOnlyReason readOnly = ReadOnlyReason::None;
};

enum class Step : uint8_t { Opened, Retry, Failed };

// Opens an existing ordinary file for reading and writing, for reading when we may not write
// it, or creates it when there is none. O_EXCL makes sure a file that appears between the
// look and the create is opened on the next try, never truncated.
Step OpenName(const std::string& name, Candidate& c, StorageError& error) {
  Result<int> opened = OpenOrdinaryFile(name, O_RDWR, c.st);
  const auto refusedWrite = [](const Failure& f) {
    return f.kind == FailureKind::System &&
           (f.code == EACCES || f.code == EPERM || f.code == EROFS);
  };
  if (!opened && refusedWrite(opened.Error())) {
    opened = OpenOrdinaryFile(name, O_RDONLY, c.st);
    c.readOnly = ReadOnlyReason::NoPermission;
  }
  if (opened) {
    c.fd = *opened;
    c.existed = true;
    return Step::Opened;
  }
  if (!NotFound(opened.Error())) {
    error = opened.Error();
    return Step::Failed;
  }
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return Step::Retry;
    error = SystemError("create", name, errno);
    return Step::Failed;
  }
  c = Candidate{fd, {}, false, ReadOnlyReason::None};
  if (::fstat(fd, &c.st) != 0) {
    error = SystemError("create", name, errno);
    ::close(fd);
    ::unlink(name.c_str());
    return Step::Failed;
  }
  return Step::Opened;
}

// What a write to a file that may only be read gives.
StorageError ReadOnlyFailure(ReadOnlyReason why, std::string action, std::string name) {
  if (why == ReadOnlyReason::InUse) {
    return StorageFailure(StorageErrorKind::InUse, std::move(action), std::move(name),
                          "another editor has it open for writing");
  }
  return StorageFailure(StorageErrorKind::ReadOnly, std::move(action), std::move(name),
                        "it is read-only");
}

// The absolute name of an open file. realpath needs to search every directory above it; where
// one of them is closed to us, the working directory and the name will do.
std::string AbsolutePath(const std::string& name) {
  if (char* resolved = ::realpath(name.c_str(), nullptr)) {
    std::string path(resolved);
    std::free(resolved);
    return path;
  }
  if (errno != EACCES) return {};
  if (!name.empty() && name.front() == '/') return name;
  char* here = ::getcwd(nullptr, 0);
  if (here == nullptr) return {};
  std::string path = std::string(here) + "/" + name;
  std::free(here);
  return path;
}

}  // namespace

std::string TrailingBytesText(const std::string& fileName, int records, int64_t bytes) {
  return fileName + " has " + std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes") +
         " after its " +
         (records == 1 ? std::string("1 whole record")
                       : std::to_string(records) + " whole records") +
         ": they hold no whole design";
}

IndexFile::~IndexFile() {
  if (fd_ >= 0) ::close(fd_);
}

IndexFile::IndexFile(IndexFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      fileName_(std::move(other.fileName_)),
      path_(std::move(other.path_)),
      recordCount_(std::exchange(other.recordCount_, 0)),
      size_(std::exchange(other.size_, 0)),
      changed_(other.changed_),
      seenPosition_(std::exchange(other.seenPosition_, -1)),
      seen_(other.seen_),
      trailingLossAccepted_(std::exchange(other.trailingLossAccepted_, false)),
      readOnly_(std::exchange(other.readOnly_, ReadOnlyReason::None)),
      generation_(other.generation_ + 1) {}

IndexFile& IndexFile::operator=(IndexFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    fileName_ = std::move(other.fileName_);
    path_ = std::move(other.path_);
    recordCount_ = std::exchange(other.recordCount_, 0);
    size_ = std::exchange(other.size_, 0);
    changed_ = other.changed_;
    seenPosition_ = std::exchange(other.seenPosition_, -1);
    seen_ = other.seen_;
    trailingLossAccepted_ = std::exchange(other.trailingLossAccepted_, false);
    readOnly_ = std::exchange(other.readOnly_, ReadOnlyReason::None);
    generation_ = std::max(generation_, other.generation_) + 1;
  }
  return *this;
}

StorageError IndexFile::Failure(StorageErrorKind kind, std::string action,
                                std::string reason) const {
  return StorageFailure(kind, std::move(action), fileName_, std::move(reason));
}

StorageError IndexFile::ReadOnlyError(const std::string& action) const {
  return ReadOnlyFailure(readOnly_, action, fileName_);
}

StorageResult<OpenedIndexFile> IndexFile::Open(const std::string& name, IndexAccess access) {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    Candidate c;
    StorageError error;
    const Step step = OpenName(name, c, error);
    if (step == Step::Failed) return error;
    if (step == Step::Retry) continue;

    // Anything that goes wrong from here closes the new file (and removes it when we made it).
    auto reject = [&](StorageError failure) -> StorageResult<OpenedIndexFile> {
      ::close(c.fd);
      if (!c.existed && c.readOnly == ReadOnlyReason::None) ::unlink(name.c_str());
      return failure;
    };
    if (RecordsIn(c.st.st_size) > kMaxIndexRecords) {
      return reject(StorageFailure(StorageErrorKind::TooManyRecords, "open", name, kTooManyReason));
    }

    // The file open here already: its descriptor keeps the lock (a second open of it would
    // find the lock taken by the first).
    struct stat held {};
    if (fd_ >= 0 && readOnly_ == ReadOnlyReason::None && ::fstat(fd_, &held) == 0 &&
        SameFile(held, c.st)) {
      ::close(c.fd);
      std::string path = AbsolutePath(name);
      if (path.empty()) return SystemError("open", name, errno);
      fileName_ = name;
      path_ = std::move(path);
      if (auto counted = RefreshCount(); !counted) return counted.Error();
      return OpenedIndexFile{true, ReadOnlyReason::None, RemoveStaleTemporaryFiles(), {}};
    }

    if (c.readOnly == ReadOnlyReason::None) {
      const int locked = posix::LockForWriting(c.fd);
      if (locked == EAGAIN) {
        c.readOnly = ReadOnlyReason::InUse;
      } else if (locked == 0) {
        // The name may have passed to another file between the open and the lock; the lock
        // must be on the file the name leads to.
        struct stat named {};
        if (::stat(name.c_str(), &named) != 0 || !SameFile(named, c.st)) {
          ::close(c.fd);
          continue;
        }
      }
      // Any other answer means the file system keeps no locks; the checks before each write
      // still stand guard.
    }
    if (access == IndexAccess::ReadWrite && c.readOnly != ReadOnlyReason::None)
      return reject(ReadOnlyFailure(c.readOnly, "write to", name));
    std::string path = AbsolutePath(name);
    if (path.empty()) return reject(SystemError("open", name, errno));
    if (!c.existed) SyncDirectory(DirectoryOf(path));

    if (fd_ >= 0) ::close(fd_);  // the old file was only read from; its writes are flushed
    fd_ = c.fd;
    fileName_ = name;
    path_ = std::move(path);
    size_ = c.st.st_size;
    changed_ = c.st.st_ctim;
    seenPosition_ = -1;
    trailingLossAccepted_ = false;
    recordCount_ = static_cast<int>(RecordsIn(c.st.st_size));
    readOnly_ = c.readOnly;
    OpenedIndexFile opened{c.existed, readOnly_, 0, {}};
    if (readOnly_ == ReadOnlyReason::None) {
      opened.staleFilesRemoved = RemoveStaleTemporaryFiles();
      // With the lock held, an append that a kill or a power loss cut short is undone.
      const AppendUndo undo = UndoInterruptedAppend(fd_, path_);
      if (undo.removedBytes > 0) {
        opened.undoneAppend = AppendUndoText(fileName_, undo);
        static_cast<void>(RefreshCount());
      }
    }
    return opened;
  }
  return StorageFailure(StorageErrorKind::FileReplaced, "open", name,
                        "it keeps being replaced by other files");
}

StorageStatus IndexFile::Close() {
  if (fd_ < 0) return {};
  const int error = posix::CloseFile(std::exchange(fd_, -1));
  recordCount_ = 0;
  size_ = 0;
  readOnly_ = ReadOnlyReason::None;
  if (error != 0) return SystemError("close", fileName_, error);
  return {};
}

StorageStatus IndexFile::RefreshCount() {
  ++generation_;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return SystemError("get the size of", fileName_, errno);
  size_ = st.st_size;
  changed_ = st.st_ctim;
  if (TrailingBytes() == 0) trailingLossAccepted_ = false;
  const int64_t count = RecordsIn(st.st_size);
  if (count > kMaxIndexRecords) {
    recordCount_ = kMaxIndexRecords;
    return Failure(StorageErrorKind::TooManyRecords, "use", kTooManyReason);
  }
  recordCount_ = static_cast<int>(count);
  return {};
}

StorageStatus IndexFile::CheckBeforeWrite(const std::string& action) {
  if (fd_ < 0) return Failure(StorageErrorKind::NotOpen, action, "no index file is open");
  if (readOnly_ != ReadOnlyReason::None) return ReadOnlyError(action);
  return CheckNameAndSize(action);
}

StorageStatus IndexFile::CheckUnchanged() {
  if (fd_ < 0) return Failure(StorageErrorKind::NotOpen, "read", "no index file is open");
  return CheckNameAndSize("read");
}

StorageResult<IndexFileStamp> IndexFile::Stamp() const {
  if (fd_ < 0) return Failure(StorageErrorKind::NotOpen, "read", "no index file is open");
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return SystemError("get the size of", fileName_, errno);
  return IndexFileStamp{
      st.st_dev, st.st_ino, st.st_size,
      static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

StorageStatus IndexFile::CheckNameAndSize(const std::string& action) {
  struct stat held {};
  struct stat named {};
  if (::fstat(fd_, &held) != 0) return SystemError("get the size of", fileName_, errno);
  if (::stat(path_.c_str(), &named) != 0) {
    const int code = errno;
    if (code != ENOENT && code != ENOTDIR) return SystemError("find", fileName_, code);
    return StorageError{StorageErrorKind::FileReplaced, code, action, fileName_,
                        "it was moved or removed since it was opened; nothing was written"};
  }
  if (!SameFile(held, named)) {
    // Take in the file that has the name now, as if opened again; the old one stays open when
    // the new one cannot be opened.
    const std::string name = fileName_;
    auto reopened = Open(path_);
    fileName_ = name;
    std::string taken = "it cannot be opened";
    if (reopened) {
      taken = "it holds " + Records(recordCount_);
      if (readOnly_ != ReadOnlyReason::None) taken += " and " + ReadOnlyError(action).reason;
    }
    return Failure(
        StorageErrorKind::FileReplaced, action,
        "another file took its name since it was opened (" + taken + "); nothing was written");
  }
  if (held.st_size != size_) {
    const int before = recordCount_;
    const int trailingBefore = TrailingBytes();
    static_cast<void>(RefreshCount());
    std::string now = Records(recordCount_) + " now, not " + std::to_string(before);
    if (recordCount_ == before)
      now = std::to_string(TrailingBytes()) + " bytes after its last whole record now, not " +
            std::to_string(trailingBefore);
    return Failure(StorageErrorKind::FileChanged, action,
                   "another program changed it: it holds " + now + "; nothing was written");
  }
  return {};
}

StorageStatus IndexFile::CheckRecordUnchanged(int position) {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return SystemError("get the size of", fileName_, errno);
  const bool written =
      st.st_ctim.tv_sec != changed_.tv_sec || st.st_ctim.tv_nsec != changed_.tv_nsec;
  if (position != seenPosition_) {
    // Not read here: the file's change time is all there is to go by.
    if (!written) return {};
    changed_ = st.st_ctim;
    ++generation_;  // a change found: what readers worked out from the file is stale
    return Failure(StorageErrorKind::FileChanged, "write to",
                   "another program wrote to it since it was last looked at; nothing was written");
  }
  // The record as it was read is what this write replaces: it must still be there, whatever
  // the times say (they may be too coarse to tell two writes in a row apart).
  RawRecord stored{};
  size_t got = 0;
  if (const int error =
          posix::ReadAllAt(fd_, stored.data(), stored.size(), OffsetOf(position), got))
    return SystemError("read from", fileName_, error);
  changed_ = st.st_ctim;
  if (got == stored.size() && stored == seen_) return {};
  seen_ = stored;  // taken in: a second write goes ahead
  ++generation_;
  return Failure(StorageErrorKind::FileChanged, "write to",
                 "another program changed record " + std::to_string(position + 1) +
                     " since it was read (the design " + ReadMechRecord(stored).Name() +
                     " is there now); nothing was written");
}

StorageStatus IndexFile::CheckTrailingBytes(const std::string& action, const char* effect) const {
  if (TrailingBytes() == 0 || trailingLossAccepted_) return {};
  return Failure(StorageErrorKind::PartialRecord, action,
                 "it ends in " + std::to_string(TrailingBytes()) +
                     " bytes after its last whole record, which this would " + effect +
                     "; nothing was written");
}

int IndexFile::RemoveStaleTemporaryFiles() const {
  const std::string directory = DirectoryOf(path_);
  DIR* d = ::opendir(directory.c_str());
  if (d == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(d)) {
    const std::optional<pid_t> writer = TemporaryFileWriter(path_, entry->d_name);
    if (!writer) continue;
    // A writer that may still be at work keeps its file: one of another process that is
    // alive (kill(2) finds it), or one whose file is locked.
    if (*writer != ::getpid() && !(::kill(*writer, 0) != 0 && errno == ESRCH)) continue;
    const std::string path = directory + "/" + entry->d_name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    const bool stale = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && !posix::LockedByAnother(fd);
    ::close(fd);
    if (stale && ::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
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
  seenPosition_ = position;
  seen_ = record;
  return record;
}

StorageStatus IndexFile::WriteRecord(int position,
                                     std::span<const uint8_t, kMechRecordSize> bytes) {
  if (auto checked = CheckBeforeWrite("write to"); !checked) return checked;
  if (position < 0 || position > recordCount_) {
    return Failure(StorageErrorKind::NoSuchRecord, "write to",
                   "there is no record " + std::to_string(position));
  }
  const bool append = position == recordCount_;
  if (append && recordCount_ >= kMaxIndexRecords) {
    return Failure(StorageErrorKind::TooManyRecords, "append to",
                   "an index file holds at most 32,767 records");
  }
  if (append) {
    if (auto kept = CheckTrailingBytes("append to", "overwrite"); !kept) return kept;
  } else if (auto unchanged = CheckRecordUnchanged(position); !unchanged) {
    return unchanged;
  }
  const off_t before = size_;
  int error = posix::WriteAllAt(fd_, bytes.data(), bytes.size(), OffsetOf(position));
  if (error == 0 && ::fdatasync(fd_) != 0) error = errno;
  if (error != 0) {
    if (append && ::ftruncate(fd_, before) == 0) ::fdatasync(fd_);
    static_cast<void>(RefreshCount());  // the count of the file as it now is; the write error wins
    return SystemError("write to", fileName_, error);
  }
  seenPosition_ = position;
  std::copy(bytes.begin(), bytes.end(), seen_.begin());
  return RefreshCount();
}

StorageStatus IndexFile::AppendRecords(std::span<const RawRecord> records) {
  // One block: the records lie end to end in memory as they will on the disk, so one write
  // takes them all.
  bool given = false;
  return AppendRecords(static_cast<int64_t>(records.size()), [&] {
    RecordBlock block;
    if (!given) block.records = records;
    given = true;
    return block;
  });
}

StorageStatus IndexFile::AppendRecords(int64_t count, const RecordFeed& feed) {
  if (auto checked = CheckBeforeWrite("append to"); !checked) return checked;
  if (static_cast<int64_t>(recordCount_) + count > kMaxIndexRecords) {
    return Failure(StorageErrorKind::TooManyRecords, "append to",
                   "it would hold more than 32,767 records; nothing was appended");
  }
  if (count <= 0) return {};
  if (auto kept = CheckTrailingBytes("append to", "overwrite"); !kept) return kept;
  const EndingSignalsHeld held;
  const off_t before = size_;
  auto failed = [this](int error) -> StorageStatus {
    return StorageError{StorageErrorKind::System, error, "append to", fileName_,
                        std::string(std::strerror(error)) + "; nothing was appended"};
  };
  // The note reaches the disk before the first record. The records come as they are made,
  // so it cannot hold their checksum: a note found later means a cut-short append, whatever
  // of it got there, and the file goes back to its old size.
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return failed(errno);
  const off_t after = before + static_cast<off_t>(count) * static_cast<off_t>(kMechRecordSize);
  if (const int error = WriteRollbackNote(path_, st, before, after)) {
    // Without the note a kill could leave half a record: the directory must take it.
    return StorageError{StorageErrorKind::System, error, "append to", fileName_,
                        "its rollback note cannot be written beside it (" +
                            std::string(std::strerror(error)) + "); nothing was appended"};
  }
  int64_t written = 0;
  int error = 0;
  while (error == 0 && written < count) {
    const RecordBlock block = feed();
    const auto size = static_cast<int64_t>(block.records.size());
    if (block.error != 0) {
      error = block.error;
    } else if (size == 0 || size > count - written) {
      error = EINVAL;  // the feed broke its promise of `count` records
    } else {
      error = posix::WriteAllAt(fd_, reinterpret_cast<const uint8_t*>(block.records.data()),
                                block.records.size() * kMechRecordSize,
                                OffsetOf(recordCount_ + static_cast<int>(written)));
      written += size;
    }
  }
  if (error == 0 && ::fdatasync(fd_) != 0) error = errno;
  if (error != 0) {
    // Cut back; the note goes only once that is on the disk, else the next open does it.
    if (::ftruncate(fd_, before) == 0 && ::fdatasync(fd_) == 0)
      static_cast<void>(RemoveRollbackNote(path_));
    static_cast<void>(RefreshCount());
    return failed(error);
  }
  // Should the note stay (it cannot be removed), the next open takes the append back.
  static_cast<void>(RemoveRollbackNote(path_));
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
