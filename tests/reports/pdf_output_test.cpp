// PDF from the report viewer and the printer: Save to File with a ".pdf" name, printing to a
// PDF command, file or the print system's `lp` (a stand-in script here), and print commands
// that take their time or fail long after the print.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "pdf_test_support.h"
#include "recording_harness.h"
#include "report_ui/printer.h"
#include "report_ui/report_output.h"
#include "report_ui/report_viewer.h"
#include "reports/pdf_reports.h"
#include "sheet_test_support.h"
#include "support/scoped_env.h"

namespace kolvar {
namespace {

using namespace kolvar::testing;
namespace fs = std::filesystem;

constexpr tui::KeyCode kAltP = tui::AltKey('P');
constexpr tui::KeyCode kAltF = tui::AltKey('F');
constexpr std::chrono::seconds kLongEnough{20};

class PdfOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PdfToolsPresent()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
  }
  // The playing sheet in its viewer; the keys after Alt-P, then Esc to leave.
  bool RunSheet(Printer& printer, RecordingUi& ui) {
    return ui.Run([&] { ShowReport(ui.ui, printer, sheet_, kPlayingSheetWindow, true); });
  }
  // The sheet's page read back: true when `pdf` is a one-page landscape document of it.
  void ExpectSheet(const fs::path& pdf) {
    EXPECT_EQ(ReadBytes(pdf).substr(0, 5), "%PDF-");
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_EQ(PdfPageSize(pdf, 1), "842x595");
    EXPECT_EQ(PdfInfo(pdf, "Title"), "Test Walker");
    EXPECT_EQ(PageText(pdf, 1), ReportText(AsPrintedSheet(sheet_.lines)));
  }

  TempWorkDir dir_{"pdf"};
  ScopedEnv paper_{"KOLVAR_PAPER", "a4"};
  PdfReport sheet_ = PlayingSheetPdf(TestDesign(), TestEquipment());
};

TEST_F(PdfOutputTest, SaveToFileWritesAPdfForANameEndingInPdfAndTextOtherwise) {
  struct Case {
    const char* name;
    bool pdf;
  };
  const Case cases[] = {{"SHEET.PDF", true},  {"sheet.pdf", true}, {"Sheet.Pdf", true},
                        {"SHEET.TXT", false}, {"SHEETPDF", false}, {"SHEET.PDF.TXT", false}};
  Printer printer((dir_ / "LPT1").string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An older file of that name: the chooser asks, and Proceed replaces it.
    WriteBytes(c.name, "an older file of that name");
    RecordingUi ui;
    ui.backend.PushKeys({kAltP, kAltF});
    ui.backend.PushText(c.name);
    ui.backend.PushKeys({tui::kKeyEnter, 'P', tui::kKeyEsc});
    ASSERT_TRUE(RunSheet(printer, ui));
    EXPECT_FALSE(Shows(ui.LastSeen(), " Warning "));
    if (c.pdf)
      ExpectSheet(c.name);
    else
      EXPECT_EQ(ReadBytes(c.name), ExportBytes(sheet_.lines));
  }
  EXPECT_FALSE(fs::exists("LPT1")) << "nothing printed";
}

// The record sheet has no text of its own: Save to File writes the drawn page under any name,
// a PDF printer gets the page, a printer of old the playing sheet's text.
TEST_F(PdfOutputTest, TheRecordSheetIsSavedAsPdfUnderAnyNameAndPrintedAsPdfOrText) {
  PdfReport record = RecordSheetPdf(TestDesign(), TestEquipment());
  record.lines = sheet_.lines;  // as the view menu shows it
  const auto expectRecordSheet = [](const fs::path& pdf) {
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_EQ(PdfPageSize(pdf, 1), "595x842");
    EXPECT_EQ(PdfInfo(pdf, "Title"), "Test Walker");
    const std::string text = RunCommand("pdftotext " + Quoted(pdf.string()) + " -").output;
    EXPECT_NE(text.find("CRITICAL SLOTS"), std::string::npos) << text;
  };
  Printer printer("pdf:|cat > job.pdf");
  for (const char* name : {"RECORD.PDF", "RECORD.TXT"}) {
    SCOPED_TRACE(name);
    RecordingUi ui;
    ui.backend.PushKeys({kAltP, kAltF});
    ui.backend.PushText(name);
    ui.backend.PushKeys({tui::kKeyEnter, tui::kKeyEsc});
    ASSERT_TRUE(ui.Run([&] { ShowReport(ui.ui, printer, record, kRecordSheetWindow, true); }));
    EXPECT_FALSE(Shows(ui.LastSeen(), " Warning "));
    expectRecordSheet(name);
  }
  RecordingUi ui;
  PrintLines(ui.ui, printer, record.lines, true, &record);
  ASSERT_TRUE(printer.WaitForJobs(kLongEnough));
  EXPECT_TRUE(printer.EndedJobFailures().empty());
  expectRecordSheet("job.pdf");
  Printer old("|cat > job.txt");
  PrintLines(ui.ui, old, record.lines, true, &record);
  ASSERT_TRUE(old.WaitForJobs(kLongEnough));
  EXPECT_EQ(ReadBytes("job.txt"), PrintBytes(sheet_.lines, true));
}

