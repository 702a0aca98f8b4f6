// The real terminal backend, end to end: the demo program runs in an 80x50 tmux pane.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>

#include "tmux_harness.h"

namespace kolvar::testing {
namespace {

const std::string kDemo = KOLVAR_TERMINAL_DEMO;

class TerminalDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }

  // Starts the demo and waits for its first screen.
  std::unique_ptr<TmuxSession> StartDemo(TmuxOptions options = {}) {
    auto tmux = std::make_unique<TmuxSession>(kDemo, options);
    EXPECT_TRUE(tmux->Started()) << tmux->Error();
    EXPECT_TRUE(tmux->WaitForText("Esc ends the demo.")) << tmux->Capture();
    return tmux;
  }

  static bool Blank(const TmuxSession& tmux) {
    for (const std::string& line : tmux.CaptureLines())
      if (line.find_first_not_of(' ') != std::string::npos) return false;
    return true;
  }

  // After a signal the shell reports how its child died ("Terminated"); nothing of the
  // demo's screen may be left around that line.
  static bool BlankBut(const TmuxSession& tmux, std::string_view shellMessage) {
    for (const std::string& line : tmux.CaptureLines())
      if (line.find_first_not_of(' ') != std::string::npos &&
          line.find(shellMessage) == std::string::npos)
        return false;
    return true;
  }

  static int Pid(const TmuxSession& tmux) {
    std::smatch match;
    const std::string text = tmux.Capture();
    return std::regex_search(text, match, std::regex("PID: ([0-9]+)")) ? std::stoi(match[1]) : 0;
  }
};

TEST_F(TerminalDemoTest, DrawsCp437BoxesAndLettersAsUnicode) {
  auto tmux = StartDemo();
  const std::vector<std::string> lines = tmux->CaptureLines();
  ASSERT_GE(lines.size(), 14u);
  // Row 3 is the top border with its centred title, row 14 the bottom border.
  EXPECT_EQ(
      lines[2], "    ╔" + [] {
        std::string s;
        for (int i = 0; i < 27; ++i) s += "═";
        s += " Terminal Demo ";
        for (int i = 0; i < 27; ++i) s += "═";
        return s;
      }() + "╗");
  EXPECT_TRUE(lines[3].starts_with("    ║  ")) << lines[3];
  EXPECT_TRUE(lines[13].starts_with("    ╚═")) << lines[13];
  EXPECT_TRUE(lines[13].ends_with("═╝")) << lines[13];
  EXPECT_NE(lines[4].find("CP437: Café ■ ░▒▓ ☺♥→ αßπ £"), std::string::npos) << lines[4];
  EXPECT_NE(lines[5].find("Single: ┌─┬┐ │ └┴┘"), std::string::npos) << lines[5];
  EXPECT_NE(tmux->Capture().find("Size: 80x50"), std::string::npos);
  EXPECT_EQ(tmux->Cursor(), (std::pair<int, int>{8 + 13, 9}));  // after "Last key: [0]"
}

TEST_F(TerminalDemoTest, DosColoursShowAsTheirAnsiNamesOnAManyColourTerminal) {
  auto tmux = StartDemo();
  const std::vector<std::string> lines = tmux->CaptureLinesWithAttributes();
  ASSERT_GE(lines.size(), 7u);
  EXPECT_NE(lines[4].find("\x1b[97m\x1b[44m║"), std::string::npos) << lines[4];  // 0x1F
  EXPECT_NE(lines[4].find("\x1b[93mCP437"), std::string::npos) << lines[4];      // 0x1E
  EXPECT_NE(lines[6].find("\x1b[5m\x1b[91m*"), std::string::npos) << lines[6];   // 0x9C
}

TEST_F(TerminalDemoTest, BrightForegroundsBecomeBoldOnAnEightColourTerminal) {
  auto tmux = StartDemo(TmuxOptions().Env("TERM", "screen"));
  const std::vector<std::string> lines = tmux->CaptureLinesWithAttributes();
  ASSERT_GE(lines.size(), 7u);
  EXPECT_NE(lines[4].find("\x1b[1m"), std::string::npos) << lines[4];
  EXPECT_NE(lines[4].find("\x1b[44m║"), std::string::npos) << lines[4];
  EXPECT_NE(lines[4].find("\x1b[33mCP437"), std::string::npos) << lines[4];
  EXPECT_EQ(lines[4].find("\x1b[9"), std::string::npos) << lines[4];  // no bright colours
}

