/*
 * Serves records of an index file by number out of one block held in memory. Open comes first,
 * since it sets the descriptor and the count that bound every later read. Read then answers from
 * the block, and calls Fill to replace it when the wanted record lies outside.
 */
#include "cli/record_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>

#include "base/file_io.h"
#include "storage/append_rollback.h"
#include "storage/index_file.h"

namespace kolvar {

RecordStream::~RecordStream() {
  if (fd_ >= 0) ::close(fd_);
}

std::string RecordStream::Open(const std::string& path) {
  path_ = path;
  notices_.clear();
  // Undone before the size is taken below, so the count leaves out records of a cut-short append.
  if (const std::string undone = AppendUndoText(path, UndoInterruptedAppendOf(path));
      !undone.empty())
    notices_.push_back(undone);
  struct stat st {};
  FileError error;
  fd_ = OpenOrdinaryFile(path, O_RDONLY, st, error);
  if (fd_ < 0) return "cannot open " + path + ": " + error.reason;
  // Counted from the size alone: a file of too many records is refused before it is read.
  const auto records = static_cast<uint64_t>(st.st_size) / kMechRecordSize;
  if (records > static_cast<uint64_t>(kMaxIndexRecords))
    return path + " holds more than 32,767 records";
  count_ = static_cast<int>(records);
  trailingBytes_ = static_cast<int64_t>(st.st_size % kMechRecordSize);
  if (trailingBytes_ > 0) notices_.push_back(TrailingBytesText(path, count_, trailingBytes_));
  return {};
}

// The last block is shorter: with 300 records, first = 256 gives min(256, 44) = 44.
bool RecordStream::Fill(int first) {
  const int records = std::min(kBlockRecords, count_ - first);
  const size_t bytes = static_cast<size_t>(records) * kMechRecordSize;
  block_.resize(bytes);
  size_t got = 0;
  while (got < bytes) {
    // Adding got makes a short read resume where it stopped.
    const off_t at = static_cast<off_t>(first) * kMechRecordSize + static_cast<off_t>(got);
    const ssize_t n = ::pread(fd_, block_.data() + got, bytes - got, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = "cannot read " + path_ + ": " + std::strerror(errno);
      return false;
    }
    // End of file inside a range that Open counted means the size has dropped since.
    if (n == 0) {
      error_ = path_ + " became shorter while it was read";
      return false;
    }
    got += static_cast<size_t>(n);
  }
  blockFirst_ = first;
  blockCount_ = records;
  return true;
}

bool RecordStream::Read(int n, MechRecord& record) {
  if (n < 0 || n >= count_) {
    error_ = "no record " + std::to_string(n) + " in " + path_;
    return false;
  }
  // The new block starts at n, so stepping backwards past its start refills for each record.
  if ((n < blockFirst_ || n >= blockFirst_ + blockCount_) && !Fill(n)) return false;
  const uint8_t* bytes = block_.data() + static_cast<size_t>(n - blockFirst_) * kMechRecordSize;
  record = ReadMechRecord(std::span<const uint8_t, kMechRecordSize>(bytes, kMechRecordSize));
  return true;
}

}  // namespace kolvar
