#include "cli/batch_index.h"

#include <algorithm>
#include <ostream>

#include "cli/batch_text.h"
#include "form/load_design.h"
#include "model/recalculate.h"
#include "storage/index_stream.h"

namespace kolvar {

namespace {

/// Where a design kept for a sorted report came from.
struct Source {
  int file = 0;
  int record = 0;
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
      for (const int place : SelectAndSort(kept_, IndexFilter{}, request_.order)) {
        const Source& from = sources_[static_cast<size_t>(place)];
        Write(from.file, from.record, kept_[static_cast<size_t>(place)]);
      }
    }
    if (failed_ == 0) return 0;
    return failed_ < static_cast<int>(request_.files.size()) ? 1 : 2;
  }

 private:
  void ReadFile(int f, bool keep) {
    const std::string& path = request_.files[static_cast<size_t>(f)];
    IndexStream records;
    if (Status opened = records.Open(path); !opened) return Failed(BatchText(opened.Error()));
    for (const std::string& notice : records.Notices()) err_ << "kolvar: " << notice << "\n";
    MechRecord record;
    for (int n = 0; n < records.Count(); ++n) {
      if (Status read = records.Read(n, record); !read) return Failed(BatchText(read.Error()));
      // A filter on names alone passes over the other designs without working them out.
      if (!request_.filter.NeedsTotals() && !NameMatches(request_.filter, record.NameView()))
        continue;
      LoadDesign(record, tables_, design_);
      if (!keep && request_.filter.Empty()) {  // the plain list: the line alone
        WriteLine(f, n, IndexLineText(design_));
        continue;
      }
      IndexEntry entry = IndexEntryOf(design_);
      if (!request_.filter.Empty() && !Matches(request_.filter, entry)) continue;
      if (keep) {
        kept_.push_back(entry);
        sources_.push_back(Source{f, n});
      } else
        Write(f, n, entry);
    }
  }

  void Write(int file, int record, const IndexEntry& entry) {
    WriteLine(file, record, entry.line.View());
  }
  void WriteLine(int file, int record, std::string_view line) {
    if (request_.files.size() > 1)
      out_ << request_.files[static_cast<size_t>(file)] << ':' << record << ':';
    // Printable ASCII is the same text in every encoding: most lines go out as they are.
    if (PrintableAscii(line))
      out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    else
      out_ << ToVisibleText(line, encoding_);
    out_.put('\n');
  }
  static bool PrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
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
  std::vector<IndexEntry> kept_;  // in file order over all the files
  std::vector<Source> sources_;
  int failed_ = 0;  // files that could not be read whole
};

}  // namespace

int WriteIndexReport(const IndexReportRequest& request, const DataTables& tables,
                     TextEncoding encoding, std::ostream& out, std::ostream& err) {
  return IndexReport(request, tables, encoding, out, err).Run();
}

}  // namespace kolvar
