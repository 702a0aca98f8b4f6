#pragma once
// The session's recovery file: while the design on the form has unsaved changes a copy of it
// stands beside the open index file, so that a session that ends without saving - a killed
// terminal, a crash - loses nothing; when nothing is unsaved there is none.
//
//   RecoveryKeeper keeper;
//   keeper.Follow(index.Path());                 // after every open
//   keeper.Keep(bytes, position, isNew, now);    // while the design has unsaved changes
//   keeper.Drop();                               // saved, discarded, or the program ends

#include <cstdint>
#include <optional>
#include <string>

#include "storage/recovery_file.h"

namespace kolvar {

/// Writes the recovery file only when what it would hold changed, and removes only a file it
/// wrote itself. A file it must not replace (damaged, or another index file's) blocks it for
/// that index file: nothing is written there until another index file is followed.
class RecoveryKeeper {
 public:
  /// The index file now open, by its absolute path. Its identity is taken now, and again at
  /// every write (Delete and Move put a new file in its place).
  void Follow(const std::string& indexPath);
  /// The recovery file of the followed index file must be left alone.
  void Block() { blocked_ = true; }
  bool Blocked() const { return blocked_; }
  /// Where the followed index file's recovery file is.
  const std::string& Path() const { return path_; }
  const FileIdentity& Identity() const { return identity_; }

  /// The unsaved design is `record` at `position` (`newDesign`: not stored yet); `now` is the
  /// time of day in seconds since the epoch. Writes the file when the design, its place or the
  /// index file changed since the last write; true when it wrote. A failure is returned once,
  /// the first time (the user is told once); later failures are quiet until a write succeeds.
  bool Keep(const RawRecord& record, int position, bool newDesign, int64_t now);
  /// The failure of the last Keep that is to be reported, taken (nothing afterwards).
  std::optional<StorageError> TakeFailure();
  /// Nothing is unsaved: removes the file this keeper wrote (if any).
  void Drop();
  /// Whether a file written by this keeper stands now.
  bool Holding() const { return !written_.empty(); }
  /// Whether the followed index file's recovery file is one this keeper wrote.
  bool Owns() const { return !written_.empty() && written_ == path_; }

 private:
  std::string path_;
  FileIdentity identity_;
  bool blocked_ = false;
  std::string written_;  // the path of the file this keeper wrote and has not removed
  std::optional<RecoveryContent> last_;
  bool failing_ = false;
  std::optional<StorageError> failure_;
};

}  // namespace kolvar
