// The real program in an 80x50 terminal: the first prompt, and leaving from it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "support/files.h"
#include "support/kolvar_program.h"
#include "tmux_harness.h"

namespace kolvar {
namespace {

namespace fs = std::filesystem;
using testing::kKolvarProgram;
using testing::ReadBytes;
using testing::TempDir;
using testing::TmuxOptions;
using testing::TmuxSession;

TEST(StartupEndToEnd, FirstPromptAppearsAndEscEndsWithStatusTwoOnACleanTerminal) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const TempDir dir("e2e");
  TmuxSession tmux(kKolvarProgram, TmuxOptions().Directory(dir.Path()));
  ASSERT_TRUE(tmux.WaitForText("Open What Index File?")) << tmux.Capture();
  const std::string screen = tmux.Capture();
  EXPECT_NE(screen.find(" Kolvar "), std::string::npos) << screen;
  EXPECT_NE(screen.find("No Files"), std::string::npos) << screen;
  tmux.SendKeys({"Escape"});
  EXPECT_EQ(tmux.WaitForExit(), 2);
  EXPECT_TRUE(tmux.WaitForTextGone("Kolvar")) << tmux.Capture();
}

TEST(StartupEndToEnd, ATypedNameCreatesTheIndexFileAndQuitEndsWithStatusZero) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const TempDir dir("e2e");
  TmuxSession tmux(kKolvarProgram, TmuxOptions().Directory(dir.Path()));
  ASSERT_TRUE(tmux.WaitForText("Open What Index File?")) << tmux.Capture();
  tmux.SendText("NEW.MIX");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Mech: 1/0")) << tmux.Capture();
  EXPECT_NE(tmux.Capture().find("Unnamed Mech"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "NEW.MIX"));
  EXPECT_EQ(fs::file_size(dir / "NEW.MIX"), 0u);
  tmux.SendKeys({"M-q"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

// "--" ends the options: an index file whose name begins with "-" is the first prompt's
// default, and Enter opens it.
TEST(StartupEndToEnd, AFileNameAfterADoubleDashIsTheFirstPromptsDefault) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const TempDir dir("e2e");
  std::string record(336, '\0');
  record[0] = 5;
  record.replace(1, 5, "Dashy");
  record[43] = 50;  // tonnage
  record[46] = 4;   // walking MP
  std::ofstream(dir / "-odd.MIX", std::ios::binary) << record;
  TmuxSession tmux(kKolvarProgram + " -- -odd.MIX", TmuxOptions().Directory(dir.Path()));
  ASSERT_TRUE(tmux.WaitForText("Open What Index File?")) << tmux.Capture();
  EXPECT_NE(tmux.Capture().find("-odd.MIX"), std::string::npos) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Dashy")) << tmux.Capture();
  tmux.SendKeys({"M-q"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

// A terminating signal in edit mode, with changes not saved: the terminal comes back clean and
// every record that was on disk is still there, unchanged.
TEST(StartupEndToEnd, TerminatingSignalsInEditModeRestoreTheTerminalAndKeepTheFile) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  for (const int signal : {SIGTERM, SIGHUP}) {
    const TempDir dir("e2e");
    std::string bytes(2 * 336, '\0');
    for (int r = 0; r < 2; ++r) {
      bytes[r * 336] = 5;
      bytes.replace(r * 336 + 1, 5, r == 0 ? "Alpha" : "Bravo");
      bytes[r * 336 + 43] = 50;  // tonnage
      bytes[r * 336 + 46] = 4;   // walking MP
    }
    std::ofstream(dir / "KEEP.MIX", std::ios::binary) << bytes;
    // The program's own pid: a shell of its own that writes it and becomes the program.
    TmuxSession tmux("sh -c 'echo $$ > pid; exec " + kKolvarProgram + " KEEP.MIX'",
                     TmuxOptions().Directory(dir.Path()));
    ASSERT_TRUE(tmux.WaitForText("Open What Index File?")) << tmux.Capture();
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitForText("Alpha")) << tmux.Capture();
    tmux.SendKeys({"M-e"});
    tmux.SendText("Changed");
    ASSERT_TRUE(tmux.WaitForText("[Modified]")) << tmux.Capture();
    int pid = 0;
    std::ifstream(dir / "pid") >> pid;
    ASSERT_GT(pid, 0);
    ::kill(pid, signal);
    EXPECT_EQ(tmux.WaitForExit(), 128 + signal);
    EXPECT_TRUE(tmux.WaitForTextGone("Kolvar")) << tmux.Capture();
    EXPECT_EQ(ReadBytes(dir / "KEEP.MIX"), bytes) << "signal " << signal;
  }
}

}  // namespace
}  // namespace kolvar
