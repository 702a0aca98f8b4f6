/*
 * Deletes and moves records by working out which old positions the new file holds, in order, and
 * handing that list to IndexFile::Rewrite. Requests that do not fit the record count are refused
 * before that, and those that would change nothing return success without a rewrite.
 */
#include "storage/index_edit.h"

#include <numeric>
#include <string>

namespace kolvar {

namespace {

StorageError NoSuchRecord(const IndexFile& file, std::string action, std::string reason) {
  return StorageFailure(StorageErrorKind::NoSuchRecord, std::move(action), file.FileName(),
                        std::move(reason));
}

}  // namespace

StorageStatus DeleteRecords(IndexFile& file, const std::vector<bool>& tagged,
                            const RewriteHooks& hooks) {
  // The tags are matched to records by position alone, so a list of another length may belong to
  // an earlier state of the file.
  if (tagged.size() != static_cast<size_t>(file.RecordCount())) {
    return NoSuchRecord(file, "delete from",
                        std::to_string(tagged.size()) + " tags for " +
                            std::to_string(file.RecordCount()) + " records");
  }
  std::vector<int> kept;
  kept.reserve(tagged.size());
  for (size_t j = 0; j < tagged.size(); ++j) {
    if (!tagged[j]) kept.push_back(static_cast<int>(j));
  }
  if (kept.size() == tagged.size()) return {};
  return file.Rewrite(kept, hooks);
}

std::vector<int> MovedOrder(int count, int from, int to) {
  // The same result as holding record `from` and shifting the records between it and `to` by
  // one, then writing the held record at `to`.
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  // Moving 3 to 1 among five: 0 1 2 3 4 becomes 0 1 2 4, then 0 3 1 2 4. After the erase, `to` may
  // equal the shortened size, which inserts at the end.
  order.erase(order.begin() + from);
  order.insert(order.begin() + to, from);
  return order;
}

StorageStatus MoveRecord(IndexFile& file, int from, int to, const RewriteHooks& hooks) {
  const int count = file.RecordCount();
  // MovedOrder does not check its positions, so this test must come before it.
  if (from < 0 || from >= count || to < 0 || to >= count) {
    return NoSuchRecord(file, "move in",
                        "there is no move from record " + std::to_string(from) + " to record " +
                            std::to_string(to));
  }
  if (from == to) return {};
  return file.Rewrite(MovedOrder(count, from, to), hooks);
}

}  // namespace kolvar
