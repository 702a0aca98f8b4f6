/*
 * Keeps one design record in a checksummed file beside its index file and judges such a file when
 * it is read back. Writing goes from EncodeRecovery to a temporary file that is renamed into
 * place. Reading goes through DecodeRecovery, then compares the stored device and inode with those
 * of the expected index file. Encoder and decoder share one byte layout, so a change to either
 * needs the same change in the other.
 */
#include "storage/recovery_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "base/file_io.h"
#include "storage/crc32.h"
#include "storage/posix_io.h"

namespace kolvar {

namespace {

constexpr std::array<uint8_t, 8> kMagic = {'K', 'O', 'L', 'V', 'A', 'R', 'R', 'F'};
constexpr uint16_t kVersion = 1;
constexpr uint8_t kNewDesignFlag = 1;
constexpr size_t kPathOffset = 40;
constexpr size_t kChecksumSize = 4;
constexpr size_t kFixedSize = kPathOffset + kMechRecordSize + kChecksumSize;
constexpr size_t kMaxPath = 4096;  // PATH_MAX on Linux
constexpr char kSuffix[] = ".recover";
constexpr off_t kMaxFileSize = kFixedSize + kMaxPath;

// Appends the low `bytes` bytes, lowest first, whatever the machine's byte order: 0x0102 in 2
// bytes becomes 02, 01. Higher bits are dropped.
void Put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Makes no bounds check, so the caller must have tested the size. Each byte is widened before the
// shift, because shifting an int by 32 or more is undefined.
uint64_t Get(std::span<const uint8_t> in, size_t at, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(in[at + i]) << (8 * i);
  return value;
}

}  // namespace

StorageResult<FileIdentity> Identify(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return SystemError("find", path, errno);
  return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), path};
}

std::string RecoveryPathFor(const std::string& indexPath) {
  const std::string directory = DirectoryOf(indexPath);
  const std::string name = "." + BaseNameOf(indexPath) + kSuffix;
  return directory == "/" ? "/" + name : directory + "/" + name;
}

std::vector<uint8_t> EncodeRecovery(const RecoveryContent& content) {
  const std::string& path = content.indexFile.path;
  // A longer path is cut, which keeps its length within the 2-byte field; matching uses device and
  // inode, not the path.
  const size_t pathLength = std::min(path.size(), kMaxPath);
  std::vector<uint8_t> out;
  out.reserve(kFixedSize + pathLength);
  out.insert(out.end(), kMagic.begin(), kMagic.end());
  Put(out, kVersion, 2);
  Put(out, content.newDesign ? kNewDesignFlag : 0, 1);
  Put(out, 0, 1);
  // Kept within what DecodeRecovery accepts: -1 is stored as 0, and 40,000 as 32,767.
  Put(out, static_cast<uint16_t>(std::clamp(content.position, 0, kMaxIndexRecords)), 2);
  Put(out, pathLength, 2);
  Put(out, content.indexFile.device, 8);
  Put(out, content.indexFile.inode, 8);
  Put(out, static_cast<uint64_t>(content.keptAt), 8);
  out.insert(out.end(), path.begin(), path.begin() + static_cast<std::ptrdiff_t>(pathLength));
  out.insert(out.end(), content.record.begin(), content.record.end());
  // The checksum is computed before Put appends it, so it covers just the bytes ahead of it.
  Put(out, Crc32(out), 4);
  return out;
}

