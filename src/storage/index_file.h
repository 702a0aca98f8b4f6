#pragma once
// The open index file: a plain sequence of 336-byte design records with no header, record i at
// byte 336 * i. A trailing part of a record is no design: it is read by no operation, and a
// write that would replace it (an append writes over it, a rewrite drops it) is refused until
// the loss is accepted (AcceptLosingTrailingBytes), so nothing of it goes without a question.
//
// Other writers. While an IndexFile has a file open for writing it holds the advisory write
// lock of that file (an open file description lock), so a second editor, or an import, finds
// it taken and may only read; the lock moves with the file when a rewrite replaces it. A
// program that ignores the lock is caught before every write: the name must still lead to the
// file that was opened, with the size last seen, and a record written over must still hold
// what it held when it was read (or, for one not read here, the file must not have been
// written since the last look), or nothing is written (FileChanged or FileReplaced) and the
// change is taken in.

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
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

/// What the bytes after the last whole record are, for the user: "F.MIX has 328 bytes after its
/// 2 whole records: they hold no whole design".
std::string TrailingBytesText(const std::string& fileName, int records, int64_t bytes);

/// Why an open file may only be read.
enum class ReadOnlyReason : uint8_t {
  None,          // open for reading and writing, with the write lock
  NoPermission,  // the system lets us read it, not write it (permission, a read-only mount)
  InUse,         // another open of it holds the write lock (another editor, an import)
};

/// What a successful Open found.
struct OpenedIndexFile {
  bool existed = false;  // false: there was no file of that name, so one was created empty
  ReadOnlyReason readOnly = ReadOnlyReason::None;
  int staleFilesRemoved = 0;  // temporary files of interrupted rewrites cleared away
  // An append that was cut short (a kill, a power loss) and has been undone: a sentence for
  // the user ("an interrupted append to F.MIX was undone: ..."), else "".
  std::string undoneAppend;
};

/// What Open must get: reading and writing, or reading at least.
enum class IndexAccess : uint8_t {
  ReadWrite,            // a file that may only be read is an error (ReadOnly or InUse)
  ReadWriteIfPossible,  // a file that may only be read is opened read-only
};

/// Test seams of Rewrite; the editor passes none.
struct RewriteHooks {
  /// Runs as soon as the temporary file exists, before anything is written to it; it gets
  /// the temporary file's path.
  std::function<void(const std::string& tempPath)> afterCreate;
  /// Runs when the temporary file is complete and flushed, just before it replaces the index
  /// file; it gets the temporary file's path.
  std::function<void(const std::string& tempPath)> beforeRename;
};

/// The open file as the system sees it now: equal stamps mean the same file, at the same size,
/// not modified since. Readers that keep what they worked out from the records compare them.
struct IndexFileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modifiedNanoseconds = 0;
  bool operator==(const IndexFileStamp&) const = default;
};

