// The file chooser: which name comes back for every way the dialog can close.

#include "tui/file_chooser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../tui/ui_harness.h"
#include "tui/directory_listing.h"

namespace kolvar::tui {
namespace {

namespace fs = std::filesystem;

// The rule is checked on hand-made results, without a dialog: what was typed, the control that was
// active at the close, the highlighted file and the directory listed.
TEST(ChosenFileOf, TakesThePlainNameUnlessTheFileListWasActive) {
  struct Case {
    ChooserResult result;
    const char* chosen;
  };
  // A typed name comes back untouched, even with a directory in it, as long as the file list was
  // not active. An active list, an empty name or one with * or ? gives the highlighted file joined
  // to the directory. The join adds a slash only where none is there: "/data" and "/data/" both
  // give "/data/A.MIX", and "/" gives "/A.MIX".
  const Case cases[] = {
      {{"MY.MIX", FileDialog::kOkId, "A.MIX", "/data"}, "MY.MIX"},
      {{"sub/MY.MIX", FileDialog::kNameFieldId, "A.MIX", "/data"}, "sub/MY.MIX"},
      {{"MY.MIX", FileDialog::kFileListId, "A.MIX", "/data"}, "/data/A.MIX"},
      {{"*.MIX", FileDialog::kOkId, "A.MIX", "/data"}, "/data/A.MIX"},
      {{"A?.MIX", FileDialog::kNameFieldId, "A.MIX", "/data"}, "/data/A.MIX"},
      {{"", FileDialog::kOkId, "A.MIX", "/data/"}, "/data/A.MIX"},
      {{"", FileDialog::kOkId, "A.MIX", "/"}, "/A.MIX"},
      // Closed from an empty file list: the plain name, not a bare directory.
      {{"MY.MIX", FileDialog::kFileListId, "", "/data"}, "MY.MIX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result.nameText + " in " + c.result.directory);
    EXPECT_EQ(ChosenFileOf(c.result), c.chosen);
  }
}

// Drives the real dialog with queued keys over a small directory tree, one per process and test.
class FileChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept for TearDown, which checks after every test that browsing did not move the process's
    // working directory.
    before_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("kolvar_chooser_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "other");
    for (const char* name : {"ALPHA.MIX", "beta.mix", "DEFAULT.COL"})
      std::ofstream(dir_ / name) << "x";
    std::ofstream(dir_ / "other" / "GAMMA.MIX") << "x";
    // The temporary directory may be reached through a symbolic link, and the tests compare full
    // paths as text, so links are resolved. canonical needs an existing path and can only be
    // called once the tree is made.
    dir_ = fs::canonical(dir_);
    chooser_.SetTitle("Open What Index File?");
  }
  void TearDown() override {
    EXPECT_EQ(fs::current_path(), before_);
    fs::remove_all(dir_);
  }
  // An overload for the test bodies, which call it before each run; the test framework calls the
  // one without arguments.
  void SetUp(const char* mask, const char* name) {
    chooser_.SetUp(dir_.string(), mask, name, tui::file_attribute::kAllFiles);
  }
  std::string InDir(const char* name) const { return (dir_ / name).string(); }

  // Declared before chooser_, which is built from h.ui: members are constructed in this order and
  // destroyed in reverse.
  tui::testing::UiHarness h;
  FileChooser chooser_{h.ui};
  fs::path before_;
  fs::path dir_;
};

TEST_F(FileChooserTest, ShowsItsTitle) {
  SetUp("*.MIX", "");
  h.RunUntilScriptEnds([&] { chooser_.Run(); });
  // The title is 21 characters long, so columns 30 to 50 of row 3 are compared.
  EXPECT_EQ(h.Seen(30, 3, 21), "Open What Index File?");
}

TEST_F(FileChooserTest, GivesBackATypedNameExactlyAsTyped) {
  struct Case {
    const char* what;
    std::vector<tui::KeyCode> keys;
  };
  // Every way of accepting must give the same result. In the last case the highlight moves in the
  // file list, but Shift-Tab returns to the name before Enter, so the typed name still counts.
  const Case cases[] = {
      {"Enter", {tui::kKeyEnter}},
      {"F10", {tui::kKeyF10}},
      {"OK by its hot key", {tui::AltKey('O')}},
      {"OK after walking to it", {tui::kKeyTab, tui::kKeyTab, tui::kKeyTab, tui::kKeyEnter}},
      {"Enter after browsing the files",
       {tui::kKeyTab, tui::kKeyDown, tui::kKeyShiftTab, tui::kKeyEnter}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One chooser serves all the cases; setting it up again clears the name typed in the case
    // before.
    SetUp("*.MIX", "");
    h.backend.PushText("new.mix");
    for (tui::KeyCode k : c.keys) h.backend.PushKey(k);
    EXPECT_EQ(chooser_.Run(), FormAction::DoneAction);
    // No file of this name exists in the directory, and none is needed: the name comes back
    // without a directory.
    EXPECT_EQ(chooser_.ChosenFile(), "new.mix");
  }
}

TEST_F(FileChooserTest, AcceptsTheDefaultNameAsItStands) {
  SetUp("*.MIX", "SAMPLES.MIX");
  h.backend.PushKey(tui::kKeyF10);
  EXPECT_EQ(chooser_.Run(), FormAction::DoneAction);
  EXPECT_EQ(chooser_.ChosenFile(), "SAMPLES.MIX");
}

TEST_F(FileChooserTest, TakesTheHighlightedFileWhenTheFileListIsActive) {
  SetUp("*.MIX", "SAMPLES.MIX");
  // Tab goes from the name to the file list, where ALPHA.MIX is highlighted at first; Down moves
  // on to beta.mix. The default name is ignored because the list is active.
  h.backend.PushKeys({tui::kKeyTab, tui::kKeyDown, tui::kKeyEnter});
  EXPECT_EQ(chooser_.Run(), FormAction::DoneAction);
  EXPECT_EQ(chooser_.ChosenFile(), InDir("beta.mix"));
  // The second run leaves out Down: the highlight is back on the first file, and F10 accepts from
  // the list just as Enter does.
  SetUp("*.MIX", "SAMPLES.MIX");
  h.backend.PushKeys({tui::kKeyTab, tui::kKeyF10});
  EXPECT_EQ(chooser_.Run(), FormAction::DoneAction);
  EXPECT_EQ(chooser_.ChosenFile(), InDir("ALPHA.MIX"));
}

TEST_F(FileChooserTest, TakesTheHighlightedFileWhenTheNameIsAPattern) {
  SetUp("*.MIX", "*.MIX");
  // The name still holds the pattern, so OK takes the highlighted file although the list was never
  // entered.
  h.backend.PushKey(tui::AltKey('O'));
  EXPECT_EQ(chooser_.Run(), FormAction::DoneAction);
  EXPECT_EQ(chooser_.ChosenFile(), InDir("ALPHA.MIX"));
}

TEST_F(FileChooserTest, AnEmptyNameNeverTakesTheHighlightedFileByItself) {
  // Enter, F10 and OK at once, then from the directory list: the dialog stays open each time.
  SetUp("*.MIX", "");
  h.backend.PushKeys({tui::kKeyEnter, tui::kKeyF10, tui::AltKey('O'), tui::kKeyTab, tui::kKeyTab,
                      tui::kKeyTab, tui::kKeyF10, tui::kKeyEsc});
  EXPECT_EQ(chooser_.Run(), FormAction::CancelAction);
  // All keys were used up, so none of the refused attempts closed the dialog early; it was Esc
  // that ended it.
  EXPECT_EQ(h.backend.PendingEvents(), 0u);
  // Picked in the file list, the file is taken.
  SetUp("*.MIX", "");
  // The first Enter is refused in the empty name field. After Tab the same key is pressed in the
  // file list and takes the highlighted file.
  h.backend.PushKeys({tui::kKeyEnter, tui::kKeyTab, tui::kKeyEnter});
  EXPECT_EQ(chooser_.Run(), FormAction::DoneAction);
  EXPECT_EQ(chooser_.ChosenFile(), InDir("ALPHA.MIX"));
}

TEST_F(FileChooserTest, TakesThePlainNameWhenClosedFromAnEmptyFileList) {
  // No file has this extension, so the list that Tab leads to has nothing to highlight and the
  // name is all there is to return.
  SetUp("*.XYZ", "NEW.XYZ");
  h.backend.PushKeys({tui::kKeyTab, tui::kKeyEnter});
  EXPECT_EQ(chooser_.Run(), FormAction::DoneAction);
  EXPECT_EQ(chooser_.ChosenFile(), "NEW.XYZ");
}

TEST_F(FileChooserTest, StaysOpenOnOkWhenAPatternMatchesNoFiles) {
  SetUp("*.XYZ", "*.XYZ");
  // With a pattern as the name and no file to highlight there is nothing to return, so three
  // attempts to accept are refused before Esc cancels.
  h.backend.PushKeys({tui::AltKey('O'), tui::kKeyF10, tui::kKeyEnter, tui::kKeyEsc});
  EXPECT_EQ(chooser_.Run(), FormAction::CancelAction);
  EXPECT_EQ(h.backend.PendingEvents(), 0u);
}

TEST_F(FileChooserTest, AFileFromAnotherDirectoryCarriesThatDirectory) {
  SetUp("*.MIX", "");
  // To the directory list, down to "other", in; back to the file list, Enter.
  h.backend.PushKeys({tui::kKeyTab, tui::kKeyTab, tui::kKeyDown, tui::kKeyEnter, tui::kKeyShiftTab,
                      tui::kKeyEnter});
  EXPECT_EQ(chooser_.Run(), FormAction::DoneAction);
  // The directory is the one listed when the dialog closed, not the one it was set up with.
  EXPECT_EQ(chooser_.ChosenFile(), InDir("other/GAMMA.MIX"));
  EXPECT_EQ(fs::current_path(), before_);
}

TEST_F(FileChooserTest, ListsOnlyPlainFilesForTheSetOfPlainFiles) {
  std::ofstream(dir_ / ".hidden.COL") << "x";
  chooser_.SetUp(dir_.string(), "*.COL", "", tui::file_attribute::kPlainFiles);
  // With a single file in the list Down has nowhere to go, and the highlight stays on it.
  h.backend.PushKeys({tui::kKeyTab, tui::kKeyDown, tui::kKeyEnter});
  EXPECT_EQ(chooser_.Run(), FormAction::DoneAction);
  EXPECT_EQ(chooser_.ChosenFile(), InDir("DEFAULT.COL"));  // the only one listed
}

TEST_F(FileChooserTest, CancelsWithEscOrTheCancelButton) {
  for (tui::KeyCode key : {tui::kKeyEsc, tui::AltKey('C')}) {
    SCOPED_TRACE(key);
    // The name is one that could be accepted, so it is the key alone that makes the run end as
    // cancelled.
    SetUp("*.MIX", "name.mix");
    h.backend.PushKey(key);
    EXPECT_EQ(chooser_.Run(), FormAction::CancelAction);
  }
}

}  // namespace
}  // namespace kolvar::tui
