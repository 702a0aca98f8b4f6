/*
 * Collects the texts, marks and rules of a page in three lists that are read back later. A text's
 * width is its code point count times a fixed advance, so right-aligned and centred texts are
 * turned into a start x and passed on to Text. Nothing is clipped to the page size.
 */
#include "reports/sheet_drawing.h"

#include "base/cp437.h"

namespace kolvar {

std::string SheetDrawing::FromPc(std::string_view pcText) {
  std::string utf8;
  utf8.reserve(pcText.size());
  // The cast keeps bytes above 127 from turning negative where char is signed.
  for (const char byte : pcText) AppendUtf8(utf8, Cp437ToUnicode(static_cast<uint8_t>(byte)));
  return utf8;
}

// Counts the bytes that start a character, so the three bytes of "—" count as one.
int SheetDrawing::CodePoints(std::string_view text) {
  int count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;  // not a continuation byte
  return count;
}

double SheetDrawing::TextWidth(std::string_view text, double size) {
  return CodePoints(text) * kDrawingAdvance * size;
}

double SheetDrawing::Text(double x, double y, double size, std::string_view text, bool bold) {
  if (text.empty()) return x;
  SheetText drawn{x, y, size, bold, std::string(text), CodePoints(text)};
  // Read before the move below gives the text away.
  const double right = drawn.Bounds().right;
  texts_.push_back(std::move(drawn));
  return right;
}

void SheetDrawing::TextRight(double right, double y, double size, std::string_view text,
                             bool bold) {
  Text(right - TextWidth(text, size), y, size, text, bold);
}

void SheetDrawing::TextCentred(double centre, double y, double size, std::string_view text,
                               bool bold) {
  Text(centre - TextWidth(text, size) / 2, y, size, text, bold);
}

void SheetDrawing::MarkRow(double x, double y, double size, double pitch, int count,
                           MarkShape shape) {
  // An empty run is dropped, so the stored runs all have a count of 1 or more and their Bounds
  // never turn inside out.
  if (count <= 0) return;
  marks_.push_back(MarkRun{x, y, size, pitch, count, shape});
}

void SheetDrawing::Line(double x1, double y1, double x2, double y2, double width) {
  rules_.push_back(SheetRule{x1, y1, x2, y2, width});
}

void SheetDrawing::Frame(const Box& box, double width) {
  Line(box.left, box.top, box.right, box.top, width);
  Line(box.right, box.top, box.right, box.bottom, width);
  Line(box.right, box.bottom, box.left, box.bottom, width);
  Line(box.left, box.bottom, box.left, box.top, width);
}

int SheetDrawing::MarkCount() const {
  int count = 0;
  for (const MarkRun& run : marks_) count += run.count;
  return count;
}

}  // namespace kolvar
