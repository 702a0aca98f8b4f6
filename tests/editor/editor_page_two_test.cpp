// Page 2: the equipment rows' item fields (name search, arrows, clearing keys, Ins and Del),
// their amount and location fields, and the equipment selection list.

#include <gtest/gtest.h>

#include <cstdio>

#include "editor/field_ids.h"
#include "editor_harness.h"

namespace kolvar::testing {
namespace {

using tui::KeyCode;
using tui::kKeyBackspace;
using tui::kKeyDel;
using tui::kKeyDown;
using tui::kKeyEnd;
using tui::kKeyEnter;
using tui::kKeyEsc;
using tui::kKeyHome;
using tui::kKeyIns;
using tui::kKeyLeft;
using tui::kKeyPgDn;
using tui::kKeyRight;
using tui::kKeyTab;

// Plays scripted keys against the editor and compares both the drawn equipment rows and the record
// behind them. A test writes A.MIX, queues keys and checks on an EditorSession, and then RunEditor
// plays the queue in order, so a check sees the state left by the keys queued before it.
// PageTwoSession packs the common start and end of such a script, and its Finish is what runs it.
// Locals captured by reference in a check must therefore live until Finish or RunEditor returns.
constexpr uint8_t kDoubleTopLeft = 201, kDoubleBottomLeft = 200;

/// The screen row of equipment row n.
constexpr int RowOf(int n) { return n + 7; }
// Reads the full 20 columns of the name, so expected names are padded to 20 and the remains of a
// longer earlier name would fail the comparison.
std::string ItemShown(const Seen& seen, int n) { return seen.Text(2, RowOf(n), 20); }

/// Thirty different items of fixed weight, one per row.
MechRecord FullRecord() {
  // The tests below count on these places: row 5 holds 104 (ER Medium Laser), row 29 holds 300
  // (LRM-5) and row 30 holds 302 (LRM-10). As no id occurs twice, a row that moves to the wrong
  // place shows up.
  constexpr int16_t kIds[kEquipmentRows] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109,
                                            110, 111, 112, 200, 202, 204, 206, 208, 210, 212,
                                            214, 216, 218, 220, 222, 224, 226, 228, 300, 302};
  MechRecord record = NamedRecord("Full");
  record.tonnage = 100;
  for (int r = 0; r < kEquipmentRows; ++r) record.equipmentId[r] = kIds[r];
  return record;
}

// Copies the ids into a vector, so a test can build the expected rows with insert, erase and
// push_back and compare them in one step.
std::vector<int> Ids(const MechRecord& record) {
  return std::vector<int>(record.equipmentId.begin(), record.equipmentId.end());
}

/// A session in edit mode on page 2 of the design in A.MIX, row 1 active.
struct PageTwoSession {
  explicit PageTwoSession(const MechRecord& record = NamedRecord("Empty")) {
    // The member s is already built when this body runs, so the file is written with the session
    // in place. Enter then accepts the file prompt, the edit key leaves browse mode and PgDn turns
    // to page 2.
    WriteIndexFile("A.MIX", {record});
    s.Keys({kKeyEnter, kEditKey, kKeyPgDn});
  }
  // Queues the check rather than looking at once. The id is captured by value because the
  // parameter is gone when the script runs.
  void ExpectActive(int id) {
    s.Check([this, id](const Seen&) { EXPECT_EQ(s.editor().CurrentForm().ActiveId(), id); });
  }
  /// Leaves edit mode discarding any change, and quits.
  void Finish(bool changed = true) {
    // Esc asks for confirmation when the design was changed, and P answers it. Pass false when the
    // script leaves the design unmodified, or P would arrive with no question open.
    s.Key(kKeyEsc);
    if (changed) s.Key('P');
    s.Key(kQuitKey);
    // The queued script runs here, so this call comes last in a test; keys and checks added after
    // it would not be played.
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  }
  EditorSession s;
};

// ---------------------------------------------------------------- the item field

TEST(EditorPageTwo, TypingFindsTheFirstItemWhoseNameBeginsWithTheText) {
  struct Case {
    std::string typed;
    const char* shown;
  };
  // The text grows with each key and picks the first name that begins with it, ignoring case. When
  // the longer text fits no name, the last character starts a new search: "LAZ" goes from Large
  // Laser to a search for "Z", which finds nothing. "ac/2" stays on AC/2 although AC/20 begins
  // with it too, and the further "0" moves on to AC/20.
  const Case cases[] = {
      {"L", "Large Laser"},
      {"LA", "Large Laser"},
      {"LR", "LRM-5"},
      {"lb", "LB 2-X AC"},
      {"LAZ", "----"},  // "LAZ" and "Z" begin no name: the row is cleared
      {"LRMQ", "----"},
      {"g", "Gauss Rifle"},
      {"ac/2", "AC/2"},
      {"ac/20", "AC/20"},
      {"MA", "Machine Gun"},
      {"MAS", "MASC"},
      {"MM", "Medium Laser"},  // "MM" begins no name:
                               // "M" alone
      {" ", "----"},           // no name begins with a blank
      {"j", "Jump Jet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + c.typed + "\"");
    // A new session for each case, so no earlier typing is left to extend the search text.
    PageTwoSession f;
    f.s.Text(c.typed);
    f.s.Check([&](const Seen& seen) {
      EXPECT_EQ(ItemShown(seen, 1), Padded(c.shown, 20));
      // A match does not move the focus on; the next character must still reach the same item
      // field.
      EXPECT_EQ(f.s.editor().CurrentForm().ActiveId(), kFirstItemFieldId);
    });
    f.Finish();
  }
}

TEST(EditorPageTwo, SpaceBackspaceHomeAndEndClearTheRow) {
  for (KeyCode key : {tui::kKeySpace, kKeyBackspace, kKeyHome, kKeyEnd}) {
    SCOPED_TRACE("key " + std::to_string(key));
    MechRecord record = NamedRecord("One");
    // The row needs an item first, because clearing an empty row would change nothing and prove
    // nothing.
    record.equipmentId[0] = 101;
    PageTwoSession f(record);
    f.s.Check([&](const Seen& seen) { EXPECT_EQ(ItemShown(seen, 1), Padded("Medium Laser", 20)); });
    f.s.Key(key);
    f.s.Check([&](const Seen& seen) {
      EXPECT_EQ(ItemShown(seen, 1), Padded("----", 20));
      // The columns filled from the item must go blank with the name: 22 to 50, 53 to 57, 58 to 60
      // and 64 to 66.
      EXPECT_EQ(seen.Text(22, RowOf(1), 29), std::string(29, ' '));
      EXPECT_EQ(seen.Text(53, RowOf(1), 5), std::string(5, ' '));
      EXPECT_EQ(seen.Text(58, RowOf(1), 3), "   ");
      EXPECT_EQ(seen.Text(64, RowOf(1), 3), "   ");
      // Id 0 is how the record stores an empty row.
      EXPECT_EQ(f.s.editor().Design().record.equipmentId[0], 0);
      EXPECT_EQ(seen.Text(55, 2, 10), "[Modified]");
    });
    f.Finish();
  }
}

TEST(EditorPageTwo, TheArrowsStopAtTheSeparatorAndAtTheLastEntry) {
  PageTwoSession f;
  f.s.Key(kKeyLeft);  // already "----": nothing changes
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(ItemShown(seen, 1), Padded("----", 20));
    EXPECT_FALSE(f.s.editor().State().designModified);
  });
  f.s.Key(kKeyRight);
  f.s.Check([&](const Seen& seen) { EXPECT_EQ(ItemShown(seen, 1), Padded("Small Laser", 20)); });
  // The first Left returns from Small Laser to the separator and the second stays there, so the
  // list does not wrap round to its last entry.
  f.s.Keys({kKeyLeft, kKeyLeft});
  f.s.Check([&](const Seen& seen) { EXPECT_EQ(ItemShown(seen, 1), Padded("----", 20)); });
  f.s.Text("fi");  // the last entry of the Inner Sphere list
  // Right on the last entry must leave Filler in place; wrapping would show the separator instead.
  f.s.Keys({kKeyRight});
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(ItemShown(seen, 1), Padded("Filler", 20));
    EXPECT_EQ(f.s.editor().Design().record.equipmentId[0], 521);
  });
  // One step back shows that the row still stands on the last entry after the Right that had no
  // effect.
  f.s.Key(kKeyLeft);
  f.s.Check([&](const Seen& seen) { EXPECT_EQ(ItemShown(seen, 1), Padded("Cargo", 20)); });
  f.Finish();
}

