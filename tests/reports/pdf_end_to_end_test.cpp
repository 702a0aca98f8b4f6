// The real program in an 80x50 tmux pane: View, Playing Sheet, Alt-P, Save to File SHEET.PDF
// writes the sheet's page; printing with `lp` on the path (a stand-in script) hands lp the PDF;
// a print command that runs on leaves the editor free, and its failure is told at a key.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "pdf_test_support.h"
#include "recording_harness.h"
#include "support/kolvar_program.h"
#include "tmux_harness.h"
#include "viewer_session.h"

namespace kolvar {
namespace {

using namespace kolvar::testing;
namespace fs = std::filesystem;

const std::string kSamples = std::string(KOLVAR_TEST_DATA) + "/SAMPLES.MIX";

class PdfEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    if (!PdfToolsPresent()) GTEST_SKIP() << "poppler-utils are not installed";
    // The copy lets the program open the file by its bare name from the pane's directory.
    fs::copy_file(kSamples, dir_ / "SAMPLES.MIX");
    const fs::path bin = MakeStandInLp(dir_.Path());
    const char* path = std::getenv("PATH");
    path_ = bin.string() + ":" + (path ? path : "/usr/bin:/bin");
  }
  TmuxOptions Options(const std::string& printer) const {
    // An empty printer text counts as no setting, and the program then takes the lp it finds on
    // PATH. The fixed paper keeps the machine's locale from changing the page size.
    return TmuxOptions()
        .Size(80, 50)
        .Directory(dir_.Path())
        .Env("PATH", path_)
        .Env("KOLVAR_PAPER", "a4")
        .Env("KOLVAR_PRINTER", printer);
  }
  // Opens SAMPLES.MIX and the playing sheet of its first design.
  void OpenPlayingSheet(TmuxSession& tmux) {
    // A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_TRUE(tmux.Started()) << tmux.Error();
    ASSERT_TRUE(tmux.WaitForText("Open What Index File?")) << tmux.Capture();
    tmux.SendText("SAMPLES.MIX");
    tmux.SendKeys({"Enter"});
    // The screen counts designs from 1 and the command line from 0: "1/37" here is record 0 in
    // SheetText().
    ASSERT_TRUE(tmux.WaitForText("Mech: 1/37")) << tmux.Capture();
    OpenReport(tmux, "M-p", "Playing Sheet");
  }
  std::vector<std::string> SheetText() const {
    const std::string text =
        RunCommand(Quoted(kKolvarProgram) + " --report playing " + Quoted(kSamples) + " 0").output;
    ReportLines lines;
    for (const std::string& line : SplitLines(text)) lines.Append(line);
    return ReportText(AsPrintedSheet(lines));
  }

  TempWorkDir dir_{"pdf"};
  std::string path_;
};

TEST_F(PdfEndToEndTest, SaveToFileSheetPdfWritesTheSheetsPageAndPrintingHandsLpThePdf) {
  TmuxSession tmux(Quoted(kKolvarProgram), Options(""));
  ASSERT_NO_FATAL_FAILURE(OpenPlayingSheet(tmux));
  tmux.SendKeys({"M-p"});
  ASSERT_TRUE(tmux.WaitForText("Print Options:")) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("Printer: PDF via lp")) << tmux.Capture();
  tmux.SendKeys({"M-f"});
  ASSERT_TRUE(tmux.WaitForText("Filename to Export to:")) << tmux.Capture();
  tmux.SendText("SHEET.PDF");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForTextGone("Filename to Export to:")) << tmux.Capture();
  ASSERT_TRUE(tmux.WaitForTextGone("Print Options:")) << tmux.Capture();
  // The document appears whole, by a rename.
  const fs::path saved = dir_ / "SHEET.PDF";
  // Polls every 20 ms for about 4 seconds at most. Because of the rename, a file that exists is
  // already complete.
  for (int i = 0; i < 200 && !fs::exists(saved); ++i) ::usleep(20'000);
  ASSERT_TRUE(fs::exists(saved)) << tmux.Capture();
  EXPECT_EQ(PdfPageCount(saved), 1);
  EXPECT_EQ(PdfPageSize(saved, 1), "842x595");
  EXPECT_EQ(PageText(saved, 1), SheetText());

  tmux.SendKeys({"M-p"});
  ASSERT_TRUE(tmux.WaitForText("Print Options:")) << tmux.Capture();
  tmux.SendKeys({"M-1"});
  ASSERT_TRUE(tmux.WaitForTextGone("Print Options:")) << tmux.Capture();
  const fs::path job = dir_ / "lp.job";
  // The job file may be seen half written, so this waits until it reads as a one-page PDF, not
  // just until it exists.
  for (int i = 0; i < 200 && PdfPageCount(job) != 1; ++i) ::usleep(20'000);
  EXPECT_EQ(ReadBytes(dir_ / "lp.args"), "");
  EXPECT_EQ(PdfPageCount(job), 1);
  EXPECT_EQ(PageText(job, 1), SheetText());
  EXPECT_FALSE(tmux.Capture().find(" Warning ") != std::string::npos) << tmux.Capture();
  ASSERT_NO_FATAL_FAILURE(CloseReportAndQuit(tmux, "Playing Sheet"));
}

TEST_F(PdfEndToEndTest, APrintCommandThatRunsOnLeavesTheEditorFreeAndItsFailureIsToldAtAKey) {
  // The command stores its job in "job", waits for a file named "release" and then runs this text.
  // Its error output and exit status return in the warning as "status 3 (jammed)".
  const std::string command = Lingering("echo jammed >&2; exit 3");
  TmuxSession tmux(Quoted(kKolvarProgram), Options(command));
  ASSERT_NO_FATAL_FAILURE(OpenPlayingSheet(tmux));
  tmux.SendKeys({"M-p"});
  ASSERT_TRUE(tmux.WaitForText("Print Options:")) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("Printer: PC text via cat > job")) << tmux.Capture();
  tmux.SendKeys({"M-1"});
  // The dialog closes while the command still waits, and the viewer takes keys.
  ASSERT_TRUE(tmux.WaitForTextGone("Print Options:")) << tmux.Capture();
  // Opening and leaving the dialog again proves that keys are still handled while the job runs.
  tmux.SendKeys({"M-p"});
  ASSERT_TRUE(tmux.WaitForText("Print Options:")) << tmux.Capture();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForTextGone("Print Options:")) << tmux.Capture();
  // Only this test creates "release", so the command cannot have ended during the steps above.
  EXPECT_FALSE(fs::exists(dir_ / "release"));

  WriteBytes(dir_ / "release", "");
  // Once it has ended, the next key brings the warning.
  bool told = false;
  // When the command ends is not known, and the warning needs a key to appear, so a key is sent
  // each round: up to 100 rounds of 100 ms, about 10 seconds.
  for (int i = 0; i < 100 && !told; ++i) {
    tmux.SendKeys({"Down"});
    told = tmux.WaitForText("It ended with status 3 (jammed).", std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(told) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("Unable to print to cat > job")) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForTextGone(" Warning ")) << tmux.Capture();
  // Closing the warning must lead back to the sheet's viewer, where the closing steps start.
  EXPECT_TRUE(tmux.WaitForText("Playing Sheet (Alt-P to Print/Export)")) << tmux.Capture();
  ASSERT_NO_FATAL_FAILURE(CloseReportAndQuit(tmux, "Playing Sheet"));
}

}  // namespace
}  // namespace kolvar
