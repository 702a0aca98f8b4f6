#include "storage/append_rollback.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

#include "base/file_io.h"
#include "model/mech_record.h"
#include "storage/crc32.h"
#include "storage/posix_io.h"

namespace kolvar {

namespace {

constexpr std::array<uint8_t, 8> kMagic = {'K', 'O', 'L', 'V', 'A', 'R', 'R', 'B'};
constexpr uint32_t kVersion = 1;
constexpr uint32_t kNoCrcFlag = 0x10000;  // in the version field: no checksum of the bytes
constexpr size_t kNoteSize = 52;
constexpr size_t kReadBlock = size_t{1} << 20;

struct Note {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t oldSize = 0;
  uint64_t newSize = 0;
  uint32_t addedCrc = 0;
  bool crcKnown = true;  // false: the added bytes were not known when the note was written
};

void Put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t Get(const uint8_t* in, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(in[i]) << (8 * i);
  return value;
}

std::vector<uint8_t> Encode(const Note& note) {
  std::vector<uint8_t> out(kMagic.begin(), kMagic.end());
  Put(out, kVersion | (note.crcKnown ? 0u : kNoCrcFlag), 4);
  Put(out, note.device, 8);
  Put(out, note.inode, 8);
  Put(out, note.oldSize, 8);
  Put(out, note.newSize, 8);
  Put(out, note.addedCrc, 4);
  Put(out, Crc32(out), 4);
  return out;
}

// The note at `path`: false when there is none or it is not a whole, intact note (a note cut
// short was being written when the process ended, before the append began).
bool ReadNote(const std::string& path, Note& note) {
  struct stat st {};
  const Result<int> opened = OpenOrdinaryFile(path, O_RDONLY | O_NOFOLLOW, st);
  if (!opened) return false;
  const int fd = *opened;
  std::array<uint8_t, kNoteSize + 1> bytes{};
  size_t got = 0;
  const int error = posix::ReadAllAt(fd, bytes.data(), bytes.size(), 0, got);
  ::close(fd);
  if (error != 0 || got != kNoteSize) return false;
  if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) return false;
  const uint64_t version = Get(bytes.data() + 8, 4);
  if ((version & ~uint64_t{kNoCrcFlag}) != kVersion) return false;
  note.crcKnown = (version & kNoCrcFlag) == 0;
  if (Get(bytes.data() + kNoteSize - 4, 4) != Crc32(std::span(bytes.data(), kNoteSize - 4)))
    return false;
  note.device = Get(bytes.data() + 12, 8);
  note.inode = Get(bytes.data() + 20, 8);
  note.oldSize = Get(bytes.data() + 28, 8);
  note.newSize = Get(bytes.data() + 36, 8);
  note.addedCrc = static_cast<uint32_t>(Get(bytes.data() + 44, 4));
  return note.oldSize <= note.newSize;
}

// Whether the file behind fd holds the whole append the note tells of: its size and the
// checksum of the added bytes.
bool AppendIsWhole(int fd, const Note& note, off_t size) {
  if (!note.crcKnown || static_cast<uint64_t>(size) != note.newSize) return false;
  std::vector<uint8_t> block(kReadBlock);
  uint32_t crc = 0;
  for (uint64_t at = note.oldSize; at < note.newSize;) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(kReadBlock, note.newSize - at));
    size_t got = 0;
    if (posix::ReadAllAt(fd, block.data(), want, static_cast<off_t>(at), got) != 0 || got != want)
      return false;
    crc = Crc32Update(crc, std::span(block.data(), got));
    at += got;
  }
  return crc == note.addedCrc;
}

}  // namespace

std::string RollbackNotePathFor(const std::string& indexPath) {
  const std::string directory = DirectoryOf(indexPath);
  const std::string name = "." + BaseNameOf(indexPath) + ".rollback";
  return directory == "/" ? "/" + name : directory + "/" + name;
}

namespace {

int WriteNote(const std::string& indexPath, const Note& note);

}  // namespace