TEST(EditorPageTwo, InsAndDelOnRowFiveOfAFullPageMoveTheRowsBelowIt) {
  // The expected rows are built by hand for row 5, which is index 4. Ins puts a 0 there and pushes
  // 302 off the end; Del takes 104 out and a 0 fills row 30.
  const std::vector<int> full = Ids(FullRecord());
  std::vector<int> inserted = full;
  inserted.insert(inserted.begin() + 4, 0);
  inserted.pop_back();
  std::vector<int> deleted = full;
  deleted.erase(deleted.begin() + 4);
  deleted.push_back(0);
  // Del after Ins removes the blank row again and the others return to their places, but the item
  // pushed off the end does not come back, so row 30 stays empty.
  std::vector<int> insertedThenDeleted = full;
  insertedThenDeleted.back() = 0;
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    std::vector<int> ids;
    double tonsLost;  // the recalculation follows the change
  };
  const Case cases[] = {
      {"Ins: the last row (LRM-10) is lost", {kKeyIns}, inserted, 5.0},
      {"Del: row 5 (ER Medium Laser) is gone", {kKeyDel}, deleted, 1.0},
      {"Ins then Del", {kKeyIns, kKeyDel}, insertedThenDeleted, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageTwoSession f(FullRecord());
    // Filled by the first check and read by the last one, both during Finish. The expected total
    // is thus relative to the full page and needs no fixed sum.
    double equipmentBefore = 0;
    f.s.Check([&](const Seen&) { equipmentBefore = f.s.editor().Design().totals.equipmentWeight; });
    // Rows with a fixed-weight item offer their location, so each row takes two Tabs.
    f.s.Key(kKeyTab, 8);
    // Item fields are numbered 60 plus the row, so eight Tabs at two a row lead from 61 to 65.
    f.ExpectActive(65);
    for (KeyCode key : c.keys) f.s.Key(key);
    f.s.Check([&](const Seen& seen) {
      const MechRecordBlock& design = f.s.editor().Design();
      EXPECT_EQ(Ids(design.record), c.ids);
      EXPECT_EQ(f.s.editor().CurrentForm().ActiveId(), 65);  // the focus stays on the row
      const EquipmentList& list = ShippedTables().equipment.ForTechBase(0);
      for (int n = 1; n <= kEquipmentRows; ++n) {
        // Find gives null for the 0 of an empty row, which is why the separator is expected there.
        const EquipmentItem* item = list.Find(c.ids[n - 1]);
        EXPECT_EQ(ItemShown(seen, n), Padded(item ? item->name : "----", 20)) << "row " << n;
      }
      // The total has to drop by the weight of the item that left: 5 tons for the LRM-10, 1 ton
      // for the ER Medium Laser.
      EXPECT_DOUBLE_EQ(design.totals.equipmentWeight, equipmentBefore - c.tonsLost);
    });
    f.Finish();
  }
}

