#include "reports/pdf_document.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>

#include "base/cp437.h"

namespace kolvar {

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kMargin = 10 * kPointsPerMillimetre;
// Baseline to baseline, in ems of the font: a sheet sets its lines close, so that its font
// (and its tick circles, one to a character cell) come out as large as the page allows.
constexpr double kSheetLineSpacing = 1.05;
constexpr double kPageLineSpacing = 1.2;
// No report is set larger than this, however short; a paged report no smaller than this
// merely to keep it on one page.
constexpr double kLargestFontSize = 12.0;
constexpr double kSmallestPagedFontSize = 8.0;
// A tick circle fills most of its cell's width, so that marks side by side stay apart.
constexpr double kCircleRadius = 0.42;  // of the cell's width
constexpr double kCircleStroke = 0.06;  // of the font size
constexpr double kThinnestStroke = 0.25;
// The font is measured at this size; its metrics scale linearly (the PDF font is unhinted).
constexpr double kMeasuringSize = 1000.0;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct FaceDeleter {
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using FontFace = std::unique_ptr<cairo_font_face_t, FaceDeleter>;
using FontPattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The monospace font fontconfig prefers (DejaVu Sans Mono where it is installed), or its bold.
FontFace MonospaceFace(bool bold = false) {
  FontPattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>("monospace")));
  if (!wanted) return nullptr;
  FcPatternAddInteger(wanted.get(), FC_SPACING, FC_MONO);
  if (bold) FcPatternAddInteger(wanted.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  const FontPattern match(FcFontMatch(nullptr, wanted.get(), &result));
  if (!match || result != FcResultMatch) return nullptr;
  FontFace face(cairo_ft_font_face_create_for_pattern(match.get()));
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return face;
}

// The font's measures for a size of 1.
struct FontMetrics {
  double advance = 0;     // the width of a character cell
  double ascent = 0;      // above the baseline
  double descent = 0;     // below it
  double markCentre = 0;  // the middle of a small "o" above the baseline
};

FontMetrics Measure(cairo_t* cr) {
  cairo_set_font_size(cr, kMeasuringSize);
  cairo_font_extents_t font{};
  cairo_font_extents(cr, &font);
  cairo_text_extents_t digit{};
  cairo_text_extents(cr, "0", &digit);
  cairo_text_extents_t o{};
  cairo_text_extents(cr, "o", &o);
  FontMetrics metrics;
  metrics.advance = digit.x_advance / kMeasuringSize;
  metrics.ascent = font.ascent / kMeasuringSize;
  metrics.descent = font.descent / kMeasuringSize;
  metrics.markCentre = -(o.y_bearing + o.height / 2) / kMeasuringSize;
  return metrics;
}

// PC text as the PC screen draws it, in UTF-8: control bytes are their pictures, NUL a blank.
std::string DrawnText(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char byte : text) AppendUtf8(utf8, Cp437ToUnicode(static_cast<uint8_t>(byte)));
  return utf8;
}

size_t VisibleLength(std::string_view line) {
  const size_t last = line.find_last_not_of(' ');
  return last == std::string_view::npos ? 0 : last + 1;
}

// The font size and place of a report's lines, and how many go on a page.
struct Layout {
  PdfPage page;  // everything but report, firstLine, lineCount and circles
  int linesPerPage = 1;
};

