// The real program in an 80x50 tmux window: a whole session from an empty directory to a file
// of designs, then a second session that reopens it, lists, moves and deletes.

#include "editor_end_to_end.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor_harness.h"

namespace kolvar::testing {
namespace {

class EditorEndToEnd : public EditorEndToEndTest {};

TEST_F(EditorEndToEnd, ASessionDesignsAndSavesAMechAndTheNextListsMovesAndDeletes) {
  const std::string file = dir_.Path() + "/MECHS.MIX";
  std::string saved;
  {
    TmuxSession tmux(kKolvarProgram, Options());
    ASSERT_TRUE(tmux.Started()) << tmux.Error();
    EXPECT_SHOWN(tmux, "Open What Index File?");
    tmux.SendText("MECHS.MIX");
    tmux.SendKeys({"Enter"});
    EXPECT_SHOWN(tmux, "Mech: 1/0");
    EXPECT_SHOWN(tmux, "Unnamed Mech");

    // Page 1: the name, 50 tons, walking 4.
    tmux.SendKeys({"M-e"});
    EXPECT_SHOWN(tmux, "Enter the name of the mech.");
    tmux.SendKeys({"M-d"});
    EXPECT_SHOWN(tmux, "[Modified]");
    tmux.SendText("Test Mech");
    EXPECT_SHOWN(tmux, "Name: Test Mech");
    tmux.SendKeys({"Tab", "Tab", "5"});
    EXPECT_SHOWN(tmux, "Total Tonnage:   50.0");
    tmux.SendKeys({"Tab", "Tab", "Tab", "4"});
    EXPECT_SHOWN(tmux, "Walk/Run/Jump:  4/ 6/ 0");

    // Page 2: a laser, a jump jet in the left leg, a launcher and its ammunition.
    tmux.SendKeys({"NPage"});
    EXPECT_SHOWN(tmux, "Page: 2/2");
    tmux.SendText("ME");
    EXPECT_SHOWN(tmux, "Medium Laser");
    tmux.SendKeys({"Tab", "Tab", "J"});
    EXPECT_SHOWN(tmux, "Jump Jet");
    tmux.SendKeys({"Tab"});
    tmux.SendText("LL");
    tmux.SendKeys({"Tab"});
    tmux.SendText("LRM-1");
    EXPECT_SHOWN(tmux, "LRM-10 ");
    tmux.SendKeys({"Tab", "Tab"});
    tmux.SendText("LRM-1");
    tmux.SendKeys({"Right"});
    EXPECT_SHOWN(tmux, "Ammo LRM-10 (");

    tmux.SendKeys({"M-s"});
    EXPECT_SHOWN(tmux, "Mech: 1/1");
    ASSERT_TRUE(tmux.WaitForTextGone("[Modified]", kWait)) << tmux.Capture();
    tmux.SendKeys({"M-q"});
    EXPECT_EQ(tmux.WaitForExit(kWait), 0) << tmux.Capture();
  }
  saved = ReadBytes(file);
  {
    const std::vector<MechRecord> records = ReadIndexFile(file);
    ASSERT_EQ(saved.size(), 336u);
    ASSERT_EQ(records.size(), 1u);
    const MechRecord& r = records[0];
    EXPECT_EQ(r.Name(), "Test Mech");
    EXPECT_EQ(r.tonnage, 50);
    EXPECT_EQ(r.walkMP, 4);
    EXPECT_EQ(r.equipmentId[0], 101);
    EXPECT_EQ(r.equipmentId[1], 500);
    EXPECT_EQ(r.equipmentLocation[1], 6);  // left leg
    EXPECT_EQ(r.equipmentId[2], 302);
    EXPECT_EQ(r.equipmentId[3], 303);
    EXPECT_EQ(r.equipmentId[4], 0);
  }
  {
    TmuxSession tmux(kKolvarProgram + " MECHS.MIX", Options());
    ASSERT_TRUE(tmux.Started()) << tmux.Error();
    EXPECT_SHOWN(tmux, "Open What Index File?");
    tmux.SendKeys({"Enter"});
    EXPECT_SHOWN(tmux, "Name: Test Mech");
    EXPECT_SHOWN(tmux, "Mech: 1/1");

    // A second design: a copy appended and renamed.
    tmux.SendKeys({"M-a"});
    EXPECT_SHOWN(tmux, "Append Mech to which Index File?");
    tmux.SendKeys({"Enter"});
    EXPECT_SHOWN(tmux, "Mech: 2/2");
    tmux.SendKeys({"M-d"});
    tmux.SendText("Second");
    EXPECT_SHOWN(tmux, "Name: Second");
    tmux.SendKeys({"M-s"});
    ASSERT_TRUE(tmux.WaitForTextGone("[Modified]", kWait)) << tmux.Capture();

    // The list: the first line loads the first record.
    tmux.SendKeys({"M-l"});
    EXPECT_SHOWN(tmux, "Test Mech            50 tons  4/ 6/ 1");
    tmux.SendKeys({"Up", "Enter"});
    EXPECT_SHOWN(tmux, "Mech: 1/2");
    EXPECT_SHOWN(tmux, "Name: Test Mech");

    // Move the first record to the end.
    tmux.SendKeys({"M-m"});
    EXPECT_SHOWN(tmux, "Move Which Mech?");
    tmux.SendKeys({"Enter"});
    EXPECT_SHOWN(tmux, "Insert Before Which Record?");
    tmux.SendKeys({"End", "Enter"});
    EXPECT_SHOWN(tmux, "Mech: 2/2");
    EXPECT_SHOWN(tmux, "Name: Test Mech");
    EXPECT_EQ(RecordNames(file), (std::vector<std::string>{"Second", "Test Mech"}));

    // Delete the first record, "Second".
    tmux.SendKeys({"M-d"});
    EXPECT_SHOWN(tmux, "Enter to Tag Mechs for Deletion. Press F10 When Done.");
    tmux.SendKeys({"Home", "Enter", "F10"});
    EXPECT_SHOWN(tmux, "This operation will delete 1");
    tmux.SendKeys({"p"});
    EXPECT_SHOWN(tmux, "Mech: 1/1");
    EXPECT_SHOWN(tmux, "Name: Test Mech");
    tmux.SendKeys({"M-q"});
    EXPECT_EQ(tmux.WaitForExit(kWait), 0) << tmux.Capture();
  }
  // The design kept is byte for byte the one the first session saved.
  EXPECT_EQ(ReadBytes(file), saved);
}

TEST_F(EditorEndToEnd, ADeepPathOnTheCommandLineOpensThatFileAndCreatesNoOther) {
  const std::string deepDir = dir_.Path() + "/deep/aaaaaaaaaaaaaaaa/bbbbbbbbbb";
  std::filesystem::create_directories(deepDir);
  const std::string deep = deepDir + "/DESIGNS.MIX";
  ASSERT_GT(deep.size(), 60u);
  WriteIndexFile(deep, {"Deep One"});
  const std::string bytes = ReadBytes(deep);
  {
    TmuxSession tmux(kKolvarProgram + " " + deep, Options());
    ASSERT_TRUE(tmux.Started()) << tmux.Error();
    EXPECT_SHOWN(tmux, "Open What Index File?");
    EXPECT_SHOWN(tmux, "DESIGNS.MIX");  // the end of the offered name, in the name field
    tmux.SendKeys({"Enter"});
    EXPECT_SHOWN(tmux, "Name: Deep One");
    EXPECT_SHOWN(tmux, "Mech: 1/1");
    EXPECT_SHOWN(tmux, "/bbbbbbbbbb/DESIGNS.MIX");
    tmux.SendKeys({"M-q"});
    EXPECT_EQ(tmux.WaitForExit(kWait), 0) << tmux.Capture();
  }
  EXPECT_EQ(ReadBytes(deep), bytes);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.Path()))
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  EXPECT_EQ(files, std::vector<std::string>{deep});
}

TEST_F(EditorEndToEnd, CancellingTheFirstChooserEndsWithStatusTwo) {
  TmuxSession tmux(kKolvarProgram, Options());
  ASSERT_TRUE(tmux.Started()) << tmux.Error();
  EXPECT_SHOWN(tmux, "Open What Index File?");
  tmux.SendKeys({"Escape"});
  EXPECT_EQ(tmux.WaitForExit(kWait), 2) << tmux.Capture();
}

}  // namespace
}  // namespace kolvar::testing
