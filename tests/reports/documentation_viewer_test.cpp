// The documentation viewer, and the shipped guide's format.

#include "report_ui/documentation_viewer.h"

#include <gtest/gtest.h>

#include "recording_harness.h"
#include "support/scoped_env.h"
#include "tui/draw.h"

namespace kolvar {
namespace {

using testing::ReadBytes;
using testing::RecordingUi;
using testing::ScopedEnv;
using testing::Shows;
using testing::TempWorkDir;
using testing::WriteBytes;

// Each test gets its own temporary directory, with KOLVAR_DATA naming the data directory inside
// it, and a UI that reads queued keys. Queue the keys before calling Run, including the one that
// closes the window. Seen(n) is then the screen as it stood when key n was read, counted from 0,
// so Seen(0) shows the window before any key had an effect.
class DocumentationViewerTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directory(dir_ / "data"); }
  bool Run() {
    return ui_.Run([&] { ShowDocumentation(ui_.ui); });
  }

  // Must stay above data_: members are built in the order of declaration, and data_ takes its path
  // from this one. On the way out data_ goes first, while the directory still exists.
  TempWorkDir dir_{"guide"};
  ScopedEnv data_{"KOLVAR_DATA", (dir_ / "data").c_str()};  // the data directory
  RecordingUi ui_;
};

std::string Guide(int lines) {
  std::string text;
  for (int i = 1; i <= lines; ++i) text += "Guide line " + std::to_string(i) + "\r\n";
  return text;
}

TEST_F(DocumentationViewerTest, ShowsTheGuideInItsWindowAndEndReachesTheLastLines) {
  WriteBytes("KOLVAR.DOC", Guide(100));
  ui_.backend.PushKeys({tui::kKeyEnd, tui::kKeyEsc});
  ASSERT_TRUE(Run());
  const tui::Screen& first = ui_.backend.Seen(0);
  EXPECT_EQ(first.At(1, 4).ch, tui::BoxCharsOf(tui::BorderStyle::Double).topLeft);
  EXPECT_EQ(first.At(80, 40).ch, tui::BoxCharsOf(tui::BorderStyle::Double).bottomRight);
  EXPECT_NE(first.RowText(4).find(" KOLVAR.DOC "), std::string::npos);
  EXPECT_EQ(first.TextAt(2, 5, 13), "Guide line 1 ");
  const tui::Screen& end = ui_.backend.Seen(1);
  EXPECT_EQ(end.TextAt(2, 39, 15), "Guide line 100 ");
}

// The screens are counted on across both runs, so Seen(1) is the first screen of the second run. A
// text kept from the first run would show "Old text" there.
TEST_F(DocumentationViewerTest, ReadsTheFileAgainEachTime) {
  WriteBytes("KOLVAR.DOC", "Old text\r\n");
  ui_.backend.PushKey(tui::kKeyEsc);
  ASSERT_TRUE(Run());
  WriteBytes("KOLVAR.DOC", "New text\r\n");
  ui_.backend.PushKey(tui::kKeyEsc);
  ASSERT_TRUE(Run());
  EXPECT_EQ(ui_.backend.Seen(0).TextAt(2, 5, 8), "Old text");
  EXPECT_EQ(ui_.backend.Seen(1).TextAt(2, 5, 8), "New text");
}

TEST_F(DocumentationViewerTest, FindsTheGuideInTheDataDirectory) {
  WriteBytes(dir_ / "data/KOLVAR.DOC", "From the data directory\n");
  ui_.backend.PushKey(tui::kKeyEsc);
  ASSERT_TRUE(Run());
  EXPECT_EQ(ui_.backend.Seen(0).TextAt(2, 5, 23), "From the data directory");
}

// No key left over means that Alt-P did not close the window; otherwise the Esc would still be
// waiting.
TEST_F(DocumentationViewerTest, AltPDoesNothingInTheGuide) {
  WriteBytes("KOLVAR.DOC", Guide(3));
  ui_.backend.PushKeys({tui::AltKey('P'), tui::kKeyEsc});
  ASSERT_TRUE(Run());
  EXPECT_FALSE(Shows(ui_.backend.Seen(1), "Print Options:"));
  EXPECT_EQ(ui_.backend.PendingEvents(), 0u);
}

// The guide is in neither place here. Enter answers the box, after which the viewer returns
// without opening its window.
TEST_F(DocumentationViewerTest, AMissingGuideGetsTheWarningBox) {
  ui_.backend.PushKey(tui::kKeyEnter);
  ASSERT_TRUE(Run());
  const tui::Screen& box = ui_.backend.Seen(0);
  EXPECT_TRUE(Shows(box, " Warning "));
  EXPECT_TRUE(Shows(box, " Documentation Not Found "));
}