Layout LayoutFor(const PdfReport& report, const FontMetrics& metrics, Paper paper) {
  const PaperSize upright = SizeOf(paper);
  const bool landscape = report.style == PdfPageStyle::LandscapeSheet;
  Layout layout;
  PdfPage& page = layout.page;
  page.width = landscape ? upright.height : upright.width;
  page.height = landscape ? upright.width : upright.height;
  const double usableWidth = page.width - 2 * kMargin;
  const double usableHeight = page.height - 2 * kMargin;

  size_t columns = 1;
  const ReportLines& lines = report.lines;
  for (int i = lines.FirstLine(); i >= 0; i = lines.NextLine(i))
    columns = std::max(columns, VisibleLength(lines.LineText(i)));
  // The heading and the empty line under it take two rows of every page.
  const int headingRows = report.heading.empty() ? 0 : 2;
  columns = std::max(columns, VisibleLength(report.heading));
  const bool room =
      landscape && report.roomBeforeLine > 0 && report.roomBeforeLine < lines.LineCount();
  const int rows = std::max(lines.LineCount(), 1) + (room ? 1 : 0) + headingRows;
  const double lineBox = metrics.ascent + metrics.descent;
  const double spacing = landscape ? kSheetLineSpacing : kPageLineSpacing;
  // n lines take (n - 1) line spacings and one line's height.
  const double widthFit = usableWidth / (static_cast<double>(columns) * metrics.advance);
  const double heightFit = usableHeight / ((rows - 1) * spacing + lineBox);
  const double size =
      landscape
          ? std::min({kLargestFontSize, widthFit, heightFit})
          : std::min({kLargestFontSize, widthFit, std::max(heightFit, kSmallestPagedFontSize)});

  page.fontSize = size;
  page.advance = size * metrics.advance;
  page.lineHeight = size * spacing;
  page.left = (page.width - static_cast<double>(columns) * page.advance) / 2;
  page.baseline = kMargin + size * metrics.ascent + headingRows * page.lineHeight;
  layout.linesPerPage =
      landscape ? rows - headingRows
                : std::max(1, static_cast<int>(std::floor(
                                  (usableHeight - size * lineBox) / page.lineHeight + 1e-9)) +
                                  1 - headingRows);
  return layout;
}

cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length) {
  try {
    const auto& sink = *static_cast<const PdfDocumentWriter::Sink*>(closure);
    const bool taken = sink(std::string_view(reinterpret_cast<const char*>(data), length));
    return taken ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

// The marks of a drawn page are the two glyphs of a font of the writer's own: 1 an open
// circle, 2 an open square, each 1 / kMarkPitchPerSize of its advance of one em across,
// centred half an em from the origin and kMarkRise above the baseline, as a letter stands. A row of
// marks at their usual pitch is then one run of glyphs with nothing between them, a byte or two a
// mark in the PDF, and each glyph is drawn once in the document.
constexpr unsigned long kCircleGlyph = 1;
constexpr unsigned long kSquareGlyph = 2;
constexpr double kMarkStroke = 0.09;  // of a mark's size
constexpr double kMarkRise = 0.35;    // em
// A sheet's tick mark is glyph 3 of the same font, set at the sheet's font size: one character
// cell of the monospace font wide (its advance is the cell's, so a row of marks needs no
// positions between them), a circle kCircleRadius of the cell across around the middle of a
// small "o", stroked kCircleStroke of the size (kThinnestStroke at the least). Its text is a
// blank, which text readers pass over: the sheet's "o" beneath it, white, is what they read.
constexpr unsigned long kTickGlyph = 3;
const cairo_user_data_key_t kMonospaceMetricsKey{};

cairo_status_t InitMarkFont(cairo_scaled_font_t*, cairo_t*, cairo_font_extents_t* extents) {
  extents->ascent = 0.8;
  extents->descent = 0.2;
  extents->height = 1;
  extents->max_x_advance = 1;
  extents->max_y_advance = 0;
  return CAIRO_STATUS_SUCCESS;
}

// The sheet's tick mark, in ems of the monospace font whose measures the face carries.
cairo_status_t RenderTickGlyph(cairo_scaled_font_t* scaled, cairo_t* cr,
                               cairo_text_extents_t* extents) {
  const auto* metrics = static_cast<const FontMetrics*>(cairo_font_face_get_user_data(
      cairo_scaled_font_get_font_face(scaled), &kMonospaceMetricsKey));
  if (metrics == nullptr) return CAIRO_STATUS_USER_FONT_ERROR;
  cairo_matrix_t matrix{};
  cairo_scaled_font_get_font_matrix(scaled, &matrix);
  const double sheetSize = std::hypot(matrix.yx, matrix.yy);
  const double stroke =
      sheetSize > 0 ? std::max(kThinnestStroke / sheetSize, kCircleStroke) : kCircleStroke;
  const double radius = kCircleRadius * metrics->advance;
  const double x = metrics->advance / 2;
  const double y = -metrics->markCentre;
  // The glyph's box is its character cell, as a letter's is.
  extents->x_bearing = 0;
  extents->y_bearing = -metrics->ascent;
  extents->width = metrics->advance;
  extents->height = metrics->ascent + metrics->descent;
  extents->x_advance = metrics->advance;
  extents->y_advance = 0;
  cairo_set_line_width(cr, stroke);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  cairo_stroke(cr);
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t RenderMarkGlyph(cairo_scaled_font_t* scaled, unsigned long glyph, cairo_t* cr,
                               cairo_text_extents_t* extents) {
  const double ink = 1 / kMarkPitchPerSize;
  const double stroke = kMarkStroke * ink;
  const double half = (ink - stroke) / 2;
  extents->x_bearing = 0.5 - ink / 2;
  extents->y_bearing = -kMarkRise - ink / 2;
  extents->width = ink;
  extents->height = ink;
  extents->x_advance = 1;
  extents->y_advance = 0;
  if (glyph == kTickGlyph) return RenderTickGlyph(scaled, cr, extents);
  if (glyph != kCircleGlyph && glyph != kSquareGlyph) return CAIRO_STATUS_SUCCESS;
  cairo_set_line_width(cr, stroke);
  if (glyph == kCircleGlyph)
    cairo_arc(cr, 0.5, -kMarkRise, half, 0, 2 * M_PI);
  else
    cairo_rectangle(cr, 0.5 - half, -kMarkRise - half, 2 * half, 2 * half);
  cairo_stroke(cr);
  return CAIRO_STATUS_SUCCESS;
}

// The marks' font; its tick mark takes the measures of the monospace font, which outlive it.
FontFace MarkFace(const FontMetrics* monospace) {
  FontFace face(cairo_user_font_face_create());
  cairo_user_font_face_set_init_func(face.get(), InitMarkFont);
  cairo_user_font_face_set_render_glyph_func(face.get(), RenderMarkGlyph);
  if (cairo_font_face_set_user_data(face.get(), &kMonospaceMetricsKey,
                                    const_cast<FontMetrics*>(monospace),
                                    nullptr) != CAIRO_STATUS_SUCCESS ||
      cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS)
    return nullptr;
  return face;
}

}  // namespace

// One PDF document being drawn.
class PdfDocumentWriter::Impl {
 public:
  Impl(Sink sink, Paper paper) : sink_(std::move(sink)), paper_(paper) {
    const PaperSize size = SizeOf(paper);
    surface_.reset(
        cairo_pdf_surface_create_for_stream(WriteToSink, &sink_, size.width, size.height));
    cr_.reset(cairo_create(surface_.get()));
  }

  std::string Start(std::string_view title) {
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS ||
        cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS)
      return "cannot start a PDF document: " + CairoStatus();
    face_ = MonospaceFace();
    if (!face_) return "no monospace font was found (fontconfig; fonts-dejavu-core has one)";
    cairo_set_font_face(cr_.get(), face_.get());
    metrics_ = Measure(cr_.get());
    if (cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS || metrics_.advance <= 0)
      return "the monospace font cannot be used: " + CairoStatus();
    markFace_ = MarkFace(&metrics_);
    if (!markFace_) return "the marks' font cannot be made: " + CairoStatus();
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE,
                                   DrawnText(title).c_str());
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR, "Kolvar");
    return {};
  }

  void Add(const PdfReport& report, int index, bool outline, std::vector<PdfPage>& pages) {
    if (outline) {
      const std::string link = "page=" + std::to_string(pages.size() + 1);
      cairo_pdf_surface_add_outline(surface_.get(), CAIRO_PDF_OUTLINE_ROOT,
                                    DrawnText(report.title).c_str(), link.c_str(),
                                    cairo_pdf_outline_flags_t{});
    }
    if (report.style == PdfPageStyle::DrawnPage) {
      PdfPage page = DrawnPageFor(report.drawing.get());
      page.report = index;
      if (report.drawing) DrawDrawing(*report.drawing, page);
      cairo_show_page(cr_.get());
      pages.push_back(page);
      return;
    }
    const Layout layout = LayoutFor(report, metrics_, paper_);
    std::vector<MarkCell> marks = report.marks;
    std::sort(marks.begin(), marks.end(), [](const MarkCell& a, const MarkCell& b) {
      return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    const int lineCount = report.lines.LineCount();
    int first = 0;
    do {
      PdfPage page = layout.page;
      page.report = index;
      page.firstLine = first;
      page.lineCount = std::min(layout.linesPerPage, lineCount - first);
      DrawPage(report, marks, page);
      pages.push_back(page);
      first += page.lineCount;
    } while (first < lineCount);
  }

  std::string Finish() {
    cairo_surface_finish(surface_.get());
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
      return "the PDF document could not be made: " + CairoStatus();
    return {};
  }

 private:
  std::string CairoStatus() const {
    cairo_status_t status = cairo_surface_status(surface_.get());
    if (status == CAIRO_STATUS_SUCCESS && cr_) status = cairo_status(cr_.get());
    return cairo_status_to_string(status);
  }

  // A page of a report's lines: every character in one run of glyphs of the monospace face,
  // each on its cell, the letters of the tick marks in a white run of their own, and the
  // marks over them in one run of the marks' font. Long runs of blanks get no glyphs (a
  // position is cheaper), and no glyph is looked up twice.
  void DrawPage(const PdfReport& report, const std::vector<MarkCell>& marks, PdfPage& page) {
    cairo_t* cr = cr_.get();
    cairo_pdf_surface_set_size(surface_.get(), page.width, page.height);
    text_.clear();
    ticks_.clear();
    letters_.clear();
    if (!report.heading.empty())
      AddLine(report.heading, {}, page.left, page.baseline - 2 * page.lineHeight, report, -1, page);
    auto mark = std::lower_bound(marks.begin(), marks.end(), page.firstLine,
                                 [](const MarkCell& m, int line) { return m.line < line; });
    for (int i = 0; i < page.lineCount; ++i) {
      const int lineIndex = page.firstLine + i;
      const std::string_view line = report.lines.LineText(lineIndex);
      marked_.assign(VisibleLength(line), false);
      for (; mark != marks.end() && mark->line == lineIndex; ++mark)
        if (mark->column >= 0 && static_cast<size_t>(mark->column) < marked_.size())
          marked_[static_cast<size_t>(mark->column)] = true;
      AddLine(line, marked_, page.left, page.baseline, report, lineIndex, page);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_font_face(cr, face_.get());
    cairo_set_font_size(cr, page.fontSize);
    if (!text_.empty()) cairo_show_glyphs(cr, text_.data(), static_cast<int>(text_.size()));
    if (!ticks_.empty()) {
      // The marks' letters stay in the text, white beneath their circles.
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_show_glyphs(cr, letters_.data(), static_cast<int>(letters_.size()));
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_font_face(cr, markFace_.get());
      cairo_set_font_size(cr, page.fontSize);
      tickText_.assign(ticks_.size(), ' ');
      tickClusters_.assign(ticks_.size(), cairo_text_cluster_t{1, 1});
      cairo_show_text_glyphs(cr, tickText_.data(), static_cast<int>(tickText_.size()),
                             ticks_.data(), static_cast<int>(ticks_.size()), tickClusters_.data(),
                             static_cast<int>(tickClusters_.size()), cairo_text_cluster_flags_t{});
    }
    page.circles = static_cast<int>(ticks_.size());
    cairo_show_page(cr);
  }

  // The glyphs of one line (a heading for `lineIndex` -1) at their cells; a cell marked is a
  // tick mark.
  void AddLine(std::string_view line, const std::vector<bool>& marked, double left, double baseline,
               const PdfReport& report, int lineIndex, const PdfPage& page) {
    constexpr size_t kLongestBlankRun = 4;
    const size_t length = VisibleLength(line);
    for (size_t column = 0; column < length; ++column) {
      const double x = left + static_cast<double>(column) * page.advance;
      const double y =
          lineIndex < 0
              ? baseline
              : baseline + Row(report, lineIndex, static_cast<int>(column), page) * page.lineHeight;
      if (column < marked.size() && marked[column]) {
        ticks_.push_back(cairo_glyph_t{kTickGlyph, x, y});
        letters_.push_back(cairo_glyph_t{ByteGlyph(static_cast<uint8_t>(line[column])), x, y});
        continue;
      }
      if (line[column] == ' ') {
        size_t end = column;
        while (end < length && line[end] == ' ') ++end;
        if (column == 0 || end - column > kLongestBlankRun) {
          column = end - 1;
          continue;
        }
      }
      if (const unsigned long glyph = ByteGlyph(static_cast<uint8_t>(line[column])); glyph != 0)
        text_.push_back(cairo_glyph_t{glyph, x, y});
    }
  }

  // The glyph of a PC character in the regular face, looked up once a document.
  unsigned long ByteGlyph(uint8_t byte) {
    if (!byteKnown_[byte]) {
      byteGlyphs_[byte] = GlyphOf(Cp437ToUnicode(byte), false);
      byteKnown_[byte] = true;
    }
    return byteGlyphs_[byte];
  }

  // Where a cell of the report stands on its page, counted in lines from the page's first: a
  // landscape sheet's room moves the cells left of its column from its line on down by one.
  static int Row(const PdfReport& report, int lineIndex, int column, const PdfPage& page) {
    const int row = lineIndex - page.firstLine;
    const bool below = report.style == PdfPageStyle::LandscapeSheet && report.roomBeforeLine > 0 &&
                       lineIndex >= report.roomBeforeLine && column < report.roomLeftOfColumn;
    return below ? row + 1 : row;
  }

  // An upright page on which the drawing stands centred, at its own size when it fits inside
  // the margins and made smaller when it does not.
  PdfPage DrawnPageFor(const SheetDrawing* drawing) const {
    const PaperSize paper = SizeOf(paper_);
    PdfPage page;
    page.width = paper.width;
    page.height = paper.height;
    if (drawing == nullptr || drawing->Width() <= 0 || drawing->Height() <= 0) return page;
    page.scale = std::min({1.0, (paper.width - 2 * kMargin) / drawing->Width(),
                           (paper.height - 2 * kMargin) / drawing->Height()});
    page.left = (paper.width - drawing->Width() * page.scale) / 2;
    page.baseline = (paper.height - drawing->Height() * page.scale) / 2;  // the top edge
    page.circles = drawing->MarkCount();
    return page;
  }

  void DrawDrawing(const SheetDrawing& drawing, const PdfPage& page) {
    cairo_t* cr = cr_.get();
    cairo_pdf_surface_set_size(surface_.get(), page.width, page.height);
    cairo_save(cr);
    cairo_translate(cr, page.left, page.baseline);
    cairo_scale(cr, page.scale, page.scale);
    cairo_set_source_rgb(cr, 0, 0, 0);
    DrawRules(drawing.Rules());
    DrawTexts(drawing.Texts());
    DrawMarks(drawing.Marks());
    cairo_restore(cr);
  }

  // The rules of a page, one path and one stroke for each line width.
  void DrawRules(const std::vector<SheetRule>& rules) {
    cairo_t* cr = cr_.get();
    std::vector<double> widths;
    for (const SheetRule& rule : rules)
      if (std::find(widths.begin(), widths.end(), rule.width) == widths.end())
        widths.push_back(rule.width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    for (const double width : widths) {
      cairo_new_path(cr);
      for (const SheetRule& rule : rules) {
        if (rule.width != width) continue;
        cairo_move_to(cr, rule.x1, rule.y1);
        cairo_line_to(cr, rule.x2, rule.y2);
      }
      cairo_set_line_width(cr, width);
      cairo_stroke(cr);
    }
  }

  // Texts of one face and size, shown in one operation: the fewer operations a page has, the
  // less the PDF surface spends replaying and writing them. The glyphs carry no text of
  // their own: the PDF's map from glyphs back to characters comes from the font itself.
  struct TextRun {
    bool bold = false;
    double size = 0;
    std::vector<cairo_glyph_t> glyphs;
  };

  // Every text with each character on its cell, so that it takes the width the layout gave it.
  void DrawTexts(const std::vector<SheetText>& texts) {
    cairo_t* cr = cr_.get();
    // Texts that follow each other in one face and size make one run; the runs keep the
    // drawing's order, which is the order a reader takes the page in (and text extraction with
    // it).
    std::vector<TextRun> runs;
    for (const SheetText& text : texts) {
      if (runs.empty() || runs.back().bold != text.bold || runs.back().size != text.size)
        runs.push_back(TextRun{text.bold, text.size, {}});
      TextRun* run = &runs.back();
      const double advance = kDrawingAdvance * text.size;
      double x = text.x;
      for (size_t at = 0; at < text.text.size(); x += advance) {
        const std::optional<char32_t> ch = DecodeUtf8(text.text, at);
        if (!ch) {
          ++at;
          continue;
        }
        if (const unsigned long glyph = GlyphOf(*ch, text.bold); glyph != 0)
          run->glyphs.push_back(cairo_glyph_t{glyph, x, text.y});
      }
    }
    for (const TextRun& run : runs) {
      cairo_set_font_face(cr, run.bold ? BoldFace() : face_.get());
      cairo_set_font_size(cr, run.size);
      cairo_show_glyphs(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
    }
  }

  // The bold face, found when a page first needs it (a sheet set as lines never does); the
  // regular face where there is no bold.
  cairo_font_face_t* BoldFace() {
    if (!boldFace_) {
      boldFace_ = MonospaceFace(true);
      if (!boldFace_) boldFace_.reset(cairo_font_face_reference(face_.get()));
    }
    return boldFace_.get();
  }

  // The glyph of a character in the regular or bold face, looked up once a document.
  unsigned long GlyphOf(char32_t ch, bool bold) {
    auto& known = bold ? boldGlyphs_ : glyphs_;
    if (const auto found = known.find(ch); found != known.end()) return found->second;
    cairo_t* cr = cr_.get();
    cairo_set_font_face(cr, bold ? BoldFace() : face_.get());
    cairo_set_font_size(cr, kMeasuringSize);
    std::string utf8;
    AppendUtf8(utf8, ch);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    unsigned long glyph = 0;
    if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, utf8.data(),
                                         static_cast<int>(utf8.size()), &glyphs, &count, nullptr,
                                         nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1)
      glyph = glyphs[0].index;
    cairo_glyph_free(glyphs);
    known.emplace(ch, glyph);
    return glyph;
  }

  // Marks as glyphs of the writer's own font, one run of glyphs for each size. They read back
  // as the characters they look like, a white circle and a white square.
  void DrawMarks(const std::vector<MarkRun>& runs) {
    static constexpr std::string_view kCircle = "\u25CB", kSquare = "\u25A1";
    struct Run {
      double size;
      std::vector<cairo_glyph_t> glyphs;
      std::string utf8;
      std::vector<cairo_text_cluster_t> clusters;
    };
    cairo_t* cr = cr_.get();
    cairo_set_font_face(cr, markFace_.get());
    std::vector<Run> sizes;
    for (const MarkRun& run : runs) {
      // The font size whose glyph ink is the mark's size; its advance is then the usual pitch.
      const double size = run.size * kMarkPitchPerSize;
      auto group = std::find_if(sizes.begin(), sizes.end(),
                                [size](const Run& entry) { return entry.size == size; });
      if (group == sizes.end()) group = sizes.insert(sizes.end(), Run{size, {}, {}, {}});
      const bool circle = run.shape == MarkShape::Circle;
      const std::string_view text = circle ? kCircle : kSquare;
      for (int i = 0; i < run.count; ++i) {
        group->glyphs.push_back(cairo_glyph_t{circle ? kCircleGlyph : kSquareGlyph,
                                              run.x + i * run.pitch - size / 2,
                                              run.y + kMarkRise * size});
        group->utf8.append(text);
        group->clusters.push_back(cairo_text_cluster_t{static_cast<int>(text.size()), 1});
      }
    }
    for (const Run& run : sizes) {
      cairo_set_font_size(cr, run.size);
      cairo_show_text_glyphs(cr, run.utf8.data(), static_cast<int>(run.utf8.size()),
                             run.glyphs.data(), static_cast<int>(run.glyphs.size()),
                             run.clusters.data(), static_cast<int>(run.clusters.size()),
                             cairo_text_cluster_flags_t{});
    }
  }

  Sink sink_;  // before the surface, which writes to it until it is destroyed
  Paper paper_;
  Surface surface_;
  Context cr_;
  FontFace face_;
  FontFace boldFace_;
  FontMetrics metrics_;
  FontFace markFace_;
  std::unordered_map<char32_t, unsigned long> glyphs_;      // of face_
  std::unordered_map<char32_t, unsigned long> boldGlyphs_;  // of boldFace_
  std::array<unsigned long, 256> byteGlyphs_{};             // of face_, for each PC character
  std::bitset<256> byteKnown_;
  // A page's glyphs, kept from page to page so that their room is taken once.
  std::vector<cairo_glyph_t> text_;
  std::vector<cairo_glyph_t> ticks_;
  std::vector<cairo_glyph_t> letters_;
  std::string tickText_;
  std::vector<cairo_text_cluster_t> tickClusters_;
  std::vector<bool> marked_;
};

namespace {

// Success for an empty reason, else the document's failure.
Status NotMade(std::string reason) {
  if (reason.empty()) return {};
  return MakeFailure(FailureKind::NotMade, "make", "a PDF document", std::move(reason));
}

}  // namespace

PdfDocumentWriter::PdfDocumentWriter(Sink sink, std::string_view title, Paper paper, bool outline)
    : impl_(std::make_unique<Impl>(std::move(sink), paper)), outline_(outline) {
  status_ = NotMade(impl_->Start(title));
}

PdfDocumentWriter::~PdfDocumentWriter() = default;

void PdfDocumentWriter::Add(const PdfReport& report) {
  if (!status_ || finished_) return;
  impl_->Add(report, reports_++, outline_, pages_);
}

Status PdfDocumentWriter::Finish() {
  if (finished_ || !status_) return status_;
  if (reports_ == 0) Add(PdfReport{});  // a document has a page at least
  finished_ = true;
  status_ = NotMade(impl_->Finish());
  return status_;
}

PdfDocument RenderPdf(std::span<const PdfReport> reports, std::string_view title, Paper paper) {
  PdfDocument document;
  {
    PdfDocumentWriter writer(
        [&document](std::string_view bytes) {
          document.bytes.append(bytes);
          return true;
        },
        title, paper, reports.size() > 1);
    for (const PdfReport& report : reports) writer.Add(report);
    document.made = writer.Finish();
    document.pages = writer.Pages();
  }
  if (!document.made) {
    document.bytes.clear();
    document.pages.clear();
  }
  return document;
}

}  // namespace kolvar
