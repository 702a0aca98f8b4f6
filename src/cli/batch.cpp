/*
 * Runs one command line without the screen editor and returns the exit status. RunBatch has the
 * words read into a CommandLine, checks the operand count against the command's rule and passes
 * control to one function per command. Both checks must come first, because the commands use
 * operands and options without testing them again. Commands on records share a BatchInput, which
 * holds the tables, the open index file and one design block that is filled anew for each record.
 * Data goes to out and messages to err, so the output can be piped.
 */
#include "cli/batch.h"

#include <getopt.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <new>
#include <optional>
#include <ostream>

#include "base/file_io.h"
#include "base/report_lines.h"
#include "cli/batch_index.h"
#include "cli/batch_mtf.h"
#include "cli/batch_pdf.h"
#include "cli/batch_text.h"
#include "cli/json_import.h"
#include "cli/json_interchange.h"
#include "form/index_query.h"
#include "form/load_design.h"
#include "model/recalculate.h"
#include "reports/playing_sheet.h"
#include "reports/status_sheet.h"
#include "storage/data_files.h"
#include "storage/index_file.h"
#include "storage/index_stream.h"
#include "storage/table_loading.h"

namespace kolvar {

namespace {

constexpr int kExitOk = 0;
// The command ran but found something: an illegal design or trailing bytes in Check, a doubtful
// table line in CheckTables.
constexpr int kExitIllegal = 1;
// Also what Fail returns, so a file or table that cannot be read ends with 2 just as a misused
// command line does.
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "usage: kolvar [INDEXFILE] [/Cfile]                 the screen editor\n"
    "       kolvar -- -INDEXFILE [/Cfile]              the editor on a file whose name starts with "
    "\"-\"\n"
    "       kolvar --report billing|status|playing FILE.MIX [N|N-M|all] [--pdf OUT.pdf]\n"
    "                                                  reports of records (from 0, default 0),\n"
    "                                                  as text or as one PDF (- for stdout)\n"
    "       kolvar --report record FILE.MIX [N|N-M|all] --pdf OUT.pdf\n"
    "                                                  record sheets to play with, one a page\n"
    "       kolvar --report index FILE.MIX... [--sort KEY] [--reverse] [--filter WORDS]\n"
    "                                                  the index line of every record (with\n"
    "                                                  several files: FILE:N: first); KEY is\n"
    "                                                  file, name, tonnage, cost, value, legal\n"
    "       kolvar --check [--all-rules] [--filter WORDS] FILE.MIX\n"
    "                                                  N, name and OK or the rule message(s)\n"
    "       kolvar --check-tables                      doubtful lines of the data tables\n"
    "       kolvar --export-json FILE.MIX [N|all]      designs as JSON on standard output\n"
    "       kolvar --import-json IN.json FILE.MIX      appends the designs of IN.json\n"
    "       kolvar --import-mtf FILE.MIX PATH... [--dry-run]\n"
    "                                                  appends the designs of MTF files (a\n"
    "                                                  directory: its *.mtf files)\n"
    "       kolvar --export-mtf FILE.MIX [N|N-M|all] --out DIR|- [--force]\n"
    "                                                  designs as MTF files in DIR (or to\n"
    "                                                  standard output)\n"
    "       kolvar -h | --help | --version\n";

// Added by UsageError only; a failure over a file gets no hint, since the command line itself was
// in order.
constexpr const char* kHelpHint = "Try 'kolvar --help' for more information.\n";

/// What a command line asks the batch interface to do.
enum class Command : uint8_t {
  // The state until an option names a command; ReadCommandLine uses it to notice a second one.
  None,
  Help,
  Version,
  Report,
  Check,
  CheckTables,
  ExportJson,
  ImportJson,
  ImportMtf,
  ExportMtf
};

// The codes getopt_long gives for the options; the long-only ones lie above every character.
enum OptionCode : int {
  kOptionHelp = 'h',
  kOptionVersion = 256,
  kOptionReport,
  kOptionCheck,
  kOptionAllRules,
  kOptionCheckTables,
  kOptionExportJson,
  kOptionImportJson,
  kOptionPdf,
  kOptionSort,
  kOptionReverse,
  kOptionFilter,
  kOptionImportMtf,
  kOptionExportMtf,
  kOptionDryRun,
  kOptionOut,
  kOptionForce,
};

constexpr const char* kShortOptions = ":h";  // ':' first: a missing value is reported as ':'
// The 18 entries include the all-null one, by which getopt_long finds the end of the table.
// Options such as import-json are marked as taking no value because their files are operands,
// counted later by CheckOperandCount.
constexpr std::array<option, 18> kLongOptions = {{
    {"help", no_argument, nullptr, kOptionHelp},
    {"version", no_argument, nullptr, kOptionVersion},
    {"report", required_argument, nullptr, kOptionReport},
    {"check", no_argument, nullptr, kOptionCheck},
    {"all-rules", no_argument, nullptr, kOptionAllRules},
    {"check-tables", no_argument, nullptr, kOptionCheckTables},
    {"export-json", no_argument, nullptr, kOptionExportJson},
    {"import-json", no_argument, nullptr, kOptionImportJson},
    {"pdf", required_argument, nullptr, kOptionPdf},
    {"sort", required_argument, nullptr, kOptionSort},
    {"reverse", no_argument, nullptr, kOptionReverse},
    {"filter", required_argument, nullptr, kOptionFilter},
    {"import-mtf", no_argument, nullptr, kOptionImportMtf},
    {"export-mtf", no_argument, nullptr, kOptionExportMtf},
    {"dry-run", no_argument, nullptr, kOptionDryRun},
    {"out", required_argument, nullptr, kOptionOut},
    {"force", no_argument, nullptr, kOptionForce},
    {nullptr, 0, nullptr, 0},
}};

/// One batch command line, read.
struct CommandLine {
  Command command = Command::None;
  // Holds the long name with its dashes, so "-h" is kept as "--help".
  std::string commandOption;           // the option that named the command, for messages
  std::string reportKind;              // --report KIND
  bool allRules = false;               // --check --all-rules
  std::optional<std::string> pdfPath;  // --report ... --pdf PATH ("-": standard output)
  // Also set when --reverse stands alone, to file order reversed.
  std::optional<IndexOrder> order;     // --report index --sort KEY [--reverse]
  // Kept apart from order while the options are read, since --sort replaces the whole order and
  // may come after --reverse.
  bool reverse = false;
  std::optional<IndexFilter> filter;  // --report index or --check --filter WORDS
  std::optional<std::string> outDir;  // --export-mtf ... --out DIR ("-": standard output)
  bool dryRun = false;                // --import-mtf --dry-run
  bool force = false;                 // --export-mtf --force
  // What remains once the options are taken out. The index file is operand 0, except for
  // ImportJson, where the JSON file comes first.
  std::vector<std::string> operands;
};

/// How many operands a command takes, and how the usage names them.
struct OperandRule {
  size_t least = 0;
  // Inclusive, like least; SIZE_MAX stands for no limit, and the defaults of 0 and 0 allow no
  // operand.
  size_t most = 0;
  // Worded to read after both "needs" and "takes" in the refusals of CheckOperandCount.
  const char* what = "";
};

/// Where a command writes: data to out, in the user's encoding, and messages to err.
struct Streams {
  std::ostream& out;
  std::ostream& err;
  TextEncoding encoding;

