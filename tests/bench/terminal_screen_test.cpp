// The terminal screen the bench's terminal sessions look for texts on: what a terminal shows
// after the bytes, and which texts were written after a mark.

#include "bench/terminal_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "bench/terminfo_strings.h"
#include "tui/screen.h"
#include "tui/terminal/escape_sink.h"
#include "tui/terminal/frame_painter.h"

namespace kolvar::bench {
namespace {

std::vector<std::string> Rows(const TerminalScreen& screen, int count) {
  std::vector<std::string> rows;
  for (int r = 1; r <= count; ++r) rows.push_back(screen.RowText(r));
  return rows;
}

struct StreamCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> rows;  // of a 4 x 10 screen
  struct {
    int row, column;
  } cursor;
};

// Each stream is fed whole and again a byte at a time (a read may end anywhere): both give
// the same screen.
TEST(TerminalScreenTest, BytesLandWhereATerminalPutsThem) {
  const std::vector<StreamCase> cases = {
      {"cursor addressing, 1-based, row first",
       "\x1b[2;3Hab\x1b[Hc\x1b[4;10fz",
       {"c", "  ab", "", "         z"},
       {4, 10}},
      {"CR, LF and BS", "abc\r\nde\bX\n\ry", {"abc", "dX", "y", ""}, {3, 2}},
      {"BS stops at the first column, TAB at the last",
       "\b\bx\ty\t\tz",
       {"x       yz", "", "", ""},
       {1, 10}},
      {"relative moves",
       "\x1b[3;5H*\x1b[2A1\x1b[B\x1b[3D2\x1b[C3\x1b[9C4\x1b[G5\x1b[4d6",
       {"     1", "5  2 3   4", "    *", " 6"},
       {4, 3}},
      {"erase to the end, the start and the whole of a line",
       "0123456789\r\n0123456789\r\n0123456789\x1b[1;4H\x1b[K\x1b[2;4H\x1b[1K\x1b[3;4H\x1b[2K",
       {"012", "    456789", "", ""},
       {3, 4}},
      {"erase below the cursor",
       "aaaa\r\nbbbb\r\ncccc\x1b[2;3H\x1b[J",
       {"aaaa", "bb", "", ""},
       {2, 3}},
      {"erase above", "aaaa\r\nbbbb\r\ncccc\x1b[2;3H\x1b[1J", {"", "   b", "cccc", ""}, {2, 3}},
      {"erase all keeps the cursor", "aaaa\r\nbbbb\x1b[2J", {"", "", "", ""}, {2, 5}},
      {"insert, delete and erase characters",
       "abcdefgh\x1b[1;2H\x1b[2@\r\n12345678\x1b[2;2H"
       "\x1b[2P\r\nABCDEFGH\x1b[3;2H\x1b[2X",
       {"a  bcdefgh", "145678", "A  DEFGH", ""},
       {3, 2}},
      {"attributes, modes, cursor shapes and character sets draw nothing",
       "\x1b[1;37;44ma\x1b[m\x1b[?25l\x1b[?1006;1000h\x1b(Bb\x1b)0\x1b[3 q\x1b=\x1b>c",
       {"abc", "", "", ""},
       {1, 4}},
      {"title strings end with BEL or ST; tmux's wrapped ones double their ESC",
       "\x1b]0;title\x07"
       "a\x1b]2;more\x1b\\b\x1bPtmux;\x1b\x1b[8;50;80t\x1b\\c",
       {"abc", "", "", ""},
       {1, 4}},
      {"UTF-8 characters take one cell each",
       "\xe2\x94\x8c\xe2\x94\x80[\xe2\x96\xa0]\xc3\xa9",
       {"\xe2\x94\x8c\xe2\x94\x80[\xe2\x96\xa0]\xc3\xa9", "", "", ""},
       {1, 7}},
      {"a character past the last column goes to the next row",
       "0123456789ab",
       {"0123456789", "ab", "", ""},
       {2, 3}},
      {"without automatic margins the last column is written over",
       "\x1b[?7l0123456789ab\x1b[?7h",
       {"012345678b", "", "", ""},
       {1, 10}},
      {"the bottom-right cell with margins off does not scroll",
       "top\x1b[4;10H\x1b[?7lZ\x1b[?7h",
       {"top", "", "", "         Z"},
       {4, 10}},
      {"a line feed on the last row scrolls",
       "a\r\nb\r\nc\r\nd\r\ne",
       {"b", "c", "d", "e"},
       {4, 2}},
      {"inside a scrolling region only the region moves",
       "top\x1b[2;3r\x1b[2;1Hx\r\ny\r\nz\x1b[4;1Hend",
       {"top", "y", "z", "end"},
       {4, 4}},
      {"insert and delete lines",
       "1\r\n2\r\n3\r\n4\x1b[2;1H\x1b[L\x1b[4;1H\x1b[M",
       {"1", "", "2", ""},
       {4, 1}},
      {"save and restore the cursor",
       "\x1b[2;2H\x1b"
       "7\x1b[4;4Hx\x1b"
       "8y",
       {"", " y", "", "   x"},
       {2, 3}},
      {"the alternate screen is cleared and the normal one comes back",
       "main\x1b[?1049h\x1b[Halt\x1b[?1049l",
       {"main", "", "", ""},
       {1, 5}},
      {"a character cut short shows as a replacement, the next byte as itself",
       "\xe2\x94z",
       {"\xef\xbf\xbdz", "", "", ""},
       {1, 3}},
  };
  for (const StreamCase& c : cases) {
    TerminalScreen whole(4, 10);
    whole.Feed(c.bytes);
    EXPECT_EQ(Rows(whole, 4), c.rows) << c.what;
    EXPECT_EQ(whole.CursorRow(), c.cursor.row) << c.what;
    EXPECT_EQ(whole.CursorColumn(), c.cursor.column) << c.what;
    TerminalScreen bytewise(4, 10);
    for (const char byte : c.bytes) bytewise.Feed(std::string_view(&byte, 1));
    EXPECT_EQ(Rows(bytewise, 4), c.rows) << c.what << " (a byte at a time)";
  }
}

TEST(TerminalScreenTest, ATextCountsOnlyWhereACellOfItWasWrittenAfterTheMark) {
  TerminalScreen screen(3, 20);
  screen.Feed("\x1b[1;1HOrder: file order\x1b[2;1H[\xe2\x96\xa0]");
  EXPECT_TRUE(screen.Shows(Squeezed("file order"), 0));
  EXPECT_TRUE(screen.Shows(Squeezed("[\xe2\x96\xa0]"), 0));
  const uint64_t mark = screen.Writes();
  // Nothing new: the texts stand, but none of them was written after the mark.
  EXPECT_FALSE(screen.Shows(Squeezed("file order"), mark));
  EXPECT_FALSE(screen.Shows(Squeezed("[\xe2\x96\xa0]"), mark));
  // The same close icon written again somewhere else counts; the old one still does not.
  screen.Feed("\x1b[3;5H[\xe2\x96\xa0]");
  EXPECT_TRUE(screen.Shows(Squeezed("[\xe2\x96\xa0]"), mark));
  // One letter of a text rewritten is enough; a text of old letters alone is not.
  screen.Feed("\x1b[1;8HF");
  EXPECT_TRUE(screen.Shows(Squeezed("File order"), mark));
  EXPECT_FALSE(screen.Shows(Squeezed("order"), mark));
  // Blanks do not count on either side, and rows are read one after another.
  EXPECT_TRUE(screen.Shows(Squeezed("Order:File  order[\xe2\x96\xa0]"), 0));
  EXPECT_FALSE(screen.Shows(Squeezed("nothing like it"), 0));
  EXPECT_FALSE(screen.Shows(Squeezed(" "), 0));  // an empty text is nowhere
}

TEST(TerminalScreenTest, ScrolledTextIsNotTakenAsWrittenAgain) {
  TerminalScreen screen(3, 10);
  screen.Feed("\x1b[3;1HC-Bills");
  const uint64_t mark = screen.Writes();
  screen.Feed("\r\n");  // the row moves up
  EXPECT_EQ(screen.RowText(2), "C-Bills");
  EXPECT_FALSE(screen.Shows(Squeezed("C-Bills"), mark));
}

// The terminal backend's own output for two frames, through the strings of real terminal
// types: the model shows what the toolkit's screen holds, and a new text that shares letters
// with the old one at the same places is found though only its other letters were sent.
TEST(TerminalScreenTest, ShowsTheFramesTheBackendWritesForRealTerminalTypes) {
  for (const char* term : {"xterm-256color", "xterm", "screen", "tmux-256color", "vt100", "ansi"}) {
    SCOPED_TRACE(term);
    const std::optional<testing::TerminalEntry> entry = testing::TerminalEntryOf(term);
    if (!entry) continue;  // this machine has no entry for it
    constexpr int kRows = 25;
    std::string written;
    tui::terminal::EscapeSink sink(entry->strings, entry->colors, false,
                                   [&written](std::string_view bytes) { written.append(bytes); });
    sink.SetTerminalSize(80, kRows);
    tui::terminal::FramePainter painter(sink);
    painter.SetTerminalSize(80, kRows);
    tui::Screen screen(kRows);
    screen.Fill(1, 1, 80, kRows, ' ', 0x17);
    screen.PutText(1, 1, "\xDA\xC4[\xFE]\xC4\xC4\xBF", 0x1F);
    screen.PutText(3, 2, "32,767 designs   Order: file order", 0x1F);
    screen.PutText(75, kRows, "corner", 0x70);  // up to the bottom-right cell
    painter.Paint(screen);

    TerminalScreen terminal(kRows, 80);
    auto expectSameRows = [&] {
      for (int r = 1; r <= kRows; ++r) {
        std::string expected;
        for (int c = 1; c <= 80; ++c)
          AppendUtf8(expected, Cp437ToUnicode(screen.RowCells(r)[c - 1].ch));
        while (!expected.empty() && expected.back() == ' ') expected.pop_back();
        if (r == kRows && entry->strings.autoMarginsOff.empty() && !entry->strings.newlineGlitch)
          expected.pop_back();  // such a terminal would scroll: the sink leaves the cell out
        EXPECT_EQ(terminal.RowText(r), expected) << "row " << r;
      }
    };
    terminal.Feed(written);
    expectSameRows();
    const uint64_t mark = terminal.Writes();
    written.clear();

    screen.PutText(3, 2, "32,767 designs   Order: name, A to Z", 0x1F);
    painter.Paint(screen);
    // The letter that stayed (the "e" of "file" and "name") was not sent again.
    EXPECT_EQ(Squeezed(written).find(Squeezed("name, A to Z")), std::u32string::npos);
    terminal.Feed(written);
    expectSameRows();
    EXPECT_TRUE(terminal.Shows(Squeezed("Order: name, A to Z"), mark));
    EXPECT_FALSE(terminal.Shows(Squeezed("[\xe2\x96\xa0]"), mark));
    EXPECT_FALSE(terminal.Shows(Squeezed("file order"), mark));
  }
}

}  // namespace
}  // namespace kolvar::bench
