/*
 * Keeps a report's lines end to end in one string, with each line's end offset in a vector, so a
 * line is the stretch between two neighbouring offsets.
 */
#include "model/report_lines.h"

#include <new>

namespace kolvar {

bool ReportLines::Append(std::string_view text) {
  if (text.size() > kMaxLineLength) text = text.substr(0, kMaxLineLength);
  try {
    ends_.reserve(ends_.size() + 1);
    text_.append(text);
    ends_.push_back(static_cast<uint32_t>(text_.size()));
  } catch (const std::bad_alloc&) {
    // After a failed allocation the text is cut back to the last recorded end, so the lines stored
    // before stay intact.
    if (!ends_.empty()) text_.resize(ends_.back());
    else text_.clear();
    return false;
  }
  return true;
}

void ReportLines::Clear() {
  text_.clear();
  ends_.clear();
}

std::string_view ReportLines::LineText(int i) const {
  if (i < 0 || i >= LineCount()) return {};
  const uint32_t begin = i == 0 ? 0 : ends_[i - 1];
  return std::string_view(text_).substr(begin, ends_[i] - begin);
}

std::vector<std::string> ReportLines::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(ends_.size());
  for (int i = 0; i < LineCount(); ++i) lines.emplace_back(LineText(i));
  return lines;
}

}  // namespace kolvar
