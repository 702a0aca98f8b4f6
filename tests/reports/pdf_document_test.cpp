// The PDF documents of the reports, read back with the tools a person would use: every page's
// text is the report's lines, the pages are as many, as large and as turned as they should be,
// and the playing sheet's tick marks are circles where its "o" marks stand.

#include "reports/pdf_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <utility>

#include "model/structure_table.h"
#include "pdf_test_support.h"
#include "recording_harness.h"
#include "reports/pdf_paper.h"
#include "reports/pdf_reports.h"
#include "reports/playing_sheet.h"
#include "reports/status_sheet.h"
#include "sheet_test_support.h"

namespace kolvar {
namespace {

using namespace kolvar::testing;
namespace fs = std::filesystem;

class PdfDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PdfToolsPresent()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
  }
  // Renders the reports and writes the document; its path.
  fs::path Write(const std::vector<PdfReport>& reports, Paper paper, const std::string& name,
                 PdfDocument* made = nullptr) {
    PdfDocument pdf = RenderPdf(reports, reports.empty() ? "" : reports[0].title, paper);
    EXPECT_TRUE(pdf.made.Ok()) << pdf.made.Error().reason;
    EXPECT_EQ(pdf.bytes.substr(0, 5), "%PDF-");
    fs::path path = dir_ / name;
    WriteBytes(path, pdf.bytes);
    if (made) *made = std::move(pdf);
    return path;
  }

  TempWorkDir dir_{"pdf"};
};

// A design with equipment, CASE, double heat sinks and some rear armour.
MechRecordBlock ArmedDesign() {
  MechRecordBlock design = TestDesign();
  MechRecord& record = design.record;
  SetRow(record, 0, kAutocannon, 5);  // RT
  SetRow(record, 1, kAmmo, 5, 2.0);
  SetRow(record, 2, kCase, 5);
  SetRow(record, 3, kLaser, 3);
  SetRow(record, 4, kMissiles, 2);
  record.heatSinkType = 1;
  // Each sink is one mark whatever its type: MarksByTheRules adds 23 for this design, not 46.
  record.heatSinkCount = 23;
  design.totals.hasCase[RightTorso] = 1;
  design.totals.cost = 4'321'000;
  design.totals.combatValue = 1'234;
  return design;
}

// The marks a playing sheet has by the rules, counted from the record alone: armour of every
// location, structure of every location, heat sinks, and 3 + 3 + 2 + 1 hit boxes.
int MarksByTheRules(const MechRecord& record) {
  // Locations that come in pairs share one field in the record, so arms, legs, side torsos and
  // rear side torsos count twice, while the head and both centre values count once.
  const int armour = 2 * record.armorArm + record.armorHead + 2 * record.armorSideTorso +
                     record.armorCenterTorso + 2 * record.armorLeg + 2 * record.armorSideTorsoRear +
                     record.armorCenterTorsoRear;
  const StructurePoints s = StructureFor(record.tonnage);
  // A non-zero body type has legs in place of arms, so its front pair takes the leg's structure
  // points; four legs' worth are then counted in all.
  const int arms = record.bodyType != 0 ? s.leg : s.arm;
  const int structure = kHeadStructure + 2 * arms + 2 * s.sideTorso + s.centerTorso + 2 * s.leg;
  return armour + structure + record.heatSinkCount + 9;
}

TEST_F(PdfDocumentTest, APlayingSheetIsOneLandscapePageWhoseTextIsTheSheet) {
  struct Case {
    Paper paper;
    const char* size;
  };
  const Case cases[] = {{Paper::A4, "842x595"}, {Paper::Letter, "792x612"}};
  const MechRecordBlock design = ArmedDesign();
  const EquipmentList list = TestEquipment();
  for (const Case& c : cases) {
    SCOPED_TRACE(NameOf(c.paper));
    const PdfReport sheet = PlayingSheetPdf(design, list);
    const fs::path pdf = Write({sheet}, c.paper, "sheet.pdf");
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_EQ(PdfPageSize(pdf, 1), c.size);
    EXPECT_EQ(PdfInfo(pdf, "Title"), "Test Walker");
    const std::vector<std::string> text = PageText(pdf, 1);
    // The left part of the sheet from the critical tables down stands a line lower, for a
    // blank line's room under the leg armour marks; the right-hand column does not move.
    EXPECT_EQ(text, ReportText(AsPrintedSheet(sheet.lines)));
    EXPECT_EQ(text.size(), static_cast<size_t>(sheet.lines.LineCount() + 1));
  }
}