TEST_F(PdfOutputTest, APdfThatCannotBeSavedWarnsAndLeavesNoFileBehind) {
  fs::create_directory("KEEP.PDF");  // a directory of that name cannot be replaced
  for (const char* name : {"no/such/dir/S.PDF", "KEEP.PDF"}) {
    SCOPED_TRACE(name);
    RecordingUi ui;
    const auto before = std::distance(fs::directory_iterator("."), fs::directory_iterator());
    ui.backend.PushKey(tui::kKeyEnter);
    bool written = true;
    ASSERT_TRUE(ui.Run([&] { written = ExportReport(ui.ui, sheet_, name); }));
    EXPECT_FALSE(written);
    EXPECT_TRUE(Shows(ui.backend.Seen(0), " Warning "));
    EXPECT_TRUE(Shows(ui.backend.Seen(0), std::string(" Unable to create file: ") + name + " "));
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), before)
        << "no temporary file left";
  }
  EXPECT_TRUE(fs::is_directory("KEEP.PDF"));
}

TEST_F(PdfOutputTest, WithLpOnThePathAndNoSettingAPrintHandsLpThePdf) {
  const fs::path bin = MakeStandInLp(dir_.Path());
  const std::string path = bin.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
  const ScopedEnv pathEnv("PATH", path.c_str());
  const ScopedEnv printerEnv("KOLVAR_PRINTER", nullptr);
  Printer printer(Printer::SettingFromEnvironment());
  EXPECT_TRUE(printer.TakesPdf());

  RecordingUi ui;
  ui.backend.PushKeys({kAltP, tui::kKeyAlt1, tui::kKeyEsc});
  ASSERT_TRUE(RunSheet(printer, ui));
  EXPECT_TRUE(Shows(ui.backend.Seen(1), "Printer: PDF via lp")) << "the dialog says where";
  ASSERT_TRUE(printer.WaitForJobs(kLongEnough));
  EXPECT_TRUE(printer.EndedJobFailures().empty());
  EXPECT_EQ(ReadBytes("lp.args"), "") << "no raw mode: the print system reads the PDF";
  ExpectSheet("lp.job");
  EXPECT_FALSE(Shows(ui.LastSeen(), " Warning "));
}

