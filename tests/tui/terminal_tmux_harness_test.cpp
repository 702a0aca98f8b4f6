#include <gtest/gtest.h>

#include <fstream>

#include "tmux_harness.h"

namespace kolvar::testing {
namespace {

class TmuxHarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(TmuxHarnessTest, RunsACommandInItsDirectoryAndEnvironmentAndReportsItsExitStatus) {
  // The directory is known by a file in it: its path may be longer than the pane is wide.
  const TempDir dir("harness");
  std::ofstream(dir / "here.marker") << "x";
  TmuxSession tmux("echo \"at:$(ls):$KOLVAR_PROBE:$(tput cols)x$(tput lines)\"; exit 7",
                   TmuxOptions().Directory(dir.Path()).Env("KOLVAR_PROBE", "42"));
  ASSERT_TRUE(tmux.Started()) << tmux.Error();
  EXPECT_TRUE(tmux.WaitForText("at:here.marker:42:80x50")) << tmux.Capture();
  EXPECT_EQ(tmux.WaitForExit(), 7);
  EXPECT_EQ(tmux.CaptureLines().size(), 1u);  // the pane stays, trailing blank lines dropped
}

TEST_F(TmuxHarnessTest, SendsLiteralTextAndNamedKeys) {
  TmuxSession tmux("read line; echo \"got:$line\"; read other; echo \"then:$other\"");
  ASSERT_TRUE(tmux.Started()) << tmux.Error();
  tmux.SendText("it's $HOME");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitForText("got:it's $HOME")) << tmux.Capture();
  tmux.SendKeys({"a", "b", "Enter"});
  EXPECT_TRUE(tmux.WaitForText("then:ab")) << tmux.Capture();
  EXPECT_EQ(tmux.WaitForExit(), 0);
  EXPECT_FALSE(tmux.WaitForText("never shown", std::chrono::milliseconds(30)));
}

TEST_F(TmuxHarnessTest, SessionsOfOneTestRunSideBySide) {
  TmuxSession first("echo first; sleep 600");  // both outlive the test: the destructor ends them
  TmuxSession second("echo second; sleep 600");
  ASSERT_TRUE(first.Started() && second.Started());
  EXPECT_TRUE(first.WaitForText("first"));
  EXPECT_TRUE(second.WaitForText("second"));
  EXPECT_EQ(first.Capture().find("second"), std::string::npos);
  EXPECT_EQ(first.WaitForExit(std::chrono::milliseconds(50)), std::nullopt);
}

}  // namespace
}  // namespace kolvar::testing