  /// A line of PC text for the user to read, with no control byte left in it.
  void Line(std::string_view pcText) const { out << ToVisibleText(pcText, encoding) << '\n'; }
};

/// What a batch command works on: the tables and the records of one index file, read as the
/// command goes through them.
struct BatchInput {
  // Must be loaded before a design is, because LoadDesign passes them on; OpenInput sees to that.
  DataTables tables;
  IndexStream records;
  MechRecord record;       // the record read last
  MechRecordBlock design;  // the record loaded last
  int RecordCount() const { return records.Count(); }
};

// Returns the status as well as writing the message, so a caller can stop with "return Fail(...)".
int Fail(std::ostream& err, const std::string& message) {
  err << "kolvar: " << message << "\n";
  return kExitUsage;
}

int Fail(std::ostream& err, const Failure& failure) { return Fail(err, BatchText(failure)); }

// A command line used wrongly: the message, then the hint to --help.
int UsageError(std::ostream& err, const std::string& message) {
  Fail(err, message);
  err << kHelpHint;
  return kExitUsage;
}

// Going by the code gives the full name even when the user typed an abbreviation: "--rep" is
// reported as "--report". The null test keeps the closing entry of the table from being returned.
const char* OptionName(int code) {
  for (const option& o : kLongOptions)
    if (o.name != nullptr && o.val == code) return o.name;
  return "";
}

std::string UnknownFilterWords(const std::vector<std::string>& unknown) {
  std::string text = UnknownWordsMessage(unknown);
  text[0] = 'u';  // "unknown filter word ..." as the other usage errors begin
  return text;
}

// Reads the options with getopt_long (GNU rules: options and operands in any order, "--"
// ends the options, unique abbreviations of long options); an error text when the line
// cannot be read.
std::string ReadCommandLine(const std::vector<std::string>& args, CommandLine& line) {
  // getopt_long starts at argv[1], so a program name has to fill argv[0].
  std::vector<std::string> words = {"kolvar"};
  words.insert(words.end(), args.begin(), args.end());
  // getopt_long wants writable char pointers with a null after the last. They point into words,
  // which therefore must not change while argv is in use.
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // getopt_long keeps its position in globals of the C library: start afresh each time.
  optind = 0;
  // Keeps getopt_long from printing messages of its own; the text returned here takes their place.
  opterr = 0;
  for (;;) {
    const int code = getopt_long(static_cast<int>(words.size()), argv.data(), kShortOptions,
                                 kLongOptions.data(), nullptr);
    if (code == -1) break;
    // An option came without its value and optopt says which. Three have a message that explains
    // the value; --sort and --filter share the general one.
    if (code == ':') {
      if (optopt == kOptionReport)
        return "--report needs a kind (billing, status, playing, record, index)";
      if (optopt == kOptionPdf) return "--pdf needs a file name (or - for standard output)";
      if (optopt == kOptionOut) return "--out needs a directory (or - for standard output)";
      return std::string("--") + OptionName(optopt) + " needs a value";
    }
    // optopt tells the cases apart: 256 or more is a long option given a value it does not take,
    // as in "--check=x"; a smaller nonzero value is a letter; 0 is a long option that is unknown
    // or an ambiguous abbreviation.
    if (code == '?') {
      if (optopt >= kOptionVersion)
        return std::string("--") + OptionName(optopt) + " takes no value";
      if (optopt != 0) return std::string("unknown option '-") + static_cast<char>(optopt) + "'";
      // optind has already moved past the word in question, hence the step back.
      return "unknown option '" + std::string(argv[optind - 1]) + "'";
    }
    if (code == kOptionAllRules) {
      line.allRules = true;
      continue;
    }
    if (code == kOptionSort) {
      const auto key = SortKeyOfWord(optarg);
      if (!key)
        return "unknown sort key '" + std::string(optarg) +
               "' (file, name, tonnage, cost, value, legal)";
      // The direction is left at false here and settled after the loop, when it is known whether
      // --reverse was given.
      line.order = IndexOrder{*key, false};
      continue;
    }
    if (code == kOptionReverse) {
      line.reverse = true;
      continue;
    }
    if (code == kOptionFilter) {
      IndexFilterWords words = ParseIndexFilter(optarg);
      // One unknown word refuses the whole filter, so a misspelt condition cannot quietly widen
      // the result.
      if (!words.unknown.empty()) return UnknownFilterWords(words.unknown);
      // A second --filter replaces the first; the two are not combined.
      line.filter = std::move(words.filter);
      continue;
    }
    if (code == kOptionPdf) {
      // A value can be present and yet empty, as in "--pdf=", which getopt_long does not count as
      // missing.
      if (*optarg == '\0') return "--pdf needs a file name (or - for standard output)";
      line.pdfPath = optarg;
      continue;
    }
    if (code == kOptionOut) {
      if (*optarg == '\0') return "--out needs a directory (or - for standard output)";
      line.outDir = optarg;
      continue;
    }
    if (code == kOptionDryRun || code == kOptionForce) {
      (code == kOptionDryRun ? line.dryRun : line.force) = true;
      continue;
    }
    // The options that only modify a command have all gone back to the top of the loop, so a code
    // that gets here names a command.
    const std::string given = std::string("--") + OptionName(code);
    // Refuses the same command twice as well: "--check --check" is told that the two cannot be
    // given together.
    if (line.command != Command::None)
      return line.commandOption + " and " + given + " cannot be given together";
    line.commandOption = given;
    switch (code) {
      case kOptionHelp:
        line.command = Command::Help;
        break;
      case kOptionVersion:
        line.command = Command::Version;
        break;
      case kOptionReport:
        line.command = Command::Report;
        line.reportKind = optarg;
        break;
      case kOptionCheck:
        line.command = Command::Check;
        break;
      case kOptionCheckTables:
        line.command = Command::CheckTables;
        break;
      case kOptionExportJson:
        line.command = Command::ExportJson;
        break;
      case kOptionImportJson:
        line.command = Command::ImportJson;
        break;
      case kOptionImportMtf:
        line.command = Command::ImportMtf;
        break;
      case kOptionExportMtf:
        line.command = Command::ExportMtf;
        break;
      default:
        return "unknown option '" + std::string(argv[optind - 1]) + "'";
    }
  }
  // By now getopt_long has moved the operands behind the options, so everything from optind on is
  // an operand, including words after "--" that begin with a dash.
  for (int i = optind; i < static_cast<int>(words.size()); ++i) line.operands.emplace_back(argv[i]);
  // The tests from here on wait for the end of the loop because options may come in any order:
  // "--pdf" may stand before the "--report" it belongs to.
  if (line.command == Command::None) {
    if (line.allRules) return "--all-rules goes with --check";
    return "no command given ('" + (line.operands.empty() ? std::string() : line.operands[0]) +
           "' is none); an index file whose name begins with \"-\" follows \"--\"";
  }
  if (line.allRules && line.command != Command::Check)
    return "--all-rules goes with --check, not " + line.commandOption;
  const bool indexReport = line.command == Command::Report && line.reportKind == "index";
  if ((line.order || line.reverse) && !indexReport)
    return std::string(line.order ? "--sort" : "--reverse") + " goes with --report index";
  // "--reverse --sort cost" and "--sort cost --reverse" thus both end as cost, reversed.
  if (line.order && line.reverse) line.order->reversed = true;
  // With no key given, --reverse means the records in file order, last one first.
  if (line.reverse && !line.order) line.order = IndexOrder{IndexSortKey::File, true};
  if (line.filter && !indexReport && line.command != Command::Check)
    return "--filter goes with --report index and --check";
  if (line.pdfPath && (line.command != Command::Report || line.reportKind == "index"))
    return "--pdf makes the billing, status, playing and record reports, not " +
           (line.command == Command::Report ? std::string("the index") : line.commandOption);
  if (line.dryRun && line.command != Command::ImportMtf)
    return "--dry-run goes with --import-mtf, not " + line.commandOption;
  if ((line.outDir || line.force) && line.command != Command::ExportMtf)
    return std::string(line.outDir ? "--out" : "--force") + " goes with --export-mtf, not " +
           line.commandOption;
  // ExportMtf takes the value of outDir without looking, so it has to be present from here on.
  if (line.command == Command::ExportMtf && !line.outDir)
    return "--export-mtf needs --out DIR (or --out - for standard output)";
  // The kind must be settled here, because the text branch of Report treats whatever it does not
  // recognise as billing.
  if (line.command == Command::Report && line.reportKind != "billing" &&
      line.reportKind != "status" && line.reportKind != "playing" && line.reportKind != "record" &&
      line.reportKind != "index")
    return "unknown report kind '" + line.reportKind +
           "' (billing, status, playing, record, index)";
  if (line.command == Command::Report && line.reportKind == "record" && !line.pdfPath)
    return "the record sheet is drawn for paper: --report record needs --pdf OUT.pdf (or --pdf -)";
  // An empty text means the line is good; RunBatch tests for just that.
  return {};
}

OperandRule OperandsOf(const CommandLine& line) {
  switch (line.command) {
    case Command::Report:
      // Only the index report takes several files; the other kinds use the second operand as a
      // record selection.
      return line.reportKind == "index" ? OperandRule{1, SIZE_MAX, "one index file or more"}
                                        : OperandRule{1, 2, "an index file (and N, N-M or all)"};
    case Command::Check:
      return {1, 1, "one index file"};
    case Command::ExportJson:
      return {1, 2, "an index file (and N or all)"};
    case Command::ImportJson:
      return {2, 2, "a JSON file and an index file"};
    case Command::ImportMtf:
      return {2, SIZE_MAX, "an index file and MTF files or directories"};
    case Command::ExportMtf:
      return {1, 2, "an index file (and N, N-M or all)"};
    // Help, version and the table check come here, so even "--help" followed by a word is refused.
    default:
      return {0, 0, "no arguments"};
  }
}

// The same refusal for every command given too few or too many operands.
std::string CheckOperandCount(const CommandLine& line) {
  // The commands index operands directly, so a line that fails this test must not reach them.
  const OperandRule rule = OperandsOf(line);
  const std::string command =
      line.commandOption + (line.command == Command::Report ? " " + line.reportKind : "");
  if (line.operands.size() < rule.least) return command + " needs " + rule.what;
  // operands[most] is the first one too many: "--check A.MIX B.MIX" allows 1, so operand 1,
  // "B.MIX", is named.
  if (line.operands.size() > rule.most)
    return command + " takes " + rule.what + "; '" + line.operands[rule.most] + "' is one too many";
  return {};
}

// Why a table could not be read: "not found here or in /usr/share/kolvar", "Permission denied".
std::string TableReason(const char* name, const Status& status) {
  // Only a file that is not there gets the text on where it was looked for; a file that exists but
  // cannot be read keeps the system's reason.
  return NotFound(status.Error()) ? WhyNoDataFile(name) : status.Error().reason;
}

// Reads ENGINES and WEAPONS the way the editor does; a missing ENGINES is only a warning.
bool LoadTables(DataTables& tables, std::ostream& err) {
  const TableLoad load = LoadDataTables(tables);
  // WEAPONS is tested first because nothing can go on without it; when it fails, a failure of
  // ENGINES is not mentioned.
  if (!load.weapons) {
    err << "kolvar: Unable To Locate Equipment Table (WEAPONS: "
        << TableReason("WEAPONS", load.weapons) << ")\n";
    return false;
  }
  if (!load.engines)
    err << "kolvar: warning: Unable To Locate Engine Tables (ENGINES: "
        << TableReason("ENGINES", load.engines) << "); ignoring engine weights\n";
  return true;
}

std::optional<int> ParseNumber(std::string_view text) {
  int value = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12x" leaves bytes over, a value too large for int sets ec,
  // an empty text fails, and a negative number is turned down by the last test.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

/// The records a selection names: "N", "N-M" or "all" (of an empty file, none); an error text
/// when it names a record the file does not hold.
struct Selection {
  // The range is meant for a loop from first to last, so last below first stands for no records at
  // all.
  int first = 0;
  int last = 0;  // inclusive
  std::string error;
};
Selection ParseSelection(const std::string& text, int count, const std::string& file) {
  Selection s;
  if (text == "all") {
    // For an empty file last becomes -1 while first stays 0, so the callers' loops do not run and
    // "all" is no error.
    s.last = count - 1;
    return s;
  }
  // "3-7" splits into 3 and 7. Without a dash both ends are the same number, so "5" means 5 to 5.
  // "3-", "-3" and "7-3" are refused: the first two leave an empty half, the third runs backwards.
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
  // Testing last is enough, since first is not above it. With 10 records the highest is 9, so
  // "5-10" is refused rather than shortened.
  if (s.last >= count)
    s.error = "record " + std::to_string(s.last) + " is out of range: " + file + " holds " +
              std::to_string(count) + " records";
  return s;
}

// The design of a record as the editor loads it, in the input's scratch block (valid until
// the next record is loaded), or why the file could not be read.
Result<const MechRecordBlock*> LoadDesign(BatchInput& input, int n) {
  // The record is read into the input's own scratch space, so no memory is set aside per record
  // here.
  if (Status read = input.records.Read(n, input.record); !read) return read.Error();
  // The qualified name means the loader of namespace kolvar, not this function, which has the same
  // name.
  kolvar::LoadDesign(input.record, input.tables, input.design);
  // Points into input, so the result must not outlive it, and a caller that needs two designs at
  // once has to copy the first.
  return &input.design;
}

void WriteLines(const ReportLines& lines, const Streams& io) {
  // FirstLine gives -1 for an empty list, which ends the loop before it starts.
  for (int i = lines.FirstLine(); i >= 0; i = lines.NextLine(i)) io.Line(lines.LineText(i));
}

int OpenInput(const std::string& path, BatchInput& input, std::ostream& err) {
  // The index file is opened before the tables are read, so a wrong file name is reported without
  // any message about tables.
  if (Status opened = input.records.Open(path); !opened) return Fail(err, opened.Error());
  // Notices do not stop the command; they go to err, where they cannot mix with the data.
  for (const std::string& notice : input.records.Notices()) err << "kolvar: " << notice << "\n";
  if (!LoadTables(input.tables, err)) return kExitUsage;
  return kExitOk;
}

int ReportIndex(const CommandLine& line, const Streams& io) {
  DataTables tables;
  if (!LoadTables(tables, io.err)) return kExitUsage;
  // Options that were not given become a default order and a default filter, so the report always
  // gets both.
  const IndexReportRequest request{line.operands, line.order.value_or(IndexOrder{}),
                                   line.filter.value_or(IndexFilter{})};
  return WriteIndexReport(request, tables, io.encoding, io.out, io.err);
}

int Report(const CommandLine& line, const Streams& io) {
  const std::string& kind = line.reportKind;
  const std::string& file = line.operands[0];
  // Leaves before OpenInput, because the index report can have several files and a BatchInput
  // holds one.
  if (kind == "index") return ReportIndex(line, io);
  BatchInput input;
  if (const int status = OpenInput(file, input, io.err); status != kExitOk) return status;
  // A report without a selection means record 0, unlike the exports, which take all. On an empty
  // file that default is refused as out of range, while "all" is accepted and prints nothing.
  const Selection selection =
      ParseSelection(line.operands.size() == 2 ? line.operands[1] : "0", input.RecordCount(), file);
  if (!selection.error.empty()) return Fail(io.err, selection.error);
  if (line.pdfPath) {
    // Passes the address of the open stream, so input has to live until WriteReportsPdf returns.
    const PdfRecords records{kind, file, selection.first, selection.last, &input.records};
    return WriteReportsPdf(records, input.tables, *line.pdfPath, io.out, io.err);
  }
  for (int n = selection.first; n <= selection.last; ++n) {
    // Stands between records and not before the first: records 2-4 give two form feeds.
    if (n > selection.first) io.out << "\f\n";  // one record a page, as a printer expects
    const auto loaded = LoadDesign(input, n);
    // The records before this one have already been written to out; the status tells that the
    // report is not whole.
    if (!loaded) return Fail(io.err, loaded.Error());
    // The first star takes the pointer out of the Result, the second follows it to the shared
    // block.
    const MechRecordBlock& design = **loaded;
    // Chosen afresh for each record, as one file can hold designs of different tech bases.
    const EquipmentList& list = input.tables.equipment.ForTechBase(design.record.techBase);
    if (kind == "status")
      WriteLines(BuildStatusSheet(design, list), io);
    else if (kind == "playing")
      WriteLines(BuildPlayingSheet(design, list), io);
    else
      WriteLines(BillingLines(design, input.tables), io);
  }
  return kExitOk;
}

int Check(const CommandLine& line, const Streams& io) {
  BatchInput input;
  if (const int status = OpenInput(line.operands[0], input, io.err); status != kExitOk)
    return status;
  bool allLegal = true;
  for (int n = 0; n < input.RecordCount(); ++n) {
    const auto loaded = LoadDesign(input, n);
    if (!loaded) return Fail(io.err, loaded.Error());
    const MechRecordBlock& design = **loaded;
    // A record the filter leaves out is not printed and does not count towards the exit status
    // either. The filter needs the loaded design, so the test cannot come before LoadDesign.
    if (line.filter && !Matches(*line.filter, IndexEntryOf(design))) continue;
    const DesignTotals& t = design.totals;
    // Once false it stays false, so one illegal design anywhere decides the status, yet the loop
    // goes on to list the rest.
    allLegal = allLegal && t.ruleMessage.empty();
    // Tabs separate the fields; a tab inside a name or message is shown, not written.
    io.out << n << '\t' << ToVisibleText(design.record.Name(), io.encoding) << '\t';
    if (t.ruleMessage.empty()) {
      io.out << "OK\n";
    } else if (!line.allRules) {
      io.Line(t.ruleMessage);
    } else {
      // Each failed rule becomes a field of its own, so the number of fields on a line varies: two
      // failed rules give four, with the record number and the name.
      for (size_t i = 0; i < t.failedRules.size(); ++i)
        io.out << (i ? "\t" : "") << ToVisibleText(RuleMessage(t.failedRules[i]), io.encoding);
      io.out << '\n';
    }
  }
  // Bytes after the last whole record are a finding too: the file is not all designs.
  return allLegal && input.records.TrailingBytes() == 0 ? kExitOk : kExitIllegal;
}

// Every line of the tables the readers had doubts about, file by file in line order.
int CheckTables(const Streams& io) {
  int findings = 0;
  auto reporter = [&](const char* file) {
    // The callback keeps references to io and findings, so it can be used only while CheckTables
    // runs; file is copied, because it is a parameter of the outer lambda and is gone once that
    // returns.
    return [&io, &findings, file](const TableNote& note) {
      // A line of 0 or less means the note concerns the file as a whole: "WEAPONS: ..." instead of
      // "WEAPONS:12: ...".
      const std::string where =
          note.line > 0 ? std::string(file) + ":" + std::to_string(note.line) : std::string(file);
      io.Line(where + ": " + note.text);
      ++findings;
    };
  };
  DataTables tables;
  const TableLoad load = LoadDataTables(tables, reporter("ENGINES"), reporter("WEAPONS"));
  // Here a missing ENGINES counts as a finding, whereas LoadTables only warns of it.
  if (!load.engines) {
    const Failure& failure = load.engines.Error();
    io.Line("ENGINES: " + (NotFound(failure) ? "cannot be opened" : failure.Text()) +
            "; every engine would weigh 0");
    ++findings;
  }
  // Ends with status 2, not as a finding: the comparison with the MTF names below needs the
  // equipment.
  if (!load.weapons)
    return Fail(io.err, "Unable To Locate Equipment Table (WEAPONS: " +
                            TableReason("WEAPONS", load.weapons) + ")");
  // The MTF names: doubtful lines, names given twice, and items that have no line.
  MtfNames names;
  std::string error;
  const auto mtfNames = FindDataFile("MTFNAMES");
  // The order matters: a file that was not found stops the test before mtfNames is dereferenced.
  if (!mtfNames || !LoadMtfNames(*mtfNames, names, error, reporter("MTFNAMES"))) {
    io.Line("MTFNAMES: cannot be opened; designs cannot be imported or exported as MTF");
    ++findings;
  } else {
    // Reported under WEAPONS because the items come from there, and possible only once both tables
    // are loaded.
    NoteItemsWithoutMtfName(tables.equipment, names, reporter("WEAPONS"));
  }
  return findings == 0 ? kExitOk : kExitIllegal;
}

int ExportJson(const CommandLine& line, const Streams& io) {
  const std::string& file = line.operands[0];
  BatchInput input;
  if (const int status = OpenInput(file, input, io.err); status != kExitOk) return status;
  // Without a selection everything is exported, so an empty file is no error here.
  const Selection selection = ParseSelection(line.operands.size() == 2 ? line.operands[1] : "all",
                                             input.RecordCount(), file);
  if (!selection.error.empty()) return Fail(io.err, selection.error);
  // One design at a time, so that a whole file is never held as one document.
  DesignsJsonWriter writer(io.out, input.tables);
  for (int n = selection.first; n <= selection.last; ++n) {
    NumberedRecord numbered{n, {}};
    if (Status read = input.records.Read(n, numbered.record); !read)
      return Fail(io.err, read.Error());
    writer.Add(numbered);
  }
  // Called after the last design, and also when the selection held none.
  writer.End();
  return kExitOk;
}

int ImportJson(const CommandLine& line, const Streams& io) {
  DataTables tables;
  if (!LoadTables(tables, io.err)) return kExitUsage;
  // Turns running out of memory during the import into an ordinary message and status 2, rather
  // than an exception that would leave RunBatch.
  try {
    return ImportJsonDocument(line.operands[0], line.operands[1], tables, io.encoding, io.err);
  } catch (const std::bad_alloc&) {
    return Fail(io.err,
                line.operands[0] + ": the designs do not fit in memory; nothing was appended");
  }
}

int ImportMtf(const CommandLine& line, const Streams& io) {
  // The index file comes first here and the sources after it, since there may be many of them;
  // ImportJson has it the other way round.
  const std::string& target = line.operands[0];
  DataTables tables;
  MtfNames names;
  // Stops at the first failure, whose message the loader has been given err to write.
  if (!LoadTables(tables, io.err) || !LoadMtfNamesFile(names, io.err)) return kExitUsage;
  const std::vector<std::string> paths(line.operands.begin() + 1, line.operands.end());
  // All the sources are read before the target is touched, so the checks below can still leave it
  // as it was.
  const MtfImportRun run = ReadMtfDesigns(paths, tables, names, io.err, !line.dryRun);
  if (run.status == kMtfFileError) return kExitUsage;
  // Comes before the dry-run test, so a dry run with nothing to append says so too instead of
  // announcing 0 designs.
  if (run.accepted == 0) {
    io.err << "kolvar: no design to append; " << target << " is unchanged\n";
    return run.status;
  }
  if (line.dryRun) {
    const size_t count = run.accepted;
    io.err << "kolvar: --dry-run: would append " << count << (count == 1 ? " design" : " designs")
           << " to " << target << "\n";
    return run.status;
  }
  // The one step that is given the target to write to; a dry run has returned by now.
  if (AppendMtfDesigns(run.records, target, io.err) != kMtfUnchanged) return kExitUsage;
  // Returns what the reading found, not plain success, so a status other than 0 from the reading
  // survives a good append.
  return run.status;
}

int ExportMtf(const CommandLine& line, const Streams& io) {
  const std::string& file = line.operands[0];
  BatchInput input;
  if (const int status = OpenInput(file, input, io.err); status != kExitOk) return status;
  MtfNames names;
  // Loaded before the selection is checked, so a missing name table is reported even when the
  // record number is wrong as well.
  if (!LoadMtfNamesFile(names, io.err)) return kExitUsage;
  const Selection selection = ParseSelection(line.operands.size() == 2 ? line.operands[1] : "all",
                                             input.RecordCount(), file);
  if (!selection.error.empty()) return Fail(io.err, selection.error);
  // outDir is certain to hold a value, because ReadCommandLine refuses --export-mtf without --out.
  const MtfExportRequest request{selection.first, selection.last, *line.outDir, line.force};
  return ExportMtfDesigns(input.records, request, input.tables, names, io.out, io.err);
}

}  // namespace

std::optional<std::vector<std::string>> EditorArguments(const std::vector<std::string>& args) {
  // Only the first word decides: "FILE.MIX --check" belongs to the editor, as do an empty command
  // line and an empty first word.
  if (args.empty() || args[0].empty() || args[0][0] != '-') return args;
  // Drops the "--" and keeps the rest as it is, so the words "--" and "-X.MIX" give the editor the
  // file "-X.MIX".
  if (args[0] == "--") return std::vector<std::string>(args.begin() + 1, args.end());
  // No value means the line is for RunBatch.
  return std::nullopt;
}

int RunBatch(const std::vector<std::string>& args, TextEncoding encoding, std::ostream& out,
             std::ostream& err) {
  CommandLine line;
  if (std::string error = ReadCommandLine(args, line); !error.empty())
    return UsageError(err, error);
  // Needs the command and report kind that ReadCommandLine has just filled in, so the two tests
  // cannot change places.
  if (std::string error = CheckOperandCount(line); !error.empty()) return UsageError(err, error);
  const Streams io{out, err, encoding};
  switch (line.command) {
    case Command::Help:
      out << kUsage;
      return kExitOk;
    case Command::Version:
      // KOLVAR_VERSION must expand to a string literal, since it is joined with its neighbours at
      // compile time.
      out << "kolvar " KOLVAR_VERSION "\n";
      return kExitOk;
    case Command::Report:
      return Report(line, io);
    case Command::Check:
      return Check(line, io);
    case Command::CheckTables:
      return CheckTables(io);
    case Command::ExportJson:
      return ExportJson(line, io);
    case Command::ImportJson:
      return ImportJson(line, io);
    case Command::ImportMtf:
      return ImportMtf(line, io);
    case Command::ExportMtf:
      return ExportMtf(line, io);
    // ReadCommandLine has already refused a line without a command. Naming the case instead of
    // writing a default lets the compiler warn when a new command is not handled here.
    case Command::None:
      break;
  }
  return UsageError(err, "no command given");
}

}  // namespace kolvar