TEST_F(PdfOutputTest, APdfSettingSendsTheDocumentToItsCommandOrFileAndOthersKeepTheBytes) {
  struct Case {
    std::string setting;
    const char* output;
    bool pdf;
    const char* description;
  };
  const std::string file = (dir_ / "print.pdf").string();
  const Case cases[] = {
      {"pdf:|cat > job.pdf", "job.pdf", true, "Printer: PDF via cat > job.pdf"},
      {"pdf:" + file, "print.pdf", true, "Printer: PDF to "},
      {"|cat > job.txt", "job.txt", false, "Printer: PC text via cat > job.txt"},
      {(dir_ / "lpt1").string(), "lpt1", false, "Printer: PC text to "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    Printer printer(c.setting);
    EXPECT_EQ(printer.Description().substr(0, std::strlen(c.description)), c.description);
    EXPECT_LE(printer.Description().size(), 37u) << "it fits the print dialog";
    // Twice: a PDF file holds the last document whole; a byte printer gets both jobs.
    for (int i = 0; i < 2; ++i) {
      RecordingUi ui;
      PrintLines(ui.ui, printer, sheet_.lines, true, &sheet_);
      ASSERT_TRUE(printer.WaitForJobs(kLongEnough));
      EXPECT_TRUE(printer.EndedJobFailures().empty());
      EXPECT_EQ(ui.backend.ReadCount(), 0u) << "no warning";
    }
    if (c.pdf) {
      ExpectSheet(c.output);
    } else {
      const std::string job = PrintBytes(sheet_.lines, true);
      EXPECT_EQ(ReadBytes(c.output), c.setting.front() == '|' ? job : job + job);
    }
  }
}

TEST_F(PdfOutputTest, ACommandThatRunsOnNeitherHoldsUpThePrintNorGoesUnjudged) {
  struct Case {
    const char* what;
    std::string then;
    const char* warning;  // nullptr: it succeeds
  };
  const Case cases[] = {
      {"succeeds", "echo done > finished", nullptr},
      {"fails", "echo out of paper >&2; echo done > finished; exit 4",
       "It ended with status 4 (out of paper)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove("release");
    fs::remove("finished");
    Printer printer(Lingering(c.then));
    RecordingUi ui;
    PrintLines(ui.ui, printer, sheet_.lines, true, &sheet_);
    // The print came back while the command still waits: nothing judged, nothing shown.
    EXPECT_FALSE(fs::exists("finished"));
    EXPECT_EQ(ui.backend.ReadCount(), 0u);
    EXPECT_TRUE(printer.EndedJobFailures().empty());

    // Keys in a viewer meanwhile pass as ever.
    tui::KeyCode key = tui::kKeyDown;
    PrintJobWatch(ui.ui, printer)(key);
    EXPECT_EQ(key, tui::kKeyDown);
    EXPECT_EQ(ui.backend.ReadCount(), 0u);

    WriteBytes("release", "");
    ASSERT_TRUE(printer.WaitForJobs(kLongEnough));
    EXPECT_TRUE(fs::exists("finished"));
    EXPECT_EQ(ReadBytes("job"), PrintBytes(sheet_.lines, true)) << "the whole job arrived";
    // The next key brings the verdict: a failure's warning (that key does nothing else).
    ui.backend.PushKey(tui::kKeyEnter);
    key = tui::kKeyDown;
    ASSERT_TRUE(ui.Run([&] { PrintJobWatch(ui.ui, printer)(key); }));
    if (c.warning) {
      EXPECT_EQ(key, tui::kKeyNone);
      ASSERT_EQ(ui.backend.ReadCount(), 1u);
      EXPECT_TRUE(Shows(ui.backend.Seen(0), " Warning "));
      EXPECT_TRUE(Shows(ui.backend.Seen(0), " Unable to print to cat > job"));
      EXPECT_TRUE(Shows(ui.backend.Seen(0), c.warning));
    } else {
      EXPECT_EQ(key, tui::kKeyDown);
      EXPECT_EQ(ui.backend.ReadCount(), 0u);
    }
    key = tui::kKeyDown;
    PrintJobWatch(ui.ui, printer)(key);
    EXPECT_EQ(key, tui::kKeyDown) << "each failure is told once";
  }
}

// A command that never reads its job and sleeps on (as `sleep 20` would): the print returns
// all the same, and the job is judged once it ends.
TEST_F(PdfOutputTest, ASleepingCommandDoesNotHoldUpThePrint) {
  Printer printer(
      "pdf:|i=0; until [ -e release ] || [ $i -ge 600 ]; do sleep 0.05; i=$((i+1)); done");
  RecordingUi ui;
  PrintLines(ui.ui, printer, sheet_.lines, true, &sheet_);
  EXPECT_EQ(ui.backend.ReadCount(), 0u);
  EXPECT_FALSE(printer.WaitForJobs(std::chrono::milliseconds(0))) << "it still sleeps";
  WriteBytes("release", "");
  ASSERT_TRUE(printer.WaitForJobs(kLongEnough));
  EXPECT_TRUE(printer.EndedJobFailures().empty());
}

}  // namespace
}  // namespace kolvar
