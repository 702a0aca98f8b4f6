#pragma once
// Reports set as a PDF document: each report's lines exactly as they stand, in a monospace font
// scaled to fit the paper, its tick marks drawn as open circles. Searchable, copyable text.
//
//   PdfReport sheet = PlayingSheetPdf(design, list);          // reports/pdf_reports.h
//   PdfDocument pdf = RenderPdf({&sheet, 1}, "Locust", Paper::A4);
//   if (!pdf.error.empty()) ...; else write pdf.bytes

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/report_lines.h"
#include "reports/pdf_paper.h"
#include "reports/sheet_canvas.h"
#include "reports/sheet_drawing.h"

namespace kolvar {

/// How a report goes onto paper.
enum class PdfPageStyle : uint8_t {
  /// One landscape page; the font shrinks until every line fits.
  LandscapeSheet,
  /// Upright pages; the font shrinks to fit the widest line and, down to a readable size, all
  /// lines on one page; a longer report goes on to further pages.
  PortraitPages,
  /// One upright page drawn from the report's drawing (its lines are not set): centred on the
  /// paper, made smaller only when it does not fit inside the margins.
  DrawnPage,
};

/// One report to set: its lines in the PC character set, the cells drawn as tick circles, and
/// its title (the design's name; the document outline names each report of a document by it).
/// A report drawn rather than set (DrawnPage) has its drawing; its lines are what a screen
/// shows of it.
struct PdfReport {
  std::string title;
  ReportLines lines;
  std::vector<MarkCell> marks;
  PdfPageStyle style = PdfPageStyle::PortraitPages;
  std::shared_ptr<const SheetDrawing> drawing;
  /// A landscape sheet: the cells left of `roomLeftOfColumn` (from 0) of this line (from 0)
  /// and the lines below it stand one line lower, so that the blocks above and below keep a
  /// blank line's room between them; -1 for none.
  int roomBeforeLine = -1;
  int roomLeftOfColumn = 0;
};

/// Where the lines of one page stand: all lengths in points, y downwards from the top edge.
struct PdfPage {
  int report = 0;     // index of its report in the document
  int firstLine = 0;  // the report's 0-based line at the top of the page
  int lineCount = 0;
  double width = 0;  // the page as it is viewed (landscape: wider than high)
  double height = 0;
  double fontSize = 0;
  double advance = 0;     // the width of one character cell
  double lineHeight = 0;  // from one baseline to the next
  double left = 0;        // the left edge of column 0
  double baseline = 0;    // the baseline of the page's first line
  int circles = 0;        // tick marks drawn
  double scale = 1;       // a drawn page: its drawing's points to the paper's
};

/// A document made, or why it could not be.
struct PdfDocument {
  std::string bytes;  // the whole PDF file; empty on failure
  std::vector<PdfPage> pages;
  std::string error;  // empty when made
};

/// A PDF document made report by report, its bytes handed on as they are made, so that a
/// document of many reports never needs to be held whole. Each report starts a page.
///
///   PdfDocumentWriter writer(sink, "SAMPLES.MIX", Paper::A4, /*outline=*/true);
///   for (...) writer.Add(report);
///   if (std::string error = writer.Finish(); !error.empty()) ...
class PdfDocumentWriter {
 public:
  /// Takes the next bytes of the file; false when they could not be kept (the document then
  /// fails).
  using Sink = std::function<bool(std::string_view bytes)>;

  /// `title` is the document's title in PC characters; with `outline`, the document's outline
  /// names each report's first page by the report's title.
  PdfDocumentWriter(Sink sink, std::string_view title, Paper paper, bool outline);
  ~PdfDocumentWriter();
  PdfDocumentWriter(const PdfDocumentWriter&) = delete;
  PdfDocumentWriter& operator=(const PdfDocumentWriter&) = delete;

  /// Sets the report on the pages that follow (nothing after a failure or Finish).
  void Add(const PdfReport& report);
  /// Ends the document (one empty page when nothing was added); empty when it was made,
  /// otherwise why not.
  std::string Finish();
  /// The pages so far.
  const std::vector<PdfPage>& Pages() const { return pages_; }

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<PdfPage> pages_;
  std::string error_;
  int reports_ = 0;
  bool outline_ = false;
  bool finished_ = false;
};

/// Sets the reports, each from a new page, into one PDF document whose title is `title` (PC
/// characters). Nothing is written anywhere: the caller decides where the bytes go.
PdfDocument RenderPdf(std::span<const PdfReport> reports, std::string_view title, Paper paper);

}  // namespace kolvar
