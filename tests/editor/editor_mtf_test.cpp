// MTF files in the editor: Open takes one as a new, unsaved design at the end of the open index
// file; a report's Save to File with a ".mtf" name writes the design as MTF.

#include <gtest/gtest.h>

#include <string>

#include "editor_harness.h"
#include "form/load_design.h"
#include "interchange/mtf_import.h"
#include "interchange/mtf_names.h"

namespace kolvar {
namespace {

using namespace kolvar::testing;
using tui::kKeyEnter;
using tui::kKeyEsc;

// These tests script a whole editor session in advance: keys, typed file names and checks are
// queued on an EditorSession, and the final run call plays them against the named index file. A
// check therefore sees the screen and editor state as they stand at its place in the script. Input
// files must be written before the run, and what the editor wrote is read back after it. Each
// script ends with the quit key so that the run returns.
std::string Fixture(const std::string& name) {
  return ReadBytes(std::string(KOLVAR_TEST_FIXTURES) + "/mtf/" + name);
}

TEST(EditorMtf, OpenTakesAnMtfFileAsANewModifiedDesignAtTheEnd) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha"});
  WriteBytes(s.Directory() + "/kit.mtf", Fixture("clan_omni.mtf"));
  s.Key(kKeyEnter);
  s.Key(kOpenKey);
  s.Check([&](const Seen& seen) {
    EXPECT_TRUE(seen.Shows("kit.mtf")) << "the chooser lists MTF files\n"
                                       << ScreenDump(seen.Screen());
  });
  s.ChooseFile("kit.mtf");
  s.Check([&](const Seen& seen) {
    EXPECT_FALSE(seen.Shows(" Warning ")) << ScreenDump(seen.Screen());
    EXPECT_TRUE(seen.Shows("[Modified]")) << ScreenDump(seen.Screen());
    EXPECT_EQ(NameShown(seen), Padded("Kit Fox Prime", 20));
    const EditorState& state = s.editor().State();
    EXPECT_TRUE(state.designModified);
    EXPECT_FALSE(state.browseMode);
    EXPECT_EQ(state.currentDesign.record.omniMech, 1);
    EXPECT_EQ(s.editor().FileName(), "A.MIX");
  });
  // Saving first means quitting has no change to ask about. Both names in the file afterwards show
  // that the import was added behind Alpha and did not replace it.
  s.Keys({kSaveKey, kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"),
            (std::vector<std::string>{"Alpha", "Kit Fox Prime"}));
}

TEST(EditorMtf, ChangesAreListedFirstAndAnUnholdableDesignChangesNothing) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha"});
  std::string uneven = Fixture("clan_omni.mtf");
  // The count 11 is the length of the text searched for, so only the value changes and the line
  // ending stays. If the fixture lost this text, find would give npos and replace would throw.
  uneven.replace(uneven.find("RA armor:10"), 11, "RA armor:8");
  WriteBytes(s.Directory() + "/uneven.mtf", uneven);
  std::string tripod = Fixture("clan_omni.mtf");
  tripod.replace(tripod.find("Config:Biped Omnimech"), 21, "Config:Tripod");
  WriteBytes(s.Directory() + "/tripod.mtf", tripod);
  s.Key(kKeyEnter);
  // The refused file goes first, while Alpha is still unmodified in browse mode, so any trace of
  // the import would show.
  s.Key(kOpenKey).ChooseFile("tripod.mtf");
  s.Check([&](const Seen& seen) {
    EXPECT_TRUE(seen.Shows(" Warning ")) << ScreenDump(seen.Screen());
    EXPECT_TRUE(seen.Shows("a tripod")) << ScreenDump(seen.Screen());
  });
  s.Key(kKeyEnter);
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(NameShown(seen), Padded("Alpha", 20));
    EXPECT_FALSE(s.editor().State().designModified);
    EXPECT_TRUE(s.editor().State().browseMode);
  });
  s.Key(kOpenKey).ChooseFile("uneven.mtf");
  s.Check([&](const Seen& seen) {
    EXPECT_TRUE(seen.Shows(" Warning ")) << ScreenDump(seen.Screen());
    EXPECT_TRUE(seen.Shows("armour differ (10 and 8)")) << ScreenDump(seen.Screen());
  });
  // Here the warning only lists changes, so Enter carries on with the import, whereas after the
  // tripod it left Alpha in place.
  s.Key(kKeyEnter);
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(NameShown(seen), Padded("Kit Fox Prime", 20));
    // The record has one armour value for both arms: from 10 and 8 it takes 8.
    EXPECT_EQ(s.editor().State().currentDesign.record.armorArm, 8);
    EXPECT_TRUE(s.editor().State().designModified);
  });
  // Cancel and Proceed drop the imported design: the file keeps its one record.
  s.Keys({kKeyEsc, 'P', kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"), (std::vector<std::string>{"Alpha"}));
}

TEST(EditorMtf, SaveToFileWithAnMtfNameWritesTheDesign) {
  EditorSession s;
  MechRecord locust = NamedRecord("Locust LCT-1V");
  locust.tonnage = 20;
  locust.walkMP = 8;
  locust.strictness = Rigid;
  locust.equipmentId[0] = 101;
  locust.equipmentLocation[0] = 1;
  WriteIndexFile("A.MIX", {locust});
  s.Key(kKeyEnter);
  s.Keys({tui::AltKey('V'), tui::AltKey('B'), tui::AltKey('P'), tui::AltKey('F')});
  s.ChooseFile("locust.mtf");
  s.Check([&](const Seen& seen) {
    EXPECT_FALSE(seen.Shows(" Warning ")) << ScreenDump(seen.Screen());
  });
  s.Keys({kKeyEsc, kKeyEsc, kQuitKey});
  EXPECT_EQ(s.Run({"A.MIX"}), 0);
  const std::string text = ReadBytes(s.Directory() + "/locust.mtf");
  // The name is split at its blank, "Locust LCT-1V" giving chassis "Locust" and model "LCT-1V".
  ASSERT_NE(text.find("chassis:Locust\r\nmodel:LCT-1V\r\n"), std::string::npos) << text;
  MtfNames names;
  std::string error;
  ASSERT_TRUE(LoadMtfNames(std::string(KOLVAR_TEST_DATA) + "/MTFNAMES", names, error)) << error;
  // Reading the written text back checks the export by its meaning, field for field, without
  // fixing the rest of its layout.
  const MtfImport imported = ImportMtf(text, ShippedTables(), names);
  ASSERT_TRUE(imported.Accepted()) << imported.refusal;
  // The design as the editor showed it (its heat sinks raised to 10 on loading).
  EXPECT_EQ(imported.record,
            LoadDesign(ReadIndexFile(s.Directory() + "/A.MIX")[0], ShippedTables()).record);
}

}  // namespace
}  // namespace kolvar
