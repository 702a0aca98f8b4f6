// The colour menu: groups, the single colours, Undo, Save, the keys that close it, and when
// the colours come into force.

#include "config/color_menu.h"

#include <gtest/gtest.h>

#include "../reports/recording_harness.h"
#include "tui/draw.h"

namespace kolvar {
namespace {

using testing::ReadBytes;
using testing::RecordingUi;
using testing::Shows;
using testing::TempWorkDir;

// Drives the colour menu and its colour group windows with scripted keys, then checks the recorded
// screens, the colours in force, the working colours and the saved file. A script is queued before
// the menu runs, and Seen(n) is the screen as it stood after n of those keys, so the screen
// numbers are counted off the key lists. Edits go into the working colours first and reach the
// interface's palette when the menu closes. The colour checks rest on the built-in defaults, for
// example 0x17 for the window border and 0x70 for the message line.
constexpr tui::KeyCode kAltW = tui::AltKey('W');
constexpr tui::KeyCode kAltL = tui::AltKey('L');
constexpr tui::KeyCode kAltM = tui::AltKey('M');
constexpr tui::KeyCode kAltC = tui::AltKey('C');
constexpr tui::KeyCode kAltU = tui::AltKey('U');
constexpr tui::KeyCode kAltS = tui::AltKey('S');
constexpr tui::KeyCode kAltD = tui::AltKey('D');

// The menu is given colors_ to edit, while ui_.ui.Colors() holds the colours in force; the tests
// compare the two to tell a pending edit from an applied one.
class ColorMenuTest : public ::testing::Test {
 protected:
  // Queues the whole script, then runs the menu until it returns. Callers assert the result, and
  // the check on pending events catches a menu that closes too early and leaves keys unread.
  // Recorded screens add up over several runs in one test, so plain numbers fit the first run.
  bool RunMenu(std::initializer_list<tui::KeyCode> keys, const std::string& fileName = "MINE.COL") {
    ui_.backend.PushKeys(keys);
    const bool ended = ui_.Run([&] { changed_ = ShowColorMenu(ui_.ui, colors_, fileName); });
    EXPECT_EQ(ui_.backend.PendingEvents(), 0u) << "the menu closed before the script ended";
    return ended;
  }
  const tui::Screen& Seen(size_t n) const { return ui_.backend.Seen(n); }

