#include "cli/batch_index.h"

#include <algorithm>
#include <ostream>

#include "cli/record_stream.h"
#include "form/load_design.h"
#include "model/recalculate.h"

namespace kolvar {

namespace {

/// A design kept for a sorted report: the entry and where it came from.
struct Found {
  IndexEntry entry;
  int file = 0;
  int record = 0;
  int place = 0;  // in file order over all the files
};

class IndexReport {
 public:
  IndexReport(const IndexReportRequest& request, const DataTables& tables, TextEncoding encoding,
              std::ostream& out, std::ostream& err)
      : request_(request), tables_(tables), encoding_(encoding), out_(out), err_(err) {}

  int Run() {
    // In file order each line goes out as it is found; a sort keeps the designs that pass
    // (their lines and keys, not their records) and writes them at the end.
    const bool sorted = request_.order != IndexOrder{};
    for (size_t f = 0; f < request_.files.size(); ++f) ReadFile(static_cast<int>(f), sorted);
    if (sorted) {
      const IndexOrder order = request_.order;
      std::sort(found_.begin(), found_.end(), [order](const Found& a, const Found& b) {
        return ComesBefore(order, a.entry, a.place, b.entry, b.place);
      });
      for (const Found& found : found_) Write(found.file, found.record, found.entry);
    }
    if (failed_ == 0) return 0;
    return failed_ < static_cast<int>(request_.files.size()) ? 1 : 2;
  }

 private:
  void ReadFile(int f, bool keep) {
    const std::string& path = request_.files[static_cast<size_t>(f)];
    RecordStream records;
    if (std::string error = records.Open(path); !error.empty()) return Failed(error);
    MechRecord record;
    for (int n = 0; n < records.Count(); ++n) {
      if (!records.Read(n, record)) return Failed(records.Error());
      // A filter on names alone passes over the other designs without working them out.
      if (!request_.filter.NeedsTotals() && !NameMatches(request_.filter, record.NameView()))
        continue;
      LoadDesign(record, tables_, design_);
      IndexEntry entry = IndexEntryOf(design_);
      if (!request_.filter.Empty() && !Matches(request_.filter, entry)) continue;
      if (keep)
        found_.push_back(Found{entry, f, n, static_cast<int>(found_.size())});
      else
        Write(f, n, entry);
    }
  }

  void Write(int file, int record, const IndexEntry& entry) {
    if (request_.files.size() > 1)
      out_ << request_.files[static_cast<size_t>(file)] << ':' << record << ':';
    out_ << ToVisibleText(entry.line.View(), encoding_) << '\n';
  }

  void Failed(const std::string& error) {
    err_ << "kolvar: " << error << "\n";
    ++failed_;
  }

  const IndexReportRequest& request_;
  const DataTables& tables_;
  TextEncoding encoding_;
  std::ostream& out_;
  std::ostream& err_;
  MechRecordBlock design_;
  std::vector<Found> found_;
  int failed_ = 0;  // files that could not be read whole
};

}  // namespace

int WriteIndexReport(const IndexReportRequest& request, const DataTables& tables,
                     TextEncoding encoding, std::ostream& out, std::ostream& err) {
  return IndexReport(request, tables, encoding, out, err).Run();
}

}  // namespace kolvar