TEST(EditorPageTwo, DelOnTheLastRowEmptiesIt) {
  PageTwoSession f(FullRecord());
  // Two Tabs for each of the 29 rows above lead to item field 90, which is row 30.
  f.s.Key(kKeyTab, 58);
  f.ExpectActive(90);
  f.s.Keys({kKeyDel});
  f.s.Check([&](const Seen& seen) {
    std::vector<int> ids = Ids(FullRecord());
    ids.back() = 0;
    EXPECT_EQ(Ids(f.s.editor().Design().record), ids);
    EXPECT_EQ(ItemShown(seen, 30), Padded("----", 20));
    // With no row below to move up, the row above must keep its item.
    EXPECT_EQ(ItemShown(seen, 29), Padded("LRM-5", 20));
  });
  f.Finish();
}

TEST(EditorPageTwo, DiscardingAnInsertedRowBringsEveryRowBack) {
  PageTwoSession f(FullRecord());
  // Ins drops LRM-10 from row 30, and a Del would not bring it back, so this shows that discarding
  // restores the whole record and not just the shifted rows.
  f.s.Key(kKeyTab, 8).Keys({kKeyIns, kKeyEsc, 'P'});
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(Ids(f.s.editor().Design().record), Ids(FullRecord()));
    EXPECT_EQ(ItemShown(seen, 5), Padded("ER Medium Laser", 20));
    EXPECT_EQ(ItemShown(seen, 30), Padded("LRM-10", 20));
  });
  // Esc and P were already sent above, so the script ends with the quit key alone instead of going
  // through Finish.
  f.s.Key(kQuitKey);
  EXPECT_EQ(f.s.RunEditor("A.MIX"), 0);
}

