/*
 * Opens an index file and serves its records by number from a small buffer. Open undoes an
 * interrupted append and derives the record count from the file size; Read checks the number
 * against that count and calls Fill when the record lies outside the buffered block. Open must
 * come first, as the count starts at zero.
 */
#include "storage/index_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <span>

#include "base/file_io.h"
#include "storage/append_rollback.h"
#include "storage/index_file.h"

namespace kolvar {

IndexStream::~IndexStream() {
  if (fd_ >= 0) ::close(fd_);
}

Status IndexStream::Open(const std::string& path) {
  path_ = path;
  notices_.clear();
  // This comes before the open, so the size taken below is the one after the undo.
  if (const std::string undone = AppendUndoText(path, UndoInterruptedAppendOf(path));
      !undone.empty())
    notices_.push_back(undone);
  struct stat st {};
  const Result<int> opened = OpenOrdinaryFile(path, O_RDONLY, st);
  if (!opened) return opened.Error();
  fd_ = *opened;
  // Counted from the size alone: a file of too many records is refused before it is read.
  const auto records = static_cast<uint64_t>(st.st_size) / kMechRecordSize;
  if (records > static_cast<uint64_t>(kMaxIndexRecords))
    return MakeFailure(FailureKind::TooManyRecords, "open", path,
                       "it holds more than 32,767 records");
  count_ = static_cast<int>(records);
  // A size of 1,000 bytes gives 2 records of 336 and 328 trailing bytes.
  trailingBytes_ = static_cast<int64_t>(st.st_size % kMechRecordSize);
  if (trailingBytes_ > 0) notices_.push_back(TrailingBytesText(path, count_, trailingBytes_));
  return {};
}

// The block starts at record `first` itself: 600 records read forwards arrive as 0 to 255, 256 to
// 511 and 512 to 599. Read's range check keeps `first` below count_, so at least one record is
// fetched.
Status IndexStream::Fill(int first) {
  const int records = std::min(kBlockRecords, count_ - first);
  const size_t bytes = static_cast<size_t>(records) * kMechRecordSize;
  block_.resize(bytes);
  size_t got = 0;
  while (got < bytes) {
    const off_t at = static_cast<off_t>(first) * kMechRecordSize + static_cast<off_t>(got);
    const ssize_t n = ::pread(fd_, block_.data() + got, bytes - got, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SystemFailure("read", path_, errno);
    if (n == 0)
      return MakeFailure(FailureKind::FileChanged, "read", path_,
                         "it became shorter while it was read");
    got += static_cast<size_t>(n);
  }
  blockFirst_ = first;
  blockCount_ = records;
  return {};
}

Status IndexStream::Read(int n, MechRecord& record) {
  if (n < 0 || n >= count_)
    return MakeFailure(FailureKind::NoSuchRecord, "read", path_,
                       "it holds no record " + std::to_string(n));
  if (n < blockFirst_ || n >= blockFirst_ + blockCount_)
    if (Status filled = Fill(n); !filled) return filled;
  const uint8_t* bytes = block_.data() + static_cast<size_t>(n - blockFirst_) * kMechRecordSize;
  record = ReadMechRecord(std::span<const uint8_t, kMechRecordSize>(bytes, kMechRecordSize));
  return {};
}

}  // namespace kolvar
