#pragma once
// A page drawn in points rather than set in text lines: texts at exact places, marks to fill
// in with a pencil, and rules. The record sheet is laid out as one of these; the PDF writer
// draws it, and a test can look at every box it holds.
//
//   SheetDrawing page(kWidth, kHeight);
//   page.Text(10, 20, 8, "Left Arm");           // baseline at y = 20
//   page.MarkRow(10, 30, 7.4, 8.4, 12, MarkShape::Circle);

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kolvar {

/// The texts of a drawing are set in one monospace font, each character this many ems wide, so
/// that a text's width is known without the font at hand (the writer places every glyph on its
/// cell).
constexpr double kDrawingAdvance = 1233.0 / 2048;  // DejaVu Sans Mono's advance
/// Marks side by side are best this far apart, centre to centre, for a mark 1 across: the PDF
/// writer then sets a row of them as one run of glyphs with nothing between.
constexpr double kMarkPitchPerSize = 8.6 / 7.4;
/// Above and below the baseline, in ems: the box a text of a drawing takes.
constexpr double kDrawingAscent = 0.76;
constexpr double kDrawingDescent = 0.24;

/// A rectangle in points, y downwards.
struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  /// True when the two share more than a touching edge.
  bool Overlaps(const Box& other) const {
    constexpr double kTouch = 1e-6;
    return left < other.right - kTouch && other.left < right - kTouch &&
           top < other.bottom - kTouch && other.top < bottom - kTouch;
  }
  bool Contains(const Box& other) const {
    constexpr double kTouch = 1e-6;
    return other.left >= left - kTouch && other.right <= right + kTouch &&
           other.top >= top - kTouch && other.bottom <= bottom + kTouch;
  }
};

enum class MarkShape : uint8_t { Circle, Square };

/// A row of marks: `count` shapes `size` across, their centres `pitch` apart from (x, y).
struct MarkRun {
  double x = 0;  // centre of the first mark
  double y = 0;
  double size = 0;
  double pitch = 0;
  int count = 0;
  MarkShape shape = MarkShape::Circle;
  Box Bounds() const {
    return {x - size / 2, y - size / 2, x + (count - 1) * pitch + size / 2, y + size / 2};
  }
  /// The box of mark i (from 0).
  Box MarkBox(int i) const {
    const double cx = x + i * pitch;
    return {cx - size / 2, y - size / 2, cx + size / 2, y + size / 2};
  }
};

/// A text in UTF-8, its baseline at y, starting at x.
struct SheetText {
  double x = 0;
  double y = 0;
  double size = 0;
  bool bold = false;
  std::string text;
  int characters = 0;  // code points, each one cell of kDrawingAdvance ems
  Box Bounds() const {
    return {x, y - kDrawingAscent * size, x + characters * kDrawingAdvance * size,
            y + kDrawingDescent * size};
  }
};

/// A straight line; frames and table rules, drawn under everything else.
struct SheetRule {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double width = 0.5;
};

/// One page of drawn content, `width` x `height` points; the writer centres it on the paper.
class SheetDrawing {
 public:
  SheetDrawing() = default;
  SheetDrawing(double width, double height) : width_(width), height_(height) {}

  /// Width in points of `text` (UTF-8) at `size`.
  static double TextWidth(std::string_view text, double size);
  static int CodePoints(std::string_view text);
  /// PC text in UTF-8 as the PC screen draws it: control bytes are their pictures.
  static std::string FromPc(std::string_view pcText);

  /// A text with its baseline at y; returns its right end.
  double Text(double x, double y, double size, std::string_view text, bool bold = false);
  /// A text that ends at `right`.
  void TextRight(double right, double y, double size, std::string_view text, bool bold = false);
  /// A text centred on `centre`.
  void TextCentred(double centre, double y, double size, std::string_view text, bool bold = false);
  void MarkRow(double x, double y, double size, double pitch, int count, MarkShape shape);
  void Line(double x1, double y1, double x2, double y2, double width = 0.5);
  /// The four sides of a box.
  void Frame(const Box& box, double width = 0.5);

  double Width() const { return width_; }
  double Height() const { return height_; }
  void SetHeight(double height) { height_ = height; }
  const std::vector<SheetText>& Texts() const { return texts_; }
  const std::vector<MarkRun>& Marks() const { return marks_; }
  const std::vector<SheetRule>& Rules() const { return rules_; }
  /// Every mark on the page, counted one by one.
  int MarkCount() const;

 private:
  double width_ = 0;
  double height_ = 0;
  std::vector<SheetText> texts_;
  std::vector<MarkRun> marks_;
  std::vector<SheetRule> rules_;
};

}  // namespace kolvar