int WriteRollbackNote(const std::string& indexPath, const struct stat& st, off_t oldSize,
                      std::span<const uint8_t> added) {
  return WriteNote(
      indexPath, Note{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                      static_cast<uint64_t>(oldSize), static_cast<uint64_t>(oldSize) + added.size(),
                      Crc32(added), true});
}

int WriteRollbackNote(const std::string& indexPath, const struct stat& st, off_t oldSize,
                      off_t newSize) {
  return WriteNote(indexPath,
                   Note{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                        static_cast<uint64_t>(oldSize), static_cast<uint64_t>(newSize), 0, false});
}

namespace {

int WriteNote(const std::string& indexPath, const Note& note) {
  const std::vector<uint8_t> bytes = Encode(note);
  const std::string path = RollbackNotePathFor(indexPath);
  // A fresh file that takes the name in one rename: whatever lay at the name (a note of an
  // append long since undone) is replaced whole, and no reader ever meets half a note. It is
  // one of the index file's temporary files meanwhile, so one a kill leaves is cleared by the
  // next open like any other.
  std::string temp;
  const int fd = CreateTemporaryFileBeside(indexPath, 0600, temp);
  if (fd < 0) return errno;
  int error = posix::WriteAllAt(fd, bytes.data(), bytes.size(), 0);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (const int closed = posix::CloseFile(fd); error == 0) error = closed;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return error;
  }
  SyncDirectory(DirectoryOf(path));
  return 0;
}

}  // namespace

int RemoveRollbackNote(const std::string& indexPath) {
  const std::string path = RollbackNotePathFor(indexPath);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return errno;
  SyncDirectory(DirectoryOf(path));
  return 0;
}

AppendUndo UndoInterruptedAppend(int fd, const std::string& indexPath) {
  AppendUndo undo;
  const std::string path = RollbackNotePathFor(indexPath);
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0) return undo;  // the usual case: no note
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    undo.error = errno;
    return undo;
  }
  undo.keptSize = st.st_size;
  if (!S_ISREG(named.st_mode)) return undo;  // not ours: left alone
  undo.noteFound = true;
  Note note;
  const bool ours = ReadNote(path, note) && note.device == static_cast<uint64_t>(st.st_dev) &&
                    note.inode == static_cast<uint64_t>(st.st_ino);
  // The file as it was before the append, or with all of it: only a part is cut away. A file
  // shorter than before was changed by someone else since and is left as it is.
  if (ours && static_cast<uint64_t>(st.st_size) > note.oldSize &&
      !AppendIsWhole(fd, note, st.st_size)) {
    if (::ftruncate(fd, static_cast<off_t>(note.oldSize)) != 0 || ::fdatasync(fd) != 0) {
      undo.error = errno;
      return undo;  // the note stays, for the next try
    }
    undo.removedBytes = st.st_size - static_cast<off_t>(note.oldSize);
    undo.keptSize = static_cast<off_t>(note.oldSize);
  }
  undo.error = RemoveRollbackNote(indexPath);
  return undo;
}

AppendUndo UndoInterruptedAppendOf(const std::string& indexPath) {
  struct stat named {};
  if (::lstat(RollbackNotePathFor(indexPath).c_str(), &named) != 0) return {};
  struct stat st {};
  const Result<int> opened = OpenOrdinaryFile(indexPath, O_RDWR, st);
  if (!opened) return {};  // not ours to mend: the reader's own open says what is wrong
  const int fd = *opened;
  AppendUndo undo;
  if (posix::LockForWriting(fd) == 0) undo = UndoInterruptedAppend(fd, indexPath);
  ::close(fd);
  return undo;
}

std::string AppendUndoText(const std::string& fileName, const AppendUndo& undo) {
  if (undo.removedBytes == 0) return {};
  const off_t records = undo.keptSize / static_cast<off_t>(kMechRecordSize);
  return "an interrupted append to " + fileName +
         " was undone: " + std::to_string(undo.removedBytes) + " bytes cut off, back to " +
         std::to_string(records) + (records == 1 ? " record" : " records");
}

}  // namespace kolvar