TEST_F(PdfDocumentTest, UprightReportsGoOnToAsManyPagesAsTheirLinesNeed) {
  const MechRecordBlock design = ArmedDesign();
  const EquipmentList list = TestEquipment();
  ReportLines longText;
  for (int i = 1; i <= 230; ++i)
    longText.Append((i % 7 == 0 ? "" : "    line ") + std::to_string(i) + std::string(i % 5, ' '));
  ReportLines wide;
  // Two hundred columns on a page at most 612 points wide leave about 3 points a column, so this
  // report fits only in small type. That is why the 8-point floor below is asked of paged text
  // alone.
  for (int i = 0; i < 40; ++i) wide.Append(std::string(200, static_cast<char>('a' + i % 26)));
  struct Case {
    const char* what;
    PdfReport report;
    bool onePage;
  };
  const Case cases[] = {
      {"status sheet", StatusSheetPdf(design, list), true},
      {"230 lines", TextPdf("Long", longText), false},
      {"200 columns", TextPdf("Wide", wide), true},
      {"no lines", TextPdf("Empty", ReportLines{}), true},
  };
  for (const Paper paper : {Paper::A4, Paper::Letter}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " on " + std::string(NameOf(paper)));
      PdfDocument made;
      const fs::path pdf = Write({c.report}, paper, "report.pdf", &made);
      const int pages = PdfPageCount(pdf);
      // This must stop the test on a mismatch, since the loop below indexes made.pages by the page
      // count read from the file.
      ASSERT_EQ(pages, static_cast<int>(made.pages.size()));
      EXPECT_EQ(pages == 1, c.onePage) << pages << " pages";
      // The line the next page must begin with. Checking it at each page, and against the line
      // count at the end, shows that no line is dropped or repeated at a page break; the report
      // without lines has one page that starts at 0 and adds 0.
      int next = 0;
      for (int p = 1; p <= pages; ++p) {
        const PdfPage& page = made.pages[p - 1];
        EXPECT_EQ(PdfPageSize(pdf, p), paper == Paper::A4 ? "595x842" : "612x792");
        EXPECT_EQ(page.firstLine, next) << "page " << p << " goes on where the last one ended";
        next += page.lineCount;
        // The last line's descenders and the widest line stay off the page's edges.
        EXPECT_LT(page.baseline + (page.lineCount - 1) * page.lineHeight + 0.3 * page.fontSize,
                  page.height - 20);
        EXPECT_GT(page.left, 20);
        if (!c.onePage) {
          EXPECT_GE(page.fontSize, 8.0) << "paged text stays readable";
        }
        // A page without lines has no word from which PageText could measure its character grid,
        // so there is nothing to compare.
        if (page.lineCount > 0) {
          EXPECT_EQ(PageText(pdf, p), ReportText(c.report.lines, page.firstLine, page.lineCount))
              << "page " << p;
        }
      }
      EXPECT_EQ(next, c.report.lines.LineCount());
    }
  }
}

// A grey picture of a page, one byte a pixel.
struct Picture {
  int width = 0;
  int height = 0;
  std::string pixels;
  // Grey value at the nearest pixel, from 0 for black to 255 for white, or -1 outside the picture.
  // The cast to unsigned char matters: where char is signed, white would otherwise come out as -1
  // and pass for a point outside.
  int At(double x, double y) const {
    const int col = static_cast<int>(std::lround(x));
    const int row = static_cast<int>(std::lround(y));
    if (col < 0 || row < 0 || col >= width || row >= height) return -1;
    return static_cast<unsigned char>(pixels[static_cast<size_t>(row) * width + col]);
  }
};

// Draws the first page in grey at `dpi` and reads the file back. If the tool fails and leaves no
// file, the header doesn't parse and an empty picture with width 0 returns, which the caller has
// to check.
Picture Render(const fs::path& pdf, int dpi, const fs::path& scratch) {
  // The base name has no extension because pdftoppm adds ".pgm" itself; -singlefile keeps it from
  // adding a page number as well.
  const fs::path base = scratch / "picture";
  RunCommand("pdftoppm -gray -singlefile -r " + std::to_string(dpi) + " " + Quoted(pdf.string()) +
             " " + Quoted(base.string()));
  std::ifstream in(base.string() + ".pgm", std::ios::binary);
  std::string magic;
  int maxValue = 0;
  Picture picture;
  in >> magic >> picture.width >> picture.height >> maxValue;
  // Exactly one whitespace byte parts the header from the pixels. Skipping more could swallow
  // pixels whose value happens to be that of a blank.
  in.get();
  if (magic != "P5" || maxValue != 255) return {};
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  in.read(picture.pixels.data(), static_cast<std::streamsize>(picture.pixels.size()));
  return picture;
}

