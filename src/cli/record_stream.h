#pragma once
// The records of an index file for a batch command, read a block at a time as the command
// asks for them, so that a pass over 32,767 records holds a few hundred of them at once.
//
//   RecordStream records;
//   if (std::string error = records.Open(path); !error.empty()) ...fail...
//   MechRecord record;
//   for (int n = 0; n < records.Count(); ++n)
//     if (!records.Read(n, record)) ...fail with records.Error()...

#include <cstdint>
#include <string>
#include <vector>

#include "model/mech_record.h"

namespace kolvar {

/// An index file opened for reading: an ordinary file (a FIFO or device is refused, as every
/// reader of a named file refuses it), counted from its size, so that one of too many records
/// is refused before a byte of it is read. A trailing part of a record is ignored, and said.
/// An append that a kill cut short is undone first (storage's rollback note), and said.
class RecordStream {
 public:
  RecordStream() = default;
  RecordStream(const RecordStream&) = delete;
  RecordStream& operator=(const RecordStream&) = delete;
  ~RecordStream();

  /// Opens the file; an error text ("cannot open NAME: reason", "NAME holds more than 32,767
  /// records") when it cannot be opened or holds more whole records than an index file may.
  std::string Open(const std::string& path);
  int Count() const { return count_; }
  /// The bytes after the last whole record (0 when the size is a whole number of records).
  int64_t TrailingBytes() const { return trailingBytes_; }
  /// What the open found worth saying on standard error: an interrupted append it undid, the
  /// bytes after the last whole record it ignores.
  const std::vector<std::string>& Notices() const { return notices_; }
  /// Record n (0 <= n < Count()) into `record`. Reading forwards reads the file once per
  /// block. False when the file cannot be read any more (it shrank, or a read failed); Error
  /// then says why.
  bool Read(int n, MechRecord& record);
  const std::string& Error() const { return error_; }

 private:
  static constexpr int kBlockRecords = 256;

  bool Fill(int first);

  std::string path_;
  int fd_ = -1;
  int count_ = 0;
  int64_t trailingBytes_ = 0;
  std::vector<std::string> notices_;
  std::vector<uint8_t> block_;
  int blockFirst_ = 0;
  int blockCount_ = 0;
  std::string error_;
};

}  // namespace kolvar
