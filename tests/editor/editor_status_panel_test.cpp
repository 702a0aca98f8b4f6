// The status panel at its exact places on both pages, for a few designs.

#include <gtest/gtest.h>

#include "editor/main_screen.h"
#include "editor_harness.h"
#include "form/load_design.h"

namespace kolvar::testing {
namespace {

using tui::KeyCode;
using tui::kKeyEnter;

/// Text expected at a column and row.
struct At {
  // Columns and rows count from 1, so the frame's top left corner is at column 1, row 1.
  int column, row;
  std::string text;
};

// Blanks in an expected text are part of the check: they prove that a longer text shown there
// earlier has been wiped, not just that the new text begins in the right place.
std::string Blanks(size_t n) { return std::string(n, ' '); }

/// Loads the records, goes to `position`, shows `page` and checks the texts there.
void ExpectPanel(const std::vector<MechRecord>& records, int position, int page,
                 const std::vector<At>& expected,
                 const std::function<void(const Seen&, const DesignTotals&)>& more = {}) {
  // The keys and the check below are only queued; they take effect inside RunEditor at the end.
  // The check captures by reference, which holds because the run finishes before this function
  // returns.
  EditorSession s;
  WriteIndexFile("A.MIX", records);
  // `position` counts from 0 and is the number of presses of kNextKey, so position 1 of two
  // records shows "Mech: 2/2".
  s.Key(kKeyEnter).Key(kNextKey, position);
  // The editor comes up on page 1, so only page 2 needs a key.
  if (page == 2) s.Key(tui::kKeyAlt2);
  s.Check([&](const Seen& seen) {
    // The length compared is that of the expected text, trailing blanks included. A text given
    // without its padding leaves the cells after it unchecked.
    for (const At& at : expected)
      EXPECT_EQ(seen.Text(at.column, at.row, static_cast<int>(at.text.size())), at.text)
          << "at column " << at.column << ", row " << at.row;
    // An empty std::function tests false, and calling it would throw, hence the guard for callers
    // that pass only texts. The totals are read while the session is still running, so they belong
    // to the design on the screen.
    if (more) more(seen, s.editor().Design().totals);
  });
  // One Esc ends a session that changed nothing; the tests that edit a design leave with Esc, 'P',
  // Esc.
  s.Key(tui::kKeyEsc);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

/// One equipment row: item id, amount, location code.
struct Row {
  int16_t id;
  // Tons, for items whose weight is chosen per row: 2.0 tons of LRM-10 ammunition at 12 shots a
  // ton show as 24. Items of fixed weight leave it at 0.
  double amount = 0;
  uint8_t location = 2;  // left torso
};
constexpr uint8_t kRightTorso = 3, kLeftLeg = 6;

/// A new 10-ton design with equipment rows from row 1 on.
MechRecord TenTons(std::string_view name, std::initializer_list<Row> rows) {
  MechRecord record = NamedRecord(name);
  // Index 0 is the form's row 1, which stands on screen row 8 of page 2. The order of the list
  // matters, since ammunition refers to a weapon in a row above it.
  int r = 0;
  for (const Row& row : rows) {
    record.equipmentId[r] = row.id;
    record.SetAmount(r, row.amount);
    record.equipmentLocation[r] = row.location;
    ++r;
  }
  return record;
}

// The two items add 15.0 tons to the 5.5 of an empty design: 20.5 in all, 10.5 over the limit of
// 10. Taking out row 2 alone makes the design legal again, which the test of the rule message
// relies on.
const MechRecord kOverweight = TenTons("Over", {{101}, {208, 0, kRightTorso}});

TEST(EditorStatusPanel, PageOneOfANewDesign) {
  // The second of two records is shown, so position and count are both seen to work. The start
  // columns on the right differ so that the colons line up in column 52: "Internal:" starts at 44,
  // "Gyro:" at 48. The weights add up to the total below them: 1.0 + 3.0 + 0.5 + 1.0 = 5.5, which
  // leaves 4.5 of 10 tons.
  ExpectPanel({NamedRecord("Alpha"), NamedRecord("Beta")}, 1, 1,
              {
                  {2, 2, "Page: 1/2   "},
                  {2, 3, "File: A.MIX" + Blanks(43)},
                  {2, 4, "Mech: 2/2   "},
                  {55, 2, Blanks(10)},
                  {56, 3, Blanks(9)},
                  {2, 48, Blanks(62)},
                  {5, 10, "Engine Rating:  10 Pellion    "},
                  {20, 11, " 1/ 2/ 0"},
                  {44, 7, "Internal: -  1.0  "},
                  {45, 8, "Cockpit: -  3.0  "},
                  {46, 9, "Engine: -  0.5  "},
                  {48, 10, "Gyro: -  1.0  "},
                  {44, 11, Blanks(17)},
                  {41, 12, Blanks(20)},
                  {42, 13, "Heat Sinks: -  0.0  "},
                  {47, 14, "Armor: -  0.0  "},
                  {43, 15, "Equipment: -  0.0  "},
                  {56, 16, "------"},
                  {38, 17, "Actual Tonnage:    5.5  +"},
                  {35, 18, "Remaining Tonnage:    4.5  "},
                  {8, 14, "Dissipates: 10 Heat   "},
                  {8, 17, "Points/Ton:   16.0  "},
                  {6, 18, "Armor Factor:    0/0   "},
                  {16, 21, "Internal/External"},
                  {2, 22, "         Head:   3"},
                  {2, 23, " Center Torso:   4 "},
                  {2, 24, "    L/R Torso:   3 "},
                  {2, 25, "      L/R Arm:   1 "},
                  {2, 26, "      L/R Leg:   2 "},
                  {2, 46, "Combat Value:      369"},
                  {2, 47, "Cost:          673,494" + Blanks(10)},
              });
}

TEST(EditorStatusPanel, TheTonnageLinesTellWhatIsLeftOrOver) {
  struct Case {
    const char* what;
    MechRecord record;
    std::string first, second;
    std::string rule;
  };
  // The mark after the actual tonnage is '+' with weight left, '-' when over and blank when
  // exactly full. In the full case 5.5 + 4.5 = 10.0, and the second line disappears instead of
  // showing 0.0; its 27 blanks cover the width of either text.
  const Case cases[] = {
      {"left over", TenTons("Left", {}), "Actual Tonnage:    5.5  +", "Remaining Tonnage:    4.5  ",
       ""},
      {"over", kOverweight, "Actual Tonnage:   20.5  -", "          Over By:   10.5  ",
       "Mech is overweight"},
      {"exactly full", TenTons("Full", {{520, 4.5}}), "Actual Tonnage:   10.0   ", Blanks(27), ""},
  };
  for (const Case& c : cases) {
    for (int page : {1, 2}) {
      // The comparisons happen inside ExpectPanel, so without this trace a failure would not tell
      // which design and page it came from.
      SCOPED_TRACE(std::string(c.what) + ", page " + std::to_string(page));
      // The same two lines stand on rows 17 and 18 of page 1 and on rows 46 and 47 of page 2.
      const int row = page == 1 ? 17 : 46;
      const std::string illegal = c.rule.empty() ? Blanks(9) : "[Illegal]";
      // The rule message is right-aligned in the 62 columns from column 2: "Mech is overweight"
      // has 18 characters, so 44 blanks come before it. Without a message the whole line must be
      // blank.
      ExpectPanel({c.record}, 0, page,
                  {{38, row, c.first},
                   {35, row + 1, c.second},
                   {56, 3, illegal},
                   {2, 48, Blanks(62 - c.rule.size()) + c.rule}});
    }
  }
}

TEST(EditorStatusPanel, IllegalAndTheRuleMessageComeAndGo) {
  EditorSession s;
  WriteIndexFile("A.MIX", {kOverweight});
  s.Keys({kKeyEnter, kEditKey, tui::kKeyPgDn});
  // The message has to be there before the edit, or finding it gone afterwards would prove
  // nothing.
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(56, 3, 9), "[Illegal]");
    EXPECT_EQ(seen.Text(2, 48, 62), Blanks(44) + "Mech is overweight");
  });
  s.Keys({tui::kKeyTab, tui::kKeyTab, tui::kKeySpace});  // row 2's AC/20 goes
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(56, 3, 9), Blanks(9));
    EXPECT_EQ(seen.Text(2, 48, 62), Blanks(62));
  });
  s.Text("AC/20");  // and comes back to its old place
  s.Check([&](const Seen& seen) {
    // Row 2 of the form is screen row 9. With the item back the design weighs 20.5 tons again, so
    // the mark and the message must return without leaving the page.
    EXPECT_EQ(seen.Text(2, 9, 5), "AC/20");
    EXPECT_EQ(seen.Text(56, 3, 9), "[Illegal]");
    EXPECT_EQ(seen.Text(2, 48, 62), Blanks(44) + "Mech is overweight");
  });
  s.Keys({tui::kKeyEsc, 'P', tui::kKeyEsc});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorStatusPanel, PageTwoShowsEachRowsColumnsAndTheSlotSummary) {
  // Row r of this list appears on screen row 7 + r, so the six items fill rows 8 to 13 and row 14
  // shows an empty row. Slots follow the tons where the weight is chosen: 1.0 ton of ammunition
  // takes 1, 2.0 tons take 2, and 1.5 tons of cargo are rounded up to 2.
  const MechRecord record = TenTons("Rows", {{303, 1.0},          // ammunition before any weapon
                                             {302},               // LRM-10: 12 shots a ton
                                             {101},               // no shots: keeps the reference
                                             {303, 2.0},          // LRM-10 ammunition, 2 tons
                                             {500, 0, kLeftLeg},  // a jump jet
                                             {520, 1.5}});        // cargo
  ExpectPanel({record}, 0, 2,
              {
                  {2, 2, "Page: 2/2   "},
                  {2, 6, "Name                 Ht  Dm Min Sht   Med    Lng    Wgt Crits Loc"},
                  {2, 8, "Ammo"},
                  {6, 8, " " + std::string("Nothing (0)") + Blanks(34)},
                  {58, 8, "  1"},
                  {2, 9, "LRM-10              "},
                  {22, 9, " 4   1  6  1-7   8-14  15-21"},
                  {58, 9, "  2"},
                  {22, 10, " 3   5     1-3   4-6    7-9 "},
                  {58, 10, "  1"},
                  {6, 11, " LRM-10 (24)" + Blanks(34)},
                  {58, 11, "  2"},
                  {58, 12, "  1"},
                  {53, 12, " 0.5 "},  // a jump jet of a 10-ton design
                  {58, 13, "  2"},
                  {22, 14, Blanks(29)},
                  {58, 14, "   "},
                  {25, 38, "        Head:"},
                  {25, 39, "Center Torso:"},
                  {25, 40, "   L/R Torso:"},
                  {25, 41, "     L/R Arm:"},
                  {25, 42, "     L/R Leg:"},
              },
              [](const Seen& seen, const DesignTotals& t) {
                auto n = [](int value) { return std::to_string(value); };
                // The used counts come from the design's totals, so this checks their place, the
                // limits and the padding, not the counting itself. The limits add up to the total:
                // 1 + 2 + 2 x 12 + 2 x 11 + 2 x 2 = 53. The widths fit one digit per location and
                // two for the total; a fuller design would need other widths.
                EXPECT_EQ(seen.Text(48, 38, 9), n(t.usedSlots[Head]) + " of 1   ");
                EXPECT_EQ(seen.Text(48, 39, 9), n(t.usedSlots[CenterTorso]) + " of 2   ");
                EXPECT_EQ(seen.Text(41, 40, 9), n(t.usedSlots[LeftTorso]) + " of 12  ");
                EXPECT_EQ(seen.Text(50, 40, 14), " /   " + n(t.usedSlots[RightTorso]) + " of 12  ");
                EXPECT_EQ(seen.Text(41, 41, 9), n(t.usedSlots[LeftArm]) + " of 11  ");
                EXPECT_EQ(seen.Text(50, 42, 15), " /   " + n(t.usedSlots[RightLeg]) + " of 2    ");
                EXPECT_EQ(seen.Text(38, 44, 26), "Criticals Used: " + n(t.totalSlots) + " of 53  ");
              });
}

