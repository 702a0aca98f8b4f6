#pragma once
// The open index file: a plain sequence of 336-byte design records with no header, record i at
// byte 336 * i. A trailing part of a record is ignored by every operation.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "model/mech_record.h"
#include "storage/storage_result.h"

namespace kolvar {

/// Positions and counts are signed 16-bit in the data model: at most this many records.
constexpr int kMaxIndexRecords = 32767;

/// The bytes of one stored record, exactly as on disk.
using RawRecord = std::array<uint8_t, kMechRecordSize>;

/// What a successful Open found: an existing file, or none, so one was created empty.
struct OpenedIndexFile {
  bool existed = false;
};

/// Test seams of Rewrite; the editor passes none.
struct RewriteHooks {
  /// Runs when the temporary file is complete and flushed, just before it replaces the index
  /// file; it gets the temporary file's path.
  std::function<void(const std::string& tempPath)> beforeRename;
};

/// The open index file and its state: `FileName`, `IsOpen`, `RecordCount`.
///
/// Invariants: when open, the descriptor is a regular file opened for reading and writing,
/// RecordCount() is its size div 336 (0..32,767) as of the last open or write, and Path() is
/// its absolute name. A failed operation leaves every piece of state as it was, the old file
/// included (a failed Open keeps the previous file open). Every write has reached the disk
/// (fdatasync) before it returns.
///
/// The current position is not kept here: it belongs with the current design, and only the
/// editor's LoadRecord, WriteRecord and NewDesign change it.
class IndexFile {
 public:
  IndexFile() = default;
  ~IndexFile();
  IndexFile(IndexFile&& other) noexcept;
  IndexFile& operator=(IndexFile&& other) noexcept;
  IndexFile(const IndexFile&) = delete;
  IndexFile& operator=(const IndexFile&) = delete;

  /// Opens `name` for reading and writing; when no file of that name exists, creates it empty.
  /// Only on success is the previous file closed and replaced. Failures: a missing directory,
  /// a path through a file, a directory or device, no permission, or an existing file that
  /// cannot be written. A read-only file is refused rather than opened for reading only,
  /// because every save to it would fail later. The name is used as given, however long.
  StorageResult<OpenedIndexFile> Open(const std::string& name);
  /// Closes the file. It counts as closed even when the system reports an error.
  StorageStatus Close();

  bool IsOpen() const { return fd_ >= 0; }
  /// The name the open file was opened by (kept after Close).
  const std::string& FileName() const { return fileName_; }
  /// The absolute path of the open file, resolved when it was opened.
  const std::string& Path() const { return path_; }
  /// Whole records in the file, as of the last open or write (0 when closed).
  int RecordCount() const { return recordCount_; }

  /// The record at `position`. NoSuchRecord when it is outside 0..RecordCount() - 1.
  StorageResult<RawRecord> ReadRecord(int position) const;
  /// Writes a record at `position` and flushes it to the disk; RecordCount() appends. A
  /// position beyond that is NoSuchRecord, with nothing written. When an append fails (no
  /// space, a file size limit) the file is cut back to its old size, so no part of a record
  /// is left behind. Appending to a file of 32,767 records is TooManyRecords.
  StorageStatus WriteRecord(int position, std::span<const uint8_t, kMechRecordSize> bytes);
  /// Every record in file order, read in one pass.
  StorageResult<std::vector<RawRecord>> ReadAllRecords() const;
  /// Records first .. first + count - 1 in one read, so that a pass over a whole file (the
  /// index list) can hold a block at a time. NoSuchRecord when they are not all in the file.
  StorageResult<std::vector<RawRecord>> ReadRecords(int first, int count) const;

  /// Replaces the whole content: record k of the new file is record order[k] of the old one.
  /// The new content is written to a fresh temporary file beside the index file, flushed, and
  /// renamed over it in one step, so the file on disk holds either the old content or the new,
  /// complete, at every moment. The permission bits are kept. On failure the temporary file
  /// is removed and the index file is untouched. A trailing part of a record is not carried.
  StorageStatus Rewrite(std::span<const int> order, const RewriteHooks& hooks = {});

 private:
  // Sets recordCount_ from the file size; TooManyRecords (count capped) when it grew past.
  StorageStatus RefreshCount();
  StorageError Failure(StorageErrorKind kind, std::string action, std::string reason) const;

  int fd_ = -1;
  std::string fileName_;
  std::string path_;
  int recordCount_ = 0;
};

}  // namespace kolvar
