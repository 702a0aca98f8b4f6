#include "editor/recovery_keeper.h"

#include <utility>

namespace kolvar {

void RecoveryKeeper::Follow(const std::string& indexPath) {
  path_ = RecoveryPathFor(indexPath);
  auto identity = Identify(indexPath);
  identity_ = identity ? identity.Value() : FileIdentity{0, 0, indexPath};
  identity_.path = indexPath;
  blocked_ = false;
}

bool RecoveryKeeper::Keep(const RawRecord& record, int position, bool newDesign, int64_t now) {
  if (blocked_ || path_.empty()) return false;
  // Delete and Move put a new file in the index file's place: the copy must name that one.
  if (auto identity = Identify(identity_.path)) identity_ = identity.Value();
  // The time alone is no reason to write again: the content is compared with the last one's.
  RecoveryContent content{identity_, position, newDesign, last_ ? last_->keptAt : now, record};
  if (last_ && written_ == path_ && content == *last_) return false;
  content.keptAt = now;
  // The unsaved design now belongs to another index file: the old copy is no longer it.
  if (!written_.empty() && written_ != path_) Drop();
  const StorageStatus status = WriteRecoveryFile(path_, content);
  if (!status) {
    if (!failing_) failure_ = status.Error();
    failing_ = true;
    return false;
  }
  failing_ = false;
  written_ = path_;
  last_ = std::move(content);
  return true;
}

std::optional<StorageError> RecoveryKeeper::TakeFailure() {
  std::optional<StorageError> failure = std::move(failure_);
  failure_.reset();
  return failure;
}

void RecoveryKeeper::Drop() {
  if (written_.empty()) return;
  // A file that cannot be removed is harmless: the next session finds its design equal to the
  // stored one or offers it back, and the user decides.
  static_cast<void>(RemoveRecoveryFile(written_));
  written_.clear();
  last_.reset();
}

}  // namespace kolvar
