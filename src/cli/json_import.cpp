#include "cli/json_import.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "cli/json_interchange.h"
#include "form/load_changes.h"
#include "form/load_design.h"
#include "storage/index_file.h"

namespace kolvar {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitChanged = 1;
constexpr int kExitFailed = 2;

int Fail(std::ostream& err, const std::string& message) {
  err << "kolvar: " << message << "\n";
  return kExitFailed;
}

/// An open descriptor, closed when it goes.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Fd() const { return fd_; }

 private:
  int fd_;
};

/// The records of an import until they are appended. The first block is held in memory; a
/// longer document's records go on, a block at a time, to an unnamed temporary file (gone with
/// the process, however it ends), so that a document of any size takes the same memory.
class ImportedRecords {
 public:
  ImportedRecords() { block_.reserve(kBlockRecords); }
  ImportedRecords(const ImportedRecords&) = delete;
  ImportedRecords& operator=(const ImportedRecords&) = delete;
  ~ImportedRecords() {
    if (spill_ != nullptr) std::fclose(spill_);
  }

  /// 0, or the errno of a failed write to the temporary file.
  int Add(const RawRecord& record) {
    block_.push_back(record);
    ++count_;
    if (block_.size() < kBlockRecords) return 0;
    if (spill_ == nullptr && (spill_ = std::tmpfile()) == nullptr) return errno;
    const size_t bytes = block_.size() * kMechRecordSize;
    if (::pwrite(::fileno(spill_), block_.data(), bytes, Offset(spilled_)) !=
        static_cast<ssize_t>(bytes))
      return errno != 0 ? errno : EIO;
    spilled_ += block_.size();
    block_.clear();
    return 0;
  }
  size_t Count() const { return count_; }

  /// The records from the first, a block at a time, for IndexFile::AppendRecords.
  IndexFile::RecordFeed Feed() {
    fed_ = 0;
    return [this] {
      IndexFile::RecordBlock next;
      if (fed_ < spilled_) {
        const size_t count = std::min(kBlockRecords, spilled_ - fed_);
        reading_.resize(count);
        const size_t bytes = count * kMechRecordSize;
        if (::pread(::fileno(spill_), reading_.data(), bytes, Offset(fed_)) !=
            static_cast<ssize_t>(bytes)) {
          next.error = errno != 0 ? errno : EIO;
          return next;
        }
        next.records = reading_;
      } else if (fed_ == spilled_) {
        next.records = block_;
      }
      fed_ += next.records.size();
      return next;
    };
  }

 private:
  static constexpr size_t kBlockRecords = 1024;  // 336 KB
  static off_t Offset(size_t records) { return static_cast<off_t>(records * kMechRecordSize); }

  std::vector<RawRecord> block_;    // the records not in the temporary file
  std::vector<RawRecord> reading_;  // a block read back from it
  std::FILE* spill_ = nullptr;
  size_t spilled_ = 0;  // records in the temporary file
  size_t count_ = 0;
  size_t fed_ = 0;
};

