#include "cli/json_import.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

std::string Plural(size_t count, const char* one, const char* many) {
  return std::to_string(count) + (count == 1 ? one : many);
}

// The writing part: all the designs or none. The index file must be ours to write (not
// read-only, not open in an editor); a file made here for the import and left empty by a
// failure is removed again.
int AppendImported(const std::vector<RawRecord>& records, const std::string& target,
                   const std::string& tally, std::ostream& err) {
  IndexFile file;
  auto opened = file.Open(target, IndexAccess::ReadWrite);
  if (!opened) return Fail(err, opened.Error().Text() + "; nothing was appended");
  if (auto appended = file.AppendRecords(records); !appended) {
    if (!opened.Value().existed && file.RecordCount() == 0) ::unlink(file.Path().c_str());
    return Fail(err, appended.Error().Text());
  }
  // What was done is a message, not data: standard output stays for data alone.
  err << "kolvar: appended " << Plural(records.size(), " design", " designs") << " to " << target
      << " (now " << Plural(static_cast<size_t>(file.RecordCount()), " record)", " records)")
      << tally << "\n";
  return kExitOk;
}

}  // namespace

int ImportJsonDocument(const std::string& source, const std::string& target,
                       const DataTables& tables, TextEncoding encoding, std::ostream& err) {
  struct stat st {};
  FileError openError;
  const OpenFile file(OpenOrdinaryFile(source, O_RDONLY, st, openError));
  if (file.Fd() < 0) return Fail(err, "cannot open " + source + ": " + openError.reason);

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

  // Only the records are kept, 336 bytes a design. The room for a whole index file is
  // reserved at once (pages not written cost no memory), so the list is never copied as it
  // grows.
  std::vector<RawRecord> records;
  records.reserve(kMaxIndexRecords);
  size_t changed = 0, refused = 0;
  bool tooMany = false;
  MechRecordBlock loaded;
  const std::string error = ReadDesignsJson(read, [&](JsonDesign&& design) {
    if (!design.error.empty()) {
      err << "kolvar: " << source << ": " << design.error << "; the design is refused\n";
      ++refused;
      return true;
    }
    if (records.size() == static_cast<size_t>(kMaxIndexRecords)) {
      tooMany = true;
      return false;
    }
    LoadDesign(design.record, tables, loaded);
    const std::vector<std::string> changes = LoadChanges(design.record, loaded.record, tables);
    if (!changes.empty()) {
      ++changed;
      const std::string where = "kolvar: " + source + ": " + design.path + " (" +
                                ToVisibleText(design.record.NameView(), encoding) + "): ";
      for (const std::string& change : changes)
        err << where << ToVisibleText(change, encoding) << "\n";
    }
    records.push_back(RecordBytes(design.record));
    return true;
  });
  if (readError != 0) return Fail(err, "cannot read " + source + ": " + std::strerror(readError));
  if (tooMany)
    return Fail(err, source + " holds more than 32,767 designs, more than an index file holds; " +
                         "nothing was appended");
  if (!error.empty()) return Fail(err, source + ": " + error);
  if (records.empty() && refused > 0) {
    err << "kolvar: nothing was appended to " << target << ": every design was refused\n";
    return kExitChanged;
  }

  std::string tally;
  if (changed > 0) tally += "; " + Plural(changed, " was", " were") + " changed by loading";
  if (refused > 0) tally += "; " + Plural(refused, " design", " designs") + " refused";
  const int status = AppendImported(records, target, tally, err);
  if (status != kExitOk) return status;
  return changed > 0 || refused > 0 ? kExitChanged : kExitOk;
}

}  // namespace kolvar
