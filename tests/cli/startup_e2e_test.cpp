// The real program in an 80x50 terminal: the first prompt, and leaving from it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tmux_harness.h"

namespace kolvar {
namespace {

namespace fs = std::filesystem;
using testing::TmuxOptions;
using testing::TmuxSession;

const std::string kBinary = std::string(KOLVAR_BINARY_DIR) + "/src/cli/kolvar";

fs::path FreshDirectory(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("kolvar_e2e_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(StartupEndToEnd, FirstPromptAppearsAndEscEndsWithStatusTwoOnACleanTerminal) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const fs::path dir = FreshDirectory("escape");
  TmuxSession tmux(kBinary, TmuxOptions().Directory(dir.string()));
  ASSERT_TRUE(tmux.WaitForText("Open What Index File?")) << tmux.Capture();
  const std::string screen = tmux.Capture();
  EXPECT_NE(screen.find(" Kolvar "), std::string::npos) << screen;
  EXPECT_NE(screen.find("No Files"), std::string::npos) << screen;
  tmux.SendKeys({"Escape"});
  EXPECT_EQ(tmux.WaitForExit(), 2);
  EXPECT_TRUE(tmux.WaitForTextGone("Kolvar")) << tmux.Capture();
  fs::remove_all(dir);
}

TEST(StartupEndToEnd, ATypedNameCreatesTheIndexFileAndQuitEndsWithStatusZero) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const fs::path dir = FreshDirectory("create");
  TmuxSession tmux(kBinary, TmuxOptions().Directory(dir.string()));
  ASSERT_TRUE(tmux.WaitForText("Open What Index File?")) << tmux.Capture();
  tmux.SendText("NEW.MIX");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Mech: 1/0")) << tmux.Capture();
  EXPECT_NE(tmux.Capture().find("Unnamed Mech"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "NEW.MIX"));
  EXPECT_EQ(fs::file_size(dir / "NEW.MIX"), 0u);
  tmux.SendKeys({"M-q"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kolvar
