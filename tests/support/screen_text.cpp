#include "support/screen_text.h"

#include <cstdint>

namespace kolvar::testing {

namespace {

// The CP437 frame characters of the toolkit's three border styles.
bool IsTopLeft(uint8_t c) { return c == 218 || c == 201 || c == 214 || c == 213; }
bool IsTopRight(uint8_t c) { return c == 191 || c == 187 || c == 183 || c == 184; }
bool IsBottomLeft(uint8_t c) { return c == 192 || c == 200 || c == 211 || c == 212; }
// A right border may carry a scroll bar: arrows, shades and the thumb.
bool IsSide(uint8_t c) {
  return c == 179 || c == 186 || c == 30 || c == 31 || c == 176 || c == 177 || c == 254;
}

uint8_t At(const std::vector<std::string>& rows, size_t column, size_t row) {
  if (row >= rows.size() || column >= rows[row].size()) return ' ';
  return static_cast<uint8_t>(rows[row][column]);
}

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// The box whose top-left corner is at (left, top), if the frame goes on from there: its text
/// with its rows joined by a blank (a break between words), and joined as they are (a word
/// too long for a row is broken anywhere).
bool BoxTextAt(const std::vector<std::string>& rows, size_t left, size_t top,
               std::vector<std::string>& texts) {
  size_t right = left + 1;
  while (right < rows[top].size() && !IsTopRight(At(rows, right, top))) ++right;
  if (right >= rows[top].size() || right == left + 1) return false;
  std::string betweenWords, inWords;
  size_t row = top + 1;
  for (; row < rows.size() && !IsBottomLeft(At(rows, left, row)); ++row) {
    if (!IsSide(At(rows, left, row)) || !IsSide(At(rows, right, row))) return false;
    const std::string_view inside = std::string_view(rows[row]).substr(left + 1, right - left - 1);
    betweenWords.append(" ").append(inside);
    inWords.append(Trimmed(inside));
  }
  if (row >= rows.size() || row == top + 1) return false;
  texts.push_back(CollapseBlanks(betweenWords));
  texts.push_back(CollapseBlanks(inWords));
  return true;
}

}  // namespace

std::string CollapseBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

std::vector<std::string> BoxTexts(const std::vector<std::string>& rows) {
  std::vector<std::string> texts;
  for (size_t row = 0; row < rows.size(); ++row)
    for (size_t column = 0; column < rows[row].size(); ++column)
      if (IsTopLeft(At(rows, column, row))) BoxTextAt(rows, column, row, texts);
  return texts;
}

bool RowsShow(const std::vector<std::string>& rows, std::string_view text) {
  for (const std::string& row : rows)
    if (row.find(text) != std::string::npos) return true;
  const std::string wanted = CollapseBlanks(text);
  for (const std::string& box : BoxTexts(rows))
    if (box.find(wanted) != std::string::npos) return true;
  return false;
}

}  // namespace kolvar::testing