TEST(EditorStatusPanel, AQuadCountsTwoSlotsPerFrontLegAndThirtyFiveInAll) {
  MechRecord quad = NamedRecord("Quad");
  // Body type 1 is the quad. Its front legs use the arm entries with 2 slots each instead of 11,
  // so the total drops from 53 to 53 - 22 + 4 = 35.
  quad.bodyType = 1;
  ExpectPanel({quad}, 0, 2, {}, [](const Seen& seen, const DesignTotals& t) {
    auto n = [](int value) { return std::to_string(value); };
    EXPECT_EQ(seen.Text(41, 41, 9), n(t.usedSlots[LeftArm]) + " of 2   ");
    EXPECT_EQ(seen.Text(50, 41, 14), " /   " + n(t.usedSlots[RightArm]) + " of 2   ");
    EXPECT_EQ(seen.Text(38, 44, 26), "Criticals Used: " + n(t.totalSlots) + " of 35  ");
  });
}

TEST(EditorStatusPanel, PageTwoShowsTheHeatBalanceRedWhenItBuildsUp) {
  struct Case {
    const char* what;
    MechRecord record;
    std::string text;
    bool warning;
  };
  // A laser makes 3 heat, an LRM-10 4, running 2; ten single heat sinks carry away 10.
  const Case cases[] = {
      {"a laser", TenTons("Cool", {{101}}), "Heat: 5 / 10", false},
      {"exactly even", TenTons("Even", {{302}, {302}}), "Heat: 10 / 10", false},
      {"four launchers", TenTons("Hot", {{302}, {302}, {302}, {302}}), "Heat: 18 / 10", true},
  };
  // The even case is the boundary: 4 + 4 + 2 = 10 against 10 is no build-up yet, so the warning
  // colour needs more heat than is carried away.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectPanel({c.record}, 0, 2, {{2, 44, c.text + Blanks(22 - c.text.size())}},
                [&c](const Seen& seen, const DesignTotals&) {
                  // The neighbouring label gives the panel's normal colours, so the test holds
                  // whatever attribute the editor draws the panel with. The high four bits are the
                  // background, the low four the text colour.
                  const tui::Attribute panel = seen.Attr(38, 44);  // "Criticals Used"
                  const tui::Attribute heat = seen.Attr(2, 44);
                  if (c.warning) {
                    EXPECT_EQ(heat & 0xF0, panel & 0xF0) << "on the panel's background";
                    EXPECT_EQ(heat & 0x0F, 0x0C) << "in bright red";
                  } else {
                    EXPECT_EQ(heat, panel);
                  }
                });
    // The heat balance belongs to page 2; page 1 must leave its place blank.
    ExpectPanel({c.record}, 0, 1, {{2, 44, Blanks(22)}});
  }
}