TEST_F(TerminalDemoTest, KeysArriveAsPcKeyCodes) {
  struct KeyCase {
    std::vector<std::string> keys;
    int code;
  };
  // Raw mode: Ctrl-C is no interrupt, and Ctrl-Z and Ctrl-Y (Undo, Redo) suspend nothing.
  const std::vector<KeyCase> cases = {
      {{"Tab"}, 9},     {{"F10"}, 324},  {{"a"}, 97},     {{"M-x"}, 301},   {{"Escape", "q"}, 272},
      {{"BTab"}, 271},  {{"F1"}, 315},   {{"Up"}, 328},   {{"Down"}, 336},  {{"Left"}, 331},
      {{"Right"}, 333}, {{"Home"}, 327}, {{"End"}, 335},  {{"PPage"}, 329}, {{"NPage"}, 337},
      {{"IC"}, 338},    {{"DC"}, 339},   {{"BSpace"}, 8}, {{"Enter"}, 13},  {{"C-c"}, 3},
      {{"M-1"}, 376},   {{"M-2"}, 377},  {{"é"}, 130},    {{"F2"}, 316},    {{"C-z"}, 26},
      {{"C-y"}, 25}};
  auto tmux = StartDemo();
  for (const KeyCase& c : cases) {
    tmux->SendKeys(c.keys);
    const std::string shown = "Last key: [" + std::to_string(c.code) + "]";
    EXPECT_TRUE(tmux->WaitForText(shown)) << "keys " << c.keys[0] << ":\n" << tmux->Capture();
  }
  EXPECT_EQ(tmux->WaitForExit(std::chrono::milliseconds(0)),
            std::nullopt);  // Ctrl-C did not end it
}

TEST_F(TerminalDemoTest, MouseReportsCarryThePointerAndTwoQuickPressesDoubleClick) {
  auto tmux = StartDemo();
  tmux->SendText("\x1b[<0;10;5M\x1b[<0;10;5m");
  EXPECT_TRUE(tmux->WaitForText("Last key: [513] at 10,5")) << tmux->Capture();
  tmux->SendText("\x1b[<0;10;5M\x1b[<0;10;5m");
  EXPECT_TRUE(tmux->WaitForText("Last key: [523] at 10,5")) << tmux->Capture();
  tmux->SendText("\x1b[<2;20;7M");
  EXPECT_TRUE(tmux->WaitForText("Last key: [514] at 20,7")) << tmux->Capture();
  // The X10 encoding this pane's terminal type announces, which curses itself decodes:
  // button, column and row as bytes offset by 32.
  tmux->SendText("\x1b[M !&\x1b[M#!&");
  EXPECT_TRUE(tmux->WaitForText("Last key: [513] at 1,6")) << tmux->Capture();
}

TEST_F(TerminalDemoTest, EscRestoresTheTerminalAndEndsWithStatusTwo) {
  auto tmux = StartDemo();
  tmux->SendKeys({"Escape"});
  EXPECT_EQ(tmux->WaitForExit(), 2);
  EXPECT_TRUE(Blank(*tmux)) << tmux->Capture();
  // The shell gets its terminal back in cooked mode: a typed line is echoed and read.
  TmuxSession shell(kDemo + "; stty -a | grep -o ' icanon ' ; read line; echo \"read:$line\"");
  ASSERT_TRUE(shell.WaitForText("Esc ends the demo.")) << shell.Capture();
  shell.SendKeys({"Escape"});
  EXPECT_TRUE(shell.WaitForText("icanon")) << shell.Capture();  // not "-icanon"
  shell.SendText("typed");
  EXPECT_TRUE(shell.WaitForText("typed")) << shell.Capture();  // echoed before Enter
  shell.SendKeys({"Enter"});
  EXPECT_TRUE(shell.WaitForText("read:typed")) << shell.Capture();
}

