// The last check before a chosen file is written: files the program reads are refused under
// any name, an existing file is replaced only after Proceed.

#include "tui/write_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/files.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"
#include "tui/directory_listing.h"
#include "tui/file_chooser.h"
#include "ui_harness.h"

namespace kolvar::tui {
namespace {

namespace fs = std::filesystem;
using kolvar::testing::ReadBytes;
using kolvar::testing::Shows;

// Each test gets a small set of files in the working directory and a hook that names the files in
// use. Member order matters: h must exist before filesInUse_ installs the hook through it, and
// dir_ must outlive that hook. The lambda is created while dir_ is still empty, which works
// because it reads dir_ through this when called, after SetUp has filled it.
class WriteCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories("sub");
    dir_ = fs::canonical(".");
    // Each file holds its own name as content, so a later ReadBytes shows whether it was touched.
    // The temporary stream closes at the end of the statement.
    for (const char* name : {"DESIGNS.MIX", "ENGINES", "OLD.TXT", "sub/DESIGNS.MIX"})
      std::ofstream(name) << name;
    // A hard link is the same file under a second name that resolving the path cannot reveal,
    // while the symbolic link below does resolve to its target.
    fs::create_hard_link("DESIGNS.MIX", "HARD.MIX");
    fs::create_symlink(dir_ / "ENGINES", "SOFT");
  }
  kolvar::testing::TempWorkDir work_{"write"};
  testing::UiHarness h;
  fs::path dir_;
  const Ui::HookScope filesInUse_ = h.ui.InstallFilesInUse([this] {
    // GONE is listed here but never created, so the check also meets a file in use that does not
    // exist.
    return std::vector<std::string>{(dir_ / "DESIGNS.MIX").string(), (dir_ / "ENGINES").string(),
                                    (dir_ / "GONE").string()};
  });
};

TEST_F(WriteCheckTest, RefusesTheFilesInUseUnderEveryName) {
  const std::string names[] = {
      "DESIGNS.MIX",
      "./DESIGNS.MIX",
      "sub/../DESIGNS.MIX",
      (dir_ / "DESIGNS.MIX").string(),
      "HARD.MIX",
      "ENGINES",
      "SOFT",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    h.backend.PushKey(kKeyEnter);  // OK on the box
    EXPECT_FALSE(MayWriteFile(h.ui, name));
    // The single Enter is consumed only if a box waited for it; a refusal without a box would
    // leave it pending.
    EXPECT_EQ(h.backend.PendingEvents(), 0u);
    EXPECT_TRUE(Shows(h.backend.Presented(), " Warning "));
    EXPECT_TRUE(Shows(h.backend.Presented(), " The program reads this file: "));
  }
  EXPECT_EQ(ReadBytes("DESIGNS.MIX"), "DESIGNS.MIX");
  EXPECT_EQ(ReadBytes("ENGINES"), "ENGINES");
}

TEST_F(WriteCheckTest, AsksBeforeAnExistingFileIsReplaced) {
  struct Case {
    std::string name;
    KeyCode answer;
    bool write;
  };
  // 'P' and F10 proceed, while 'a', 'A' and Esc abort. sub/DESIGNS.MIX shares only its last part
  // with a file in use, so it gets the question and not the refusal.
  const Case cases[] = {
      {"OLD.TXT", 'P', true},     {"OLD.TXT", 'a', false},         {"OLD.TXT", kKeyEsc, false},
      {"OLD.TXT", kKeyF10, true}, {"sub/DESIGNS.MIX", 'A', false},  // the same name in another
                                                                    // directory is another file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + std::to_string(c.answer));
    h.backend.PushKey(c.answer);
    EXPECT_EQ(MayWriteFile(h.ui, c.name), c.write);
    EXPECT_EQ(h.backend.PendingEvents(), 0u);
    const Screen& box = h.backend.Presented();
    EXPECT_TRUE(Shows(box, " Warning! "));
    EXPECT_TRUE(Shows(box, " " + c.name + " "));
    EXPECT_TRUE(Shows(box, " already exists. If you proceed, "));
    EXPECT_TRUE(Shows(box, " Proceed "));
    EXPECT_TRUE(Shows(box, " Abort "));
  }
}