TEST(EditorStatusPanel, ALevelThreeItemMarksTheCost) {
  ExpectPanel({TenTons("Level 3", {{112}})}, 0, 1, {}, [](const Seen& seen, const DesignTotals&) {
    // The cost takes 22 columns, label included, and the mark the 10 after them, the same 10 that
    // are blank for a new design on page 1. The amount itself is not compared.
    const std::string cost = seen.Text(2, 47, 32);
    EXPECT_EQ(cost.substr(0, 6), "Cost: ");
    EXPECT_EQ(cost.substr(22), " (Level 3)");
  });
}

TEST(EditorStatusPanel, ThePositionAndCountShowWholeBeforeTheNameLabel) {
  const MechRecordBlock design = LoadDesign(NamedRecord("Atlas"), ShippedTables());
  const EquipmentList& list = ShippedTables().equipment.ForTechBase(0);
  const std::string file = "A.MIX";
  struct Case {
    int position;  // from 0
    int count;
    std::string shown;  // the 12 columns before the name's label
  };
  // "Mech: " stays while label and numbers fit 12 columns: "Mech: 1/1000" is exactly 12. "Mech:
  // 999/1000" would be 14, so the label gives way and the numbers stay whole. The largest pair,
  // "32767/32767", takes 11.
  const std::vector<Case> cases = {
      {5, 37, "Mech: 6/37  "},    {0, 1000, "Mech: 1/1000"},      {998, 1000, "999/1000    "},
      {0, 32767, "1/32767     "}, {32766, 32767, "32767/32767 "}, {12344, 12345, "12345/12345 "},
  };
  for (const Case& c : cases) {
    // The panel is drawn directly on a fresh screen, so a count of 32767 needs no file with that
    // many records and no case sees the text of the one before.
    tui::Screen screen(50);
    const StatusView view{design, list, file, c.position, c.count, false, 1, false};
    DrawStatusPanel(screen, view, 0x1A);
    EXPECT_EQ(screen.RowText(4).substr(1, 12), c.shown) << c.count;
  }
}

