// The colour set: defaults, colour files of every length, capture and apply.

#include "config/color_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "support/temp_dir.h"

namespace kolvar {
namespace {

namespace fs = std::filesystem;

// Checks how colours move between a 32-byte file, the working set and the palette in force. The
// first 22 bytes are colours, and the other ten are kept and written back without reaching the
// palette. Files made by the fixture hold 0x40 + i at byte i, so a value found in a field or in
// the set tells which byte it came from. Loading fills both the working set and the palette, while
// capture and apply copy colours between those two.
class ColorFileTest : public ::testing::Test {
 protected:
  /// A file of n bytes: byte i is 0x40 + i.
  std::string WriteFile(const char* name, size_t n) {
    const fs::path path = dir_ / name;
    std::ofstream file(path, std::ios::binary);
    for (size_t i = 0; i < n; ++i) file.put(static_cast<char>(0x40 + i));
    return path.string();
  }
  std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  testing::TempDir temp_{"colors"};
  fs::path dir_{temp_.Path()};
  ColorState state;
  tui::Palette palette;
};

// The same bytes are read by index and by name: windowTitle is byte 2 and messageLine byte 20. The
// ten bytes after the colours default to zero.
TEST(ColorSetDefaults, AreTheBuiltInColours) {
  const ColorSet d = DefaultColorSet();
  const std::array<uint8_t, 22> expected = {0x17, 0x1F, 0x1C, 0x1E, 0x17, 0x18, 0x1E, 0x1F,
                                            0x30, 0x3F, 0x1A, 0x17, 0x20, 0x2E, 0x2F, 0x2F,
                                            0x30, 0x3E, 0x1F, 0x1E, 0x70, 0x17};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(d[i], expected[i]) << "byte " << i;
  for (size_t i = 22; i < 32; ++i) EXPECT_EQ(d[i], 0) << "byte " << i;
  EXPECT_EQ(d.windowTitle, 0x1C);
  EXPECT_EQ(d.messageLine, 0x70);
}

// With the 0x40 + i pattern, windowTitle at 0x42 is byte 2 and calculatedField at 0x55 is byte 21,
// the last colour. Bytes 22 and 31 mark both ends of the part that only the working set keeps.
TEST_F(ColorFileTest, AFullFilePutsItsFirst22BytesIntoForceAndKeepsAll32) {
  const std::string path = WriteFile("full.col", 32);
  EXPECT_TRUE(LoadColorFile(path, state, palette).Ok());
  EXPECT_EQ(palette.windowBorder, 0x40);
  EXPECT_EQ(palette.windowTitle, 0x42);
  EXPECT_EQ(palette.listOff, 0x50);  // bytes 16-19 come from the file when it has them
  EXPECT_EQ(palette.messageLine, 0x54);
  EXPECT_EQ(palette.calculatedField, 0x55);
  EXPECT_EQ(state.workingColors[22], 0x56);
  EXPECT_EQ(state.workingColors[31], 0x5F);
}

// A file that is too long is no error: the bytes from 32 on are ignored, and byte 31 still holds
// 0x5F.
TEST_F(ColorFileTest, OnlyTheFirst32BytesOfALongerFileAreRead) {
  const std::string path = WriteFile("long.col", 40);
  EXPECT_TRUE(LoadColorFile(path, state, palette).Ok());
  EXPECT_EQ(state.workingColors[31], 0x5F);
  EXPECT_EQ(palette.calculatedField, 0x55);
}

// A failed load still changes the palette: the border goes from 0x01 to the default 0x17. The
// pick-list colours are the exception and stay at 0x07 and 0x0F, where the default set has 0x30
// for byte 16.
TEST_F(ColorFileTest, AShortOrMissingFileGivesTheDefaultsAndKeepsThePickListColours) {
  const std::string shortFile = WriteFile("short.col", 10);
  const std::string missing = (dir_ / "none.col").string();
  struct Case {
    const std::string& path;
    FailureKind kind;
    const char* reason;
  };
  // The cases hold references to the two path strings, which therefore have to be declared outside
  // the loop.
  for (const Case& c : {Case{shortFile, FailureKind::TooShort, "it holds 10 bytes, not 32"},
                        Case{missing, FailureKind::System, "No such file or directory"}}) {
    SCOPED_TRACE(c.path);
    tui::Palette inForce;
    inForce.windowBorder = 0x01;
    inForce.listOff = 0x07;  // a monochrome screen's pick-list colours
    inForce.listOn = 0x0F;
    ColorState s;
    // The default set has zero in this byte, so 0x99 surviving the call shows that the working set
    // was not reset to the defaults either.
    s.workingColors[22] = 0x99;
    const Status loaded = LoadColorFile(c.path, s, inForce);
    ASSERT_FALSE(loaded.Ok());
    EXPECT_EQ(loaded.Error().kind, c.kind);
    EXPECT_EQ(loaded.Error().path, c.path);
    EXPECT_EQ(loaded.Error().reason, c.reason);
    EXPECT_EQ(inForce.windowBorder, 0x17);
    EXPECT_EQ(inForce.messageLine, 0x70);
    EXPECT_EQ(inForce.listOff, 0x07);
    EXPECT_EQ(inForce.listOn, 0x0F);
    EXPECT_EQ(s.workingColors[22], 0x99);  // nothing was read
  }
}

// Runs the whole round trip: load, change one colour in force, capture, save, load again. Capture
// puts 0x4E into byte 3, where the file had 0x43, and leaves bytes 22 to 31 as loaded. If it
// rebuilt the set from the palette alone, those ten bytes would be lost at the next save.
TEST_F(ColorFileTest, CaptureOverwritesOnlyTheColoursSoTheReservedBytesAreSavedAgain) {
  const std::string path = WriteFile("full.col", 32);
  ASSERT_TRUE(LoadColorFile(path, state, palette).Ok());
  palette.windowIcons = 0x4E;
  CaptureColors(state, palette);
  EXPECT_EQ(state.workingColors.windowIcons, 0x4E);
  EXPECT_EQ(state.workingColors[22], 0x56);
  const std::string saved = (dir_ / "saved.col").string();
  ASSERT_TRUE(SaveColorFile(saved, state.workingColors).Ok());
  const std::vector<uint8_t> bytes = ReadBytes(saved);
  ASSERT_EQ(bytes.size(), 32u);
  EXPECT_EQ(bytes[3], 0x4E);
  for (size_t i = 22; i < 32; ++i) EXPECT_EQ(bytes[i], 0x40 + i) << "byte " << i;
  // Loading it again gives the colours that were in force.
  tui::Palette again;
  ColorState reloaded;
  EXPECT_TRUE(LoadColorFile(saved, reloaded, again).Ok());
  EXPECT_EQ(again, palette);
}

// The old file is longer than a colour set, so a size of 32 afterwards shows that it was truncated
// and not just overwritten at the front. The refused path lies in directories that do not exist;
// saving reports that and does not create them.
TEST_F(ColorFileTest, SavingReplacesAnyFileAndReportsOneThatCannotBeCreated) {
  const std::string path = WriteFile("old.col", 40);
  EXPECT_TRUE(SaveColorFile(path, DefaultColorSet()).Ok());
  EXPECT_EQ(ReadBytes(path).size(), 32u);
  const Status refused =
      SaveColorFile((dir_ / "no" / "such" / "dir.col").string(), DefaultColorSet());
  ASSERT_FALSE(refused.Ok());
  EXPECT_EQ(refused.Error().reason, "No such file or directory");
}

// Byte i gets the value i + 1, so no two colours are alike and a swapped pair would show:
// buttonActiveHotkey, byte 15, must be 16. The final comparison can cover whole sets because bytes
// 22 to 31 are left at their initial values in both states.
TEST(ApplyColors, IsTheReverseOfCapture) {
  tui::Palette palette;
  ColorState state;
  for (size_t i = 0; i < ColorSet::kColorBytes; ++i)
    state.workingColors[i] = static_cast<uint8_t>(i + 1);
  ApplyColors(state, palette);
  EXPECT_EQ(palette.windowBorder, 1);
  EXPECT_EQ(palette.buttonActiveHotkey, 16);
  EXPECT_EQ(palette.calculatedField, 22);
  ColorState captured;
  CaptureColors(captured, palette);
  EXPECT_EQ(captured.workingColors, state.workingColors);
}

}  // namespace
}  // namespace kolvar