TEST_F(WriteCheckTest, ANewNameOrOneThatIsNoRegularFileIsTakenWithoutAQuestion) {
  // In order: a plain new name, a directory, a name whose parent directory is missing, and a
  // listed file that does not exist. A yes here means only that the check has no objection, not
  // that the write would succeed.
  for (const char* name : {"NEW.TXT", "sub", "nodir/NEW.TXT", "GONE"}) {
    SCOPED_TRACE(name);
    bool may = false;
    // No key is queued, so a box waiting for an answer would throw ScriptExhausted and turn this
    // result false.
    EXPECT_TRUE(h.RunUntilScriptEnds([&] { may = MayWriteFile(h.ui, name); })) << "no box";
    EXPECT_TRUE(may);
  }
}

TEST_F(WriteCheckTest, AChooserForWritingStaysOpenUntilANameMayBeWritten) {
  FileChooser chooser(h.ui);
  chooser.SetUp(".", "*.*", "", file_attribute::kAllFiles);
  chooser.SetForWriting();
  // The file in use: refused; an existing file: Abort; then a new name.
  const auto erase = [&] {
    // Seven backspaces clear the name field, as "ENGINES" and "OLD.TXT" are both seven characters
    // long. Another name in this script needs a matching count.
    for (int i = 0; i < 7; ++i) h.backend.PushKey(kKeyBackspace);
  };
  h.backend.PushText("ENGINES");
  // The first Enter submits the name, the second closes the warning box and leads back to the open
  // chooser.
  h.backend.PushKeys({kKeyEnter, kKeyEnter});
  erase();
  h.backend.PushText("OLD.TXT");
  h.backend.PushKeys({kKeyEnter, 'A'});
  erase();
  h.backend.PushText("NEW.TXT");
  h.backend.PushKey(kKeyEnter);
  EXPECT_EQ(chooser.Run(), FormAction::DoneAction);
  EXPECT_EQ(chooser.ChosenFile(), "NEW.TXT");
  EXPECT_EQ(h.backend.PendingEvents(), 0u);
  // Proceed takes the existing file.
  chooser.SetUp(".", "*.*", "OLD.TXT", file_attribute::kAllFiles);
  // OLD.TXT was given to SetUp as the starting name, so Enter submits it without typing and 'P'
  // answers the question.
  h.backend.PushKeys({kKeyEnter, 'P'});
  EXPECT_EQ(chooser.Run(), FormAction::DoneAction);
  EXPECT_EQ(chooser.ChosenFile(), "OLD.TXT");
  EXPECT_EQ(ReadBytes("OLD.TXT"), "OLD.TXT") << "the chooser only asks; the caller writes";
}

TEST_F(WriteCheckTest, ANameTypedInAnotherDirectoryIsCheckedWhereItWillBeWritten) {
  // After walking into sub/, a typed relative name still means the caller's directory: the
  // DESIGNS.MIX there is in use, and NEW.TXT there does not exist.
  FileChooser chooser(h.ui);
  chooser.SetUp(".", "*.*", "", file_attribute::kAllFiles);
  chooser.SetForWriting();
  // Two Tabs, Down and Enter walk into sub; two Shift-Tabs return to the name field for the typing
  // that follows.
  const KeyCode toSub[] = {kKeyTab, kKeyTab, kKeyDown, kKeyEnter, kKeyShiftTab, kKeyShiftTab};
  for (KeyCode k : toSub) h.backend.PushKey(k);
  h.backend.PushText("DESIGNS.MIX");
  // Enter submits the name, the second Enter closes the box, and Esc leaves the chooser, which
  // therefore reports CancelAction.
  h.backend.PushKeys({kKeyEnter, kKeyEnter, kKeyEsc});
  EXPECT_EQ(chooser.Run(), FormAction::CancelAction);
  EXPECT_EQ(h.backend.PendingEvents(), 0u);
  // Walking into sub inside the chooser must leave the process's working directory alone, since
  // the caller's relative names depend on it.
  EXPECT_EQ(fs::current_path(), dir_);
}

}  // namespace
}  // namespace kolvar::tui