TEST(EditorStatusPanel, ThePageChangeClearsTheOtherPagesItems) {
  EditorSession s;
  // Page 2 of an overweight design, then page 1 of the next, lighter design: nothing of the
  // first design's page 2 may stay below page 1's form.
  WriteIndexFile("A.MIX", {kOverweight, NamedRecord("Alpha")});
  s.Keys({kKeyEnter, tui::kKeyAlt2});
  s.Check([&](const Seen& seen) {
    // ASSERT, because the later check for blanks means nothing unless page 2's items were really
    // drawn. It leaves only this lambda, not the test.
    ASSERT_EQ(seen.Text(38, 44, 15), "Criticals Used:");
    ASSERT_EQ(seen.Text(38, 46, 15), "Actual Tonnage:");
    ASSERT_EQ(seen.Text(35, 47, 17), "          Over By");
  });
  s.Keys({tui::kKeyAlt1, kNextKey});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(2, 6, 11), Blanks(11));  // page 2's header is gone
    EXPECT_EQ(seen.Text(2, 8, 4), Blanks(4));    // and its rows
    // 65 columns from column 2 reach column 66, the last one before the divider at 67.
    for (int row = 38; row <= 44; ++row)
      EXPECT_EQ(seen.Text(2, row, 65), Blanks(65)) << "the slot summary's row " << row;
    // These rows are checked from column 35 on, because the combat value and the cost stay at
    // their left on both pages.
    for (int row = 46; row <= 47; ++row)
      EXPECT_EQ(seen.Text(35, row, 32), Blanks(32)) << "page 2's tonnage line on row " << row;
    EXPECT_EQ(seen.Text(38, 17, 15), "Actual Tonnage:");  // page 1's own, once
    EXPECT_EQ(seen.Text(2, 46, 14), "Combat Value: ");    // the common items stay
    EXPECT_EQ(seen.Text(2, 47, 6), "Cost: ");
  });
  s.Key(tui::kKeyEsc);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

