#pragma once
// Fixed-width text and number helpers shared by the status panel, the reports and the lists.
// Texts are bytes of the PC character set; nothing here knows about Unicode.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kolvar {

/// Alignment of the number formatter: blanks in front (Right) or behind (Left).
enum class Align : uint8_t { Right, Left };

/// Fills text with blanks on the right to width; a longer text keeps its first width characters.
std::string LeftJustify(std::string_view text, int width);
/// Fills text with blanks on the left to width; a longer text keeps its first width characters.
std::string RightJustify(std::string_view text, int width);
/// A whole number in decimal without blanks.
std::string Decimal(int64_t n);
std::string LeftJustify(int64_t n, int width);
std::string RightJustify(int64_t n, int width);

/// x in fixed point with `decimals` decimals (halves away from zero), no leading blanks.
std::string FormatFixed(double x, int decimals);
/// FormatFixed into a buffer, without the heap: the length written, or 0 when |x| scaled is
/// 1e18 or more or decimals is outside 0..kMaxFixedDecimals (FormatFixed handles those).
constexpr int kMaxFixedDecimals = 18;
constexpr size_t kFixedPointMax = 48;
size_t WriteFixed(double x, int decimals, std::span<char, kFixedPointMax> out);
/// FormatFixed, then trailing "0"s become blanks; when the point is then the last non-blank,
/// one "0" is written back after it. The length stays that of the fixed-point text:
/// (3.5, 3) -> "3.5  ", (2, 2) -> "2.0 ", (12.25, 2) -> "12.25".
std::string FormatWeight(double x, int decimals);

/// n with "," between groups of three digits (and a leading "-"), aligned in width; when that
/// is wider than width the plain digits are aligned instead, and a text still wider is cut to
/// its first width characters.
std::string FormatThousands(int64_t n, int width, Align align = Align::Right);
/// The same for x written with exactly `decimals` decimals, the integer part grouped.
std::string FormatDecimal(double x, int decimals, int width, Align align = Align::Right);
/// Writes n in decimal, with "," between groups of three digits when `grouped`, so that it
/// ends just before `end`, without the heap; returns where it starts. It takes at most
/// kGroupedDigitsMax bytes.
constexpr size_t kGroupedDigitsMax = 26;
char* WriteDigitsBefore(int64_t n, char* end, bool grouped);

/// Upper case of an ASCII letter; every other byte as it is.
constexpr char UpperCaseByte(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
/// Upper case of the ASCII letters; other bytes unchanged.
std::string UpperCase(std::string_view text);
/// Whether text begins with prefix when text is taken in upper case (prefix is upper case).
bool BeginsWithInUpperCase(std::string_view text, std::string_view upperPrefix);

}  // namespace kolvar
