#include "cli/batch.h"

#include <charconv>
#include <optional>
#include <ostream>
#include <span>

#include "model/recalculate.h"
#include "model/report_lines.h"
#include "reports/playing_sheet.h"
#include "reports/status_sheet.h"
#include "storage/data_files.h"

namespace kolvar {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitIllegal = 1;
constexpr int kExitUsage = 2;
constexpr int kMaxRecords = 32767;

constexpr const char* kUsage =
    "usage: kolvar [INDEXFILE] [/Cfile]                 the screen editor\n"
    "       kolvar --report billing|status|playing FILE.MIX [N]\n"
    "                                                  report of record N (from 0, default 0)\n"
    "       kolvar --report index FILE.MIX             the index line of every record\n"
    "       kolvar --check FILE.MIX                    N, name and OK or the rule message\n"
    "       kolvar --help | --version\n";

/// What a batch command works on: the tables and the records of one index file.
struct BatchInput {
  DataTables tables;
  std::string records;  // the whole records of the file, 336 bytes each
  int RecordCount() const { return static_cast<int>(records.size() / kMechRecordSize); }
};

int Fail(std::ostream& err, const std::string& message) {
  err << "kolvar: " << message << "\n";
  return kExitUsage;
}

// Reads ENGINES and WEAPONS the way the editor does; a missing ENGINES is only a warning.
bool LoadTables(DataTables& tables, std::ostream& err) {
  const auto weapons = FindDataFile("WEAPONS");
  if (!weapons || LoadEquipmentTable(*weapons, tables.equipment) != TableStatus::Loaded) {
    err << "kolvar: Unable To Locate Equipment Table (WEAPONS)\n";
    return false;
  }
  const auto engines = FindDataFile("ENGINES");
  if (!engines || LoadEngineTable(*engines, tables.engines) != TableStatus::Loaded)
    err << "kolvar: warning: Unable To Locate Engine Tables (ENGINES); ignoring engine weights\n";
  return true;
}

std::optional<int> ParseRecordNumber(const std::string& text) {
  int value = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// The design of record n, recalculated as after loading it.
MechRecordBlock LoadDesign(const BatchInput& input, int n, ReportLines& billing) {
  MechRecordBlock design;
  const auto* bytes = reinterpret_cast<const uint8_t*>(input.records.data()) +
                      static_cast<size_t>(n) * kMechRecordSize;
  design.record = ReadMechRecord(std::span<const uint8_t, kMechRecordSize>(bytes, kMechRecordSize));
  Recalculate(design, input.tables, billing);
  return design;
}

void WriteLines(const ReportLines& lines, std::ostream& out) {
  for (int i = lines.FirstLine(); i >= 0; i = lines.NextLine(i)) out << lines.LineText(i) << '\n';
}

int OpenInput(const std::string& path, BatchInput& input, std::ostream& err) {
  auto content = ReadWholeFile(path);
  if (!content) return Fail(err, "cannot open " + path);
  content->resize(content->size() / kMechRecordSize * kMechRecordSize);  // a trailing part is ignored
  if (content->size() / kMechRecordSize > kMaxRecords)
    return Fail(err, path + " holds more than 32,767 records");
  input.records = std::move(*content);
  if (!LoadTables(input.tables, err)) return kExitUsage;
  return kExitOk;
}

int Report(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 3) return Fail(err, "--report needs a kind and an index file\n" + std::string(kUsage));
  const std::string& kind = args[1];
  if (kind != "billing" && kind != "status" && kind != "playing" && kind != "index")
    return Fail(err, "unknown report kind '" + kind + "' (billing, status, playing, index)");
  if (args.size() > (kind == "index" ? 3u : 4u)) return Fail(err, "too many arguments");
  int number = 0;
  if (args.size() == 4) {
    const auto parsed = ParseRecordNumber(args[3]);
    if (!parsed) return Fail(err, "record number '" + args[3] + "' is not a number from 0");
    number = *parsed;
  }

  BatchInput input;
  if (const int status = OpenInput(args[2], input, err); status != kExitOk) return status;
  ReportLines billing;
  if (kind == "index") {
    for (int n = 0; n < input.RecordCount(); ++n)
      out << FormatIndexLine(LoadDesign(input, n, billing)) << '\n';
    return kExitOk;
  }
  if (number >= input.RecordCount())
    return Fail(err, "record " + args[3] + " is out of range: " + args[2] + " holds " +
                         std::to_string(input.RecordCount()) + " records");
  const MechRecordBlock design = LoadDesign(input, number, billing);
  const EquipmentList& list = input.tables.equipment.ForTechBase(design.record.techBase);
  if (kind == "status") WriteLines(BuildStatusSheet(design, list), out);
  else if (kind == "playing") WriteLines(BuildPlayingSheet(design, list), out);
  else WriteLines(billing, out);
  return kExitOk;
}

int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) return Fail(err, "--check needs one index file");
  BatchInput input;
  if (const int status = OpenInput(args[1], input, err); status != kExitOk) return status;
  ReportLines billing;
  bool allLegal = true;
  for (int n = 0; n < input.RecordCount(); ++n) {
    const MechRecordBlock design = LoadDesign(input, n, billing);
    const std::string& message = design.totals.ruleMessage;
    allLegal = allLegal && message.empty();
    out << n << '\t' << design.record.Name() << '\t' << (message.empty() ? "OK" : message) << '\n';
  }
  return allLegal ? kExitOk : kExitIllegal;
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
  return Fail(err, "unknown option " + command + "\n" + kUsage);
}

}  // namespace kolvar