// ---------------------------------------------------------------- amount and location

TEST(EditorPageTwo, AnEmptyRowShowsBlanksAndOnlyItsItemCanBeEntered) {
  // Row 1 stays empty and row 2 gets a Medium Laser, so the Tab order passes one row of each kind.
  MechRecord record = NamedRecord("One");
  record.equipmentId[1] = 101;
  PageTwoSession f(record);
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(53, RowOf(1), 5), std::string(5, ' '));
    EXPECT_EQ(seen.Text(64, RowOf(1), 3), "   ");
    EXPECT_EQ(seen.Text(53, RowOf(2), 5), " 1.0 ");  // a fixed weight
  });
  f.s.Key(kKeyTab);
  f.ExpectActive(62);  // the empty row's amount and location are skipped
  // From item field 62 the focus jumps to location field 202, passing over the amount field of row
  // 2.
  f.s.Key(kKeyTab);
  f.ExpectActive(202);  // a fixed weight's amount too, but not its location
  // Moving the focus changes nothing in the design, so Esc asks no question.
  f.Finish(false);
}

TEST(EditorPageTwo, AMascRowStepsByWholeTonsWhereCargoStepsByHalfTons) {
  struct Case {
    const char* typed;
    const char* first;
    const char* next;
    double nextTons;
  };
  // Both items have a weight the user chooses, so Tab stops at amount field 151. One Right then
  // takes MASC from 1.0 to 2.0 and Cargo from 0.5 to 1.0.
  for (const Case& c : {Case{"MAS", " 1.0", " 2.0", 2.0}, Case{"CAR", " 0.5", " 1.0", 1.0}}) {
    SCOPED_TRACE(c.typed);
    PageTwoSession f;
    f.s.Text(c.typed).Key(kKeyTab);
    f.ExpectActive(151);
    f.s.Check([&](const Seen& seen) { EXPECT_EQ(seen.Text(53, RowOf(1), 4), c.first); });
    f.s.Key(kKeyRight);
    f.s.Check([&](const Seen& seen) {
      EXPECT_EQ(seen.Text(53, RowOf(1), 4), c.next);
      // Amount counts rows from 0, so 0 means row 1 on the screen.
      EXPECT_EQ(f.s.editor().Design().record.Amount(0), c.nextTons);
    });
    f.s.Keys({kKeyLeft, kKeyLeft});  // the second stops at the first choice
    f.s.Check([&](const Seen& seen) { EXPECT_EQ(seen.Text(53, RowOf(1), 4), c.first); });
    f.Finish();
  }
}

TEST(EditorPageTwo, AMascRowsAmountListShowsOneToTwelveTons) {
  PageTwoSession f;
  f.s.Text("MAS").Keys({kKeyTab, kKeyEnter});
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Screen().At(51, RowOf(1) - 1).ch, kDoubleTopLeft) << ScreenDump(seen.Screen());
    EXPECT_EQ(seen.Screen().At(51, RowOf(1) + 12).ch, kDoubleBottomLeft);
    for (int i = 0; i < 12; ++i) {
      char text[8];
      std::snprintf(text, sizeof text, "%4.1f", i + 1.0);
      EXPECT_EQ(seen.Text(52, RowOf(1) + i, 4), text) << "line " << i + 1;
    }
  });
  // The list opens on the current 1.0, so two steps down reach 3.0.
  f.s.Keys({kKeyDown, kKeyDown, kKeyEnter});
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(53, RowOf(1), 4), " 3.0");
    EXPECT_EQ(f.s.editor().Design().record.Amount(0), 3.0);
  });
  f.Finish();
}