std::optional<RecoveryContent> DecodeRecovery(std::span<const uint8_t> bytes, std::string& reason) {
  if (bytes.empty()) {
    reason = "is empty";
    return std::nullopt;
  }
  // Past this test the 40 header bytes exist, so Get may read the header fields below.
  if (bytes.size() < kPathOffset || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
    reason = "is not a recovery file";
    return std::nullopt;
  }
  if (Get(bytes, 8, 2) != kVersion) {
    reason = "was written by another version of the program";
    return std::nullopt;
  }
  const size_t pathLength = Get(bytes, 14, 2);
  // With a path of 20 bytes the size must be 400: 399 is cut short, 401 is too long. Passing also
  // means at least 380 bytes, so the subtraction below cannot wrap.
  if (bytes.size() != kFixedSize + pathLength) {
    reason = bytes.size() < kFixedSize + pathLength ? "is cut short" : "has bytes beyond its end";
    return std::nullopt;
  }
  const size_t checked = bytes.size() - kChecksumSize;
  if (Get(bytes, checked, 4) != Crc32(bytes.first(checked))) {
    reason = "does not match its checksum";
    return std::nullopt;
  }
  const uint64_t position = Get(bytes, 12, 2);
  // A matching checksum shows only that the bytes are as they were summed, not that the values are
  // in range.
  if (position > static_cast<uint64_t>(kMaxIndexRecords) || Get(bytes, 10, 1) > kNewDesignFlag ||
      Get(bytes, 11, 1) != 0) {
    reason = "holds values no recovery file has";
    return std::nullopt;
  }
  RecoveryContent content;
  content.newDesign = Get(bytes, 10, 1) == kNewDesignFlag;
  content.position = static_cast<int>(position);
  content.indexFile.device = Get(bytes, 16, 8);
  content.indexFile.inode = Get(bytes, 24, 8);
  content.keptAt = static_cast<int64_t>(Get(bytes, 32, 8));
  content.indexFile.path.assign(
      bytes.begin() + kPathOffset,
      bytes.begin() + static_cast<std::ptrdiff_t>(kPathOffset + pathLength));
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(kPathOffset + pathLength),
              kMechRecordSize, content.record.begin());
  return content;
}

StorageStatus WriteRecoveryFile(const std::string& path, const RecoveryContent& content) {
  const std::vector<uint8_t> bytes = EncodeRecovery(content);
  // Only its owner may read what the design holds.
  std::string temp;
  const int fd = CreateTemporaryFileBeside(path, 0600, temp);
  if (fd < 0) return SystemError("write", path, errno);
  if (const int error = posix::WriteAllAt(fd, bytes.data(), bytes.size(), 0)) {
    ::close(fd);
    ::unlink(temp.c_str());
    return SystemError("write", path, error);
  }
  // Closing can report a write error that came late, so it is checked before the rename replaces
  // the old file.
  if (const int error = posix::CloseFile(fd)) {
    ::unlink(temp.c_str());
    return SystemError("write", path, error);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    // Saved first, since unlink may overwrite errno.
    const int error = errno;
    ::unlink(temp.c_str());
    return SystemError("replace", path, error);
  }
  return {};
}

RecoveryLookup ReadRecoveryFile(const std::string& path, const FileIdentity& indexFile) {
  RecoveryLookup lookup;
  // The type is looked at before anything is read, and the open cannot wait for a FIFO's
  // writer: a FIFO, device or directory at the name is reported and left alone.
  struct stat info {};
  const Result<int> opened = OpenOrdinaryFile(path, O_RDONLY | O_NOFOLLOW, info);
  if (!opened) {
    const Failure& failure = opened.Error();
    if (NotFound(failure)) return lookup;
    lookup.state = RecoveryState::Damaged;
    lookup.reason = "cannot be read: " + failure.reason;
    return lookup;
  }
  const int fd = *opened;
  // Anything larger than the largest recovery file is not one: read one byte past it.
  std::vector<uint8_t> bytes(static_cast<size_t>(std::min<off_t>(info.st_size, kMaxFileSize) + 1));
  size_t got = 0;
  const int error = posix::ReadAllAt(fd, bytes.data(), bytes.size(), 0, got);
  // Cut to what was read, since DecodeRecovery takes the size as the file's length. For a 400-byte
  // file the buffer holds 401; if the file has grown since its size was taken, the extra byte
  // makes the size test fail.
  bytes.resize(got);
  ::close(fd);
  if (error != 0) {
    lookup.state = RecoveryState::Damaged;
    lookup.reason = std::string("cannot be read: ") + std::strerror(error);
    return lookup;
  }
  std::optional<RecoveryContent> content = DecodeRecovery(bytes, lookup.reason);
  if (!content) {
    lookup.state = RecoveryState::Damaged;
    return lookup;
  }
  lookup.content = std::move(*content);
  // Only device and inode count here: the same index file opened by another path still gives
  // Found.
  lookup.state =
      lookup.content.indexFile.SameFile(indexFile) ? RecoveryState::Found : RecoveryState::Foreign;
  return lookup;
}

StorageStatus RemoveRecoveryFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return SystemError("remove", path, errno);
  return {};
}

}  // namespace kolvar
