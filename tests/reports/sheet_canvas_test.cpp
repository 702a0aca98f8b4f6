/*
 * Checks the character grid that report sheets are drawn on: text placed by row and column, rows
 * of tick marks, and critical tables. The tests draw on a fresh SheetCanvas and read the result
 * back through Row, HighestRow, ToLines or Marks. Several draw twice in the same place, because a
 * later call overwrites or cuts what an earlier one left. Drawing calls take 1-based rows and
 * columns while Marks answers in 0-based ones, so a mark drawn at row 2, column 1 is expected as
 * {1, 0}.
 */
#include "reports/sheet_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_test_support.h"

namespace kolvar {

// GoogleTest finds this by argument-dependent lookup, so it has to stay outside the unnamed
// namespace below; there, a failed mark comparison would no longer print as (line,column).
void PrintTo(const MarkCell& mark, std::ostream* out) {
  *out << "(" << mark.line << "," << mark.column << ")";
}

namespace {

using namespace kolvar::testing;

// n must not be negative: the cast would turn it into a huge length and the string constructor
// would throw.
std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

TEST(SheetCanvas, PutTextOverwritesInsideARowAndReplacesItsEndOtherwise) {
  struct TestCase {
    std::string before;
    int column;
    std::string text;
    std::string after;
  };
  // A text that ends before the row does replaces only the characters it covers. Otherwise the row
  // keeps column - 1 characters and takes the text as its new end: column 9 keeps "01234567", and
  // "abcd" makes it 12 long. The limit works the same way: from column 125 there is room for 131 -
  // 124 = 7 characters.
  const std::vector<TestCase> cases = {
      {"", 1, "abc", "abc"},
      {"", 4, "abc", "   abc"},                   // blanks up to the column
      {"0123456789", 3, "ab", "01ab456789"},      // inside: overwritten in place
      {"0123456789", 9, "abcd", "01234567abcd"},  // past the end: the row grows
      {"0123456789", 9, "ab", "01234567ab"},      // ending exactly at the end
      {"0123", 8, "ab", "0123   ab"},
      {"0123456789", 5, "", "0123456789"},    // an empty text inside changes nothing
      {"012", 6, "", "012  "},                // ... beyond the end it pads
      {"0123456789", 0, "ab", "ab23456789"},  // column below 1 is 1
      {"", -5, "x", "x"},
      {"", 125, "abcdefghij", Blanks(124) + "abcdefg"},  // cut to end at column 131
      {"", 131, "xyz", Blanks(130) + "x"},
      {"", 300, "xyz", Blanks(131)},  // column 132: nothing fits, row padded
  };
  for (const TestCase& c : cases) {
    SheetCanvas canvas;
    canvas.PutText(3, 1, c.before);
    canvas.PutText(3, c.column, c.text);
    EXPECT_EQ(canvas.Row(3), c.after)
        << "\"" << c.before << "\" + \"" << c.text << "\" at " << c.column;
    EXPECT_LE(canvas.Row(3).size(), 131u);
  }
}

// Rows are treated differently from columns: a row above 131 is discarded whole, while a column
// that is too far right still pads its row.
TEST(SheetCanvas, RowsBelowOneGoToRowOneAndRowsAbove131AreDropped) {
  SheetCanvas canvas;
  EXPECT_EQ(canvas.HighestRow(), 0);
  canvas.PutText(-4, 1, "low");
  EXPECT_EQ(canvas.Row(1), "low");
  EXPECT_EQ(canvas.HighestRow(), 1);
  // A dropped write must leave HighestRow alone, since ToLines gives one line for every row up to
  // it.
  canvas.PutText(132, 1, "lost");
  EXPECT_EQ(canvas.HighestRow(), 1);
  canvas.PutText(131, 1, "last");
  EXPECT_EQ(canvas.HighestRow(), 131);
  EXPECT_EQ(canvas.Row(131), "last");
  canvas.PutText(5, 1, "lower rows do not lower the highest row");
  EXPECT_EQ(canvas.HighestRow(), 131);
}

// Rows 1 and 3 are never written but still come out as empty lines, which keeps row n at index n -
// 1. The blanks after "d" must survive as well.
TEST(SheetCanvas, ToLinesGivesEveryRowUpToTheHighestWithEmptyLinesBetween) {
  SheetCanvas canvas;
  canvas.PutText(2, 3, "b");
  canvas.PutText(4, 1, "d  ");
  const std::vector<std::string> lines = LinesOf(canvas.ToLines());
  EXPECT_EQ(lines, (std::vector<std::string>{"", "  b", "", "d  "}));
  EXPECT_EQ(SheetCanvas().ToLines().LineCount(), 0);
}

TEST(SheetCanvas, PutMarksWritesFullRowsThenTheRemainderRow) {
  struct TestCase {
    int count;
    int perRow;
    std::vector<std::string> rows;  // rows 5.. from column 1
  };
  // The label takes the given row and the marks start one row below. For 25 by 10 that is 25 / 10
  // = 2 full rows and a remainder of 5. A remainder of 0 still writes its row, hence the "" at the
  // end for 0 and 20.
  const std::vector<TestCase> cases = {
      {0, 10, {"Label", ""}},
      {7, 10, {"Label", "ooooooo"}},
      {20, 10, {"Label", "oooooooooo", "oooooooooo", ""}},
      {25, 10, {"Label", "oooooooooo", "oooooooooo", "ooooo"}},
      {41, 20, {"Label", std::string(20, 'o'), std::string(20, 'o'), "o"}},
  };
  for (const TestCase& c : cases) {
    SheetCanvas canvas;
    canvas.PutMarks(5, 1, "Label", c.count, c.perRow);
    std::vector<std::string> rows;
    // Reading up to HighestRow, not up to the expected size, lets a missing or surplus remainder
    // row show.
    for (int row = 5; row <= canvas.HighestRow(); ++row) rows.emplace_back(canvas.Row(row));
    EXPECT_EQ(rows, c.rows) << c.count << " by " << c.perRow;
  }
}

// The empty remainder behaves like an empty text put beyond a row's end: row 3 gets 12 - 1 = 11
// blanks and counts as the highest row.
TEST(SheetCanvas, AnEmptyRemainderRowStillPadsItsRowToTheColumn) {
  SheetCanvas canvas;
  canvas.PutMarks(1, 12, "Left Arm", 10, 10);
  EXPECT_EQ(canvas.Row(2), Blanks(11) + "oooooooooo");
  EXPECT_EQ(canvas.Row(3), Blanks(11));
  EXPECT_EQ(canvas.HighestRow(), 3);
}

// The marks a sheet draws as tick circles are the cells PutMarks and PutLabelledMarks filled
// with "o" and nothing covered afterwards; letters "o" of other text are none.
TEST(SheetCanvas, RemembersItsTickMarksUntilOtherTextCoversThem) {
  struct TestCase {
    const char* what;
    void (*draw)(SheetCanvas&);
    // Ordered by line, then column, because the comparison is element by element.
    std::vector<MarkCell> marks;
  };
  const std::vector<TestCase> cases = {
      {"rows of marks under a label",
       [](SheetCanvas& c) { c.PutMarks(1, 3, "Boom", 12, 10); },
       {{1, 2},
        {1, 3},
        {1, 4},
        {1, 5},
        {1, 6},
        {1, 7},
        {1, 8},
        {1, 9},
        {1, 10},
        {1, 11},
        {2, 2},
        {2, 3}}},
      {"marks after a label on its row",
       [](SheetCanvas& c) { c.PutLabelledMarks(2, 5, "Gyro Hits: ", 3); },
       {{1, 15}, {1, 16}, {1, 17}}},
      {"text written over some of them",
       [](SheetCanvas& c) {
         c.PutMarks(1, 1, "", 5, 10);
         // Columns 2 and 3 turn into plain text although the characters stay "oo", so the row
         // looks unchanged but loses two marks.
         c.PutText(2, 2, "oo");
       },
       {{1, 0}, {1, 3}, {1, 4}}},
      {"text reaching past the row's end",
       [](SheetCanvas& c) {
         c.PutMarks(1, 1, "", 6, 10);
         c.PutText(2, 3, "Lt. Torso");
       },
       {{1, 0}, {1, 1}}},
      {"marks written again over text",
       [](SheetCanvas& c) {
         c.PutText(2, 1, "Lo! ooo");
         // The marks take over the first two letters of "ooo"; the third stays text and is not
         // reported.
         c.PutMarks(1, 5, "", 2, 10);
       },
       {{1, 4}, {1, 5}}},
      {"marks beyond column 131 are cut with the text",
       [](SheetCanvas& c) { c.PutLabelledMarks(1, 126, "Hits:", 4); },
       {{0, 130}}},
      {"no marks", [](SheetCanvas& c) { c.PutText(1, 1, "Locust Moon o o"); }, {}},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.what);
    SheetCanvas canvas;
    c.draw(canvas);
    const std::vector<MarkCell> marks = canvas.Marks();
    EXPECT_EQ(marks, c.marks);
    const std::vector<std::string> lines = LinesOf(canvas.ToLines());
    // Ties both views together: every reported mark must point at an "o" in the finished lines,
    // and at() throws if it points outside them.
    for (const MarkCell& mark : marks) EXPECT_EQ(lines.at(mark.line).at(mark.column), 'o');
  }
}

CriticalTable TableWithContinuation() {
  CriticalTable table;
  // Group 3 continues in group 4, while group 11 gets no entry and so serves as the single-group
  // case.
  table.continuation[3] = 4;
  for (int slot = 1; slot <= 6; ++slot) {
    table.SetSlotText(3, slot, "Low " + std::to_string(slot));
    table.SetSlotText(4, slot, "High " + std::to_string(slot));
  }
  table.ClearSlot(4, 6);                                      // an empty slot shows its number only
  table.SetSlotText(11, 1, "A Slot Text Of Twenty Or More");  // cut to 20
  return table;
}

TEST(SheetCanvas, CriticalTableWithContinuationShowsBothHalvesAndLowHighLetters) {
  DesignTotals totals;
  totals.criticals = TableWithContinuation();
  SheetCanvas canvas;
  // The LOW and HIGH letters stand two columns left of the slot numbers, so the table starts at
  // column 3 to leave room for them. True reports that the second half was drawn.
  EXPECT_TRUE(canvas.PutCriticalTable(totals, 10, 3, "Left Torso", 3, LeftTorso));
  std::vector<std::string> rows;
  for (int row = 10; row <= canvas.HighestRow(); ++row) rows.emplace_back(canvas.Row(row));
  const std::vector<std::string> expected = {
      "  Left Torso", "", "  1. Low 1",  "L 2. Low 2",  "O 3. Low 3",  "W 4. Low 4",  "  5. Low 5",
      "  6. Low 6",   "", "  1. High 1", "H 2. High 2", "I 3. High 3", "G 4. High 4", "H 5. High 5",
      "  6. ",
  };
  EXPECT_EQ(rows, expected) << Visible(rows);
}

TEST(SheetCanvas, CriticalTableWithoutContinuationShowsSixSlotsAndReportsIt) {
  DesignTotals totals;
  totals.criticals = TableWithContinuation();
  SheetCanvas canvas;
  EXPECT_FALSE(canvas.PutCriticalTable(totals, 1, 30, "Head", 11, Head));
  EXPECT_EQ(canvas.HighestRow(), 8);
  EXPECT_EQ(canvas.Row(3), Blanks(29) + "1. A Slot Text Of Twent");
  EXPECT_EQ(canvas.Row(8), Blanks(29) + "6. ");
  EXPECT_EQ(canvas.Row(4), Blanks(29) + "2. ");  // no LOW beside a single group
}

TEST(SheetCanvas, CriticalTableTitleNamesCaseOfItsLocation) {
  DesignTotals totals;
  totals.criticals = TableWithContinuation();
  // CASE is looked up by location, not by the group number passed beside it. The left torso has
  // none and shows that the title stays plain. Starting it at row 20 keeps it clear of the first
  // table.
  totals.hasCase[RightTorso] = 1;
  SheetCanvas canvas;
  canvas.PutCriticalTable(totals, 1, 1, "Right Torso", 5, RightTorso);
  canvas.PutCriticalTable(totals, 20, 1, "Left Torso", 3, LeftTorso);
  EXPECT_EQ(canvas.Row(1), "Right Torso (CASE)");
  EXPECT_EQ(canvas.Row(20), "Left Torso");
}

}  // namespace
}  // namespace kolvar