/// The open index file and its state: `FileName`, `IsOpen`, `RecordCount`.
///
/// Invariants: when open, the descriptor is an ordinary file, RecordCount() is its size div
/// 336 (0..32,767) as of the last open, write or check, and Path() is its absolute name. When
/// ReadOnly() is None the descriptor is open for reading and writing and holds the file's
/// write lock. A failed operation leaves every piece of state as it was, the old file
/// included (a failed Open keeps the previous file open), except that a check that finds the
/// file changed takes in what it found. Every write has reached the disk (fdatasync) before
/// it returns.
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

  /// Opens `name` for reading and writing and takes its write lock; when no file of that name
  /// exists, creates it empty. A file we may not write, or whose lock another open holds, is
  /// opened for reading only, or with IndexAccess::ReadWrite refused (ReadOnly, InUse). Only
  /// on success is the previous file closed and replaced; opening the file already open
  /// keeps its descriptor and lock. With the lock taken, temporary files that interrupted
  /// rewrites of this file left beside it are removed. Failures: a missing directory, a path
  /// through a file, anything but an ordinary file (a directory, a FIFO, a device: found
  /// before anything is read), no permission to read, more than 32,767 records. The name is
  /// used as given, however long.
  StorageResult<OpenedIndexFile> Open(const std::string& name,
                                      IndexAccess access = IndexAccess::ReadWriteIfPossible);
  /// Closes the file. It counts as closed even when the system reports an error.
  StorageStatus Close();

  bool IsOpen() const { return fd_ >= 0; }
  /// The name the open file was opened by (kept after Close).
  const std::string& FileName() const { return fileName_; }
  /// The absolute path of the open file, resolved when it was opened.
  const std::string& Path() const { return path_; }
  /// Whole records in the file, as of the last open, write or check (0 when closed).
  int RecordCount() const { return recordCount_; }
  /// The bytes after the last whole record, as of the last open, write or check: 0 for a file
  /// of whole records.
  int TrailingBytes() const { return static_cast<int>(size_ % kMechRecordSize); }
  /// Lets the next write that replaces the trailing bytes (an append writes over them, Rewrite
  /// drops them) go ahead; until then such a write is PartialRecord, with nothing written.
  void AcceptLosingTrailingBytes() { trailingLossAccepted_ = true; }
  /// Why the open file may only be read; None when it may be written.
  ReadOnlyReason ReadOnly() const { return readOnly_; }
  /// The error a write to the read-only file gives, with `action` ("write to", "delete
  /// from", ...): "Cannot delete from SAMPLES.MIX: it is read-only".
  StorageError ReadOnlyError(const std::string& action) const;

  /// Counts the changes this object made or took in (every open, write, rewrite and every
  /// change a check found): a reader that kept what it worked out at one value knows it stale
  /// at another, even when the file's clock did not move.
  uint64_t Generation() const { return generation_; }
  /// The stamp of the open file (from its descriptor); FileNotOpen when none is open.
  StorageResult<IndexFileStamp> Stamp() const;
  /// The check every write makes first, without writing: the name still leads to the open
  /// file, at the size last seen. A change is taken in as there (FileChanged, FileReplaced).
  /// Works on a read-only file too.
  StorageStatus CheckUnchanged();

  /// The record at `position`. NoSuchRecord when it is outside 0..RecordCount() - 1. The bytes
  /// are remembered: a WriteRecord over this record checks that it still holds them.
  StorageResult<RawRecord> ReadRecord(int position) const;
  /// Writes a record at `position` and flushes it to the disk; RecordCount() appends. A
  /// position beyond that is NoSuchRecord, with nothing written. When an append fails (no
  /// space, a file size limit) the file is cut back to its old size, so no part of a record
  /// is left behind. Appending to a file of 32,767 records is TooManyRecords. The file is
  /// checked first (see the top of this header).
  StorageStatus WriteRecord(int position, std::span<const uint8_t, kMechRecordSize> bytes);
  /// Appends the records at the end, all or none: when any write fails the file is cut back
  /// to its old size. The signals that end the process are held meanwhile, so a kill of the
  /// usual kinds comes after the whole batch or after it was taken back. Against the kinds
  /// that cannot be held (SIGKILL, a power loss) a rollback note beside the file holds the
  /// old size: it reaches the disk before the first record and goes once the last one has,
  /// and the next Open (or a batch reader) that finds it cuts a part-written append away.
  /// TooManyRecords, with nothing written, when the file would grow past 32,767 records. Every
  /// importer appends through here.
  StorageStatus AppendRecords(std::span<const RawRecord> records);
  /// The next block of a streamed append (empty when there is no more), or the errno of why
  /// the records cannot be had.
  struct RecordBlock {
    std::span<const RawRecord> records;
    int error = 0;
  };
  using RecordFeed = std::function<RecordBlock()>;
  /// AppendRecords for `count` records that are not held at once: `feed` gives them a block
  /// at a time. The same checks and the same all or none: a feed that fails, or gives other
  /// than `count` records, takes the whole append back.
  StorageStatus AppendRecords(int64_t count, const RecordFeed& feed);
  /// Every record in file order, read in one pass.
  StorageResult<std::vector<RawRecord>> ReadAllRecords() const;
  /// Records first .. first + count - 1 in one read, so that a pass over a whole file (the
  /// index list) can hold a block at a time. NoSuchRecord when they are not all in the file.
  StorageResult<std::vector<RawRecord>> ReadRecords(int first, int count) const;

  /// Replaces the whole content: record k of the new file is record order[k] of the old one.
  /// The new content is written to a fresh temporary file beside the index file, flushed, and
  /// renamed over it in one step, so the file on disk holds either the old content or the new,
  /// complete, at every moment. The temporary file holds the write lock before it takes the
  /// name, so no other open can take the lock in between. The permission bits are kept. On
  /// failure, and on a signal that ends the process, the temporary file is removed and the
  /// index file is untouched. A trailing part of a record is not carried.
  StorageStatus Rewrite(std::span<const int> order, const RewriteHooks& hooks = {});

 private:
  // Sets recordCount_ and size_ from the file; TooManyRecords (count capped) when it grew past.
  StorageStatus RefreshCount();
  // Before a write: the file may be written, and the name still leads to it at the size last
  // seen. Otherwise the change is taken in (a replacing file is opened in its place) and the
  // error says what changed.
  StorageStatus CheckBeforeWrite(const std::string& action);
  // CheckBeforeWrite after the read-only check.
  StorageStatus CheckNameAndSize(const std::string& action);
  // Before a write over record `position`: it still holds what it held when read here (or
  // the file was not written since the last look). Otherwise the new content is taken in.
  StorageStatus CheckRecordUnchanged(int position);
  // A write that would replace the trailing bytes: PartialRecord unless that was accepted.
  StorageStatus CheckTrailingBytes(const std::string& action, const char* effect) const;
  // Removes the temporary files that dead writers left beside the file; how many.
  int RemoveStaleTemporaryFiles() const;
  StorageError Failure(StorageErrorKind kind, std::string action, std::string reason) const;

  int fd_ = -1;
  std::string fileName_;
  std::string path_;
  int recordCount_ = 0;
  off_t size_ = 0;              // bytes, as of the last open, write or check
  struct timespec changed_ {};  // the file's change time, as of the last open, write or check
  // The record last read by ReadRecord or written by WriteRecord, and its position (-1: none).
  mutable int seenPosition_ = -1;
  mutable RawRecord seen_{};
  bool trailingLossAccepted_ = false;
  ReadOnlyReason readOnly_ = ReadOnlyReason::None;
  uint64_t generation_ = 0;
};

}  // namespace kolvar
