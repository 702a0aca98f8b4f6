// The batch interface's --pdf through the real program: the reports of chosen records in one
// document, to a file or standard output; a write that fails leaves nothing behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "base/report_lines.h"
#include "pdf_test_support.h"
#include "recording_harness.h"
#include "support/kolvar_program.h"

namespace kolvar {
namespace {

using namespace kolvar::testing;
namespace fs = std::filesystem;

// Runs kolvar through a shell and judges it from outside, by its exit status, its output, the
// files left in the directory and what the poppler tools read from the PDF. Each run goes through
// Kolvar(), which works inside the fixture's directory, so relative names in the arguments land
// there. For the playing, status and billing reports the expected text is not stored: TextReport()
// asks the same program for the plain report, and the PDF must agree with it. The record sheet is
// checked against literal values instead.
const std::string kSamples = std::string(KOLVAR_TEST_DATA) + "/SAMPLES.MIX";
// Records are numbered from 0 and pages from 1, so the last record is 36 and stands on page 37.
constexpr int kSampleCount = 37;

class PdfBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test's body from running, so missing tools count as a skip and not
    // as a failure.
    if (!PdfToolsPresent()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
  }
  // Runs kolvar with the arguments in the test's directory; standard error joins the output.
  CommandResult Kolvar(const std::string& arguments, const std::string& paper = "a4",
                       const std::string& before = "") {
    // `before` is pasted in as shell text ahead of the variable, so it must bring its own
    // separator, as "ulimit -f 16; " does. The closing 2>&1 comes after the arguments: when these
    // redirect standard output to a file, error text follows it there and the returned output
    // stays empty.
    return RunCommand("cd " + Quoted(dir_.Path()) + " && " + before + "KOLVAR_PAPER=" + paper +
                      " " + Quoted(kKolvarProgram) + " " + arguments + " 2>&1");
  }
  // A record's report as the text interface gives it.
  ReportLines TextReport(const std::string& kind, int record) {
    ReportLines lines;
    // The exit status is not looked at here; an error message would come back as the report's
    // lines and show up as a mismatch in the caller.
    for (const std::string& line : SplitLines(
             Kolvar("--report " + kind + " " + Quoted(kSamples) + " " + std::to_string(record))
                 .output))
      lines.Append(line);
    return lines;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.Path()))
      names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no fixed order; sorted, two listings can be compared
    // with ==.
    std::sort(names.begin(), names.end());
    return names;
  }

  TempWorkDir dir_{"pdf"};
};

TEST_F(PdfBatchTest, ThePlayingSheetsOfAWholeFileAreOneLandscapePageEach) {
  struct Case {
    const char* paper;
    const char* size;
  };
  // Sizes are in points, rounded: A4 on its side is 297 x 210 mm, or 841.89 x 595.28, and Letter
  // is 11 x 8.5 inches at 72 points each.
  for (const Case& c : {Case{"a4", "842x595"}, Case{"letter", "792x612"}}) {
    SCOPED_TRACE(c.paper);
    const CommandResult run =
        Kolvar("--report playing " + Quoted(kSamples) + " all --pdf lance.pdf", c.paper);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "") << "nothing to say when it worked";
    const fs::path pdf = dir_ / "lance.pdf";
    ASSERT_EQ(PdfPageCount(pdf), kSampleCount);
    EXPECT_EQ(PdfInfo(pdf, "Title"), "SAMPLES.MIX (playing)");
    for (int page = 1; page <= kSampleCount; ++page) {
      SCOPED_TRACE(page);
      EXPECT_EQ(PdfPageSize(pdf, page), c.size);
      // Each design's page, in record order (every page once, on A4).
      if (std::string(c.paper) == "a4" || page == kSampleCount) {
        // Page 37 is compared with record 36. The text report is a run of the program for each
        // page compared: 37 on A4, but on Letter just the one for the last page.
        EXPECT_EQ(PageText(pdf, page), ReportText(AsPrintedSheet(TextReport("playing", page - 1))));
      }
    }
    // The whole listing is compared, so a temporary file left beside the document fails the test
    // too.
    EXPECT_EQ(Entries(), std::vector<std::string>{"lance.pdf"});
    // Without this the Letter round could find the A4 document still in place.
    fs::remove(pdf);
  }
}