TEST_F(TerminalDemoTest, TerminalResizeComesAsAResizeEvent) {
  auto tmux = StartDemo();
  tmux->Tmux({"resize-window", "-t", "kolvar", "-x", "80", "-y", "40"});
  EXPECT_TRUE(tmux->WaitForText("Last key: [1024]")) << tmux->Capture();
  EXPECT_TRUE(tmux->WaitForText("Size: 80x40")) << tmux->Capture();
}

TEST_F(TerminalDemoTest, SmallerTerminalThatIgnoresTheSizeRequestKeepsItsSize) {
  auto tmux = StartDemo(TmuxOptions().Size(80, 24));
  EXPECT_NE(tmux->Capture().find("Size: 80x24"), std::string::npos) << tmux->Capture();
  tmux->SendKeys({"Escape"});
  EXPECT_EQ(tmux->WaitForExit(), 2);
  EXPECT_TRUE(Blank(*tmux)) << tmux->Capture();
}

TEST_F(TerminalDemoTest, TerminatingAndFatalSignalsRestoreTheTerminalFirst) {
  {
    auto tmux = StartDemo();
    const int pid = Pid(*tmux);
    ASSERT_GT(pid, 0) << tmux->Capture();
    kill(pid, SIGTERM);
    EXPECT_EQ(tmux->WaitForExit(), 128 + SIGTERM);
    EXPECT_TRUE(BlankBut(*tmux, "Terminated")) << tmux->Capture();
  }
  {
    auto tmux = StartDemo();
    tmux->SendKeys({"!"});  // the demo calls abort()
    EXPECT_EQ(tmux->WaitForExit(), 128 + SIGABRT);
    EXPECT_TRUE(BlankBut(*tmux, "Aborted")) << tmux->Capture();
  }
}

// vt100's terminfo pads its clear and attribute strings ("$<50>"): delays, never text.
TEST_F(TerminalDemoTest, PaddingOfTheTerminalsStringsNeverReachesTheScreen) {
  const TmuxOptions vt100 = TmuxOptions().Env("TERM", "vt100");
  {
    auto tmux = StartDemo(vt100);
    tmux->SendKeys({"Escape"});
    EXPECT_EQ(tmux->WaitForExit(), 2);
    EXPECT_TRUE(Blank(*tmux)) << tmux->Capture();
  }
  {
    auto tmux = StartDemo(vt100);
    const int pid = Pid(*tmux);
    ASSERT_GT(pid, 0) << tmux->Capture();
    kill(pid, SIGTERM);
    EXPECT_EQ(tmux->WaitForExit(), 128 + SIGTERM);
    EXPECT_TRUE(BlankBut(*tmux, "Terminated")) << tmux->Capture();
    EXPECT_EQ(tmux->Capture().find("$<"), std::string::npos) << tmux->Capture();
  }
}

// Start-up time: from the shell's clock reading just before it starts the demo (so process
// creation, loading and curses set-up count) to the demo's first painted screen.
TEST_F(TerminalDemoTest, MeasuresTheTimeToTheFirstPaintedScreen) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("kolvar-first-paint-" + std::to_string(getpid()));
  const auto launched = std::chrono::steady_clock::now();
  TmuxSession tmux("KOLVAR_DEMO_T0=$(date +%s%N) " + kDemo,
                   TmuxOptions().Env("KOLVAR_DEMO_TIMING", file.string()));
  ASSERT_TRUE(tmux.WaitForText("Esc ends the demo.")) << tmux.Capture();
  const auto visible = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - launched);
  long long micros = -1;
  std::ifstream(file) >> micros;
  std::filesystem::remove(file);
  ASSERT_GT(micros, 0);
  std::cout << "first paint: " << micros << " us after launch; seen in tmux after "
            << visible.count() << " ms (with tmux start-up)\n";
  RecordProperty("first_paint_us", std::to_string(micros));
}

}  // namespace
}  // namespace kolvar::testing
