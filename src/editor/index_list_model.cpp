#include "editor/index_list_model.h"

#include <algorithm>
#include <utility>

#include "base/text_format.h"
#include "form/load_design.h"

namespace kolvar {

namespace {

constexpr size_t kSearchKeyLength = 20;
constexpr int kReadBlock = 1024;  // records read at once by a pass over the whole file

}  // namespace

bool IndexListModel::Sync() {
  const auto stamp = index_.Stamp();
  const IndexFileStamp now = stamp ? stamp.Value() : IndexFileStamp{};
  if (synced_ && index_.Path() == path_ && now == stamp_ && index_.Generation() == generation_ &&
      index_.RecordCount() == count_)
    return false;
  path_ = index_.Path();
  stamp_ = now;
  generation_ = index_.Generation();
  synced_ = true;
  Reset();
  return true;
}

void IndexListModel::Reset() {
  count_ = index_.IsOpen() ? index_.RecordCount() : 0;
  entries_.clear();
  entries_.shrink_to_fit();
  known_.clear();
  known_.shrink_to_fit();
  all_ = kNothing;
}

void IndexListModel::Allocate() {
  if (entries_.size() == static_cast<size_t>(count_)) return;
  entries_.assign(static_cast<size_t>(count_), IndexEntry{});
  known_.assign(static_cast<size_t>(count_), kNothing);
}

void IndexListModel::Load(int record, const RawRecord& bytes) {
  LoadDesign(ReadMechRecord(bytes), tables_, design_);
  entries_[static_cast<size_t>(record)] = IndexEntryOf(design_);
  known_[static_cast<size_t>(record)] = kAll;
}

std::string_view IndexListModel::Line(int record) {
  if (record < 0 || record >= count_) return {};
  Allocate();
  if (known_[static_cast<size_t>(record)] != kAll) {
    auto bytes = index_.ReadRecord(record);
    if (!bytes) {
      error_ = bytes.Error().Text();
      return {};
    }
    Load(record, bytes.Value());
  }
  return entries_[static_cast<size_t>(record)].line.View();
}

std::string_view IndexListModel::SearchKey(int record) {
  if (record < 0 || record >= count_ || !EnsureNames()) return {};
  return entries_[static_cast<size_t>(record)].line.View().substr(0, kSearchKeyLength);
}

bool IndexListModel::EnsureNames() { return ReadAll(kName); }

bool IndexListModel::EnsureAll() { return ReadAll(kAll); }

bool IndexListModel::ReadAll(Known level) {
  if (all_ >= level) return true;
  Allocate();
  for (int first = 0; first < count_; first += kReadBlock) {
    const int n = std::min(kReadBlock, count_ - first);
    auto records = index_.ReadRecords(first, n);
    if (!records) {
      error_ = records.Error().Text();
      return false;
    }
    for (int i = 0; i < n; ++i) {
      const int record = first + i;
      if (known_[static_cast<size_t>(record)] >= level) continue;
      const RawRecord& bytes = records.Value()[static_cast<size_t>(i)];
      if (level == kAll) {
        Load(record, bytes);
        continue;
      }
      // The name alone, and the line as far as the name goes: the name's first 20
      // characters, filled up with blanks, as the line begins.
      IndexEntry& entry = entries_[static_cast<size_t>(record)];
      const MechRecord design = ReadMechRecord(bytes);
      entry.name = design.NameView();
      entry.line = LeftJustify(design.NameView().substr(0, kSearchKeyLength), kSearchKeyLength);
      known_[static_cast<size_t>(record)] = kName;
    }
  }
  all_ = level;
  return true;
}

}  // namespace kolvar
