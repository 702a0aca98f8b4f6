#pragma once
// The records of an index file read in order, a block at a time, for a pass over a whole file
// (the batch commands): 32,767 records pass while a few hundred of them are held at once.
//
//   IndexStream records;
//   if (Status opened = records.Open(path); !opened) ...fail with opened.Error()...
//   MechRecord record;
//   for (int n = 0; n < records.Count(); ++n)
//     if (Status read = records.Read(n, record); !read) ...fail with read.Error()...

#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"
#include "model/mech_record.h"

namespace kolvar {

/// An index file opened for reading only: an ordinary file (a FIFO or device is refused, as
/// every reader of a named file refuses it), counted from its size, so that one of too many
/// records is refused before a byte of it is read. A trailing part of a record is ignored, and
/// said. An append that a kill cut short is undone first (the rollback note), and said.
/// Unlike IndexFile it takes no lock and never writes.
class IndexStream {
 public:
  IndexStream() = default;
  IndexStream(const IndexStream&) = delete;
  IndexStream& operator=(const IndexStream&) = delete;
  ~IndexStream();

  /// Opens the file: OpenOrdinaryFile's failures, or TooManyRecords when it holds more whole
  /// records than an index file may.
  Status Open(const std::string& path);
  int Count() const { return count_; }
  /// The bytes after the last whole record (0 when the size is a whole number of records).
  int64_t TrailingBytes() const { return trailingBytes_; }
  /// What the open found worth saying on standard error: an interrupted append it undid, the
  /// bytes after the last whole record it ignores.
  const std::vector<std::string>& Notices() const { return notices_; }
  /// Record n (0 <= n < Count()) into `record`. Reading forwards reads the file once per
  /// block. NoSuchRecord outside the records; a System failure of the read, or FileChanged
  /// when the file became shorter while it was read.
  Status Read(int n, MechRecord& record);

 private:
  static constexpr int kBlockRecords = 256;

  Status Fill(int first);

  std::string path_;
  int fd_ = -1;
  int count_ = 0;
  int64_t trailingBytes_ = 0;
  std::vector<std::string> notices_;
  std::vector<uint8_t> block_;
  int blockFirst_ = 0;
  int blockCount_ = 0;
};

}  // namespace kolvar
