// The file dialog's geometry, lists and keys (the chosen-name rule is tested with the
// chooser).

#include "tui/file_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ui_harness.h"

namespace kolvar::tui {
namespace {

namespace fs = std::filesystem;
using testing::UiHarness;

// Runs a FileDialog on scripted keys against a real directory tree, then checks what was painted,
// which field was active at the end and what the dialog reports. SetUp gives each test its own
// scratch directory with three files and one subdirectory, and only then hands the dialog its
// start directory and mask. A script that ends in a closing key makes Run return an action to
// compare; other scripts run dry with the dialog still open, and the test reads the picture the
// user would see. The working directory belongs to the whole process, so TearDown checks it
// against the one SetUp recorded.
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = fs::current_path();
    // The process id and the test's name together keep test runs going on at the same time out of
    // each other's files.
    dir_ = fs::temp_directory_path() /
           ("kolvar_dialog_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left behind by an aborted run would turn up in the lists; with no such directory this
    // does nothing.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "designs");
    // The lower-case two.mix shows that the mask *.MIX matches without regard to case, while
    // notes.txt must stay out.
    for (const char* name : {"ONE.MIX", "two.mix", "notes.txt"}) std::ofstream(dir_ / name) << "x";
    std::ofstream(dir_ / "designs" / "DEEP.MIX") << "x";
    dialog_.SetStartDirectory(dir_.string());
    dialog_.SetMask("*.MIX");
  }
  void TearDown() override {
    EXPECT_EQ(fs::current_path(), before_);  // the dialog always changes back
    fs::remove_all(dir_);
  }
  UiHarness h;
  // Must stand after h: members are destroyed in reverse order, so the UI this dialog was given
  // outlives it.
  FileDialog dialog_{h.ui};
  fs::path before_;
  fs::path dir_;
};

TEST_F(FileDialogTest, StandsAtItsPlaceWithTitleListsAndButtons) {
  dialog_.SetDefaultName("SAMPLES.MIX");
  h.RunUntilScriptEnds([&] { dialog_.Run(); });
  const Screen& seen = h.backend.Presented();
  EXPECT_EQ(seen.At(18, 3).ch, 218);
  EXPECT_EQ(seen.At(63, 22).ch, 217);
  // The box is 46 columns wide and the title 15, which leaves 15 whole columns before it: 18 + 15
  // = 33.
  EXPECT_EQ(h.Seen(33, 3, 15), " Choose a file ");
  EXPECT_EQ(h.Seen(20, 5, 10), "File Name:");
  EXPECT_EQ(h.Seen(31, 5, 11), "SAMPLES.MIX");
  EXPECT_EQ(h.SeenAttr(31, 5), h.ui.Colors().fieldOn);  // the name field is active
  EXPECT_EQ(h.Seen(20, 7, 6), "Files:");
  EXPECT_EQ(h.Seen(43, 7, 12), "Directories:");
  EXPECT_EQ(h.Seen(21, 8, 7), "ONE.MIX");
  EXPECT_EQ(h.Seen(21, 9, 7), "two.mix");
  EXPECT_EQ(h.Seen(44, 8, 2), "..");
  EXPECT_EQ(h.Seen(44, 9, 7), "designs");
  EXPECT_EQ(h.Seen(23, 21, 36), "   OK          Cancel         Help  ");
  EXPECT_EQ(h.Seen(1, 50, 10), "Type a fil");
}

TEST_F(FileDialogTest, ShowsNoFilesWhenNothingMatchesAndThenRefusesOk) {
  dialog_.SetMask("*.COL");
  h.backend.PushKeys({kKeyF10, AltKey('O')});
  h.RunUntilScriptEnds([&] { dialog_.Run(); });
  EXPECT_EQ(h.Seen(21, 8, 8), "No Files");
  EXPECT_EQ(h.backend.PendingEvents(), 0u);  // still open after both
  h.backend.PushKey(kKeyEsc);
  EXPECT_EQ(dialog_.Run(), FormAction::CancelAction);
}

TEST_F(FileDialogTest, TheNameFieldHoldsALongPathWholeAndScrollsThroughIt) {
  // Thirty times "/directory" gives 300 characters and the file name adds 12, so 312 must pass
  // through a field 31 columns wide.
  std::string path;
  while (path.size() < 300) path += "/directory";
  path += "/DESIGNS.MIX";
  dialog_.SetDefaultName(path);
  h.RunUntilScriptEnds([&] { dialog_.Run(); });
  // The field (columns 31 to 61) shows the end, the cursor after it in the last column.
  EXPECT_EQ(h.Seen(31, 5, 31), path.substr(path.size() - 30) + " ");
  EXPECT_EQ(h.backend.Presented().CursorColumn(), 61);
  h.backend.PushKey(kKeyHome);
  h.RunUntilScriptEnds([&] { dialog_.Run(); });
  EXPECT_EQ(h.Seen(31, 5, 31), path.substr(0, 31));
  // Enter must give back all 312 characters, not just the 31 in view.
  h.backend.PushKey(kKeyEnter);
  EXPECT_EQ(dialog_.Run(), FormAction::DoneAction);
  EXPECT_EQ(dialog_.ClosingName(), path);
}

// One dialog serves every case, so each Run has to start in the name field again, whichever field
// the case before ended in.
TEST_F(FileDialogTest, ArrowsTabAndShiftTabWalkTheFieldsInOrder) {
  struct Case {
    std::vector<KeyCode> keys;
    int activeId;
  };
  const Case cases[] = {
      {{kKeyRight}, FileDialog::kFileListId},  // the empty name field's cursor is at its edge
      {{kKeyRight, kKeyRight}, FileDialog::kDirectoryListId},
      {{kKeyTab, kKeyTab, kKeyTab}, FileDialog::kOkId},
      {{kKeyLeft}, FileDialog::kHelpId},
      {{kKeyShiftTab, kKeyLeft}, FileDialog::kCancelId},
      {{kKeyTab, kKeyLeft}, FileDialog::kNameFieldId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.activeId);
    for (KeyCode k : c.keys) h.backend.PushKey(k);
    h.backend.PushKey(kKeyEsc);
    EXPECT_EQ(dialog_.Run(), FormAction::CancelAction);
    EXPECT_EQ(dialog_.ClosingFieldId(), c.activeId);
  }
}

TEST_F(FileDialogTest, ArrowsMoveTheCursorInsideANameBeforeLeavingIt) {
  dialog_.SetDefaultName("AB");
  // The cursor starts after the B. Two Lefts bring it before the A; the third finds no room in the
  // field and wraps backwards to Help.
  h.backend.PushKeys({kKeyLeft, kKeyLeft, kKeyLeft, kKeyEsc});
  dialog_.Run();
  EXPECT_EQ(dialog_.ClosingFieldId(), FileDialog::kHelpId);
}

TEST_F(FileDialogTest, APatternTypedInTheNameFieldChangesTheMask) {
  h.backend.PushText("*.txt");
  h.backend.PushKey(kKeyEnter);
  h.RunUntilScriptEnds([&] { dialog_.Run(); });
  EXPECT_EQ(dialog_.Mask(), "*.txt");
  EXPECT_EQ(h.Seen(21, 8, 9), "notes.txt");
  // Under the old mask this row belonged to two.mix; the blanks show that the shorter list leaves
  // nothing of it behind.
  EXPECT_EQ(h.Seen(21, 9, 7), "       ");
}

TEST_F(FileDialogTest, EnterOnADirectoryChangesToItAndDotDotGoesBack) {
  h.backend.PushKeys({kKeyTab, kKeyTab, kKeyDown, kKeyEnter});
  h.RunUntilScriptEnds([&] { dialog_.Run(); });
  EXPECT_EQ(h.Seen(21, 8, 8), "DEEP.MIX");
  EXPECT_EQ(h.Seen(44, 8, 2), "..");
  // This run begins in the start directory again: the first Enter goes into designs, where ".." is
  // the only entry, so the second comes back up.
  h.backend.PushKeys({kKeyTab, kKeyTab, kKeyDown, kKeyEnter, kKeyEnter, kKeyEsc});
  dialog_.Run();
  // Compares the directories themselves, so a link or another spelling in the temporary path does
  // no harm.
  EXPECT_TRUE(fs::equivalent(dialog_.ClosingDirectory(), dir_));
}

TEST_F(FileDialogTest, HelpShowsTheFileLoadHelpBoxAndTheDialogGoesOn) {
  h.backend.PushKey(AltKey('H'));
  h.RunUntilScriptEnds([&] { dialog_.Run(); });
  bool titled = false;
  for (int row = 1; row <= 50; ++row)
    if (h.backend.Presented().RowText(row).find(" File Load Help ") != std::string::npos)
      titled = true;
  EXPECT_TRUE(titled);
  // The first Enter closes the help box, which leaves Esc for the dialog, with Help still active.
  h.backend.PushKeys({AltKey('H'), kKeyEnter, kKeyEsc});
  EXPECT_EQ(dialog_.Run(), FormAction::CancelAction);
  EXPECT_EQ(dialog_.ClosingFieldId(), FileDialog::kHelpId);
}

TEST_F(FileDialogTest, PutsBackTheScreenItCovered) {
  // On a blank screen, a row wiped instead of put back would go unnoticed.
  testing::FillPattern(h.screen);
  const Screen before = h.screen;
  h.backend.PushKey(kKeyEsc);
  dialog_.Run();
  // The help line row is the dialog's too; everything else is as it was.
  for (int row = 1; row < 50; ++row) EXPECT_EQ(h.screen.RowText(row), before.RowText(row)) << row;
}

}  // namespace
}  // namespace kolvar::tui
