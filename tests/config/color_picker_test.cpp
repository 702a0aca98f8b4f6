// The colour picker: its start cell, its key table with the diagonal cells, the mouse and
// what it returns.

#include "config/color_picker.h"

#include <gtest/gtest.h>

#include "../reports/recording_harness.h"
#include "tui/draw.h"

namespace kolvar {
namespace {

using testing::RecordingUi;

// The attribute's low four bits give the foreground and bits 4 to 6 the background, so 0x17 opens
// on {7, 1}. When both are equal the start moves one column right: 0x77 would be {7, 7} and
// becomes {8, 7}. In 0x9E the top bit is dropped, which leaves background 1, and 0xF0 gives
// background 7 in the same way.
TEST(StartSelection, OpensOnTheAttributesColoursOrTheCellRightOfADiagonalOne) {
  struct Case {
    tui::Attribute attribute;
    GridSelection start;
  };
  const Case cases[] = {
      {0x17, {7, 1}}, {0x00, {1, 0}},  {0x77, {8, 7}},
      {0x33, {4, 3}}, {0x9E, {14, 1}},  // blink is not part of the cell
      {0xF0, {0, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.attribute));
    EXPECT_EQ(StartSelection(c.attribute), c.start);
  }
}

// A cell with equal foreground and background can never be the selection, so each move that would
// land on one goes a step further the same way. From {2, 3} Right meets {3, 3} and ends on {4, 3}.
// Where that extra step would leave the grid the whole move is undone: from {1, 0} Left meets {0,
// 0}, column -1 does not exist, and the selection stays. Home, End, PgUp and PgDn step back
// inwards instead, so {7, 2} with PgDn meets {7, 7} and ends on {7, 6}.
TEST(MoveSelection, StepsJumpDiagonalCellsAndTakeTheJumpBackAtAnEdge) {
  struct Case {
    GridSelection from;
    tui::KeyCode key;
    GridSelection to;
  };
  const Case cases[] = {
      // Right: one step, two over a diagonal cell; never past column 15.
      {{4, 1}, tui::kKeyRight, {5, 1}},
      {{2, 3}, tui::kKeyRight, {4, 3}},
      {{15, 2}, tui::kKeyRight, {15, 2}},
      {{6, 7}, tui::kKeyRight, {8, 7}},
      // Left: the same way back; at column 0 after a diagonal the step is taken back.
      {{5, 1}, tui::kKeyLeft, {4, 1}},
      {{4, 3}, tui::kKeyLeft, {2, 3}},
      {{1, 0}, tui::kKeyLeft, {1, 0}},
      {{0, 4}, tui::kKeyLeft, {0, 4}},
      // Down and Up over the rows 0 to 7.
      {{3, 1}, tui::kKeyDown, {3, 2}},
      {{3, 2}, tui::kKeyDown, {3, 4}},
      {{7, 6}, tui::kKeyDown, {7, 6}},
      {{9, 7}, tui::kKeyDown, {9, 7}},
      {{3, 4}, tui::kKeyUp, {3, 2}},
      {{0, 1}, tui::kKeyUp, {0, 1}},
      {{9, 0}, tui::kKeyUp, {9, 0}},
      // End, Home, PgUp, PgDn: to the edge, one further onto no diagonal cell.
      {{2, 5}, tui::kKeyEnd, {15, 5}},
      {{9, 3}, tui::kKeyHome, {0, 3}},
      {{9, 0}, tui::kKeyHome, {1, 0}},
      {{5, 6}, tui::kKeyPgUp, {5, 0}},
      {{0, 6}, tui::kKeyPgUp, {0, 1}},
      {{5, 2}, tui::kKeyPgDn, {5, 7}},
      {{7, 2}, tui::kKeyPgDn, {7, 6}},
      // Anything else changes nothing.
      {{5, 2}, tui::kKeyTab, {5, 2}},
      {{5, 2}, tui::kKeyF10, {5, 2}},
      {{5, 2}, 'x', {5, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from fg " + std::to_string(c.from.foreground) + " bg " +
                 std::to_string(c.from.background) + " key " + std::to_string(c.key));
    EXPECT_EQ(MoveSelection(c.from, c.key), c.to);
  }
}

// The arguments are offsets from the grid's top left cell, three columns to a cell: column 14
// gives 14 / 3 = 4, and 47, the last column of the grid, gives 15.
TEST(SelectionAt, TakesTheCellUnderThePointerAndTheOneRightOfADiagonalCell) {
  EXPECT_EQ(SelectionAt(0, 3), (GridSelection{0, 3}));
  EXPECT_EQ(SelectionAt(14, 2), (GridSelection{4, 2}));
  EXPECT_EQ(SelectionAt(10, 3), (GridSelection{4, 3})) << "(X) of 3 on 3";
  EXPECT_EQ(SelectionAt(47, 7), (GridSelection{15, 7}));
}

class PickColorTest : public ::testing::Test {
 protected:
  // Runs the picker at (20, 10) on the fixture's ui_, whose recorded screens the caller can look
  // at afterwards. The script has to end with a key that closes the picker.
  tui::Attribute Pick(tui::Attribute attribute, std::initializer_list<tui::KeyCode> keys) {
    ui_.backend.PushKeys(keys);
    // 0xFF is a start value that shows up if the picker never assigns a result.
    tui::Attribute result = 0xFF;
    EXPECT_TRUE(ui_.Run([&] { result = PickColor(ui_.ui, 20, 10, "Border", attribute); }));
    EXPECT_EQ(ui_.backend.PendingEvents(), 0u) << "the picker ended before the script did";
    return result;
  }
  // Grid cell (f, b) starts at screen column 21 + 3f, row 11 + b for a picker at (20, 10).
  static int CellColumn(int f) { return 21 + 3 * f; }
  static int CellRow(int b) { return 11 + b; }

  RecordingUi ui_;
};

// Enter and Space build the result from the selected cell, while Esc returns the attribute exactly
// as passed in. That is why 0x00 gives 0x01 with Enter, its start cell being {1, 0}, but 0x00 with
// Esc, and why 0x9E keeps its top bit only with Esc.
TEST_F(PickColorTest, EnterOrSpaceTakesTheSelectionAndEscGivesTheAttributeBack) {
  struct Case {
    tui::Attribute attribute;
    std::vector<tui::KeyCode> keys;
    tui::Attribute result;
  };
  const Case cases[] = {
      {0x17, {tui::kKeyEnter}, 0x17},
      {0x17, {tui::kKeyRight, tui::kKeyEnter}, 0x18},
      {0x17, {tui::kKeyDown, tui::kKeyDown, tui::kKeySpace}, 0x37},
      {0x00, {tui::kKeyEnter}, 0x01},
      {0x00, {tui::kKeyEsc}, 0x00},
      {0x9E, {tui::kKeyLeft, tui::kKeyEsc}, 0x9E},
      {0x9E, {tui::kKeyEnter}, 0x1E},
      {0x17, {tui::kKeyF10, tui::kKeyTab, tui::AltKey('D'), tui::kKeyEnter}, 0x17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.attribute));
    // A new harness for each case keeps events and screens of one case out of the next.
    RecordingUi ui;
    for (tui::KeyCode key : c.keys) ui.backend.PushKey(key);
    tui::Attribute result = 0xFF;
    ASSERT_TRUE(ui.Run([&] { result = PickColor(ui.ui, 20, 10, "Body", c.attribute); }));
    EXPECT_EQ(ui.backend.PendingEvents(), 0u);
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(PickColorTest, DrawsTheGridWithDiagonalCellsTheSelectedCellAndTheCursor) {
  Pick(0x17, {tui::kKeyEsc});
  // Seen(0) is the screen as it stood when the first event, here Esc, was taken.
  const tui::Screen& grid = ui_.backend.Seen(0);
  EXPECT_EQ(grid.At(20, 10).ch, tui::BoxCharsOf(tui::BorderStyle::Double).topLeft);
  // The window is 50 by 10: 16 cells of 3 columns and 8 rows, plus a border on each side, so its
  // last cell is (20 + 49, 10 + 9).
  EXPECT_EQ(grid.At(69, 19).ch, tui::BoxCharsOf(tui::BorderStyle::Double).bottomRight);
  EXPECT_NE(grid.RowText(10).find("Border"), std::string::npos);
  for (int b = 0; b <= 7; ++b) {
    for (int f = 0; f <= 15; ++f) {
      SCOPED_TRACE("fg " + std::to_string(f) + " bg " + std::to_string(b));
      const int column = CellColumn(f);
      const int row = CellRow(b);
      std::string expected = "( )";
      tui::Attribute attr = static_cast<tui::Attribute>(b * 16 + f);
      if (f == b) {
        expected = "(X)";
        // Text in its own background colour would be invisible, so the X is drawn with the
        // foreground raised by 8: 0x33 becomes 0x3B. As f is at most 7 here, the sum never carries
        // into the background.
        attr = static_cast<tui::Attribute>(b * 16 + f + 8);
      } else if (f == 7 && b == 1) {
        expected = std::string("(") + static_cast<char>(254) + ")";
      }
      EXPECT_EQ(grid.TextAt(column, row, 3), expected);
      EXPECT_EQ(grid.At(column + 1, row).attr, attr);
    }
  }
  EXPECT_TRUE(grid.CursorVisible());
  EXPECT_EQ(grid.CursorColumn(), CellColumn(7) + 1);
  EXPECT_EQ(grid.CursorRow(), CellRow(1));
}

TEST_F(PickColorTest, AClickSelectsTheCellUnderThePointerAndPauses) {
  // This is the last of the cell's three columns: 50 - 21 = 29, and 29 / 3 = 9, so the whole width
  // of a cell answers to the click.
  ui_.backend.PushMouse(tui::kMouseLeft, CellColumn(9) + 2, CellRow(2));
  ui_.backend.PushKey(tui::kKeyEnter);
  tui::Attribute result = 0;
  ASSERT_TRUE(ui_.Run([&] { result = PickColor(ui_.ui, 20, 10, "Body", 0x17); }));
  EXPECT_EQ(result, 0x29);
  EXPECT_EQ(ui_.backend.Pauses(), std::vector<int>{100});
  EXPECT_EQ(ui_.backend.Seen(1).CursorColumn(), CellColumn(9) + 1) << "seen before Enter";
}

TEST_F(PickColorTest, AClickOnADiagonalCellSelectsTheCellToItsRight) {
  ui_.backend.PushMouse(tui::kMouseRight, CellColumn(3) + 1, CellRow(3));
  ui_.backend.PushKey(tui::kKeySpace);
  tui::Attribute result = 0;
  ASSERT_TRUE(ui_.Run([&] { result = PickColor(ui_.ui, 20, 10, "Body", 0x17); }));
  EXPECT_EQ(result, 0x34);
}

TEST_F(PickColorTest, AClickOutsideTheGridChangesNothing) {
  // Column 20 is offset -1 from the grid, and -1 / 3 is 0 in C++, so the range has to be tested
  // before the division or the border would count as foreground 0.
  ui_.backend.PushMouse(tui::kMouseLeft, 20, 12);  // the left border
  ui_.backend.PushMouse(tui::kMouseLeft, 5, 5);    // off the window
  ui_.backend.PushKey(tui::kKeyEnter);
  tui::Attribute result = 0;
  ASSERT_TRUE(ui_.Run([&] { result = PickColor(ui_.ui, 20, 10, "Body", 0x17); }));
  EXPECT_EQ(result, 0x17);
}

}  // namespace
}  // namespace kolvar