TEST_F(PdfBatchTest, TheRecordSheetsAreOneUprightPageEachWithAnOutlineEntry) {
  struct Case {
    const char* paper;
    const char* size;
  };
  for (const Case& c : {Case{"a4", "595x842"}, Case{"letter", "612x792"}}) {
    SCOPED_TRACE(c.paper);
    const CommandResult run =
        Kolvar("--report record " + Quoted(kSamples) + " all --pdf sheets.pdf", c.paper);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    const fs::path pdf = dir_ / "sheets.pdf";
    ASSERT_EQ(PdfPageCount(pdf), kSampleCount);
    EXPECT_EQ(PdfInfo(pdf, "Title"), "SAMPLES.MIX (record)");
    // Steps of 12 take pages 1, 13, 25 and 37, so the first and the last are among those measured.
    for (int page = 1; page <= kSampleCount; page += 12) EXPECT_EQ(PdfPageSize(pdf, page), c.size);
    // Each page is named in the outline by its record's number and design.
    const std::string bytes = ReadBytes(pdf);
    // These look in the raw bytes, so they hold only while outline titles are written as plain,
    // uncompressed strings.
    EXPECT_NE(bytes.find("/Title (0: Locust LCT-1V)"), std::string::npos);
    EXPECT_NE(bytes.find("/Title (36: Dire Wolf Prime)"), std::string::npos);
  }
  // The text reads back: the header, the inventory with its numbers, the slots.
  const CommandResult one =
      Kolvar("--report record " + Quoted(kSamples) + " 5 --pdf - > hunchback.pdf");
  ASSERT_EQ(one.status, 0) << one.output;
  const fs::path pdf = dir_ / "hunchback.pdf";
  EXPECT_EQ(PdfPageCount(pdf), 1);
  // A document of one record is titled with its design, one of the whole file with the file's name
  // and the report's kind.
  EXPECT_EQ(PdfInfo(pdf, "Title"), "Hunchback HBK-4G");
  // -layout keeps a table row's cells on one line, which the search for the AC/20 row below relies
  // on.
  const std::string text = RunCommand("pdftotext -layout " + Quoted(pdf.string()) + " -").output;
  for (const char* wanted :
       {"Hunchback HBK-4G", "50 tons", "Walking 4", "Running 6", "Jumping 0", "Cost 3,467,876",
        "Combat Value 2,444", "Heat 16 / 13", "HEAT SCALE", "Shutdown, avoid on 4+", "Center Torso",
        "Upper Arm Actuator", "Dead"}) {
    EXPECT_NE(text.find(wanted), std::string::npos) << wanted << " in\n" << text;
  }
  // AC/20: heat 7, damage 20, no minimum range, ranges 3, 6 and 9.
  EXPECT_TRUE(std::regex_search(text, std::regex("1 AC/20 +RT +7 +20 +\u2014 +3 +6 +9"))) << text;
}

