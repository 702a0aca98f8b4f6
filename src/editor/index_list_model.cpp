#include "editor/index_list_model.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

#include "base/text_format.h"
#include "form/load_design.h"

namespace kolvar {

namespace {

constexpr size_t kSearchKeyLength = 20;
constexpr int kReadBlock = 2048;     // records read at once by a pass over the whole file
constexpr int kMaxWorkers = 4;       // threads that load the designs of a block
constexpr int kWorkPerThread = 512;  // fewer records than this are not worth a thread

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

void IndexListModel::LoadBlock(int first, const std::vector<RawRecord>& records) {
  // Loading is pure work on the const tables, each record into its own entry: the block is
  // shared out among a few threads, each with a design of its own to load into.
  const int n = static_cast<int>(records.size());
  const auto load = [&](int from, int to, MechRecordBlock& design) {
    for (int i = from; i < to; ++i) {
      const size_t record = static_cast<size_t>(first) + static_cast<size_t>(i);
      if (known_[record] == kAll) continue;
      LoadDesign(ReadMechRecord(records[static_cast<size_t>(i)]), tables_, design);
      entries_[record] = IndexEntryOf(design);
      known_[record] = kAll;
    }
  };
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  const int workers = std::clamp(std::min(cores, n / kWorkPerThread), 1, kMaxWorkers);
  const int share = (n + workers - 1) / workers;
  std::vector<std::thread> helpers;
  std::vector<MechRecordBlock> designs(static_cast<size_t>(workers));
  int done = share;  // the first share is this thread's
  try {
    for (int w = 1; w < workers; ++w, done += share)
      helpers.emplace_back(load, std::min(done, n), std::min(done + share, n),
                           std::ref(designs[static_cast<size_t>(w)]));
  } catch (const std::system_error&) {
    // No thread to be had: this one does the rest of the block too.
  }
  load(0, std::min(share, n), designs[0]);
  for (std::thread& helper : helpers) helper.join();
  load(std::min(done, n), n, designs[0]);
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
    if (level == kAll) {
      LoadBlock(first, records.Value());
      continue;
    }
    for (int i = 0; i < n; ++i) {
      const int record = first + i;
      if (known_[static_cast<size_t>(record)] >= level) continue;
      const RawRecord& bytes = records.Value()[static_cast<size_t>(i)];
      // The name alone, and the line as far as the name goes: the name's first 20
      // characters, filled up with blanks, as the line begins.
      IndexEntry& entry = entries_[static_cast<size_t>(record)];
      // The record begins with the name's length byte and its 40 characters.
      const size_t length = std::min<size_t>(bytes[0], kMaxNameLength);
      const std::string_view name(reinterpret_cast<const char*>(bytes.data() + 1), length);
      entry.name = name;
      entry.line = name.substr(0, kSearchKeyLength);
      while (entry.line.size() < kSearchKeyLength) entry.line.PushBack(' ');
      known_[static_cast<size_t>(record)] = kName;
    }
  }
  all_ = level;
  return true;
}

}  // namespace kolvar
