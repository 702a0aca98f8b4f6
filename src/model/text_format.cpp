/*
 * Turns numbers and texts into strings of a set width or number of decimals. Numbers first become
 * plain digits, through Decimal or FormatFixed; AlignNumber then adds thousands separators where
 * they fit and hands the text to a justify function. Both justify functions pad with blanks, or
 * keep just the beginning of a text that is too long. Nothing here holds state between calls.
 */
#include "model/text_format.h"

#include <cmath>
#include <cstdio>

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

std::string FormatFixed(double x, int decimals) {
  // Scale and round halves away from zero in the decimal digits actually written.
  const double scale = std::pow(10.0, decimals);
  const double scaled = std::round(std::fabs(x) * scale);
  // The sign is decided after rounding, so -0.001 with two decimals gives "0.00", not "-0.00".
  const bool negative = x < 0 && scaled != 0.0;
  char buffer[64];
  // Casting a double beyond the range of uint64_t is undefined, so large values go to snprintf
  // well before that limit.
  if (scaled >= 1e18) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
    return buffer;
  }
  const auto units = static_cast<uint64_t>(scaled);
  const auto divisor = static_cast<uint64_t>(scale);
  std::string text = negative ? "-" : "";
  text += std::to_string(units / divisor);
  if (decimals > 0) {
    const std::string fraction = std::to_string(units % divisor);
    text += '.';
    // The remainder has lost its leading zeros: 2.05 with two decimals gives 205 units, split into
    // 2 and 5, and one zero is put back to make "05".
    text.append(static_cast<size_t>(decimals) - fraction.size(), '0');
    text += fraction;
  }
  return text;
}

// Trailing zeros become blanks instead of being removed, so the length stays and decimal points
// still line up: with three decimals 2.5 gives "2.5" and two blanks, and 3 gives "3.0" and two
// blanks.
std::string FormatWeight(double x, int decimals) {
  std::string text = FormatFixed(x, decimals);
  const size_t point = text.find('.');
  if (point == std::string::npos) return text;
  size_t end = text.size();
  while (end > point + 1 && text[end - 1] == '0') text[--end] = ' ';
  if (end == point + 1) text[point + 1] = '0';
  return text;
}

namespace {

// Inserts "," between groups of three digits of the integer part of a plain number text.
std::string Group(std::string_view plain) {
  std::string_view sign, digits = plain, tail;
  // The sign is set aside so that it doesn't count as a digit; otherwise -123 would become
  // "-,123".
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
    // A comma goes in wherever a multiple of three digits remains: 1234567 gets one before the 2
    // and one before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  grouped += tail;
  return grouped;
}

std::string AlignNumber(const std::string& plain, int width, Align align) {
  std::string text = Group(plain);
  // Separators are dropped when they don't fit: 1234567 needs nine characters grouped, so a width
  // of 8 gets the plain seven.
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
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

// The prefix must already be in upper case, because only the text's side is converted; an empty
// prefix matches every text.
bool BeginsWithInUpperCase(std::string_view text, std::string_view upperPrefix) {
  if (text.size() < upperPrefix.size()) return false;
  for (size_t i = 0; i < upperPrefix.size(); ++i) {
    const char c = text[i];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != upperPrefix[i])
      return false;
  }
  return true;
}

}  // namespace kolvar