bool SameName(std::string_view a, std::string_view b) {
  auto trimmed = [](std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos
               ? std::string_view()
               : text.substr(first, text.find_last_not_of(' ') + 1 - first);
  };
  a = trimmed(a);
  b = trimmed(b);
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The rows whose "item" text names another item than their id (the id counts): a person who
// changed the name and not the id would otherwise get the old item without a word.
std::vector<std::string> ItemMismatches(const JsonDesign& design, const DataTables& tables) {
  std::vector<std::string> lines;
  const EquipmentList& list = tables.equipment.ForTechBase(design.record.techBase);
  for (const auto& [row, text] : design.itemNames) {
    const int id = design.record.equipmentId[row];
    const EquipmentItem* item = id > 0 ? list.Find(id) : nullptr;
    if (item == nullptr) continue;  // loading removes the id, and says so
    const std::string given = Utf8ToCp437(text).bytes;
    if (SameName(given, item->name)) continue;
    lines.push_back("row " + std::to_string(row + 1) + ": \"" + given +
                    "\" is not the item of id " + std::to_string(id) + " (" + item->name +
                    "); the id counts");
  }
  return lines;
}

std::string Plural(size_t count, const char* one, const char* many) {
  return std::to_string(count) + (count == 1 ? one : many);
}

// The writing part: all the designs or none. The index file must be ours to write (not
// read-only, not open in an editor); a file made here for the import and left empty by a
// failure is removed again.
int AppendImported(ImportedRecords& records, const std::string& target, const std::string& tally,
                   std::ostream& err) {
  IndexFile file;
  auto opened = file.Open(target, IndexAccess::ReadWrite);
  if (!opened) return Fail(err, opened.Error().Text() + "; nothing was appended");
  if (!opened.Value().undoneAppend.empty())
    err << "kolvar: " << opened.Value().undoneAppend << "\n";
  if (auto appended = file.AppendRecords(static_cast<int64_t>(records.Count()), records.Feed());
      !appended) {
    if (!opened.Value().existed && file.RecordCount() == 0) ::unlink(file.Path().c_str());
    return Fail(err, appended.Error().Text());
  }
  // What was done is a message, not data: standard output stays for data alone.
  err << "kolvar: appended " << Plural(records.Count(), " design", " designs") << " to " << target
      << " (now " << Plural(static_cast<size_t>(file.RecordCount()), " record)", " records)")
      << tally << "\n";
  return kExitOk;
}

}  // namespace

int ImportJsonDocument(const std::string& source, const std::string& target,
                       const DataTables& tables, TextEncoding encoding, std::ostream& err) {
  struct stat st {};
  const Result<int> opened = OpenOrdinaryFile(source, O_RDONLY, st);
  if (!opened) return Fail(err, "cannot open " + source + ": " + opened.Error().reason);
  const OpenFile file(*opened);

  int readError = 0;
  const JsonChunkReader read = [&](char* buffer, size_t capacity) -> size_t {
    for (;;) {
      const ssize_t count = ::read(file.Fd(), buffer, capacity);
      if (count >= 0) return static_cast<size_t>(count);
      if (errno == EINTR) continue;
      readError = errno;
      return 0;
    }
  };

  ImportedRecords records;
  size_t changed = 0, refused = 0;
  bool tooMany = false;
  int spillError = 0;
  MechRecordBlock loaded;
  const std::string error = ReadDesignsJson(read, [&](JsonDesign&& design) {
    if (!design.error.empty()) {
      err << "kolvar: " << source << ": " << design.error << "; the design is refused\n";
      ++refused;
      return true;
    }
    if (records.Count() == static_cast<size_t>(kMaxIndexRecords)) {
      tooMany = true;
      return false;
    }
    LoadDesign(design.record, tables, loaded);
    std::vector<std::string> changes = LoadChanges(design.record, loaded.record, tables);
    for (std::string& line : ItemMismatches(design, tables)) changes.push_back(std::move(line));
    if (!changes.empty()) {
      ++changed;
      const std::string where = "kolvar: " + source + ": " + design.path + " (" +
                                ToVisibleText(design.record.NameView(), encoding) + "): ";
      for (const std::string& change : changes)
        err << where << ToVisibleText(change, encoding) << "\n";
    }
    spillError = records.Add(RecordBytes(design.record));
    return spillError == 0;
  });
  if (readError != 0) return Fail(err, "cannot read " + source + ": " + std::strerror(readError));
  if (spillError != 0)
    return Fail(err, std::string("cannot keep the designs in a temporary file: ") +
                         std::strerror(spillError) + "; nothing was appended");
  if (tooMany)
    return Fail(err, source + " holds more than 32,767 designs, more than an index file holds; " +
                         "nothing was appended");
  if (!error.empty()) return Fail(err, source + ": " + error);
  if (records.Count() == 0 && refused > 0) {
    err << "kolvar: nothing was appended to " << target << ": every design was refused\n";
    return kExitChanged;
  }

  std::string tally;
  if (changed > 0) tally += "; " + std::to_string(changed) + " changed";
  if (refused > 0) tally += "; " + std::to_string(refused) + " refused";
  const int status = AppendImported(records, target, tally, err);
  if (status != kExitOk) return status;
  return changed > 0 || refused > 0 ? kExitChanged : kExitOk;
}

}  // namespace kolvar