TEST_F(PdfBatchTest, TheOtherReportsAndStandardOutput) {
  struct Case {
    const char* kind;
    const char* records;
    int first;
    int count;
  };
  // A range includes both ends: "3-5" is records 3, 4 and 5, so three pages.
  const Case cases[] = {{"status", "3-5", 3, 3}, {"billing", "7", 7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Both rounds write out.pdf; the shell empties it first, so nothing of the status document is
    // left for the billing round.
    const CommandResult run = Kolvar("--report " + std::string(c.kind) + " " + Quoted(kSamples) +
                                     " " + c.records + " --pdf - > out.pdf");
    ASSERT_EQ(run.status, 0) << run.output;
    const fs::path pdf = dir_ / "out.pdf";
    // Each of these reports fits one upright page.
    ASSERT_EQ(PdfPageCount(pdf), c.count);
    for (int page = 1; page <= c.count; ++page) {
      SCOPED_TRACE(page);
      EXPECT_EQ(PdfPageSize(pdf, page), "595x842");
      // For "3-5", page 2 is record 3 + 2 - 1 = 4. AsPrintedSheet is for the playing sheet; these
      // upright reports keep their lines as they are.
      EXPECT_EQ(PageText(pdf, page), ReportText(TextReport(c.kind, c.first + page - 1)));
    }
  }
  const CommandResult one = Kolvar("--report billing " + Quoted(kSamples) + " 7 --pdf=one.pdf");
  ASSERT_EQ(one.status, 0) << one.output;
  // One design's document is titled with its name (--check gives number, name and verdict).
  const std::string check = SplitLines(Kolvar("--check " + Quoted(kSamples)).output).at(7);
  // The name starts at 2, after one digit and one separator, and runs to the next tab. This fits
  // records 0 to 9 only; from 10 on the name would start at 3.
  const std::string name = check.substr(2, check.find('\t', 2) - 2);
  // Two empty strings would pass the comparison below.
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(PdfInfo(dir_ / "one.pdf", "Title"), name);
}

TEST_F(PdfBatchTest, AFailingWriteSaysWhyExitsTwoAndLeavesNoFile) {
  fs::create_directory(dir_ / "adir");
  WriteBytes(dir_ / "kept.pdf", "the document from before");
  struct Case {
    const char* what;
    std::string arguments;
    std::string message;
    const char* before = "";
    long lines = 1;  // a usage error adds the hint to --help
  };
  const std::string samples = Quoted(kSamples);
  // The size limit case needs a document larger than 16 of the shell's blocks, so it prints the
  // whole file. Going over the limit raises SIGXFSZ, which ends a process by default; the message
  // and status 2 can come only if the program ignores or handles that signal.
  const Case cases[] = {
      {"a missing directory", "--report playing " + samples + " all --pdf no/such/dir/x.pdf",
       "kolvar: cannot write no/such/dir/x.pdf: No such file or directory"},
      {"a directory", "--report playing " + samples + " 0 --pdf adir",
       "kolvar: cannot write adir: Is a directory"},
      {"a file size limit", "--report playing " + samples + " all --pdf kept.pdf",
       "kolvar: cannot write kept.pdf: File too large", "ulimit -f 16; "},
      {"no file name", "--report playing " + samples + " 0 --pdf",
       "kolvar: --pdf needs a file name (or - for standard output)", "", 2},
      {"an empty file name", "--report playing " + samples + " 0 --pdf=",
       "kolvar: --pdf needs a file name (or - for standard output)", "", 2},
      {"the index", "--report index " + samples + " --pdf x.pdf",
       "kolvar: --pdf makes the billing, status, playing and record reports, not the index", "", 2},
      {"another command", "--check " + samples + " --pdf x.pdf",
       "kolvar: --pdf makes the billing, status, playing and record reports, not --check", "", 2},
      {"a record sheet without --pdf", "--report record " + samples + " 0",
       "kolvar: the record sheet is drawn for paper: --report record needs --pdf", "", 2},
      {"a record out of range", "--report status " + samples + " 40 --pdf x.pdf",
       "kolvar: record 40 is out of range"},
  };
  // Taken after adir and kept.pdf are made, so both belong to the listing that each case must
  // leave unchanged.
  const std::vector<std::string> before = Entries();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CommandResult run = Kolvar(c.arguments, "a4", c.before);
    EXPECT_EQ(run.status, 2);
    // Only the start is compared, since a usage error has its hint after the message; the count of
    // line ends below catches anything more.
    EXPECT_EQ(run.output.substr(0, c.message.size()), c.message);
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), c.lines) << run.output;
    EXPECT_EQ(Entries(), before) << "no file, no temporary file";
    // The listing shows names only. This catches a kept.pdf that was emptied or partly overwritten
    // before the write failed.
    EXPECT_EQ(ReadBytes(dir_ / "kept.pdf"), "the document from before");
  }
}

}  // namespace
}  // namespace kolvar
