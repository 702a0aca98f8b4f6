#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "base/text_format.h"
#include "model/recalculate.h"

namespace kolvar {

namespace {

/// The line is built in place: the index lists and --report index write one per record.
class LineBuilder {
 public:
  void Text(std::string_view text) {
    const size_t n = std::min(text.size(), line_.size() - length_);
    std::copy_n(text.data(), n, line_.data() + length_);
    length_ += n;
  }
  /// The text cut to `width` characters, then filled with blanks on the left or right to it.
  void Field(std::string_view text, int width, bool right) {
    const size_t w = static_cast<size_t>(width);
    text = text.substr(0, w);
    if (!right) Text(text);
    Text(std::string_view(kBlanks.data(), w - text.size()));
    if (right) Text(text);
  }
  /// A whole number as RightJustify(n, width) writes it.
  void Number(int64_t n, int width) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    Field(std::string_view(digits, static_cast<size_t>(end - digits)), width, true);
  }
  /// A whole number as FormatThousands(n, width) writes it: grouped when that fits the width,
  /// else the plain digits.
  void Thousands(int64_t n, int width) {
    std::array<char, kGroupedDigitsMax> digits;
    char* const end = digits.data() + digits.size();
    const char* start = WriteDigitsBefore(n, end, true);
    if (end - start > width) start = WriteDigitsBefore(n, end, false);
    Field(std::string_view(start, static_cast<size_t>(end - start)), width, true);
  }
  std::string_view Result() const { return {line_.data(), length_}; }

 private:
  static constexpr std::array<char, 32> kBlanks = [] {
    std::array<char, 32> blanks{};
    blanks.fill(' ');
    return blanks;
  }();
  std::array<char, 96> line_{};
  size_t length_ = 0;
};

}  // namespace

FixedText<kIndexLineWidth> IndexLineText(const MechRecordBlock& design) {
  const MechRecord& r = design.record;
  const DesignTotals& t = design.totals;
  LineBuilder line;
  line.Field(r.NameView(), 20, false);
  line.Number(r.tonnage, 3);
  line.Text(" tons ");
  line.Number(r.walkMP, 2);
  line.Text("/");
  line.Number(t.runMP, 2);
  line.Text("/");
  line.Number(t.jumpMP, 2);
  line.Text("  ");
  line.Number(r.heatSinkCount, 2);
  line.Text(r.heatSinkType != 0 ? " DS " : " HS ");
  line.Thousands(t.combatValue, 7);
  line.Text(" CV ");
  line.Thousands(t.cost, 12);
  line.Text(" C-Bills ");
  return line.Result();  // every field is cut to its width: the line is always 77 long
}

std::string FormatIndexLine(const MechRecordBlock& design) {
  return std::string(IndexLineText(design).View());
}

}  // namespace kolvar
