/*
 * Turns numbers and texts into fixed-width fields, with widths counted in bytes. WriteFixed puts
 * the digits in a caller's buffer, FormatFixed falls back on snprintf where that declines, and
 * FormatWeight and FormatDecimal rework its text. Grouped numbers pass through AlignNumber, which
 * gives up the commas before it cuts any digit.
 */
#include "base/text_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace kolvar {

std::string LeftJustify(std::string_view text, int width) {
  if (width <= 0) return {};
  std::string result(text.substr(0, static_cast<size_t>(width)));
  result.resize(static_cast<size_t>(width), ' ');
  return result;
}

std::string RightJustify(std::string_view text, int width) {
  if (width <= 0) return {};
  text = text.substr(0, static_cast<size_t>(width));
  std::string result(static_cast<size_t>(width) - text.size(), ' ');
  result.append(text);
  return result;
}

std::string Decimal(int64_t n) { return std::to_string(n); }
std::string LeftJustify(int64_t n, int width) { return LeftJustify(Decimal(n), width); }
std::string RightJustify(int64_t n, int width) { return RightJustify(Decimal(n), width); }

size_t WriteFixed(double x, int decimals, std::span<char, kFixedPointMax> out) {
  // Scale and round halves away from zero in the decimal digits actually written.
  if (decimals < 0 || decimals > kMaxFixedDecimals) return 0;
  const double scale = std::pow(10.0, decimals);
  // Rounds the magnitude, so both signs go away from zero: -2.5 with 0 decimals becomes 3 here and
  // "-3" below.
  const double scaled = std::round(std::fabs(x) * scale);
  // Written as a negated "less than" so that NaN is refused too, before the cast to an integer.
  if (!(scaled < 1e18)) return 0;
  // A value that rounds to zero loses its sign: -0.001 with 2 decimals gives "0.00".
  const bool negative = x < 0 && scaled != 0.0;
  const auto units = static_cast<uint64_t>(scaled);
  const auto divisor = static_cast<uint64_t>(scale);
  char* p = out.data();
  if (negative) *p++ = '-';
  p = std::to_chars(p, out.data() + out.size(), units / divisor).ptr;
  if (decimals > 0) {
    *p++ = '.';
    char* const fraction = p;
    p = std::to_chars(p, out.data() + out.size(), units % divisor).ptr;
    const auto written = static_cast<int>(p - fraction);
    if (written < decimals) {  // leading zeros of the fraction
      // 3.05 with 2 decimals is 305 units: the remainder 5 is written as "5", moved one place
      // right and a "0" put before it.
      std::memmove(fraction + (decimals - written), fraction, static_cast<size_t>(written));
      std::memset(fraction, '0', static_cast<size_t>(decimals - written));
      p = fraction + decimals;
    }
  }
  return static_cast<size_t>(p - out.data());
}

std::string FormatFixed(double x, int decimals) {
  std::array<char, kFixedPointMax> buffer;
  if (const size_t length = WriteFixed(x, decimals, buffer); length > 0)
    return std::string(buffer.data(), length);
  // Room for the largest double, which has 309 digits before the point; snprintf cuts a longer
  // text.
  char wide[400];
  std::snprintf(wide, sizeof wide, "%.*f", decimals, x);
  return wide;
}

std::string FormatWeight(double x, int decimals) {
  std::string text = FormatFixed(x, decimals);
  const size_t point = text.find('.');
  if (point == std::string::npos) return text;
  size_t end = text.size();
  while (end > point + 1 && text[end - 1] == '0') text[--end] = ' ';
  // The loop stops just after the point, so this holds when every decimal was blanked.
  if (end == point + 1) text[point + 1] = '0';
  return text;
}

char* WriteDigitsBefore(int64_t n, char* end, bool grouped) {
  const bool negative = n < 0;
  // Negated as unsigned, because the magnitude of the smallest int64_t does not fit in int64_t.
  uint64_t u = negative ? uint64_t(0) - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  char* p = end;
  int digits = 0;
  // Works from the last digit to the left; testing at the end lets 0 still write one digit.
  do {
    if (grouped && digits > 0 && digits % 3 == 0) *--p = ',';
    *--p = static_cast<char>('0' + u % 10);
    u /= 10;
    ++digits;
  } while (u != 0);
  if (negative) *--p = '-';
  return p;
}

namespace {

// Inserts "," between groups of three digits of the integer part of a plain number text.
std::string Group(std::string_view plain) {
  std::string_view sign, digits = plain, tail;
  if (!digits.empty() && digits.front() == '-') {
    sign = digits.substr(0, 1);
    digits.remove_prefix(1);
  }
  if (const size_t point = digits.find('.'); point != std::string_view::npos) {
    tail = digits.substr(point);
    digits = digits.substr(0, point);
  }
  std::string grouped(sign);
  for (size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to come: in "12345" three remain at i = 2, giving "12,345".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  grouped += tail;
  return grouped;
}

std::string AlignNumber(const std::string& plain, int width, Align align) {
  std::string text = Group(plain);
  // "1,234,567" needs 9 places: in width 8 it becomes " 1234567", and in width 6 the justifying
  // cuts it to "123456".
  if (static_cast<int>(text.size()) > width) text = plain;
  return align == Align::Right ? RightJustify(text, width) : LeftJustify(text, width);
}

}  // namespace

std::string FormatThousands(int64_t n, int width, Align align) {
  return AlignNumber(Decimal(n), width, align);
}

std::string FormatDecimal(double x, int decimals, int width, Align align) {
  return AlignNumber(FormatFixed(x, decimals), width, align);
}

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperCaseByte(c);
  return result;
}

bool BeginsWithInUpperCase(std::string_view text, std::string_view upperPrefix) {
  if (text.size() < upperPrefix.size()) return false;
  // Only text is raised, so a small letter in upperPrefix can never match.
  for (size_t i = 0; i < upperPrefix.size(); ++i)
    if (UpperCaseByte(text[i]) != upperPrefix[i]) return false;
  return true;
}

}  // namespace kolvar
