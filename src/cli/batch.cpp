#include "cli/batch.h"

#include <charconv>
#include <memory>
#include <optional>
#include <ostream>
#include <span>

#include "cli/batch_pdf.h"
#include "cli/json_interchange.h"
#include "form/design_form_state.h"
#include "model/recalculate.h"
#include "model/report_lines.h"
#include "reports/playing_sheet.h"
#include "reports/status_sheet.h"
#include "storage/data_files.h"
#include "storage/index_file.h"

namespace kolvar {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitIllegal = 1;
constexpr int kExitUsage = 2;
constexpr int kMaxRecords = 32767;

constexpr const char* kUsage =
    "usage: kolvar [INDEXFILE] [/Cfile]                 the screen editor\n"
    "       kolvar --report billing|status|playing FILE.MIX [N|N-M|all] [--pdf OUT.pdf]\n"
    "                                                  reports of records (from 0, default 0),\n"
    "                                                  as text or as one PDF (- for stdout)\n"
    "       kolvar --report index FILE.MIX             the index line of every record\n"
    "       kolvar --check [--all-rules] FILE.MIX      N, name and OK or the rule message(s)\n"
    "       kolvar --check-tables                      every doubtful line of ENGINES and WEAPONS\n"
    "       kolvar --export-json FILE.MIX [N|all]      designs as JSON on standard output\n"
    "       kolvar --import-json IN.json FILE.MIX      appends the designs of IN.json\n"
    "       kolvar --help | --version\n";

/// What a batch command works on: the tables and the records of one index file.
struct BatchInput {
  DataTables tables;
  std::string records;  // the whole records of the file, 336 bytes each
  std::unique_ptr<DesignFormState> form = std::make_unique<DesignFormState>();  // scratch
  int RecordCount() const { return static_cast<int>(records.size() / kMechRecordSize); }
  MechRecord Record(int n) const {
    const auto* bytes =
        reinterpret_cast<const uint8_t*>(records.data()) + static_cast<size_t>(n) * kMechRecordSize;
    return ReadMechRecord(std::span<const uint8_t, kMechRecordSize>(bytes, kMechRecordSize));
  }
};

int Fail(std::ostream& err, const std::string& message) {
  err << "kolvar: " << message << "\n";
  return kExitUsage;
}

// Reads ENGINES and WEAPONS the way the editor does; a missing ENGINES is only a warning.
bool LoadTables(DataTables& tables, std::ostream& err, const TableNotes& engineNotes = {},
                const TableNotes& weaponNotes = {}) {
  const auto weapons = FindDataFile("WEAPONS");
  if (!weapons ||
      LoadEquipmentTable(*weapons, tables.equipment, weaponNotes) != TableStatus::Loaded) {
    err << "kolvar: Unable To Locate Equipment Table (WEAPONS)\n";
    return false;
  }
  const auto engines = FindDataFile("ENGINES");
  if (!engines || LoadEngineTable(*engines, tables.engines, engineNotes) != TableStatus::Loaded)
    err << "kolvar: warning: Unable To Locate Engine Tables (ENGINES); ignoring engine weights\n";
  return true;
}

std::optional<int> ParseNumber(std::string_view text) {
  int value = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

/// The records a selection names: "N", "N-M" or "all"; an error text when it names none.
struct Selection {
  int first = 0;
  int last = 0;  // inclusive
  std::string error;
};
Selection ParseSelection(const std::string& text, int count, const std::string& file) {
  Selection s;
  if (text == "all") {
    s.last = count - 1;
    if (count == 0) s.error = file + " holds no records";
    return s;
  }
  const size_t dash = text.find('-');
  const auto first = ParseNumber(std::string_view(text).substr(0, dash));
  const auto last =
      dash == std::string::npos ? first : ParseNumber(std::string_view(text).substr(dash + 1));
  if (!first || !last || *last < *first) {
    s.error = "record '" + text + "' is not a number from 0, a range N-M or all";
    return s;
  }
  s.first = *first;
  s.last = *last;
  if (s.last >= count)
    s.error = "record " + std::to_string(s.last) + " is out of range: " + file + " holds " +
              std::to_string(count) + " records";
  return s;
}

// The design of a record, recalculated as after loading it into the editor.
MechRecordBlock LoadDesign(const BatchInput& input, int n) {
  MechRecordBlock design;
  design.record = input.Record(n);
  RecalculateAsLoaded(design, input.tables, *input.form);
  return design;
}

void WriteLines(const ReportLines& lines, std::ostream& out) {
  for (int i = lines.FirstLine(); i >= 0; i = lines.NextLine(i)) out << lines.LineText(i) << '\n';
}

int OpenInput(const std::string& path, BatchInput& input, std::ostream& err) {
  auto content = ReadWholeFile(path);
  if (!content) return Fail(err, "cannot open " + path);
  content->resize(content->size() / kMechRecordSize *
                  kMechRecordSize);  // a trailing part is ignored
  if (content->size() / kMechRecordSize > kMaxRecords)
    return Fail(err, path + " holds more than 32,767 records");
  input.records = std::move(*content);
  if (!LoadTables(input.tables, err)) return kExitUsage;
  return kExitOk;
}

// Takes "--pdf PATH" or "--pdf=PATH" out of the arguments: the path, "" when absent; an error
// text when the option has no path.
std::string TakePdfOption(std::vector<std::string>& args, std::string& error) {
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--pdf") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--pdf needs a file name (or - for standard output)";
        return {};
      }
      std::string path = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                 args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      return path;
    }
    if (args[i].rfind("--pdf=", 0) == 0) {
      std::string path = args[i].substr(6);
      if (path.empty()) error = "--pdf needs a file name (or - for standard output)";
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
      return path;
    }
  }
  return {};
}