// Whether the paper shows a ring in a cell of a sheet's page: ink on both sides of the cell
// near its edges, none across its middle (where a black letter "o" has its strokes). The
// cell is the report's line and column; the room under the leg armour moves it as it moves
// the text. At this resolution the pixel or so by which a renderer may move a glyph of a
// font drawn in PDF operators (which the marks are) keeps a ring clear of the middle.
bool RingAt(const Picture& picture, int dpi, const PdfReport& sheet, const PdfPage& page, int line,
            int column) {
  const bool lower =
      sheet.roomBeforeLine > 0 && line >= sheet.roomBeforeLine && column < sheet.roomLeftOfColumn;
  const int row = line + (lower ? 1 : 0);
  const double scale = dpi / 72.0;
  const double x = (page.left + (column + 0.5) * page.advance) * scale;
  // The middle of a small letter's height above the baseline.
  const double y = (page.baseline + row * page.lineHeight - 0.27 * page.fontSize) * scale;
  const double radius = 0.42 * page.advance * scale;
  const auto darkest = [&](double from, double to) {
    int darkest = 255;
    for (double at = from; at <= to; at += 0.5) {
      const int value = picture.At(at, y);
      if (value >= 0) darkest = std::min(darkest, value);
    }
    return darkest;
  };
  const bool leftInk = darkest(x - radius - 2, x - radius + 2) < 128;
  const bool rightInk = darkest(x + radius - 2, x + radius + 2) < 128;
  const double middle = 0.3 * page.advance * scale;
  const bool middleBlank = darkest(x - middle, x + middle) > 200;
  return leftInk && rightInk && middleBlank;
}

TEST_F(PdfDocumentTest, TheSheetsTickMarksAreCirclesAndNoOtherLetterIs) {
  struct Case {
    const char* what;
    MechRecordBlock design;
  };
  Case cases[] = {{"armed", ArmedDesign()}, {"quad", TestDesign()}, {"oo name", TestDesign()}};
  MakeQuad(cases[1].design);
  cases[1].design.record.armorCenterTorsoRear = 27;  // a third row of rear marks
  cases[2].design.record.SetName("Hooloo Moonwalker of Doom");
  cases[2].design.record.heatSinkCount = 0;
  const EquipmentList list = TestEquipment();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PdfDocument made;
    const PdfReport sheet = PlayingSheetPdf(c.design, list);
    const fs::path pdf = Write({sheet}, Paper::A4, "sheet.pdf", &made);
    const int expected = MarksByTheRules(c.design.record);
    ASSERT_EQ(made.pages.size(), 1u);
    EXPECT_EQ(made.pages[0].circles, expected);
    // On the paper: a ring in every cell of a mark, and none where an "o" is a letter (the
    // "o"s of "Tonnage", "Hooloo Moonwalker", "Torso").
    constexpr int kDpi = 576;
    const Picture picture = Render(pdf, kDpi, dir_.Path());
    ASSERT_GT(picture.width, 0);
    std::set<std::pair<int, int>> markCells;
    for (const MarkCell& mark : sheet.marks) markCells.insert({mark.line, mark.column});
    int rings = 0, letters = 0;
    for (int line = 0; line < sheet.lines.LineCount(); ++line) {
      const std::string_view text = sheet.lines.LineText(line);
      for (size_t column = 0; column < text.size(); ++column) {
        if (text[column] != 'o') continue;
        const int col = static_cast<int>(column);
        const bool ring = RingAt(picture, kDpi, sheet, made.pages[0], line, col);
        if (markCells.count({line, col}) != 0) {
          EXPECT_TRUE(ring) << "no ring at the mark at " << line << "," << col;
          rings += ring ? 1 : 0;
        } else {
          ++letters;
          EXPECT_FALSE(ring) << "a ring at the letter at " << line << "," << col;
        }
      }
    }
    EXPECT_EQ(rings, expected);
    EXPECT_GT(letters, 3);
    // The marks still read as the "o"s of the sheet's text: searching and copying find the
    // sheet whole.
    EXPECT_EQ(PageText(pdf, 1), ReportText(AsPrintedSheet(sheet.lines)));
  }
}

// At each tick mark the paper shows a ring; the letter "o" of a label is no ring.
TEST_F(PdfDocumentTest, TheCirclesStandInTheCellsOfTheMarks) {
  const MechRecordBlock design = ArmedDesign();
  const PdfReport sheet = PlayingSheetPdf(design, TestEquipment());
  PdfDocument made;
  const fs::path pdf = Write({sheet}, Paper::A4, "sheet.pdf", &made);
  constexpr int kDpi = 576;
  const Picture picture = Render(pdf, kDpi, dir_.Path());
  ASSERT_GT(picture.width, 0);
  const PdfPage& page = made.pages.at(0);
  ASSERT_FALSE(sheet.marks.empty());
  for (const MarkCell& mark :
       {sheet.marks.front(), sheet.marks[sheet.marks.size() / 2], sheet.marks.back()})
    EXPECT_TRUE(RingAt(picture, kDpi, sheet, page, mark.line, mark.column))
        << "mark at " << mark.line << "," << mark.column;
  // "Tonnage:" on line 1 from column 98: its "o" is a letter, not a mark.
  const std::string tonnageLine(sheet.lines.LineText(1));
  const size_t o = tonnageLine.find("Tonnage") + 1;
  ASSERT_EQ(tonnageLine[o], 'o');
  EXPECT_FALSE(RingAt(picture, kDpi, sheet, page, 1, static_cast<int>(o)));
}