// The keeper draws the panel when anything it shows changed and leaves the cells alone when
// nothing did; after Forget (the area was blanked) it draws again.
TEST(StatusPanelKeeper, DrawsOnlyWhenWhatItShowsChanged) {
  const DataTables& tables = ShippedTables();
  const EquipmentList& list = tables.equipment.ForTechBase(0);
  MechRecordBlock design = LoadDesign(NamedRecord("Atlas"), tables);
  const std::string file = "A.MIX";
  tui::Screen screen(50);
  StatusPanelKeeper keeper;
  int page = 1;
  bool modified = false;
  // Draws after scribbling over "Combat Value:"; whether the panel was drawn again.
  auto drawsAgain = [&] {
    // The scribble lies on the first two letters of "Combat Value:". A redraw brings back "Co"; if
    // the keeper skips drawing, "##" remains. It also shows that the keeper goes by the view it is
    // given and not by the cells on the screen.
    screen.PutText(2, 46, "##", 0x07);
    keeper.Draw(screen, StatusView{design, list, file, 0, 1, modified, page, false}, 0x1F);
    return screen.TextAt(2, 46, 2) == "Co";
  };
  EXPECT_TRUE(drawsAgain()) << "the first time";
  EXPECT_FALSE(drawsAgain()) << "the same view again";
  // The changed design is loaded into the same variable, so the keeper cannot tell by the design's
  // address; it has to notice the new contents. Each step below changes one thing only, so a
  // redraw has a single possible cause.
  MechRecord heavier = design.record;
  heavier.tonnage = 55;
  design = LoadDesign(heavier, tables);
  EXPECT_TRUE(drawsAgain()) << "another design";
  EXPECT_FALSE(drawsAgain());
  page = 2;
  EXPECT_TRUE(drawsAgain()) << "the other page";
  modified = true;
  EXPECT_TRUE(drawsAgain()) << "the modified mark";
  // Nothing in the view changes here, so only Forget can cause the next redraw.
  keeper.Forget();
  EXPECT_TRUE(drawsAgain()) << "forgotten";
  EXPECT_FALSE(drawsAgain());
}