int Report(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  std::string pdfError;
  const std::string pdfPath = TakePdfOption(args, pdfError);
  if (!pdfError.empty()) return Fail(err, pdfError);
  if (args.size() < 3) return Fail(err, "--report needs a kind and an index file");
  const std::string& kind = args[1];
  if (kind != "billing" && kind != "status" && kind != "playing" && kind != "index")
    return Fail(err, "unknown report kind '" + kind + "' (billing, status, playing, index)");
  if (args.size() > (kind == "index" ? 3u : 4u)) return Fail(err, "too many arguments");
  if (kind == "index" && !pdfPath.empty())
    return Fail(err, "--pdf makes the billing, status and playing reports, not the index");

  BatchInput input;
  if (const int status = OpenInput(args[2], input, err); status != kExitOk) return status;
  if (kind == "index") {
    for (int n = 0; n < input.RecordCount(); ++n)
      out << FormatIndexLine(LoadDesign(input, n)) << '\n';
    return kExitOk;
  }
  const Selection selection =
      ParseSelection(args.size() == 4 ? args[3] : "0", input.RecordCount(), args[2]);
  if (!selection.error.empty()) return Fail(err, selection.error);
  if (!pdfPath.empty()) {
    const PdfRecords records{kind, args[2], selection.first, selection.last,
                             [&input](int n) { return LoadDesign(input, n); }};
    return WriteReportsPdf(records, input.tables, pdfPath, out, err);
  }
  for (int n = selection.first; n <= selection.last; ++n) {
    if (n > selection.first) out << "\f\n";  // one record a page, as a printer expects
    const MechRecordBlock design = LoadDesign(input, n);
    const EquipmentList& list = input.tables.equipment.ForTechBase(design.record.techBase);
    if (kind == "status")
      WriteLines(BuildStatusSheet(design, list), out);
    else if (kind == "playing")
      WriteLines(BuildPlayingSheet(design, list), out);
    else
      WriteLines(BillingLines(design, input.tables), out);
  }
  return kExitOk;
}

int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const bool allRules = args.size() == 3 && args[1] == "--all-rules";
  if (args.size() != 2 && !allRules)
    return Fail(err, "--check needs one index file (and may take --all-rules)");
  BatchInput input;
  if (const int status = OpenInput(args.back(), input, err); status != kExitOk) return status;
  bool allLegal = true;
  for (int n = 0; n < input.RecordCount(); ++n) {
    const MechRecordBlock design = LoadDesign(input, n);
    const DesignTotals& t = design.totals;
    allLegal = allLegal && t.ruleMessage.empty();
    out << n << '\t' << design.record.Name() << '\t';
    if (t.ruleMessage.empty()) {
      out << "OK\n";
    } else if (!allRules) {
      out << t.ruleMessage << '\n';
    } else {
      for (size_t i = 0; i < t.failedRules.size(); ++i) out << (i ? "\t" : "") << t.failedRules[i];
      out << '\n';
    }
  }
  return allLegal ? kExitOk : kExitIllegal;
}

