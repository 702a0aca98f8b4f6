// IndexFile::Rewrite: the one way Delete and Move change many records. The new content goes to
// a temporary file in the index file's own directory (a rename across file systems is not
// atomic, and the current directory may be anywhere), is flushed, and then takes the index
// file's name in a single rename. A crash or kill at any moment leaves the old file or the new
// one, each complete; at worst a stray temporary file stays behind.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "storage/index_file.h"
#include "storage/posix_io.h"

namespace kolvar {

namespace {

constexpr char kTempSuffix[] = ".$$$.TMP";
constexpr int kTempSuffixLength = sizeof kTempSuffix - 1;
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

  // The name must still lead to the file we hold open: putting our records in place of a file
  // that has since replaced it would destroy that file.
  struct stat held {};
  struct stat named {};
  if (::fstat(fd_, &held) != 0) return SystemError("get the size of", fileName_, errno);
  if (::stat(path_.c_str(), &named) != 0) return SystemError("find", fileName_, errno);
  if (named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
    return Failure(StorageErrorKind::FileChanged, "rewrite",
                   "it was moved or replaced since it was opened");
  }

  auto records = ReadAllRecords();
  if (!records) return records.Error();

  std::string temp =
      posix::DirectoryOf(path_) + "/." + posix::BaseNameOf(path_) + ".XXXXXX" + kTempSuffix;
  const int tempFd = ::mkostemps(temp.data(), kTempSuffixLength, O_CLOEXEC);
  if (tempFd < 0) return SystemError("create a temporary file beside", fileName_, errno);

  auto abandon = [&](std::string action, int error) -> StorageStatus {
    ::close(tempFd);
    ::unlink(temp.c_str());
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
  if (::rename(temp.c_str(), path_.c_str()) != 0) return abandon("replace", errno);
  posix::SyncDirectory(posix::DirectoryOf(path_));

  // The temporary file now is the index file: keep its descriptor rather than reopening the
  // name, which could fail or find another file.
  ::close(fd_);
  fd_ = tempFd;
  return RefreshCount();
}

}  // namespace kolvar