// The frame over rows 1..R-1 whatever R is: corners, sides, the divider at column 67 joined to
// the top and bottom lines, the title in its own colour, the message line blank.
TEST(MainWindow, TheFrameFitsTheRowsWithItsDividerTitleAndMessageLine) {
  constexpr tui::Attribute kLabel = 0x17, kHotkey = 0x1E, kMessage = 0x70;
  for (const int rows : {50, 30}) {
    SCOPED_TRACE(rows);
    tui::Screen screen(rows);
    // Every cell starts as 'x' in another attribute, so any cell the window fails to draw stands
    // out, the blank ones inside the frame included.
    screen.Fill(1, 1, 80, rows, 'x', 0x07);
    DrawMainWindow(screen, kLabel, kHotkey, kMessage);
    // The last row is the message line, so the frame's bottom line is one row above it.
    const int bottom = rows - 1;
    const auto at = [&](int column, int row) { return screen.At(column, row); };
    // Columns 37 and 46 are the line's cells right beside the title, which fills 38 to 45.
    const std::vector<std::pair<std::pair<int, int>, uint8_t>> frame = {
        {{1, 1}, 218},  {{80, 1}, 191},          {{1, bottom}, 192}, {{80, bottom}, 217},
        {{67, 1}, 194}, {{67, bottom}, 193},     {{2, 1}, 196},      {{37, 1}, 196},
        {{46, 1}, 196}, {{79, bottom}, 196},     {{1, 2}, 179},      {{80, bottom - 1}, 179},
        {{67, 2}, 179}, {{67, bottom - 1}, 179},
    };
    for (const auto& [where, ch] : frame)
      EXPECT_EQ(at(where.first, where.second), (tui::Cell{ch, kLabel}))
          << "column " << where.first << ", row " << where.second;
    EXPECT_EQ(screen.TextAt(38, 1, 8), " Kolvar ");
    // The blanks at both ends of the title have its colour too.
    EXPECT_EQ(at(38, 1).attr, kHotkey);
    EXPECT_EQ(at(45, 1).attr, kHotkey);
    EXPECT_EQ(at(2, 2), (tui::Cell{' ', kLabel}));
    EXPECT_EQ(at(79, bottom - 1), (tui::Cell{' ', kLabel}));
    // ASSERT stops at the first wrong column instead of reporting up to 80 failures for one
    // missing line.
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(at(column, rows), (tui::Cell{' ', kMessage})) << "column " << column;
  }
}

}  // namespace
}  // namespace kolvar::testing