TEST_F(DocumentationViewerTest, TheCursorComesBackAsItWas) {
  WriteBytes("KOLVAR.DOC", Guide(3));
  ui_.screen.SetCursorVisible(true);
  ui_.backend.PushKey(tui::kKeyEsc);
  ASSERT_TRUE(Run());
  EXPECT_FALSE(ui_.backend.Seen(0).CursorVisible());
  EXPECT_TRUE(ui_.screen.CursorVisible());
}

TEST(FindLineHolding, LooksFromALineOnInAnyLetterCaseAndGoesRoundPastTheEnd) {
  const std::vector<std::string> lines = {"Undo and redo", "The Recovery file", "", "REDO"};
  struct Case {
    const char* text;
    int from;
    int line;
  };
  const Case cases[] = {
      {"redo", 1, 1}, {"redo", 2, 4},    {"redo", 5, 1}, {"recovery", 1, 2},
      {"O AN", 1, 1}, {"missing", 1, 0}, {"", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.from));
    EXPECT_EQ(FindLineHolding(lines, c.text, c.from), c.line);
  }
  EXPECT_EQ(FindLineHolding({}, "x", 1), 0);
}

TEST_F(DocumentationViewerTest, SlashFindsATextAndNFindsTheNextOnTheMessageLine) {
  std::string guide = Guide(100);
  // The line end is part of the search text but not of the replaced length, so the 13 characters
  // of the line gain " needle" and its CR LF stays.
  for (const char* line : {"Guide line 30\r\n", "Guide line 80\r\n"})
    guide.replace(guide.find(line), std::string(line).size() - 2,
                  std::string(line, 13) + " needle");
  WriteBytes("KOLVAR.DOC", guide);
  ui_.ui.ShowHelpLine("the form's help line");
  ui_.backend.PushKey('/');
  ui_.backend.PushText("NEEDLE");
  ui_.backend.PushKeys({tui::kKeyEnter, 'n', tui::kKeyF3, tui::kKeyF7});
  ui_.backend.PushText("hay");
  ui_.backend.PushKeys({tui::kKeyEnter, tui::kKeyEsc});
  ASSERT_TRUE(Run());
  // Seen(typed) is the screen after Enter has run the search. The later keys count on from there:
  // n, F3 and F7 add one each, "hay" adds three and its Enter one more.
  const size_t typed = 1 + 6 + 1;  // "/", the text, Enter
  EXPECT_TRUE(Shows(ui_.backend.Seen(0), "/ or F7: find a text"));
  EXPECT_EQ(ui_.backend.Seen(typed - 1).TextAt(1, 50, 12), "Find: NEEDLE");
  const std::pair<size_t, std::string> found[] = {{typed, "Guide line 30 needle"},
                                                  {typed + 1, "Guide line 80 needle"},
                                                  {typed + 2, "Guide line 30 needle"}};
  for (const auto& [seen, top] : found) {
    SCOPED_TRACE(top);
    EXPECT_EQ(ui_.backend.Seen(seen).TextAt(2, 5, 20), top);
  }
  EXPECT_TRUE(Shows(ui_.backend.Seen(typed), "\"NEEDLE\" on line 30 of 100"));
  EXPECT_TRUE(Shows(ui_.backend.Seen(typed + 2), "on line 30 of 100 (from the top)"));
  const tui::Screen& notFound = ui_.backend.Seen(typed + 3 + 3 + 1);
  EXPECT_TRUE(Shows(notFound, "Not found: \"hay\"")) << "and the window stays";
  EXPECT_EQ(notFound.TextAt(2, 5, 20), "Guide line 30 needle");
  EXPECT_EQ(ui_.screen.TextAt(1, 50, 20), "the form's help line") << "put back on closing";
}

TEST(ShippedGuide, IsPlainTextOfAtMost80ColumnsWithCrLfLineEnds) {
  const std::string text = ReadBytes(std::string(KOLVAR_TEST_DATA) + "/KOLVAR.DOC");
  ASSERT_GT(text.size(), 10000u) << "a real guide";
  // With a line end required at the very end, the length check below, which runs at each LF,
  // covers the last line too.
  ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
  int line = 1;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Without the cast a byte above 127 could be negative where char is signed, and the failure
    // message would print it that way.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "line " << line << " ends with a lone LF";
      // Leaves out the CR: for "ab\r\n" at the start of the text, i is 3 and the length 3 - 0 - 1
      // = 2.
      const size_t length = i - start - 1;
      EXPECT_LE(length, 80u) << "line " << line;
      start = i + 1;
      ++line;
    } else if (c == '\r') {
      EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "line " << line << ": lone CR";
    } else {
      // Tabs are refused as well, being below 32, so one byte is one column and the length check
      // really measures columns.
      EXPECT_TRUE(c >= 32 && c < 127) << "line " << line << ": byte " << int(c);
    }
  }
}

}  // namespace
}  // namespace kolvar
