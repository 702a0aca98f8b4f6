/*
 * Checks which cells, cursor updates, clears and flushes a FramePainter sends for a Screen. The
 * fixture connects the painter to a sink that only records, and the tests count and inspect what
 * arrived. Tests about later paints first call PaintFresh, which brings the painter up to date
 * with the screen and then empties the record, so that what follows shows differences alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tui/terminal/frame_painter.h"

namespace kolvar::tui::terminal {
namespace {

// Records what the painter sends instead of drawing it.
class RecordingSink final : public CellSink {
 public:
  // One PutCell call as it arrived. Columns and rows count from 1, and the glyph is already
  // Unicode, not the byte held by the screen.
  struct Put {
    int column;
    int row;
    char32_t glyph;
    Attribute attr;
  };
  struct Cursor {
    int column;
    int row;
    bool visible;
    CursorShape shape;
  };

  void Clear() override { ++clears; }
  void PutCell(int column, int row, char32_t glyph, Attribute attr) override {
    puts.push_back({column, row, glyph, attr});
  }
  void SetCursor(int column, int row, bool visible, CursorShape shape) override {
    cursors.push_back({column, row, visible, shape});
  }
  void Flush() override { ++flushes; }

  // Empties the record only. The painter keeps its memory of the last frame, so the next Paint is
  // still compared with that frame.
  void Forget() {
    clears = flushes = 0;
    puts.clear();
    cursors.clear();
  }
  // A flush counts as output too, so a paint without changes must not even flush.
  bool Nothing() const { return clears == 0 && flushes == 0 && puts.empty() && cursors.empty(); }

  int clears = 0;
  int flushes = 0;
  std::vector<Put> puts;
  std::vector<Cursor> cursors;
};

class FramePainterTest : public ::testing::Test {
 protected:
  FramePainterTest() {
    painter_.SetTerminalSize(80, 25);
    screen_.PutText(1, 1, "\xC9\xCD\xBB", 0x1F);
    screen_.PutText(10, 20, "Hello", 0x4E);
  }
  void PaintFresh() {
    painter_.Paint(screen_);
    sink_.Forget();
  }

  Screen screen_{25};
  RecordingSink sink_;
  // Built from sink_, so it must stay declared below it: members are initialised in the order of
  // declaration.
  FramePainter painter_{sink_};
};

TEST_F(FramePainterTest, FirstPaintClearsAndSendsOnlyCellsThatAreNotBlank) {
  painter_.Paint(screen_);
  EXPECT_EQ(sink_.clears, 1);
  ASSERT_EQ(sink_.puts.size(), 8u);  // three box cells and "Hello"
  EXPECT_EQ(sink_.puts[0].column, 1);
  EXPECT_EQ(static_cast<uint32_t>(sink_.puts[0].glyph), 0x2554u);  // drawn as Unicode
  EXPECT_EQ(sink_.puts[0].attr, 0x1F);
  // Cells arrive row by row, so after the three box cells of row 1 (indices 0 to 2) index 3 is the
  // "H" of row 20.
  EXPECT_EQ(sink_.puts[3].column, 10);
  EXPECT_EQ(sink_.puts[3].row, 20);
  EXPECT_EQ(sink_.cursors.size(), 1u);
  EXPECT_EQ(sink_.flushes, 1);
}

TEST_F(FramePainterTest, SecondPaintOfAnUnchangedScreenSendsNothing) {
  PaintFresh();
  painter_.Paint(screen_);
  EXPECT_TRUE(sink_.Nothing());
  EXPECT_EQ(painter_.CellsSentLastPaint(), 0);
}

TEST_F(FramePainterTest, SendsExactlyTheCellsThatChanged) {
  PaintFresh();
  screen_.Set(12, 20, Cell{'l', 0x4E});   // same character, same attribute: no change
  screen_.Set(13, 20, Cell{'l', 0x4F});   // attribute only
  screen_.Set(80, 25, Cell{0xFE, 0x07});  // bottom-right corner
  painter_.Paint(screen_);
  ASSERT_EQ(sink_.puts.size(), 2u);
  EXPECT_EQ(sink_.puts[0].column, 13);
  EXPECT_EQ(sink_.puts[0].attr, 0x4F);
  EXPECT_EQ(sink_.puts[1].column, 80);
  EXPECT_EQ(sink_.puts[1].row, 25);
  EXPECT_EQ(static_cast<uint32_t>(sink_.puts[1].glyph), 0x25A0u);
  // Writing cells does not cause the cursor to be sent again when the screen's own cursor has not
  // changed.
  EXPECT_TRUE(sink_.cursors.empty());
  EXPECT_EQ(sink_.clears, 0);
  EXPECT_EQ(sink_.flushes, 1);
}

TEST_F(FramePainterTest, CursorChangesAloneSendOnlyTheCursor) {
  PaintFresh();
  screen_.SetCursor(5, 6);
  painter_.Paint(screen_);
  ASSERT_EQ(sink_.cursors.size(), 1u);
  EXPECT_EQ(sink_.cursors[0].column, 5);
  EXPECT_EQ(sink_.cursors[0].row, 6);
  EXPECT_TRUE(sink_.cursors[0].visible);
  sink_.Forget();
  screen_.SetCursorShape(CursorShape::Block);
  painter_.Paint(screen_);
  ASSERT_EQ(sink_.cursors.size(), 1u);
  EXPECT_EQ(sink_.cursors[0].shape, CursorShape::Block);
  sink_.Forget();
  screen_.SetCursorVisible(false);
  painter_.Paint(screen_);
  ASSERT_EQ(sink_.cursors.size(), 1u);
  EXPECT_FALSE(sink_.cursors[0].visible);
  EXPECT_TRUE(sink_.puts.empty());
}

TEST_F(FramePainterTest, ClipsColumnsAndRowsBeyondTheTerminal) {
  Screen wide(50);
  wide.Fill(1, 1, 80, 50, 'x', 0x07);
  wide.SetCursor(70, 10);  // outside a 60-column terminal
  painter_.SetTerminalSize(60, 20);
  painter_.Paint(wide);
  // Of the 80 * 50 = 4000 filled cells, 60 * 20 = 1200 fit.
  EXPECT_EQ(sink_.puts.size(), 60u * 20u);
  for (const RecordingSink::Put& put : sink_.puts) {
    ASSERT_LE(put.column, 60);
    ASSERT_LE(put.row, 20);
  }
  ASSERT_EQ(sink_.cursors.size(), 1u);
  // Column 70 lies beyond 60, so the cursor is sent as hidden.
  EXPECT_FALSE(sink_.cursors[0].visible);
}

TEST_F(FramePainterTest, NewTerminalSizeOrInvalidateRepaintsEverything) {
  PaintFresh();
  // Rows 1 and 20 still fit into 24, so all 8 non-blank cells are expected again.
  painter_.SetTerminalSize(80, 24);
  painter_.Paint(screen_);
  EXPECT_EQ(sink_.clears, 1);
  EXPECT_EQ(sink_.puts.size(), 8u);
  sink_.Forget();
  painter_.SetTerminalSize(80, 24);  // the same size again is no change
  painter_.Paint(screen_);
  EXPECT_TRUE(sink_.Nothing());
  painter_.Invalidate();
  painter_.Paint(screen_);
  EXPECT_EQ(sink_.clears, 1);
  EXPECT_EQ(sink_.puts.size(), 8u);
}

}  // namespace
}  // namespace kolvar::tui::terminal
