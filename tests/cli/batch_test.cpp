// The batch interface: output lines, messages and exit statuses.

#include "cli/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "model/mech_record.h"
#include "support/files.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kolvar {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

// Each entry holds 16 fields split by ";", the last one empty. By the findings tested further
// down, the first is the id, the second the tech base, the fifth the damage, the tenth the weight
// and the fifteenth the kind. The tests refer to these entries by id: equipmentId 1 is the Medium
// Laser and 2 the Jump Jet. The Jump Jet may have weight 0 because its kind is 2; for kind 0 that
// would be a finding.
const char* kWeapons =
    "1;0;Medium Laser;3;5;0;3;6;9;1;1;0;40000;46;0;\n"
    "2;0;Jump Jet;0;0;0;0;0;0;0;1;0;0;0;2;\n";
// Their MTF names, so that the tables agree with the names table.
const char* kMtfNames =
    "0\t1\tMedium Laser\tMedium Laser\tMedium Laser\t\tseen\t\n"
    "0\t2\tJump Jet\tJump Jet\t\t\tseen\t\n";

/// Runs each test in a fresh directory holding ENGINES and WEAPONS.
class BatchTest : public ::testing::Test {
 protected:
  // Writes three tables under relative names. That works because dir_ is a member, constructed
  // before SetUp runs. A test that needs other tables writes over these files before it calls Run.
  void SetUp() override {
    std::ofstream engines("ENGINES", std::ios::binary);
    // The 79 lines run from rating 10 (k = 0, weight 0.5) to rating 400 (k = 78, weight 39.5). A
    // table that ends earlier makes --check-tables report the ratings left without an engine.
    for (int k = 0; k < 79; ++k) engines << 10 + 5 * k << " Maker " << 0.5 * (k + 1) << "\r\n";
    std::ofstream("WEAPONS", std::ios::binary) << kWeapons;
    std::ofstream("MTFNAMES", std::ios::binary) << kMtfNames;
  }