TEST(EditorPageTwo, AnItemNotInTheNewTechBasesListIsRemoved) {
  MechRecord record = NamedRecord("Switch");
  record.equipmentId[0] = 101;  // Medium Laser: Inner Sphere only
  record.equipmentId[1] = 104;  // ER Medium Laser: in both lists
  record.equipmentId[2] = 208;  // AC/20: Inner Sphere only
  EditorSession s;
  WriteIndexFile("A.MIX", {record});
  // PageTwoSession does not fit here, because the tech base must be switched to Clan on page 1,
  // with Tab and c, before PgDn.
  s.Keys({kKeyEnter, kEditKey, kKeyTab, 'c', kKeyPgDn});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(ItemShown(seen, 1), Padded("----", 20));
    EXPECT_EQ(ItemShown(seen, 2), Padded("ER Medium Laser", 20));
    EXPECT_EQ(ItemShown(seen, 3), Padded("----", 20));
    EXPECT_EQ(seen.Text(22, RowOf(1), 29), std::string(29, ' '));
    EXPECT_EQ(seen.Text(22, RowOf(2), 3), " 5 ");  // the Clan entry's heat
    const MechRecord& now = s.editor().Design().record;
    EXPECT_EQ(now.equipmentId[0], 0);
    EXPECT_EQ(now.equipmentId[1], 104);
    EXPECT_EQ(now.equipmentId[2], 0);
  });
  s.Keys({kSaveKey, kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  // Reading the file back shows that the removed items are gone from the saved record too, not
  // just from the screen.
  const MechRecord saved = ReadIndexFile(s.Directory() + "/A.MIX")[0];
  EXPECT_EQ(saved.techBase, 1);
  EXPECT_EQ(saved.equipmentId[0], 0);
  EXPECT_EQ(saved.equipmentId[2], 0);
}

// ---------------------------------------------------------------- the selection list

TEST(EditorSelectionList, IsFifteenLinesHighAndShrinksNearTheBottom) {
  struct Case {
    int row;  // equipment row 1..30
    int top;
    int bottom;
  };
  // 100 entries: at most 14 lines show; the window ends above row 50 - 2.
  const Case cases[] = {{1, 7, 22}, {20, 26, 41}, {26, 32, 47}, {27, 33, 47}, {30, 36, 47}};
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    PageTwoSession f;
    // The rows are empty and offer just their item field, so one Tab leads to the next row.
    f.s.Key(kKeyTab, c.row - 1).Key(kKeyEnter);
    f.s.Check([&](const Seen& seen) {
      EXPECT_EQ(seen.Screen().At(1, c.top).ch, kDoubleTopLeft) << ScreenDump(seen.Screen());
      EXPECT_EQ(seen.Screen().At(1, c.bottom).ch, kDoubleBottomLeft);
      EXPECT_EQ(seen.Text(2, c.top + 1, 4), "----");  // the column header comes first
    });
    f.s.Key(kKeyEsc);
    f.s.Check([&](const Seen& seen) {
      EXPECT_EQ(seen.Screen().At(1, c.top).ch, 179);  // the main window again
      EXPECT_FALSE(f.s.editor().State().designModified);
    });
    f.Finish(false);
  }
}

TEST(EditorSelectionList, OpensOnTheCurrentItemAndEnterTakesTheHighlightedLine) {
  MechRecord record = NamedRecord("One");
  record.equipmentId[0] = 208;  // AC/20, at position 23 of the list
  PageTwoSession f(record);
  f.s.Key(kKeyEnter);
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Text(2, 8, 19), "Binary Laser Cannon");  // (23 div 14) * 14 first
    EXPECT_EQ(seen.Text(2, 17, 5), "AC/20");
    EXPECT_EQ(seen.Attr(10, 17), 0x1F);
  });
  // Two lines on from position 23 is the entry with id 210.
  f.s.Keys({kKeyDown, kKeyDown, kKeyEnter});
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(ItemShown(seen, 1), Padded("LB 2-X AC", 20));
    EXPECT_EQ(f.s.editor().Design().record.equipmentId[0], 210);
  });
  f.s.Keys({kKeyEnter, kKeyHome, kKeyEnter});  // the header line means no item
  f.s.Check([&](const Seen& seen) {
    EXPECT_EQ(ItemShown(seen, 1), Padded("----", 20));
    EXPECT_EQ(f.s.editor().Design().record.equipmentId[0], 0);
  });
  f.s.Keys({kKeyEnter});
  // Typing searches inside the open list as well: it moves the highlight, and the row takes the
  // item at the Enter that follows.
  f.s.Text("gauss");
  f.s.Keys({kKeyEnter});
  f.s.Check([&](const Seen& seen) { EXPECT_EQ(ItemShown(seen, 1), Padded("Gauss Rifle", 20)); });
  f.s.Keys({kKeyEnter, kKeyDown, kKeyEsc});  // Esc leaves the row as it was
  f.s.Check([&](const Seen& seen) { EXPECT_EQ(ItemShown(seen, 1), Padded("Gauss Rifle", 20)); });
  f.Finish();
}

}  // namespace
}  // namespace kolvar::testing
