// The real program in an 80x50 tmux pane: View, Billing Summary, Alt-P, Save to File; the
// exported file holds the billing lines each followed by CR LF, and no export destroys a file
// the program reads or replaces one without asking.

#include <gtest/gtest.h>

#include <filesystem>

#include "model/mech_record.h"
#include "recording_harness.h"
#include "support/command.h"
#include "support/kolvar_program.h"
#include "tmux_harness.h"
#include "viewer_session.h"

namespace kolvar {
namespace {

using testing::CloseReportAndQuit;
using testing::kKolvarProgram;
using testing::OpenReport;
using testing::ReadBytes;
using testing::RunCommand;
using testing::TmuxOptions;
using testing::TmuxSession;
using testing::WriteBytes;

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// From the first prompt of a program started on TEST.MIX, whose design is "Export Walker":
// the billing summary, Alt-P and the chooser of Save to File.
void OpenTheExportChooser(TmuxSession& tmux) {
  ASSERT_TRUE(tmux.Started()) << tmux.Error();
  ASSERT_TRUE(tmux.WaitForText("Open What Index File?")) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Export Walker")) << tmux.Capture();
  ASSERT_NO_FATAL_FAILURE(OpenReport(tmux, "M-b", "Billing: Export Walker"));
  tmux.SendKeys({"M-p"});
  ASSERT_TRUE(tmux.WaitForText("Print Options:")) << tmux.Capture();
  tmux.SendKeys({"M-f"});
  ASSERT_TRUE(tmux.WaitForText("Filename to Export to:")) << tmux.Capture();
}

TEST(ViewerEndToEnd, BillingSummaryExportedFromTheViewerHoldsTheBillingLines) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  testing::TempWorkDir dir("viewer-e2e");
  MechRecord record = NewDesignRecord();
  record.SetName("Export Walker");
  record.tonnage = 50;
  record.walkMP = 4;
  record.armorHead = 9;
  const auto bytes = RecordBytes(record);
  WriteBytes("TEST.MIX", std::string(bytes.begin(), bytes.end()));

  const std::string expected =
      WithCrLf(RunCommand(kKolvarProgram + " --report billing TEST.MIX 0").output);
  ASSERT_NE(expected.find("\r\n"), std::string::npos) << "the batch billing report ran";

  TmuxSession tmux(
      kKolvarProgram + " TEST.MIX",
      TmuxOptions().Size(80, 50).Directory(dir.Path()).Env("KOLVAR_PRINTER", dir / "LPT1"));
  ASSERT_NO_FATAL_FAILURE(OpenTheExportChooser(tmux));
  tmux.SendText("BILLING.TXT");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForTextGone("Print Options:")) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("Billing: Export Walker (Alt-P to Print)")) << tmux.Capture();

  EXPECT_EQ(ReadBytes("BILLING.TXT"), expected);

  // Out again: the viewer, the menu, then Quit from browse mode.
  ASSERT_NO_FATAL_FAILURE(CloseReportAndQuit(tmux, "Billing: Export Walker"));
}

TEST(ViewerEndToEnd, AnExportNeverDestroysTheDataFilesTheIndexFileOrAFileUnasked) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  testing::TempWorkDir dir("viewer-e2e");
  // The program reads its tables and documentation from the working directory here.
  for (const char* name : {"ENGINES", "WEAPONS", "KOLVAR.DOC"})
    std::filesystem::copy_file(std::filesystem::path(KOLVAR_TEST_DATA) / name, name);
  const std::string engines = ReadBytes("ENGINES");
  MechRecord record = NewDesignRecord();
  record.SetName("Export Walker");
  const auto bytes = RecordBytes(record);
  const std::string design(bytes.begin(), bytes.end());
  WriteBytes("TEST.MIX", design);
  WriteBytes("OLD.TXT", "keep me");

  TmuxSession tmux(kKolvarProgram + " TEST.MIX", TmuxOptions().Size(80, 50).Directory(dir.Path()));
  ASSERT_NO_FATAL_FAILURE(OpenTheExportChooser(tmux));

  // Enter at once, with nothing typed and ENGINES highlighted first in the file list.
  tmux.SendKeys({"Enter"});
  tmux.SendKeys({"F10"});
  ASSERT_TRUE(tmux.WaitForText("Filename to Export to:")) << tmux.Capture();
  EXPECT_EQ(ReadBytes("ENGINES"), engines);

  // ENGINES picked in the list: refused.
  tmux.SendKeys({"Tab", "Enter"});
  ASSERT_TRUE(tmux.WaitForText("The program reads this file:")) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("/ENGINES ")) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForTextGone("The program reads this file:")) << tmux.Capture();

  // The open index file, typed: refused.
  tmux.SendKeys({"BTab"});
  tmux.SendText("TEST.MIX");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("The program reads this file:")) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForTextGone("The program reads this file:")) << tmux.Capture();

  // An existing file: the question, and Abort keeps it.
  tmux.SendKeys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
  tmux.SendText("OLD.TXT");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("already exists. If you proceed,")) << tmux.Capture();
  tmux.SendKeys({"a"});
  ASSERT_TRUE(tmux.WaitForTextGone("already exists. If you proceed,")) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("Filename to Export to:")) << tmux.Capture();

  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForTextGone("Filename to Export to:")) << tmux.Capture();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForTextGone("Print Options:")) << tmux.Capture();
  ASSERT_NO_FATAL_FAILURE(CloseReportAndQuit(tmux, "Billing: Export Walker"));

  EXPECT_EQ(ReadBytes("ENGINES"), engines);
  EXPECT_EQ(ReadBytes("TEST.MIX"), design);
  EXPECT_EQ(ReadBytes("OLD.TXT"), "keep me");
}

}  // namespace
}  // namespace kolvar