  // Replaces the file with the records end to end, in the byte form RecordBytes gives. An empty
  // list leaves a file of zero bytes, and extraBytes adds a tail that is no whole record.
  static void WriteRecords(const std::string& name, const std::vector<MechRecord>& records,
                           size_t extraBytes = 0) {
    std::ofstream out(name, std::ios::binary);
    for (const MechRecord& r : records) {
      const auto bytes = RecordBytes(r);
      out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    out << std::string(extraBytes, 'x');
  }

  struct Result {
    int status;
    std::string out;
    std::string err;
  };
  // Calls RunBatch inside the test process, with string streams in place of the standard ones. The
  // encoding is an argument, so these tests do not depend on the locale they run in.
  static Result Run(const std::vector<std::string>& args,
                    TextEncoding encoding = TextEncoding::Pc) {
    std::ostringstream out, err;
    const int status = RunBatch(args, encoding, out, err);
    return {status, out.str(), err.str()};
  }

  // Lives as long as the test object, so the files a test writes stay in place through its whole
  // body.
  testing::TempWorkDir dir_{"batch"};
};

TEST_F(BatchTest, BillingOfANewDesignEndsWithTheFinalCost) {
  WriteRecords("NEW.MIX", {NewDesignRecord()});
  const Result r = Run({"--report", "billing", "NEW.MIX"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.substr(0, 15), "      Cost Item");
  // The total is rounded to whole C-Bills: 612,267 times 1.10 is 673,493.7, printed as 673,494.
  // The same figure ends this design's line in the index report.
  EXPECT_NE(r.out.find("\n   612,267\n* [1 + (10/100)]\n----------\n   673,494\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.back(), '\n');
  EXPECT_EQ(r.out.find('\r'), std::string::npos);
}

TEST_F(BatchTest, IndexListsEveryWholeRecordAndIgnoresATrailingPart) {
  MechRecord second = NewDesignRecord();
  second.SetName("A Name Longer Than Twenty");
  second.heatSinkType = 1;
  // The 100 extra bytes are fewer than one record, so the listing must stop after two lines and
  // still succeed.
  WriteRecords("TWO.MIX", {NewDesignRecord(), second}, 100);
  const Result r = Run({"--report", "index", "TWO.MIX"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The name column is 20 characters wide, so the 25-character name is cut after "Than T". Heat
  // sink type 1 turns "HS" into "DS" and raises the combat value by 100 and the price by 66,000.
  EXPECT_EQ(r.out,
            "Unnamed Mech         10 tons  1/ 2/ 0  10 HS     369 CV      673,494 C-Bills \n"
            "A Name Longer Than T 10 tons  1/ 2/ 0  10 DS     469 CV      739,494 C-Bills \n");
}

TEST_F(BatchTest, CheckReportsEachRecordAndExitsOneWhenAnyIsIllegal) {
  MechRecord jumper = NewDesignRecord();
  jumper.SetName("Jumper");
  // Two jump jets on a design that walks 1 make it illegal, which is the "(2>1)" in the expected
  // verdict.
  for (int i = 0; i < 2; ++i) {
    jumper.equipmentId[i] = 2;
    jumper.equipmentLocation[i] = 6;
  }
  WriteRecords("CHK.MIX", {NewDesignRecord(), jumper});
  const Result r = Run({"--check", "CHK.MIX"});
  EXPECT_EQ(r.status, 1);
  // A --check line is the record's index from 0, its name and the verdict, split by tabs. An
  // illegal record does not stop the run; it only turns the exit status to 1.
  EXPECT_EQ(r.out, "0\tUnnamed Mech\tOK\n1\tJumper\tToo many jump jets. (2>1)\n");

  // The same legal record alone gives 0, so the 1 above comes from the jumper and not from the
  // command itself.
  WriteRecords("OK.MIX", {NewDesignRecord()});
  EXPECT_EQ(Run({"--check", "OK.MIX"}).status, 0);
}

/// The lines of a text, each without its LF.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final LF adds no empty line at the end, and an empty text gives an empty list. The filter
  // case that matches nothing relies on the second.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// Each line cut to its first n characters.
std::vector<std::string> Starts(const std::string& text, size_t n) {
  std::vector<std::string> starts = Lines(text);
  // The min keeps resize from padding a shorter line with NUL bytes, which would make the
  // comparison fail.
  for (std::string& line : starts) line.resize(std::min(line.size(), n));
  return starts;
}

// Adds three designs in two files, chosen so that each sort key and filter gives a telling order:
// A.MIX holds a legal 10-ton design and an illegal one, B.MIX a legal one of 50 tons.
class BatchIndexTest : public BatchTest {
 protected:
  void SetUp() override {
    // Must be called here, since this override hides it: without WEAPONS a report ends with status
    // 2.
    BatchTest::SetUp();
    MechRecord jumper = NewDesignRecord();  // illegal: two jump jets on a 10-ton design
    jumper.SetName("Jumper");
    for (int i = 0; i < 2; ++i) {
      jumper.equipmentId[i] = 2;
      jumper.equipmentLocation[i] = 6;
    }
    MechRecord heavy = NewDesignRecord();
    heavy.SetName("Heavy");
    heavy.tonnage = 50;
    WriteRecords("A.MIX", {NewDesignRecord(), jumper});
    WriteRecords("B.MIX", {heavy});
  }
};

TEST_F(BatchIndexTest, SeveralFilesAreListedAsGrepNumbersThemAndAnUnreadableOneIsOneLine) {
  // The missing file stands between two good ones, which shows that listing goes on after a
  // failure. Status 1 means that part of the work was done.
  const Result r = Run({"--report", "index", "A.MIX", "MISSING.MIX", "B.MIX"});
  EXPECT_EQ(r.status, 1);
  // Fourteen characters take in the whole prefix and the start of the name: "A.MIX:0:" is eight
  // and "Unname" six.
  EXPECT_EQ(Starts(r.out, 14),
            (std::vector<std::string>{"A.MIX:0:Unname", "A.MIX:1:Jumper", "B.MIX:0:Heavy "}));
  EXPECT_EQ(
      Lines(r.out)[0],
      "A.MIX:0:Unnamed Mech         10 tons  1/ 2/ 0  10 HS     369 CV      673,494 C-Bills ");
  EXPECT_EQ(r.err, "kolvar: cannot open MISSING.MIX: No such file or directory\n");

  const Result none = Run({"--report", "index", "MISSING.MIX", "GONE.MIX"});
  EXPECT_EQ(none.status, 2) << "nothing could be listed";
  EXPECT_EQ(none.out, "");
  // Each missing file gets its own line, and no hint to --help follows, because the command line
  // itself was right.
  EXPECT_EQ(std::count(none.err.begin(), none.err.end(), '\n'), 2);
}

TEST_F(BatchIndexTest, SortAndFilterRunOverEveryFileTogether) {
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> starts;
  };
  // Ties keep file order even under --reverse: by tonnage, Heavy (50) comes first and the two
  // 10-ton designs stay as 0, 1. Without a key, --reverse turns the whole listing round. Filter
  // words must all match: each of the three names holds an "e", but only Jumper is also illegal. A
  // filter that nothing passes still gives status 0, with empty output.
  const std::vector<Case> cases = {
      {{"--sort", "tonnage", "--reverse"}, {"B.MIX:0:Heavy ", "A.MIX:0:Unname", "A.MIX:1:Jumper"}},
      {{"--sort=name"}, {"B.MIX:0:Heavy ", "A.MIX:1:Jumper", "A.MIX:0:Unname"}},
      {{"--reverse"}, {"B.MIX:0:Heavy ", "A.MIX:1:Jumper", "A.MIX:0:Unname"}},
      {{"--sort", "legal"}, {"A.MIX:0:Unname", "B.MIX:0:Heavy ", "A.MIX:1:Jumper"}},
      {{"--filter", "jump"}, {"A.MIX:1:Jumper"}},
      {{"--filter", "IS 10", "--sort", "cost", "--reverse"}, {"A.MIX:1:Jumper", "A.MIX:0:Unname"}},
      {{"--filter", "e illegal"}, {"A.MIX:1:Jumper"}},
      {{"--filter", "clan"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--report", "index", "A.MIX", "B.MIX"};
    // The options go after the file names, so the cases also show that they need not come first.
    args.insert(args.end(), c.options.begin(), c.options.end());
    // Some cases hold a single option, so the second element is read only when it exists.
    SCOPED_TRACE(c.options[0] + " " + (c.options.size() > 1 ? c.options[1] : ""));
    const Result r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Starts(r.out, 14), c.starts);
  }
  // One file keeps the plain lines.
  EXPECT_EQ(Starts(Run({"--report", "index", "A.MIX", "--filter", "jumper"}).out, 7),
            (std::vector<std::string>{"Jumper "}));
}

// The printed index stays the record's position in the file: Jumper is shown as 1 although it is
// the only line. The exit status follows the records that pass, so the same file gives 1 with one
// filter and 0 with the other.
TEST_F(BatchIndexTest, CheckTakesTheFilterAndJudgesOnlyWhatPasses) {
  const Result illegal = Run({"--check", "--filter", "illegal", "A.MIX"});
  EXPECT_EQ(illegal.status, 1);
  EXPECT_EQ(illegal.out, "1\tJumper\tToo many jump jets. (2>1)\n");
  const Result legal = Run({"--check", "--filter", "legal", "A.MIX"});
  EXPECT_EQ(legal.status, 0) << "the illegal design was not checked";
  EXPECT_EQ(legal.out, "0\tUnnamed Mech\tOK\n");
}

// A name is PC text: in a UTF-8 locale it is written as UTF-8, in any other as the PC bytes.
TEST_F(BatchTest, NamesAreWrittenInTheUsersEncoding) {
  MechRecord mueller = NewDesignRecord();
  mueller.SetName("M\x81ller \x9c");  // ü and the pound sign on the PC
  WriteRecords("ONE.MIX", {mueller});
  struct Case {
    TextEncoding encoding;
    std::string name;
  };
  // The PC byte 0x81 is U+00FC and 0x9C is U+00A3. Each takes two bytes in UTF-8, so the name is 8
  // bytes long in one case and 10 in the other.
  const Case cases[] = {{TextEncoding::Utf8, "M\u00fcller \u00a3"},
                        {TextEncoding::Pc, "M\x81ller \x9c"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding == TextEncoding::Utf8 ? "UTF-8" : "PC bytes");
    EXPECT_EQ(Run({"--check", "ONE.MIX"}, c.encoding).out, "0\t" + c.name + "\tOK\n");
    // The comparison can start at the first byte because a single file gets no "FILE:index:"
    // prefix. The length is taken from the expected name, as it differs between the encodings.
    EXPECT_EQ(Run({"--report", "index", "ONE.MIX"}, c.encoding).out.substr(0, c.name.size()),
              c.name);
    EXPECT_NE(Run({"--report", "status", "ONE.MIX"}, c.encoding).out.find(c.name),
              std::string::npos);
  }
  // The interchange is UTF-8 whatever the locale.
  EXPECT_NE(Run({"--export-json", "ONE.MIX"}, TextEncoding::Pc).out.find("M\u00fcller"),
            std::string::npos);
}

// Control bytes in a name never reach the terminal: a name cannot clear the screen, move the
// cursor or split a --check line.
TEST_F(BatchTest, ControlBytesInNamesAndTablesArePrintedVisibly) {
  MechRecord hostile = NewDesignRecord();
  // The length 13 is given because the name holds a NUL, at which a plain string literal would
  // end. A changed literal needs a new count.
  hostile.SetName(std::string("\x1b[2J\rA\tB\nC\0D\x7f", 13));
  // Id 7 is the "Gun" entry written below, so that the billing report prints an item name holding
  // control bytes.
  hostile.equipmentId[0] = 7;
  hostile.equipmentLocation[0] = 4;
  WriteRecords("BAD.MIX", {hostile});
  // Replaces the fixture's table. The first entry puts control bytes in a name that reports print,
  // the second in a weight that --check-tables quotes in its finding.
  std::ofstream("WEAPONS", std::ios::binary) << "7;0;Gun\x1b[5m\x07;3;5;0;3;6;9;1;1;0;40000;46;0;\n"
                                             << "8;0;Odd;3;5;0;3;6;9;1\x1b[K;1;0;100;4;0;\n";
  struct Case {
    TextEncoding encoding;
    std::string name;
    std::string item;
  };
  // As PC text, a control byte becomes "^" and the byte with bit 0x40 flipped: 0x1B gives "^[",
  // NUL "^@" and 0x7F "^?". In UTF-8 it becomes a visible character instead, such as a left arrow
  // for ESC and the symbol U+2400 for NUL.
  const Case cases[] = {
      {TextEncoding::Pc, "^[[2J^MA^IB^JC^@D^?", "Gun^[[5m^G"},
      {TextEncoding::Utf8, "\u2190[2J\u266aA\u25cbB\u25d9C\u2400D\u2302", "Gun\u2190[5m\u2022"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding == TextEncoding::Utf8 ? "UTF-8" : "PC bytes");
    const Result check = Run({"--check", "BAD.MIX"}, c.encoding);
    EXPECT_EQ(check.out, "0\t" + c.name + "\tOK\n");
    for (const char* kind : {"index", "billing", "status", "playing"}) {
      const Result report = Run({"--report", kind, "BAD.MIX"}, c.encoding);
      EXPECT_EQ(report.status, 0) << kind;
      // The count 6 keeps the NUL in the middle of the list. LF is left out because the reports
      // end their own lines with it.
      for (const char control : std::string("\x1b\r\t\0\x7f\x07", 6))
        EXPECT_EQ(report.out.find(control), std::string::npos)
            << kind << " holds byte " << int{control};
      // Billing is searched for the item, the other kinds for the start of the name, since a
      // report may cut it. Ten bytes end on a whole character in both encodings: in UTF-8 the
      // arrow takes 3, "[2J" 3, the note 3 and "A" 1. One side is made a std::string because
      // comparing two char pointers would compare addresses.
      EXPECT_NE(report.out.find(kind == std::string("billing") ? c.item : c.name.substr(0, 10)),
                std::string::npos)
          << kind << ":\n"
          << report.out;
    }
    const Result tables = Run({"--check-tables"}, c.encoding);
    EXPECT_EQ(tables.out.find('\x1b'), std::string::npos) << tables.out;
    EXPECT_NE(tables.out.find(c.encoding == TextEncoding::Pc ? "weight \"1^[[K\""
                                                             : "weight \"1\u2190[K\""),
              std::string::npos)
        << tables.out;
  }
}

// One refused command line, with a part of the message it must give. The usage flag tells a wrong
// command line from a right one that fails on its data, such as a missing file or a record out of
// range.
struct UsageCase {
  std::vector<std::string> args;
  std::string messagePart;
  bool usage = true;  // a command line used wrongly: the hint to --help follows the message
};

// Compared with everything after the first line of standard error, so an extra line or a changed
// word fails the cases.
constexpr const char* kHint = "Try 'kolvar --help' for more information.\n";

TEST_F(BatchTest, BadUsageMissingFilesAndRangesGiveOneLineAndStatusTwo) {
  WriteRecords("ONE.MIX", {NewDesignRecord()});
  std::ofstream("IN.json") << R"({"designs": [{"name": "A"}]})";
  // Some cases turn on what an argument is taken for. "-1" is read as an option and not as a
  // record number, while "x" is taken as a record number and fails as one, without the hint. In
  // "60-45 x 5-" both refused words are named in one message, and "x" is not among them.
  const std::vector<UsageCase> cases = {
      {{"--report"}, "--report needs a kind"},
      {{"--report", "summary", "ONE.MIX"}, "unknown report kind 'summary'"},
      {{"--report", "index"}, "--report index needs one index file"},
      {{"--report", "index", "--sort", "size", "ONE.MIX"}, "unknown sort key 'size'"},
      {{"--check", "--sort", "cost", "ONE.MIX"}, "--sort goes with --report index"},
      {{"--report", "billing", "ONE.MIX", "--reverse"}, "--reverse goes with --report index"},
      {{"--report", "index", "--filter", "60-45 x 5-", "ONE.MIX"},
       "unknown filter words '60-45' and '5-'"},
      {{"--export-json", "--filter", "clan", "ONE.MIX"},
       "--filter goes with --report index and --check"},
      {{"--report", "billing", "ONE.MIX", "0", "1"}, "'1' is one too many"},
      {{"--check"}, "--check needs one index file"},
      {{"--check", "ONE.MIX", "TWO.MIX"}, "'TWO.MIX' is one too many"},
      {{"--check-tables", "WEAPONS"}, "--check-tables takes no arguments; 'WEAPONS'"},
      {{"--export-json"}, "--export-json needs an index file"},
      {{"--export-json", "ONE.MIX", "0", "0"}, "'0' is one too many"},
      {{"--import-json", "IN.json"}, "--import-json needs a JSON file and an index file"},
      {{"--import-json", "IN.json", "NEW.MIX", "X"}, "'X' is one too many"},
      {{"--help", "ONE.MIX"}, "--help takes no arguments"},
      {{"--version", "ONE.MIX"}, "--version takes no arguments"},
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x", "ONE.MIX"}, "unknown option '-x'"},
      {{"--report", "billing", "ONE.MIX", "-1"}, "unknown option '-1'"},
      {{"--check=yes", "ONE.MIX"}, "--check takes no value"},
      {{"--check", "--report", "index", "ONE.MIX"}, "--check and --report cannot be given"},
      {{"--all-rules", "ONE.MIX"}, "--all-rules goes with --check"},
      {{"--report", "index", "--all-rules", "ONE.MIX"}, "--all-rules goes with --check"},
      {{"-"}, "no command given"},
      {{"--report", "billing", "MISSING.MIX"}, "cannot open MISSING.MIX", false},
      {{"--report", "billing", "ONE.MIX", "1"}, "out of range", false},
      {{"--report", "billing", "ONE.MIX", "x"}, "not a number", false},
  };
  for (const UsageCase& c : cases) {
    const Result r = Run(c.args);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(r.status, 2) << joined;
    EXPECT_EQ(r.out, "") << joined;
    EXPECT_NE(r.err.find(c.messagePart), std::string::npos) << joined << "-> " << r.err;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(r.err.rfind("kolvar: ", 0), 0u) << joined;
    const size_t firstLineEnd = r.err.find('\n');
    ASSERT_NE(firstLineEnd, std::string::npos) << joined;
    EXPECT_EQ(r.err.substr(firstLineEnd + 1), c.usage ? kHint : "") << joined;
  }
  // One of the import cases names a readable document and one argument too many. It must be
  // refused before the index file is created.
  EXPECT_FALSE(fs::exists("NEW.MIX")) << "a refused import writes nothing";
}

TEST_F(BatchTest, OptionsAndOperandsComeInAnyOrderAndLongOptionsMayBeAbbreviated) {
  MechRecord jumper = NewDesignRecord();
  for (int i = 0; i < 2; ++i) {
    jumper.equipmentId[i] = 2;
    jumper.equipmentLocation[i] = 6;
  }
  WriteRecords("ONE.MIX", {jumper});
  // The design is illegal, so the expected status is 1 and the output holds a verdict. The
  // variants below are compared with this run and not with fixed text.
  const Result expected = Run({"--check", "--all-rules", "ONE.MIX"});
  EXPECT_EQ(expected.status, 1);
  // The element type is spelled out because a nested braced list alone gives the loop no type to
  // deduce. "--all" stands for --all-rules, while "--check" counts as itself although
  // --check-tables begins with it too.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--check", "ONE.MIX", "--all-rules"},
        std::vector<std::string>{"--all-rules", "ONE.MIX", "--check"},
        std::vector<std::string>{"--all", "--check", "ONE.MIX"}}) {
    const Result r = Run(args);
    EXPECT_EQ(r.status, expected.status) << args[0];
    EXPECT_EQ(r.out, expected.out) << args[0];
  }
  const Result index = Run({"--report", "index", "ONE.MIX"});
  EXPECT_EQ(Run({"--report=index", "ONE.MIX"}).out, index.out);
  EXPECT_EQ(Run({"--rep", "index", "ONE.MIX"}).out, index.out);
  // "--" ends the options, so an index file may begin with "-".
  WriteRecords("-odd.MIX", {jumper});
  // The outputs can be equal although the file names differ, because a single file is listed
  // without its name.
  EXPECT_EQ(Run({"--report", "index", "--", "-odd.MIX"}).out, index.out);
}

TEST_F(BatchTest, TheEditorTakesEveryLineNotBeginningWithADashAndWhatFollowsADoubleDash) {
  // An empty optional means that the line belongs to the batch interface. An empty list is
  // something else: the editor is started without arguments, as for "kolvar" or "kolvar --".
  struct Case {
    std::vector<std::string> args;
    std::optional<std::vector<std::string>> editor;
  };
  using Args = std::vector<std::string>;
  // The first argument decides. "DESIGNS.MIX --check" goes to the editor whole, with "--check"
  // passed on, while "--check DESIGNS.MIX" is a batch command. A leading "--" is dropped before
  // the rest is handed over, and a lone "-" is left to the batch interface, which refuses it.
  const Case cases[] = {
      {{}, Args{}},
      {{"DESIGNS.MIX"}, Args{"DESIGNS.MIX"}},
      {{"DESIGNS.MIX", "/CBLUE.COL"}, Args{"DESIGNS.MIX", "/CBLUE.COL"}},
      {{"/CBLUE.COL", "DESIGNS.MIX"}, Args{"/CBLUE.COL", "DESIGNS.MIX"}},
      {{"DESIGNS.MIX", "--check"}, Args{"DESIGNS.MIX", "--check"}},
      {{"--", "-odd.MIX"}, Args{"-odd.MIX"}},
      {{"--", "-odd.MIX", "/CBLUE.COL"}, Args{"-odd.MIX", "/CBLUE.COL"}},
      {{"--"}, Args{}},
      {{"--check", "DESIGNS.MIX"}, std::nullopt},
      {{"-h"}, std::nullopt},
      {{"-"}, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EditorArguments(c.args), c.editor) << ::testing::PrintToString(c.args);
}

// A design that loading leaves as it is: the least a hand-written one must say.
constexpr const char* kSteadyFields = R"("tonnage": 20, "walkMP": 5, "heatSinkCount": 10)";

TEST_F(BatchTest, ImportSaysWhatItDidOnStandardErrorAndLeavesStandardOutputEmpty) {
  std::ofstream("IN.json") << R"({"designs": [{"name": "A", )" << kSteadyFields << "}]}";
  Result r = Run({"--import-json", "IN.json", "NEW.MIX"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // The first import creates the file and the second appends to it, so the counts go from 1 to 3
  // records. The two messages also pin the singular and plural forms.
  EXPECT_EQ(r.err, "kolvar: appended 1 design to NEW.MIX (now 1 record)\n");
  std::ofstream("TWO.json") << R"({"designs": [{"name": "B", )" << kSteadyFields
                            << R"(}, {"name": "C", )" << kSteadyFields << "}]}";
  r = Run({"--import-json", "TWO.json", "NEW.MIX"});
  EXPECT_EQ(r.err, "kolvar: appended 2 designs to NEW.MIX (now 3 records)\n");
}

// Every change loading makes is said, one line each, and a design with a bad field is refused
// by its path; the others are appended as the document gives them, and the exit status is 1.
TEST_F(BatchTest, ImportSaysEveryChangeAndEveryRefusalAndExitsOne) {
  // Three designs with three outcomes: "Steady" passes unchanged, "Odd" has four things to report,
  // and "Typo" has text where a number belongs.
  std::ofstream("IN.json") << R"({"designs": [
      {"name": "Steady", )" << kSteadyFields
                           << R"(},
      {"name": "Odd", "tonnage": 57, "walkMP": 5, "heatSinkCount": 10,
       "equipment": [{"row": 1, "id": 9999, "location": "RT"},
                     {"row": 2, "id": 2, "item": "Jump Jet", "location": "RTR"},
                     {"row": 3, "id": 1, "item": "Large Laser", "location": "LA"}]},
      {"name": "Typo", "tonnage": "heavy"}]})";
  const Result r = Run({"--import-json", "IN.json", "NEW.MIX"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The closing line counts designs and not messages: "Odd" causes four lines but is one changed
  // design. The index in a path is the position in the document, so the refused design is
  // designs[2] although only two are stored.
  EXPECT_EQ(r.err,
            "kolvar: IN.json: designs[1] (Odd): tonnage 57 becomes 55 (a multiple of 5)\n"
            "kolvar: IN.json: designs[1] (Odd): row 1: id 9999 is no item of the Inner Sphere "
            "list and is removed\n"
            "kolvar: IN.json: designs[1] (Odd): row 2 (Jump Jet): location RTR becomes RT\n"
            // The name beside an id is for reading: a name that disagrees is said, the id counts.
            "kolvar: IN.json: designs[1] (Odd): row 3: \"Large Laser\" is not the item of id 1 "
            "(Medium Laser); the id counts\n"
            "kolvar: IN.json: designs[2].tonnage must be a whole number; the design is refused\n"
            "kolvar: appended 2 designs to NEW.MIX (now 2 records); 1 changed; 1 refused\n");
  // Stored as the document said: the editor shows the same changes when it loads them.
  const std::string stored = ReadBytes("NEW.MIX");
  // Stops the test here when the size is wrong, because the next statement reads the second record
  // straight from this buffer.
  ASSERT_EQ(stored.size(), 2u * kMechRecordSize);
  // "Odd" is the second record, so it begins one record size into the file.
  const MechRecord odd = ReadMechRecord(std::span<const uint8_t, kMechRecordSize>(
      reinterpret_cast<const uint8_t*>(stored.data()) + kMechRecordSize, kMechRecordSize));
  // The messages spoke of 55 tons and a removed row, yet the file keeps 57 and id 9999. Import
  // reports what loading will change and does not apply it.
  EXPECT_EQ(odd.tonnage, 57);
  EXPECT_EQ(odd.equipmentId[0], 9999);

  // Nothing to append when every design is refused; still a status of 1.
  std::ofstream("NONE.json") << R"({"designs": [{"name": "A", "tonnage": -1}]})";
  // The tonnage is a number here but lies below the range 0..255. No design is left to append, and
  // the index file is not even created.
  const Result none = Run({"--import-json", "NONE.json", "NONE.MIX"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err,
            "kolvar: NONE.json: designs[0].tonnage must lie within 0..255; the design is refused\n"
            "kolvar: nothing was appended to NONE.MIX: every design was refused\n");
  EXPECT_FALSE(fs::exists("NONE.MIX"));
}

// A hostile document nested 100,000 deep, followed by more: refused with the path of the
// value too deep, nothing written, no crash.
TEST_F(BatchTest, ADocumentNestedFarTooDeepIsRefusedWithItsPath) {
  WriteRecords("KEEP.MIX", {NewDesignRecord()});
  const std::string before = ReadBytes("KEEP.MIX");
  // The nesting stands where a plain number belongs, so the path in the message ends at "id". The
  // text goes on after it with well-formed members, and the document is refused all the same.
  std::ofstream("DEEP.json") << R"({"designs": [{"name": "A", "equipment": [{"row": 1, "id": )"
                             << std::string(100'000, '[') << std::string(100'000, ']')
                             << R"(}]}], "more": 1, "version": 2})";
  const Result r = Run({"--import-json", "DEEP.json", "KEEP.MIX"});
  // Status 2 means that the whole document is refused. A wrong field in one design gives 1 and
  // lets the other designs through.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "kolvar: DEEP.json: designs[0].equipment[0].id is nested deeper than any field of a "
            "design\n");
  EXPECT_EQ(ReadBytes("KEEP.MIX"), before);
}

TEST_F(BatchTest, ABadDocumentIsRefusedWithTheFieldsPathAndWritesNothing) {
  WriteRecords("KEEP.MIX", {NewDesignRecord()});
  const std::string before = ReadBytes("KEEP.MIX");
  // The exponent is beyond what a double can hold (about 1.8e308). Unlike a tonnage out of range,
  // which refuses one design, this refuses the whole document with status 2.
  std::ofstream("BIG.json") << R"({"designs": [{"name": "A", "equipment": [
      {"row": 1, "id": 1, "amount": 1e400}]}]})";
  const Result r = Run({"--import-json", "BIG.json", "KEEP.MIX"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "kolvar: BIG.json: designs[0].equipment[0].amount is a number too large to hold\n");
  EXPECT_EQ(ReadBytes("KEEP.MIX"), before);
}

TEST_F(BatchTest, ExportOfAnEmptyIndexFileIsAnEmptyList) {
  WriteRecords("EMPTY.MIX", {});
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--export-json", "EMPTY.MIX"},
        std::vector<std::string>{"--export-json", "EMPTY.MIX", "all"}}) {
    const Result r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("\"designs\": []"), std::string::npos) << r.out;
  }
  // Asking for the whole of an empty file succeeds, but naming a record does not, because even
  // index 0 is out of range.
  EXPECT_EQ(Run({"--export-json", "EMPTY.MIX", "0"}).status, 2) << "record 0 is not there";
}