  TempWorkDir dir_{"colors"};
  RecordingUi ui_;
  ColorState colors_;
  bool changed_ = false;
  // Must stay below ui_: members are initialised in the order of their declaration, and this one
  // copies the palette out of ui_ before a test runs.
  const tui::Palette before_ = ui_.ui.Colors();
};

TEST_F(ColorMenuTest, ShowsItsWindowAndButtons) {
  ASSERT_TRUE(RunMenu({kAltD}));
  const tui::Screen& menu = Seen(0);
  EXPECT_EQ(menu.At(20, 15).ch, tui::BoxCharsOf(tui::BorderStyle::Double).topLeft);
  EXPECT_EQ(menu.At(60, 31).ch, tui::BoxCharsOf(tui::BorderStyle::Double).bottomRight);
  EXPECT_NE(menu.RowText(15).find("Display Options:"), std::string::npos);
  // The labels are compared with their padding, 21 cells from column 22, so a button of the wrong
  // width fails too. Buttons stand two rows apart.
  const std::pair<int, const char*> left[] = {
      {17, " Window Colors       "}, {19, " Field Label Colors  "}, {21, " Entry Field Colors  "},
      {23, " Button Colors       "}, {25, " Pick-List Colors    "}, {27, " Message Line Color  "},
      {29, " Calculated Fields   "}};
  for (const auto& [row, label] : left) EXPECT_EQ(menu.TextAt(22, row, 21), label);
  EXPECT_EQ(menu.TextAt(50, 17, 8), "  Undo  ");
  EXPECT_EQ(menu.TextAt(50, 19, 8), "  Save  ");
  EXPECT_EQ(menu.TextAt(50, 21, 8), "  Done  ");
  // Row 50 carries the help for the active button; with no key pressed yet that is Window Colors,
  // the first one.
  EXPECT_EQ(menu.RowText(50).substr(0, 46), "Colors used for windows created by the editor.");
  EXPECT_FALSE(changed_);
}

// Alt-W opens the group, Enter the picker for the border, and Right then Enter picks 0x18 in place
// of 0x17. Esc closes the group and Alt-D the menu. Screen 5 is the one on which Alt-D is read, so
// it shows the menu after the edit but before the colours are applied.
TEST_F(ColorMenuTest, AChangeComesIntoForceOnlyWhenTheMenuCloses) {
  ASSERT_TRUE(
      RunMenu({kAltW, tui::kKeyEnter, tui::kKeyRight, tui::kKeyEnter, tui::kKeyEsc, kAltD}));
  EXPECT_TRUE(changed_);
  EXPECT_EQ(Seen(5).At(20, 15).attr, 0x17) << "the menu is still drawn in the old border colour";
  EXPECT_EQ(ui_.ui.Colors().windowBorder, 0x18);
  EXPECT_EQ(colors_.workingColors.windowBorder, 0x18);
}

// The second Enter, Left, Enter puts 0x18 back to 0x17. The result reports that a pick was made,
// not that the colours differ, so it is true although the palette equals the one from before.
TEST_F(ColorMenuTest, AColourChangedAndChangedBackStillCounts) {
  ASSERT_TRUE(RunMenu({kAltW, tui::kKeyEnter, tui::kKeyRight, tui::kKeyEnter, tui::kKeyEnter,
                       tui::kKeyLeft, tui::kKeyEnter, tui::kKeyEsc, kAltD}));
  EXPECT_TRUE(changed_);
  EXPECT_EQ(ui_.ui.Colors(), before_);
}

// Edits a colour in a group and then the message line, so Undo has to take back both kinds of
// edit. It also clears the changed result, unlike picking the old colour again by hand.
TEST_F(ColorMenuTest, UndoThenDoneChangesNothing) {
  ASSERT_TRUE(RunMenu({kAltW, tui::kKeyEnter, tui::kKeyRight, tui::kKeyEnter, tui::kKeyEsc, kAltM,
                       tui::kKeyUp, tui::kKeyEnter, kAltU, kAltD}));
  EXPECT_FALSE(changed_);
  EXPECT_EQ(ui_.ui.Colors(), before_);
  ColorState captured;
  CaptureColors(captured, before_);
  EXPECT_EQ(colors_.workingColors, captured.workingColors);
}

// Right moves the message line from 0x70 to 0x71, which lands in byte 20 of the file. Bytes 22 to
// 31 hold no colour, so they get recognisable values (66 for byte 22, 93 for byte 31) to show that
// they pass through the menu and the file unchanged. No Done key is needed: accepting the file
// name ends the menu.
TEST_F(ColorMenuTest, SaveWritesTheWorkingColoursWithBytes22To31AndClosesTheMenu) {
  for (size_t i = 22; i < 32; ++i) colors_.workingColors[i] = static_cast<uint8_t>(i * 3);
  ASSERT_TRUE(RunMenu({kAltM, tui::kKeyRight, tui::kKeyEnter, kAltS, tui::kKeyEnter}));
  EXPECT_TRUE(changed_);
  EXPECT_EQ(Seen(1).At(25, 28).ch, tui::BoxCharsOf(tui::BorderStyle::Double).topLeft);
  EXPECT_NE(Seen(1).RowText(28).find("Message Line Color"), std::string::npos);
  EXPECT_TRUE(Shows(Seen(4), "Filename to save to:"));

  const std::string bytes = ReadBytes("MINE.COL");
  ASSERT_EQ(bytes.size(), 32u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[20]), 0x71);
  for (size_t i = 22; i < 32; ++i) EXPECT_EQ(static_cast<uint8_t>(bytes[i]), i * 3) << i;

