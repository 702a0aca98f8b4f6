/*
 * Tries the tmux harness against a real tmux: commands run in a pane, text and keys go in, and the
 * screen and exit status are read back. The pane's shell runs independently of the test, so output
 * is awaited with a timeout before anything else is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tmux_harness.h"

namespace kolvar::testing {
namespace {

class TmuxHarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(TmuxHarnessTest, RunsACommandInItsDirectoryAndEnvironmentAndReportsItsExitStatus) {
  const std::string dir = std::filesystem::temp_directory_path().string();
  // The pane's shell expands these, so the line reports the directory, variable and size it really
  // got.
  TmuxSession tmux("echo \"at:$PWD:$KOLVAR_PROBE:$(tput cols)x$(tput lines)\"; exit 7",
                   TmuxOptions().Size(200, 50).Directory(dir).Env("KOLVAR_PROBE", "42"));
  ASSERT_TRUE(tmux.Started()) << tmux.Error();
  // Wide enough for the line not to wrap under a long TMPDIR.
  EXPECT_TRUE(tmux.WaitForText("at:" + dir + ":42:200x50")) << tmux.Capture();
  EXPECT_EQ(tmux.WaitForExit(), 7);
  EXPECT_EQ(tmux.CaptureLines().size(), 1u);  // the pane stays, trailing blank lines dropped
}

TEST_F(TmuxHarnessTest, SendsLiteralTextAndNamedKeys) {
  TmuxSession tmux("read line; echo \"got:$line\"; read other; echo \"then:$other\"");
  ASSERT_TRUE(tmux.Started()) << tmux.Error();
  // The quote and the dollar sign must arrive untouched by any shell.
  tmux.SendText("it's $HOME");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitForText("got:it's $HOME")) << tmux.Capture();
  tmux.SendKeys({"a", "b", "Enter"});
  EXPECT_TRUE(tmux.WaitForText("then:ab")) << tmux.Capture();
  EXPECT_EQ(tmux.WaitForExit(), 0);
  // This wait has to run out, hence the short timeout.
  EXPECT_FALSE(tmux.WaitForText("never shown", std::chrono::milliseconds(30)));
}

TEST_F(TmuxHarnessTest, SessionsOfOneTestRunSideBySide) {
  TmuxSession first("echo first; sleep 5");
  TmuxSession second("echo second; sleep 5");
  ASSERT_TRUE(first.Started() && second.Started());
  EXPECT_TRUE(first.WaitForText("first"));
  EXPECT_TRUE(second.WaitForText("second"));
  EXPECT_EQ(first.Capture().find("second"), std::string::npos);
  // The sleep outlasts 50 ms, so no status exists yet.
  EXPECT_EQ(first.WaitForExit(std::chrono::milliseconds(50)), std::nullopt);
}

}  // namespace
}  // namespace kolvar::testing