TEST_F(BatchTest, MissingWeaponsIsFatalAndMissingEnginesOnlyWarns) {
  WriteRecords("ONE.MIX", {NewDesignRecord()});
  fs::remove("ENGINES");
  const testing::ScopedEnv data("KOLVAR_DATA", dir_.Path().c_str());  // no data to fall back on
  Result r = Run({"--report", "billing", "ONE.MIX"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("Engine"), std::string::npos);
  // The engine is still listed and priced without ENGINES, as the table supplies weights. That is
  // why its absence is a warning, while a missing WEAPONS ends the command.
  EXPECT_NE(r.out.find("     6,667 Standard Engine (10 Rating)"), std::string::npos);
  // ENGINES is still missing at this point, so the status 2 below is due to WEAPONS, the one thing
  // that changed.
  fs::remove("WEAPONS");
  r = Run({"--report", "billing", "ONE.MIX"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
}

// A table that is there but cannot be read is reported as a missing one is, with the reason.
TEST_F(BatchTest, ATableFoundButUnreadableIsReportedWithTheReason) {
  WriteRecords("ONE.MIX", {NewDesignRecord()});
  const testing::ScopedEnv data("KOLVAR_DATA", dir_.Path().c_str());  // no data to fall back on
  // The same fault is tried on both tables and through both kinds of command, since each words and
  // grades it differently: 0 for a warning, 2 for a fatal error, 1 for a finding.
  struct Case {
    const char* table;
    std::vector<std::string> args;
    int status;
    std::string said;  // on standard error, or for --check-tables on standard output
  };
  const std::string tooLarge = ": it is larger than 4 MB";
  const Case cases[] = {
      {"ENGINES",
       {"--report", "billing", "ONE.MIX"},
       0,
       "kolvar: warning: Unable To Locate Engine Tables (ENGINES" + tooLarge +
           "); ignoring engine weights\n"},
      {"WEAPONS",
       {"--report", "billing", "ONE.MIX"},
       2,
       "kolvar: Unable To Locate Equipment Table (WEAPONS" + tooLarge + ")\n"},
      {"ENGINES",
       {"--check-tables"},
       1,
       "ENGINES: Cannot open ENGINES" + tooLarge + "; every engine would weigh 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table + (" " + c.args[0]));
    // Kept so that the table can be put back at the end of the loop. Each case then has just one
    // unreadable table.
    const std::string kept = ReadBytes(c.table);
    // 5 shifted left by 20 is 5,242,880 bytes, just past the limit of 4 MB that the message names.
    ASSERT_TRUE(testing::MakeSparseFile(c.table, off_t{5} << 20));
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, c.status);
    // --check-tables prints its findings as its result, on standard output; the reports put theirs
    // on standard error.
    EXPECT_NE((c.args[0] == "--check-tables" ? r.out : r.err).find(c.said), std::string::npos)
        << r.err << r.out;
    std::ofstream(c.table, std::ios::binary | std::ios::trunc) << kept;
  }
}

TEST_F(BatchTest, CheckOfAFullFileGivesOneLinePerRecordInFileOrder) {
  MechRecord design = NewDesignRecord();
  design.equipmentId[0] = 1;
  design.equipmentLocation[0] = 4;
  // 32,767 is the largest number of records a file may hold. Every record carries an item, so each
  // check has an equipment row to look at.
  WriteRecords("FULL.MIX", std::vector<MechRecord>(32767, design));
  const Result r = Run({"--check", "FULL.MIX"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 32767);
  // The line count alone would not show the order. The first two lines and the last one pin it,
  // along with the indexes 0 and 32766.
  EXPECT_TRUE(r.out.starts_with("0\tUnnamed Mech\tOK\n1\tUnnamed Mech\tOK\n"))
      << r.out.substr(0, 80);
  EXPECT_TRUE(r.out.ends_with("\n32766\tUnnamed Mech\tOK\n"));
}

// An index file holds at most 32,767 records. One that holds more is refused from its size
// before any of it is read: the last case is sparse and far larger than memory, so reading it
// first would not end.
TEST_F(BatchTest, AFileOfTooManyRecordsIsRefusedFromItsSizeBeforeItIsRead) {
  // Takes a count of records and turns it into bytes. The multiplication is done in off_t, as the
  // largest file goes far beyond 32 bits.
  auto sparse = [](const char* name, off_t records) {
    return testing::MakeSparseFile(name, records * kMechRecordSize);
  };
  // The largest count allowed must still be listed, one line for each record, so the limit is
  // tested from both sides: 32,767 passes and 32,768 does not.
  ASSERT_TRUE(sparse("FULL.MIX", 32767));
  const Result full = Run({"--report", "index", "FULL.MIX"});
  EXPECT_EQ(full.status, 0) << full.err;
  EXPECT_EQ(std::count(full.out.begin(), full.out.end(), '\n'), 32767);

  ASSERT_TRUE(sparse("OVER.MIX", 32768));
  std::vector<std::string> files = {"OVER.MIX"};
  // The shift gives 268,435,456 records. Where the file system will not make such a file, the case
  // is left out and the test goes on with OVER.MIX.
  if (sparse("HUGE.MIX", off_t{1} << 28)) files.emplace_back("HUGE.MIX");  // 90 GB, where it can be
  for (const std::string& file : files) {
    // These commands reach the records by different ways, and each must give the same refusal with
    // nothing on standard output.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--check", file},
                                               {"--report", "index", file},
                                               {"--report", "billing", file, "all"},
                                               {"--export-json", file}}) {
      SCOPED_TRACE(args[0] + " " + file);
      const Result r = Run(args);
      EXPECT_EQ(r.status, 2);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, "kolvar: " + file + " holds more than 32,767 records\n");
    }
  }
}

TEST_F(BatchTest, CheckTablesNamesEveryDoubtfulLineWithFileAndLine) {
  std::ofstream("WEAPONS", std::ios::binary) << "# comment\n"
                                             << "1;0;Medium Laser;3;5;0;3;6;9;1;1;0;40000;46;0;\n"
                                             << "2;0;Odd Gun;3;x;0;3;6;9;1.5x;1;0;100;4;0;\n"
                                             << "3;5;Alien Gun;1;1;0;1;1;1;1;1;0;1;1;0;\n"
                                             << "1;0;Second One;1;1;0;1;1;1;1;1;0;1;1;0;\n"
                                             << "4;0;Strange;1;1;0;1;1;1;1;1;0;1;1;42;\n"
                                             << "5;0;Short\n";
  std::ofstream engines("ENGINES", std::ios::binary);
  for (int k = 0; k < 90; ++k)
    engines << 10 + 5 * k << " Maker " << (k == 3 ? "heavy" : "1.0") << "\r\n";
  // The stream outlives this block, so it has to be closed for its buffered lines to be in the
  // file when Run reads it.
  engines.close();
  const Result r = Run({"--check-tables"});
  EXPECT_EQ(r.status, 1);
  // Only parts of the findings are looked for. MTFNAMES still describes the fixture's two items
  // here, so other findings may stand among these.
  for (const char* part : {"WEAPONS:3: damage \"x\"", "WEAPONS:3: weight \"1.5x\"",
                           "WEAPONS:4: tech base 5", "WEAPONS:5: id 1 is used before, at line 2",
                           "WEAPONS:6: kind 42", "WEAPONS:7: has 3 of the 16 fields",
                           "ENGINES:4: engine weight \"heavy\"", "ENGINES:90: beyond the 89"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
  EXPECT_EQ(r.out.find("WEAPONS:1:"), std::string::npos) << "comment lines are no finding";
}

// Weights that would break a design, ids no row can use, and an ENGINES cut short; the
// findings of each file come in line order, the duplicate ids among them.
TEST_F(BatchTest, CheckTablesFindsWhatBreaksDesignsInLineOrder) {
  std::ofstream engines("ENGINES", std::ios::binary);
  // Keyed by line number. Line n holds rating 5 + 5n, so the odd weights belong to ratings 20, 30
  // and 40, and the last line, 59, to rating 300.
  const std::map<int, std::string> odd = {{3, "-1.5"}, {5, "0"}, {7, "1e9"}};
  for (int line = 1; line <= 59; ++line)
    engines << 5 + 5 * line << " Maker " << (odd.count(line) ? odd.at(line) : "1.0") << "\r\n";
  engines.close();
  std::ofstream("WEAPONS", std::ios::binary) << "# comment\n"
                                             << "0;0;Zero Id;3;5;0;3;6;9;1;1;0;100;4;0;\n"
                                             << "1;0;Laser;3;5;0;3;6;9;-1;1;0;100;4;0;\n"
                                             << "2;0;Nothing;3;5;0;3;6;9;0;1;0;100;4;0;\n"
                                             << "3;0;Ammo;;;;;;;0;0;20;100;4;7;\n"
                                             << "4;1;Heavy;3;5;0;3;6;9;150;1;0;100;4;0;\n"
                                             << "1;0;Again;3;5;0;3;6;9;1;1;0;100;4;0;\n"
                                             << "1;1;Clan One;3;5;0;3;6;9;1;1;0;100;4;0;\n"
                                             << "4;1;Heavy Again;3;5;0;3;6;9;1;1;0;100;4;0;\n";
  // Names each entry that has a usable id, under the same tech base. The whole output is compared
  // below, so an extra finding from the names table would fail the test.
  std::ofstream("MTFNAMES", std::ios::binary) << "0\t1\tLaser\tLaser\t\t\t\t\n"
                                              << "0\t2\tNothing\tNothing\t\t\t\t\n"
                                              << "0\t3\tAmmo\tAmmo\t\t\t\t\n"
                                              << "1\t1\tClan One\tClan One\t\t\t\t\n"
                                              << "1\t4\tHeavy\tHeavy\t\t\t\t\n";
  const Result r = Run({"--check-tables"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "ENGINES:3: engine weight \"-1.5\" of rating 20 is negative\n"
            "ENGINES:5: engine weight \"0\" of rating 30 is 0; the engine weighs nothing\n"
            "ENGINES:7: engine weight \"1e9\" of rating 40 is above 100 tons, more than a whole "
            "design weighs\n"
            "ENGINES:59: the table ends at rating 300; ratings 305 to 400 have no engine and weigh "
            "0\n"
            "WEAPONS:2: id 0 is not above 0, which marks an empty row; the entry can never be "
            "used\n"
            "WEAPONS:3: weight \"-1\" is negative\n"
            "WEAPONS:4: no weight for an item of kind 0, whose rows weigh what this field gives; "
            "they would weigh nothing\n"
            "WEAPONS:6: weight \"150\" is above 100 tons, more than a whole design weighs\n"
            "WEAPONS:7: id 1 is used before, at line 3; lookups take the first\n"
            "WEAPONS:9: id 4 is used before, at line 6; lookups take the first\n");
}

TEST_F(BatchTest, CheckTablesFindsNothingInTheShippedTables) {
  // SetUp has already written files with these names, so the copy must be allowed to overwrite
  // them.
  for (const char* name : {"ENGINES", "WEAPONS", "MTFNAMES"})
    fs::copy_file(fs::path(KOLVAR_TEST_DATA) / name, name, fs::copy_options::overwrite_existing);
  const Result r = Run({"--check-tables"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

// A WEAPONS written with lone CRs as line ends reads as lines; one that gives no entry at all
// (every design would lose its rows) is a finding.
TEST_F(BatchTest, EquipmentTablesWithCrLineEndsReadAndOnesWithoutEntriesAreFindings) {
  MechRecord armed = NewDesignRecord();
  armed.equipmentId[0] = 1;
  armed.equipmentLocation[0] = 4;
  WriteRecords("ONE.MIX", {armed});
  // The comment in front makes the test sharp: if a lone CR did not end a line, the whole table
  // would be part of that comment and the laser would not be found.
  std::string crOnly = std::string("# the table\n") + kWeapons;
  std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
  std::ofstream("WEAPONS", std::ios::binary) << crOnly;
  EXPECT_NE(Run({"--report", "billing", "ONE.MIX"}).out.find("40,000 Medium Laser"),
            std::string::npos);
  Result r = Run({"--check-tables"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "");

  // Neither line gives an entry: one is a comment and the other begins with the field separator.
  // The table is readable, so this is a finding with status 1 and not an error.
  std::ofstream("WEAPONS", std::ios::binary) << "# nothing but comments\n; here\n";
  r = Run({"--check-tables"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "WEAPONS: holds no equipment entry; every equipment row of a design would be "
            "dropped\n");
}

TEST_F(BatchTest, HelpAndVersionGoToStandardOutput) {
  const Result help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--report"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const Result shortHelp = Run({"-h"});
  EXPECT_EQ(shortHelp.status, 0);
  EXPECT_EQ(shortHelp.out, help.out);
  // The version must open the output; what follows the program name is left free.
  EXPECT_EQ(Run({"--version"}).out.rfind("kolvar ", 0), 0u);
}

// Every option the usage names is in the README, the manual page and the user guide too.
TEST_F(BatchTest, EveryOptionOfTheUsageIsInTheReadmeTheManualPageAndTheGuide) {
  // The test data directory lies directly below the source tree, so its parent holds the README
  // and the doc directory.
  const fs::path source = fs::path(KOLVAR_TEST_DATA).parent_path();
  const std::string readme = ReadBytes(source / "README.md");
  const std::string manual = ReadBytes(source / "doc" / "kolvar.1");
  const std::string guide = ReadBytes(fs::path(KOLVAR_TEST_DATA) / "KOLVAR.DOC");
  // An unreadable document stops the test here; otherwise every option would be reported as
  // missing from it.
  ASSERT_FALSE(guide.empty());
  const std::string usage = Run({"--help"}).out;
  ASSERT_FALSE(readme.empty());
  ASSERT_FALSE(manual.empty());
  std::set<std::string> options;
  // An option counts only at the start or after a space, "|" or "[", so a hyphen inside a word is
  // not taken for one. The second group holds the option without the character before it.
  const std::regex option("(^|[ |\\[])(--?[a-z][a-z-]*)");
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
       it != std::sregex_iterator(); ++it)
    options.insert((*it)[2]);
  // Guards the loop below, which would pass without checking anything if the pattern stopped
  // matching the usage text.
  for (const char* expected : {"--report", "--check", "--all-rules", "--check-tables",
                               "--export-json", "--import-json", "--help", "--version", "-h"})
    EXPECT_TRUE(options.count(expected)) << expected << " is missing from the usage";
  for (const std::string& name : options) {
    std::string manualForm;  // the manual writes each "-" as "\-"
    // So "--all-rules" is looked for as "\-\-all\-rules" in the manual page, and as it stands in
    // the other two documents.
    for (const char c : name) manualForm += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(readme.find(name), std::string::npos) << name << " is missing from README.md";
    EXPECT_NE(manual.find(manualForm), std::string::npos) << name << " is missing from kolvar.1";
    EXPECT_NE(guide.find(name), std::string::npos) << name << " is missing from KOLVAR.DOC";
  }
}

}  // namespace
}  // namespace kolvar
