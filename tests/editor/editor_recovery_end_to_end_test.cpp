// The real program in an 80x50 tmux window is cut off while a design has unsaved changes: by
// SIGTERM, or by its terminal going away. The next start offers the design back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "editor_end_to_end.h"
#include "editor_harness.h"

namespace kolvar::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Whether process `pid` has ended (gone, or a zombie nobody has reaped yet).
bool Ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidText, name, state;
  if (!(stat >> pidText >> name >> state)) return true;
  return state == "Z" || state == "X";
}

bool WaitUntil(const std::function<bool()>& done) {
  for (auto waited = 0ms; waited < kWait; waited += 20ms) {
    if (done()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return done();
}

class EditorRecoveryEndToEnd : public EditorEndToEndTest {
 protected:
  void SetUp() override {
    EditorEndToEndTest::SetUp();
    if (IsSkipped()) return;
    WriteIndexFile("A.MIX", {"Alpha", "Bravo"});
  }
  std::string Recovery() const { return dir_.Path() + "/.A.MIX.recover"; }
};

TEST_F(EditorRecoveryEndToEnd, AKilledSessionsUnsavedDesignComesBackAtTheNextStart) {
  struct Case {
    const char* what;
    bool killPane;  // else SIGTERM
  };
  for (const Case c : {Case{"SIGTERM", false}, Case{"the terminal goes away", true}}) {
    SCOPED_TRACE(c.what);
    pid_t pid = 0;
    {
      // The shell that writes its pid becomes the program, so the pid is the program's.
      TmuxSession tmux("sh -c 'echo $$ > kolvar.pid; exec \"$0\" A.MIX' " + kKolvarProgram,
                       Options());
      ASSERT_TRUE(tmux.Started()) << tmux.Error();
      EXPECT_SHOWN(tmux, "Open What Index File?");
      tmux.SendKeys({"Enter"});
      EXPECT_SHOWN(tmux, "Name: Alpha");
      std::ifstream(dir_.Path() + "/kolvar.pid") >> pid;
      ASSERT_GT(pid, 0);
      tmux.SendKeys({"M-n"});
      EXPECT_SHOWN(tmux, "Mech: 2/2");
      tmux.SendKeys({"M-e", "Tab", "Tab", "Right"});
      EXPECT_SHOWN(tmux, "Total Tonnage:   15.0");
      EXPECT_SHOWN(tmux, "[Modified]");
      ASSERT_TRUE(WaitUntil([&] { return fs::exists(Recovery()); }));
      if (c.killPane) {
        tmux.Tmux({"kill-pane", "-t", tmux.Target()});
      } else {
        ::kill(pid, SIGTERM);
        EXPECT_EQ(tmux.WaitForExit(kWait), 128 + SIGTERM);
      }
      ASSERT_TRUE(WaitUntil([&] { return Ended(pid); })) << "the program still runs";
    }
    ASSERT_TRUE(fs::exists(Recovery()));
    EXPECT_EQ(RecordNames("A.MIX"), (std::vector<std::string>{"Alpha", "Bravo"}));

    TmuxSession tmux(kKolvarProgram + " A.MIX", Options());
    ASSERT_TRUE(tmux.Started()) << tmux.Error();
    EXPECT_SHOWN(tmux, "Open What Index File?");
    tmux.SendKeys({"Enter"});
    EXPECT_SHOWN(tmux, "'Bravo' (record 2 of A.MIX)");
    EXPECT_SHOWN(tmux, "has changes that were never saved.");
    tmux.SendKeys({"p"});
    EXPECT_SHOWN(tmux, "[Modified]");
    EXPECT_SHOWN(tmux, "Mech: 2/2");
    EXPECT_SHOWN(tmux, "Total Tonnage:   15.0");
    tmux.SendKeys({"M-s"});
    EXPECT_SHOWN(tmux, "Saved 'Bravo' as record 2 of 2 in A.MIX");
    tmux.SendKeys({"M-q"});
    EXPECT_EQ(tmux.WaitForExit(kWait), 0) << tmux.Capture();
    EXPECT_FALSE(fs::exists(Recovery()));
    EXPECT_EQ(ReadIndexFile("A.MIX")[1].tonnage, 15);
    WriteIndexFile("A.MIX", {"Alpha", "Bravo"});
  }
}

}  // namespace
}  // namespace kolvar::testing
