// The fixed-width text helpers shared by the status panel, the reports and the lists.

#include "base/text_format.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kolvar {
namespace {

// Padding and cutting both work on the end of the text that the alignment allows: short texts get
// blanks on the right or left, but a long text loses its tail either way, so "abcdef" in 3 columns
// is "abc" even when right-justified. Blanks inside the text count as characters, and a width of 0
// gives an empty string.
TEST(Justify, ShouldFillWithBlanksOrKeepTheFirstCharacters) {
  struct Case {
    std::string_view text;
    int width;
    std::string_view left, right;
  };
  const Case cases[] = {
      {"abc", 5, "abc  ", "  abc"}, {"abc", 3, "abc", "abc"}, {"abcdef", 3, "abc", "abc"},
      {"", 2, "  ", "  "},          {"a b", 0, "", ""},       {" x ", 4, " x  ", "  x "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + "/" + std::to_string(c.width));
    EXPECT_EQ(LeftJustify(c.text, c.width), c.left);
    EXPECT_EQ(RightJustify(c.text, c.width), c.right);
  }
}

// A number follows the same cutting rule as a text: 12345 in 3 columns becomes "123", with no sign
// that digits are gone. The minus takes a column of its own, so -7 in 3 columns has one blank
// before it.
TEST(Justify, ShouldWriteNumbersInDecimalWithoutBlanksFirst) {
  EXPECT_EQ(LeftJustify(int64_t{42}, 4), "42  ");
  EXPECT_EQ(RightJustify(int64_t{42}, 4), "  42");
  EXPECT_EQ(RightJustify(int64_t{-7}, 3), " -7");
  EXPECT_EQ(RightJustify(int64_t{12345}, 3), "123");
  EXPECT_EQ(LeftJustify(int64_t{0}, 1), "0");
}

// The zeros are replaced, not removed, so the result keeps the length of the full decimals and the
// points line up in a column. 3.5 with 3 decimals is "3.500" and becomes "3.5  "; 2.0 with 2 keeps
// one zero as "2.0 ". Zeros before the point, as in 100.0, and the inner one of 0.05 stay.
TEST(FormatWeight, ShouldBlankTrailingZerosButKeepOneAfterThePoint) {
  struct Case {
    double x;
    int decimals;
    std::string_view text;
  };
  const Case cases[] = {
      {3.5, 3, "3.5  "},     {2.0, 2, "2.0 "},    {12.25, 2, "12.25"}, {10.0, 2, "10.0 "},
      {100.0, 3, "100.0  "}, {0.0, 2, "0.0 "},    {0.5, 2, "0.5 "},    {1.25, 3, "1.25 "},
      {0.05, 2, "0.05"},     {7.125, 3, "7.125"}, {20.0, 2, "20.0 "},  {1.5, 2, "1.5 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "/" + std::to_string(c.decimals));
    EXPECT_EQ(FormatWeight(c.x, c.decimals), c.text);
  }
}

// Three forms are tried in order: grouped digits, plain digits, then the first characters of the
// plain digits. 123456 needs 7 columns grouped and 6 plain, so a width of 3 leaves "123".
TEST(FormatThousands, ShouldGroupDigitsAndFallBackToPlainDigitsThenCut) {
  struct Case {
    int64_t n;
    int width;
    Align align;
    std::string_view text;
  };
  // The lowest 32-bit value is written as a subtraction so that each step of it fits a 32-bit int.
  const Case cases[] = {
      {1234567, 10, Align::Right, " 1,234,567"},
      {200000, 10, Align::Right, "   200,000"},
      {0, 3, Align::Right, "  0"},
      {999, 3, Align::Right, "999"},
      {1000, 5, Align::Right, "1,000"},
      {-1234, 7, Align::Right, " -1,234"},
      {-999, 4, Align::Right, "-999"},
      {-1000, 5, Align::Right, "-1000"},               // "-1,000" is too wide
      {1000000000, 12, Align::Right, "  1000000000"},  // "1,000,000,000" is too wide
      {1000000000, 13, Align::Right, "1,000,000,000"},
      {123456, 3, Align::Right, "123"},  // even the plain digits are too wide
      {-2147483647 - 1, 14, Align::Right, "-2,147,483,648"},
      {1234, 8, Align::Left, "1,234   "},
      {-5, 4, Align::Left, "-5  "},
      {123456, 5, Align::Left, "12345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + "/" + std::to_string(c.width));
    EXPECT_EQ(FormatThousands(c.n, c.width, c.align), c.text);
  }
}

// Unlike FormatWeight, zeros at the end are kept, and the last decimal is rounded: -1234.56 with
// one decimal ends in .6. "1,234,567.5" needs 11 columns, so a width of 10 drops the commas and
// pads the 9 characters left.
TEST(FormatDecimal, ShouldGroupTheIntegerPartAndWriteExactlyTheDecimals) {
  struct Case {
    double x;
    int decimals;
    int width;
    Align align;
    std::string_view text;
  };
  const Case cases[] = {
      {1234.5, 2, 10, Align::Right, "  1,234.50"},
      {0.5, 2, 6, Align::Right, "  0.50"},
      {2.0, 2, 4, Align::Right, "2.00"},
      {-1234.56, 1, 9, Align::Right, " -1,234.6"},
      {1234567.5, 1, 10, Align::Right, " 1234567.5"},  // grouped text too wide
      {123456.78, 2, 5, Align::Right, "12345"},        // plain text still too wide: cut
      {12.5, 1, 6, Align::Left, "12.5  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "/" + std::to_string(c.decimals));
    EXPECT_EQ(FormatDecimal(c.x, c.decimals, c.width, c.align), c.text);
  }
}

}  // namespace
}  // namespace kolvar