  // The next start reads them back: the same bytes, the same colours in force.
  ColorState next;
  tui::Palette inForce;
  ASSERT_EQ(LoadColorFile("MINE.COL", next, inForce), ColorFileStatus::Loaded);
  EXPECT_EQ(next.workingColors, colors_.workingColors);
  EXPECT_EQ(inForce, ui_.ui.Colors());
}

// The directory "nodir" does not exist, so creating the file fails. The fifth key accepts the name
// and brings up the warning on screen 5; the sixth dismisses it, and the menu closes with the
// calculated field at 0x18.
TEST_F(ColorMenuTest, ASaveThatCannotCreateTheFileWarnsClosesAndStillAppliesTheEdits) {
  ASSERT_TRUE(
      RunMenu({kAltC, tui::kKeyRight, tui::kKeyEnter, kAltS, tui::kKeyEnter, tui::kKeyEnter},
              "nodir/X.COL"));
  EXPECT_NE(Seen(1).RowText(30).find("Calculated Field Color"), std::string::npos);
  EXPECT_TRUE(Shows(Seen(5), " Unable to create file: nodir/X.COL "));
  EXPECT_TRUE(changed_);
  EXPECT_EQ(ui_.ui.Colors().calculatedField, 0x18);
}

TEST_F(ColorMenuTest, ACancelledSaveChooserClosesTheMenuAndAppliesTheEdits) {
  ASSERT_TRUE(RunMenu({kAltM, tui::kKeyRight, tui::kKeyEnter, kAltS, tui::kKeyEsc}));
  EXPECT_TRUE(changed_);
  EXPECT_EQ(ui_.ui.Colors().messageLine, 0x71);
  EXPECT_FALSE(std::filesystem::exists("MINE.COL"));
}

// Three runs share one directory and one recording. The old contents are read back after each
// refusal, which shows that the file is not touched before the user agrees.
TEST_F(ColorMenuTest, SaveAsksBeforeReplacingAFileAndRefusesOneThatIsInUse) {
  testing::WriteBytes("MINE.COL", "old colours");
  testing::WriteBytes("DESIGNS.MIX", "designs");
  // The offered name exists: Abort keeps it and the chooser open; Esc then closes the menu.
  ASSERT_TRUE(RunMenu({kAltS, tui::kKeyEnter, 'A', tui::kKeyEsc}));
  EXPECT_TRUE(Shows(Seen(2), " MINE.COL "));
  EXPECT_TRUE(Shows(Seen(2), " already exists. If you proceed, "));
  EXPECT_TRUE(Shows(Seen(3), "Filename to save to:"));
  EXPECT_EQ(ReadBytes("MINE.COL"), "old colours");
  // The open index file is refused.
  const std::string inUse = dir_ / "DESIGNS.MIX";
  const auto files = ui_.ui.InstallFilesInUse([&] { return std::vector<std::string>{inUse}; });
  ASSERT_TRUE(RunMenu({kAltS, tui::kKeyEnter, tui::kKeyEnter, tui::kKeyEsc}, inUse));
  // Screen numbers continue from the first run, so this one is counted from the end: the last read
  // took Esc, and the one before it took the Enter that dismissed the notice.
  EXPECT_TRUE(
      Shows(ui_.backend.Seen(ui_.backend.ReadCount() - 2), " The program reads this file: "));
  EXPECT_EQ(ReadBytes("DESIGNS.MIX"), "designs");
  // Proceed replaces the colour file.
  ASSERT_TRUE(RunMenu({kAltS, tui::kKeyEnter, 'P'}));
  EXPECT_EQ(ReadBytes("MINE.COL").size(), 32u);
}

// The same key is sent twice, first to the menu and then to the group. The final Esc closes the
// menu, and the script would have keys left over if the first F10 had done so.
TEST_F(ColorMenuTest, F10DoesNotCloseTheMenuButClosesAGroup) {
  ASSERT_TRUE(RunMenu({tui::kKeyF10, kAltW, tui::kKeyF10, tui::kKeyEsc}));
  EXPECT_TRUE(Shows(Seen(1), "Display Options:"));
  // The group window's corner at (24, 18).
  const uint8_t corner = tui::BoxCharsOf(tui::BorderStyle::Double).topLeft;
  EXPECT_EQ(Seen(2).At(24, 18).ch, corner);
  EXPECT_NE(Seen(3).At(24, 18).ch, corner) << "F10 closed the group";
  EXPECT_FALSE(changed_);
}

// Two buttons share the hotkey L. The first Alt-L leaves Field Label Colors active, and three
// Downs go from the second button to the fifth, Pick-List Colors, where Alt-L opens that group
// instead. The titles prove it: row 20 for group 2, row 26 for group 5.
TEST_F(ColorMenuTest, AltLOpensFieldLabelColoursUnlessPickListColoursIsActive) {
  ASSERT_TRUE(RunMenu({kAltL, tui::kKeyEsc, tui::kKeyDown, tui::kKeyDown, tui::kKeyDown, kAltL,
                       tui::kKeyEsc, kAltD}));
  // Group g's title stands on row 2g + 16.
  EXPECT_NE(Seen(1).RowText(20).find(" Label Colors "), std::string::npos);
  EXPECT_EQ(Seen(5).RowText(50).substr(0, 38), "Colors used for the pick list options.");
  EXPECT_NE(Seen(6).RowText(26).find(" Picklist Colors "), std::string::npos);
}

TEST(EditColorGroup, EachButtonPicksItsByteInAPickerBelowIt) {
  const char* titles[] = {" Window Colors ", " Label Colors ", " Entry Field Colors ",
                          " Push Button Colors ", " Picklist Colors "};
  const char* lastButton[] = {"Icons", "Active Hotkey", "Inactive", "Active Hotkey", "On Hotkey"};
  const char* firstHelp[] = {"Changes the border color of all windows.",
                             "The color of all other field labels.",
                             "Changes the color of a non-highlighted data entry field.",
                             "Changes the color of non-highlighted push buttons",
                             "Changes the color of the non-highlighted pick list options."};
  // Three Downs reach the group's fourth button, Enter opens its picker, and Left, Enter picks the
  // neighbouring colour. The five starting bytes (0x1E, 0x1F, 0x17, 0x2F, 0x1E) have a low digit
  // above zero, so Left has somewhere to go.
  for (int g = 1; g <= 5; ++g) {
    SCOPED_TRACE(titles[g - 1]);
    RecordingUi ui;
    ColorSet working = DefaultColorSet();
    const ColorSet start = working;
    ui.backend.PushKeys({tui::kKeyDown, tui::kKeyDown, tui::kKeyDown, tui::kKeyEnter, tui::kKeyLeft,
                         tui::kKeyEnter, tui::kKeyEsc});
    bool changed = false;
    ASSERT_TRUE(ui.Run([&] { changed = EditColorGroup(ui.ui, working, g); }));
    EXPECT_EQ(ui.backend.PendingEvents(), 0u);
    EXPECT_TRUE(changed);

    const tui::Screen& group = ui.backend.Seen(0);
    const tui::BoxChars box = tui::BoxCharsOf(tui::BorderStyle::Double);
    EXPECT_EQ(group.At(24, 2 * g + 16).ch, box.topLeft);
    EXPECT_EQ(group.At(53, 2 * g + 26).ch, box.bottomRight);
    EXPECT_NE(group.RowText(2 * g + 16).find(titles[g - 1]), std::string::npos);
    EXPECT_EQ(group.TextAt(44, 2 * g + 18, 6), " Done ");
    EXPECT_EQ(group.RowText(50).substr(0, std::string(firstHelp[g - 1]).size()), firstHelp[g - 1]);

    const tui::Screen& picker = ui.backend.Seen(4);
    // The picker opens lower for buttons further down, two rows for each of the three Downs, hence
    // the 6. In group 1 its top row is 27.
    const int row = 2 * g + 19 + 6;
    EXPECT_EQ(picker.At(30, row).ch, box.topLeft);
    EXPECT_NE(picker.RowText(row).find(lastButton[g - 1]), std::string::npos);

    // A group owns four consecutive bytes of the set, and the fourth button edits the last of
    // them: byte 3 for group 1, byte 19 for group 5. The loop below checks that no other byte
    // moved.
    const int edited = 4 * (g - 1) + 3;
    for (size_t i = 0; i < ColorSet::kSize; ++i) {
      if (i == static_cast<size_t>(edited))
        EXPECT_NE(working[i], start[i]) << i;
      else
        EXPECT_EQ(working[i], start[i]) << i;
    }
  }
}

TEST(EditColorGroup, EscInThePickerKeepsTheColourAndDoneCloses) {
  RecordingUi ui;
  ColorSet working = DefaultColorSet();
  const ColorSet start = working;
  ui.backend.PushKeys({tui::kKeyEnter, tui::kKeyRight, tui::kKeyEsc, tui::AltKey('D')});
  // Starts as true so that the false checked below must come from EditColorGroup.
  bool changed = true;
  ASSERT_TRUE(ui.Run([&] { changed = EditColorGroup(ui.ui, working, 1); }));
  EXPECT_FALSE(changed);
  EXPECT_EQ(working, start);
}

}  // namespace
}  // namespace kolvar