TEST_F(PdfDocumentTest, PcCharactersAreReadBackAsTheirUnicodeLetters) {
  ReportLines lines;
  // A hex escape takes in every hex digit that follows it, so each one here is ended by a space, a
  // backslash or the closing quote.
  lines.Append("Caf\x82 \xC4\xC4\xC4 \xFE 100\xF8");
  lines.Append("\xC9\xCD\xBB \x9C");
  // The title is given in PC characters too, because it is stored apart from the page's text and
  // has to be converted on its own.
  const fs::path pdf = Write({TextPdf("Caf\x82", lines)}, Paper::A4, "text.pdf");
  EXPECT_EQ(PageText(pdf, 1), (std::vector<std::string>{"Café ─── ■ 100°", "╔═╗ £"}));
  EXPECT_EQ(PdfInfo(pdf, "Title"), "Café");
}

TEST_F(PdfDocumentTest, EveryReportOfADocumentStartsOnAPageOfItsOwn) {
  const MechRecordBlock design = ArmedDesign();
  const EquipmentList list = TestEquipment();
  ReportLines note;
  note.Append("A note");
  const std::vector<PdfReport> reports = {PlayingSheetPdf(design, list),
                                          StatusSheetPdf(design, list), TextPdf("Note", note),
                                          PlayingSheetPdf(TestDesign(), list)};
  PdfDocument made;
  const fs::path pdf = Write(reports, Paper::Letter, "all.pdf", &made);
  ASSERT_EQ(PdfPageCount(pdf), 4);
  const char* sizes[] = {"792x612", "612x792", "612x792", "792x612"};
  for (int p = 1; p <= 4; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(made.pages[p - 1].report, p - 1);
    EXPECT_EQ(PdfPageSize(pdf, p), sizes[p - 1]);
    const PdfReport& report = reports[p - 1];
    EXPECT_EQ(PageText(pdf, p),
              ReportText(report.style == PdfPageStyle::LandscapeSheet ? AsPrintedSheet(report.lines)
                                                                      : report.lines));
  }
}

TEST(PaperChoice, KolvarPaperElseTheLocaleElseA4) {
  const std::optional<PaperMillimetres> a4{{210, 297}};
  const std::optional<PaperMillimetres> letter{{216, 279}};
  const std::optional<PaperMillimetres> legal{{216, 356}};
  // `noted` tells whether the choice must come with a message. That is so only for a setting that
  // names no known paper; a locale with an unknown size falls back to A4 silently.
  struct Case {
    std::optional<std::string_view> setting;
    std::optional<PaperMillimetres> locale;
    Paper paper;
    bool noted;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, Paper::A4, false},
      {std::nullopt, letter, Paper::Letter, false},
      {std::nullopt, a4, Paper::A4, false},
      {std::nullopt, legal, Paper::A4, false},  // no Legal paper: A4
      {"", letter, Paper::Letter, false},
      {"a4", letter, Paper::A4, false},
      {"A4", std::nullopt, Paper::A4, false},
      {"letter", a4, Paper::Letter, false},
      {"LeTTer", std::nullopt, Paper::Letter, false},
      {"legal", letter, Paper::Letter, true},  // not followed: the locale's
      {"a5", std::nullopt, Paper::A4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting.value_or("(unset)")));
    const PaperChoice choice = ChoosePaper(c.setting, c.locale);
    EXPECT_EQ(choice.paper, c.paper);
    EXPECT_EQ(!choice.note.empty(), c.noted) << choice.note;
  }
  // A4 is defined in millimetres, so its points are not whole: 210 / 25.4 * 72 = 595.276. Letter
  // is 8.5 by 11 inches, exactly 612 by 792, and can be compared for equality. The locale's 216 by
  // 279 mm would give about 612.3 by 790.9, so it serves to recognise the paper, not to size it.
  EXPECT_NEAR(SizeOf(Paper::A4).width, 595.276, 0.001);
  EXPECT_NEAR(SizeOf(Paper::A4).height, 841.890, 0.001);
  EXPECT_EQ(SizeOf(Paper::Letter).width, 612);
  EXPECT_EQ(SizeOf(Paper::Letter).height, 792);
}

}  // namespace
}  // namespace kolvar
