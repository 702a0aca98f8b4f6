/*
 * Packs the lines end to end in one byte buffer and notes where each ends, so a line starts where
 * the one before it stopped. Clearing resets the counts but keeps the memory.
 */
#include "base/report_lines.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace kolvar {

bool ReportLines::Append(std::string_view text) { return AppendPieces({text}); }

bool ReportLines::AppendPieces(std::initializer_list<std::string_view> pieces) {
  size_t length = 0;
  for (const std::string_view piece : pieces) length += piece.size();
  length = std::min(length, kMaxLineLength);
  try {
    // text_.size() is room, not use: a first line of 10 bytes makes 4106, later growth at least
    // doubles it.
    if (used_ + length > text_.size())
      text_.resize(std::max(text_.size() * 2, used_ + length + 4096));
    // Still inside the try: if this throws, used_ has not moved and the line does not exist.
    ends_.push_back(static_cast<uint32_t>(used_ + length));
  } catch (const std::bad_alloc&) {
    return false;
  }
  char* out = text_.data() + used_;
  size_t room = length;
  for (const std::string_view piece : pieces) {
    const size_t n = std::min(piece.size(), room);
    if (n > 0) std::memcpy(out, piece.data(), n);
    out += n;
    room -= n;
  }
  used_ += length;
  return true;
}

void ReportLines::Clear() {
  used_ = 0;
  ends_.clear();
}

std::string_view ReportLines::LineText(int i) const {
  if (i < 0 || i >= LineCount()) return {};
  const uint32_t begin = i == 0 ? 0 : ends_[i - 1];
  return std::string_view(text_.data() + begin, ends_[i] - begin);
}

std::vector<std::string> ReportLines::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(ends_.size());
  for (int i = 0; i < LineCount(); ++i) lines.emplace_back(LineText(i));
  return lines;
}

}  // namespace kolvar
