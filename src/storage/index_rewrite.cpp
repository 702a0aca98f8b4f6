// IndexFile::Rewrite: the one way Delete and Move change many records. The new content goes to
// a temporary file in the index file's own directory (a rename across file systems is not
// atomic, and the current directory may be anywhere), is flushed, and then takes the index
// file's name in a single rename. A crash or kill at any moment leaves the old file or the new
// one, each complete. A signal that ends the process removes the temporary file on its way;
// one that cannot be caught leaves it, and the next Open of the file removes it: the name
// carries the writing process, and the file its lock while that process works on it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "base/file_io.h"
#include "storage/index_file.h"
#include "storage/interrupt_guards.h"
#include "storage/posix_io.h"

namespace kolvar {

namespace {

// Records gathered per write: about a megabyte.
constexpr size_t kRecordsPerBlock = 3120;

// Writes record order[k] of `records` as record k of the file behind fd. Returns 0 or errno.
int WriteInOrder(int fd, const std::vector<RawRecord>& records, std::span<const int> order) {
  std::vector<uint8_t> block;
  block.reserve(std::min(order.size(), kRecordsPerBlock) * kMechRecordSize);
  off_t offset = 0;
  for (size_t first = 0; first < order.size(); first += kRecordsPerBlock) {
    const size_t last = std::min(order.size(), first + kRecordsPerBlock);
    block.clear();
    for (size_t k = first; k < last; ++k) {
      const RawRecord& record = records[static_cast<size_t>(order[k])];
      block.insert(block.end(), record.begin(), record.end());
    }
    if (const int error = posix::WriteAllAt(fd, block.data(), block.size(), offset)) {
      return error;
    }
    offset += static_cast<off_t>(block.size());
  }
  return 0;
}

}  // namespace

StorageStatus IndexFile::Rewrite(std::span<const int> order, const RewriteHooks& hooks) {
  if (fd_ < 0) return Failure(StorageErrorKind::NotOpen, "rewrite", "no index file is open");
  for (const int k : order) {
    if (k < 0 || k >= recordCount_) {
      return Failure(StorageErrorKind::NoSuchRecord, "rewrite",
                     "there is no record " + std::to_string(k));
    }
  }
  // The name must still lead to the file we hold open, at the size we know: putting our
  // records in place of a file that has since replaced it, or grown, would destroy records.
  if (auto checked = CheckBeforeWrite("rewrite"); !checked) return checked;
  if (auto kept = CheckTrailingBytes("rewrite", "drop"); !kept) return kept;
  struct stat held {};
  if (::fstat(fd_, &held) != 0) return SystemError("get the size of", fileName_, errno);

  auto records = ReadAllRecords();
  if (!records) return records.Error();

  // The guard is in place before the temporary file exists: no caught signal can leave it.
  TemporaryFileGuard guard;
  std::string temp;
  const int tempFd = guard.CreateBeside(path_, 0600, temp);
  if (tempFd < 0) return SystemError("create a temporary file beside", fileName_, errno);
  // The lock goes with the new content: taken before the rename, it is in place the moment
  // the name leads to the new file. It also tells Open that this file is being written.
  static_cast<void>(posix::LockForWriting(tempFd));
  if (hooks.afterCreate) hooks.afterCreate(temp);

  auto abandon = [&](std::string action, int error) -> StorageStatus {
    ::close(tempFd);
    ::unlink(temp.c_str());
    guard.Release();
    return SystemError(std::move(action), fileName_, error);
  };
  // Keep who may read and write the file. Failing to is no reason to refuse the change (some
  // file systems have no such bits); the owner can only be kept by a privileged process.
  static_cast<void>(::fchmod(tempFd, held.st_mode & 07777));
  if (held.st_uid != ::geteuid() || held.st_gid != ::getegid()) {
    [[maybe_unused]] const int owned = ::fchown(tempFd, held.st_uid, held.st_gid);
  }

  if (const int error = WriteInOrder(tempFd, records.Value(), order)) {
    return abandon("write the new copy of", error);
  }
  if (::fsync(tempFd) != 0) return abandon("write the new copy of", errno);
  if (hooks.beforeRename) hooks.beforeRename(temp);

  // A last look: another program may have written to the file while the copy was made.
  struct stat now {};
  struct stat named {};
  if (::fstat(fd_, &now) != 0 || now.st_size != size_ || ::stat(path_.c_str(), &named) != 0 ||
      named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
    ::close(tempFd);
    ::unlink(temp.c_str());
    guard.Release();
    if (auto checked = CheckBeforeWrite("rewrite"); !checked) return checked;
    return SystemError("replace", fileName_, EAGAIN);  // changed and changed back meanwhile
  }
  if (::rename(temp.c_str(), path_.c_str()) != 0) return abandon("replace", errno);
  guard.Release();
  SyncDirectory(DirectoryOf(path_));

  // The temporary file now is the index file: keep its descriptor (and with it the lock)
  // rather than reopening the name, which could fail or find another file.
  ::close(fd_);
  fd_ = tempFd;
  seenPosition_ = -1;  // the records have moved
  return RefreshCount();
}

}  // namespace kolvar
