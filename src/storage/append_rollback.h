#pragma once
// The rollback note of an append: before records are added to the end of an index file, a
// small note beside it (".NAME.rollback") records the size the file had, the size it will
// have and a checksum of the added bytes; the note reaches the disk before the first added
// byte, and is removed once they all have. A note that is still there at the next open means
// the append was cut short (a SIGKILL, a power loss): the file is cut back to the old size,
// unless every added byte is there and matches the checksum. Internal to storage.
//
// Layout, little-endian (52 bytes): magic "KOLVARRB" (8), version 1 (4; bit 16 set: no checksum of
// the added bytes), device (8) and inode (8) of the index file, its size before (8) and after (8)
// the append, CRC-32 of the added bytes (4), CRC-32 of every byte before it (4).

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>

namespace kolvar {

/// The rollback note of the index file at `indexPath`: ".NAME.rollback" beside it.
std::string RollbackNotePathFor(const std::string& indexPath);

/// Writes the note for an append of `added` to the file behind `fd` (whose status is `st`,
/// `oldSize` bytes long) and waits until it is on the disk. 0, or the errno of the failure
/// (nothing of the index file was touched then).
int WriteRollbackNote(const std::string& indexPath, const struct stat& st, off_t oldSize,
                      std::span<const uint8_t> added);

/// The note for an append whose bytes are not known beforehand, only that the file will be
/// `newSize` bytes long: a note of this kind found later always cuts the file back.
int WriteRollbackNote(const std::string& indexPath, const struct stat& st, off_t oldSize,
                      off_t newSize);

/// Removes the note once the append is on the disk, or was taken back. 0, or the errno.
int RemoveRollbackNote(const std::string& indexPath);

/// What the note of an interrupted append led to.
struct AppendUndo {
  bool noteFound = false;  // a note was there (it is removed now, when `error` is 0)
  off_t keptSize = 0;      // the file's size now
  off_t removedBytes = 0;  // bytes of the cut-short append that were cut off
  int error = 0;           // errno of a failure to cut or to remove the note
};

/// Looks for the note of the index file behind `fd` (opened for writing, its write lock held)
/// and undoes what it tells of: cuts the file back to its old size unless the append is
/// complete, then removes the note. A note of another file, or one that cannot be read, is a
/// note of an append that never began: it is removed and the file left alone.
AppendUndo UndoInterruptedAppend(int fd, const std::string& indexPath);

/// For readers that do not hold the file open for writing (the batch): when a note is there,
/// opens the file, takes its write lock (another writer at work keeps its note) and undoes
/// the interrupted append as above. Nothing happens without a note.
AppendUndo UndoInterruptedAppendOf(const std::string& indexPath);

/// A sentence for the user about an undone append ("" when there is nothing to say).
std::string AppendUndoText(const std::string& fileName, const AppendUndo& undo);

}  // namespace kolvar