// Every line of the tables the readers had doubts about, and ids used twice in one list.
int CheckTables(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return Fail(err, "--check-tables takes no arguments");
  int findings = 0;
  auto reporter = [&](const char* file) {
    return [&out, &findings, file](const TableNote& note) {
      out << file << ':' << note.line << ": " << note.text << '\n';
      ++findings;
    };
  };
  DataTables tables;
  const auto engines = FindDataFile("ENGINES");
  if (!engines ||
      LoadEngineTable(*engines, tables.engines, reporter("ENGINES")) != TableStatus::Loaded) {
    out << "ENGINES: cannot be opened; every engine would weigh 0\n";
    ++findings;
  }
  const auto weapons = FindDataFile("WEAPONS");
  if (!weapons ||
      LoadEquipmentTable(*weapons, tables.equipment, reporter("WEAPONS")) != TableStatus::Loaded)
    return Fail(err, "Unable To Locate Equipment Table (WEAPONS)");
  for (const EquipmentList& list : tables.equipment.lists) {
    for (const EquipmentItem& item : list.Items()) {
      const EquipmentItem* first = list.Find(item.id);
      if (first != &item && item.sourceLine != 0) {
        out << "WEAPONS:" << item.sourceLine << ": id " << item.id << " is used before, at line "
            << first->sourceLine << "; lookups take the first\n";
        ++findings;
      }
    }
  }
  return findings == 0 ? kExitOk : kExitIllegal;
}

int ExportJson(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 2 || args.size() > 3)
    return Fail(err, "--export-json needs an index file (and N or all)");
  BatchInput input;
  if (const int status = OpenInput(args[1], input, err); status != kExitOk) return status;
  std::vector<NumberedRecord> records;
  if (args.size() == 3 || input.RecordCount() > 0) {
    const Selection selection =
        ParseSelection(args.size() == 3 ? args[2] : "all", input.RecordCount(), args[1]);
    if (!selection.error.empty()) return Fail(err, selection.error);
    for (int n = selection.first; n <= selection.last; ++n) records.push_back({n, input.Record(n)});
  }
  out << ExportDesignsJson(records, input.tables);
  return kExitOk;
}

int ImportJson(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 3) return Fail(err, "--import-json needs a JSON file and an index file");
  const auto text = ReadWholeFile(args[1]);
  if (!text) return Fail(err, "cannot open " + args[1]);
  const ImportResult imported = ImportDesignsJson(*text);
  if (!imported.error.empty()) return Fail(err, args[1] + ": " + imported.error);
  IndexFile file;
  if (auto opened = file.Open(args[2]); !opened) return Fail(err, opened.Error().Text());
  if (file.RecordCount() + static_cast<int>(imported.records.size()) > kMaxRecords)
    return Fail(err, args[2] + " would hold more than 32,767 records");
  for (const MechRecord& record : imported.records) {
    if (auto written = file.WriteRecord(file.RecordCount(), RecordBytes(record)); !written)
      return Fail(err, written.Error().Text());
  }
  out << "appended " << imported.records.size() << " designs to " << args[2] << " (now "
      << file.RecordCount() << " records)\n";
  return kExitOk;
}

}  // namespace

bool IsBatchCommand(const std::vector<std::string>& args) {
  return !args.empty() && args[0].rfind("--", 0) == 0;
}

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string& command = args.at(0);
  if (command == "--help") {
    out << kUsage;
    return kExitOk;
  }
  if (command == "--version") {
    out << "kolvar " KOLVAR_VERSION "\n";
    return kExitOk;
  }
  if (command == "--report") return Report(args, out, err);
  if (command == "--check") return Check(args, out, err);
  if (command == "--check-tables") return CheckTables(args, out, err);
  if (command == "--export-json") return ExportJson(args, out, err);
  if (command == "--import-json") return ImportJson(args, out, err);
  return Fail(err, "unknown option " + command + "\n" + kUsage);
}

}  // namespace kolvar
