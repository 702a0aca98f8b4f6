#pragma once
// The recovery file: the unsaved design of an index file, kept beside it while the design has
// changes, so that a session that ends without saving (a killed terminal, a crash, a power
// cut) loses nothing. The next session on that index file offers it back.
//
// Layout, little-endian, no gaps (380 bytes plus the path):
//   0  8  magic "KOLVARRF"
//   8  2  format version (1)
//  10  1  flags: bit 0 set when the design was being created (it has no record yet)
//  11  1  0
//  12  2  record position of the design in the index file (0 .. 32,767)
//  14  2  length L of the index file's path
//  16  8  device of the index file
//  24  8  inode of the index file
//  32  8  when the design was kept: seconds since 1970-01-01 UTC
//  40  L  the index file's absolute path
//  40+L      336  the design record
//  376+L       4  CRC-32 (IEEE) of every byte before it
//
//   RecoveryContent kept{Identify(path).Value(), 3, false, std::time(nullptr), bytes};
//   if (auto written = WriteRecoveryFile(RecoveryPathFor(path), kept); !written) ...
//   RecoveryLookup found = ReadRecoveryFile(RecoveryPathFor(path), identity);

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/index_file.h"
#include "storage/storage_result.h"

namespace kolvar {

/// Which file an index file is on the disk, and the path it was opened by. Two identities
/// name the same file when device and inode agree; the path is for people.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  std::string path;

  bool SameFile(const FileIdentity& other) const {
    return device == other.device && inode == other.inode;
  }
  bool operator==(const FileIdentity&) const = default;
};

/// The identity of the file at `path` now (stat follows symbolic links).
StorageResult<FileIdentity> Identify(const std::string& path);

/// What a recovery file holds.
struct RecoveryContent {
  FileIdentity indexFile;
  int position = 0;        // the design's record position in that file
  bool newDesign = false;  // being created: it would be appended on Save
  int64_t keptAt = 0;      // seconds since the epoch when it was written
  RawRecord record{};

  bool operator==(const RecoveryContent&) const = default;
};

/// The recovery file of an index file: ".NAME.recover" in the index file's directory.
std::string RecoveryPathFor(const std::string& indexPath);

/// The bytes of a recovery file.
std::vector<uint8_t> EncodeRecovery(const RecoveryContent& content);
/// The content of recovery file bytes; nothing, and why not in `reason` (a sentence that
/// reads after "it "), when they are not a whole, intact recovery file of this version.
std::optional<RecoveryContent> DecodeRecovery(std::span<const uint8_t> bytes, std::string& reason);

/// Writes the recovery file in one step: the bytes go to a fresh temporary file beside it,
/// which then takes its name by a rename, so the name holds the old content or the new one,
/// complete, at every moment. On failure the temporary file is removed and the old file stays.
/// The data is not waited for on the disk: the write must not hold up the next key press.
StorageStatus WriteRecoveryFile(const std::string& path, const RecoveryContent& content);

/// What lies at a recovery file's name.
enum class RecoveryState : uint8_t {
  None,     // no file
  Found,    // an intact recovery file of the expected index file
  Damaged,  // a file that cannot be read or is not an intact recovery file
  Foreign,  // an intact recovery file of another index file
};

struct RecoveryLookup {
  RecoveryState state = RecoveryState::None;
  RecoveryContent content;  // Found and Foreign
  std::string reason;       // Damaged: why ("is too short to be a recovery file", ...)
};

/// Reads the recovery file at `path` and tells whether it belongs to `indexFile`.
RecoveryLookup ReadRecoveryFile(const std::string& path, const FileIdentity& indexFile);

/// Removes the recovery file; a file that is already gone counts as removed.
StorageStatus RemoveRecoveryFile(const std::string& path);

}  // namespace kolvar
