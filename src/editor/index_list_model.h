#pragma once
// What the index lists show of the open file, worked out as it is needed and kept while the
// file stays as it was: a line only when it comes into view, every name at the first
// type-ahead or name order, every design's totals at the first order or filter that needs
// them. The editor keeps one for the whole run; a change to the file (a write of the editor's
// own, or another program's) makes it start again.
//
//   IndexListModel model(index, tables);
//   if (!model.Sync()) ...model.Error()...;     // before each use: the file as it is now
//   std::string_view line = model.Line(12);     // the index line of record 12
//   if (model.EnsureAll()) SelectAndSort(model.Entries(), filter, order);

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form/index_query.h"
#include "model/tables.h"
#include "storage/index_file.h"

namespace kolvar {

class IndexListModel {
 public:
  IndexListModel(const IndexFile& index, const DataTables& tables)
      : index_(index), tables_(tables) {}

  /// Starts again when the file is not the one worked out from, or has changed since (its
  /// stamp, or a write through the index file); true when it started again. Records are
  /// counted from the index file's RecordCount.
  bool Sync();
  int Count() const { return count_; }

  /// The index line of the record (from 0); its design is loaded now when it was not before.
  /// Empty when the record cannot be read (Error() says why).
  std::string_view Line(int record);
  /// The first 20 characters of the record's line (its name, filled up with blanks), which is
  /// as much as type-ahead compares; every name is read at the first call.
  std::string_view SearchKey(int record);

  /// Every record's name read (Entries() then hold names); false when a read failed.
  bool EnsureNames();
  /// Every record loaded (Entries() then hold everything); false when a read failed.
  bool EnsureAll();
  /// What the records are known by, in file order; as complete as the last Ensure made it.
  std::span<const IndexEntry> Entries() const { return entries_; }

  /// The last read failure ("" when none); cleared by TakeError.
  const std::string& Error() const { return error_; }
  std::string TakeError() { return std::exchange(error_, {}); }

 private:
  enum Known : uint8_t { kNothing, kName, kAll };
  void Reset();
  void Allocate();
  void Load(int record, const RawRecord& bytes);
  bool ReadAll(Known level);
  /// Loads the records of a block read from `first` on, those not loaded yet.
  void LoadBlock(int first, const std::vector<RawRecord>& records);

  const IndexFile& index_;
  const DataTables& tables_;
  std::string path_;
  IndexFileStamp stamp_;
  uint64_t generation_ = 0;
  bool synced_ = false;
  int count_ = 0;
  std::vector<IndexEntry> entries_;
  std::vector<Known> known_;
  Known all_ = kNothing;  // what every record is known by
  MechRecordBlock design_;
  std::string error_;
};

}  // namespace kolvar
