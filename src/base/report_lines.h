#pragma once
// An ordered list of report lines, each stored at its own length (trailing blanks stay).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kolvar {

/// Lines of 0..255 bytes in one buffer; Clear keeps the memory, so a list refilled on every
/// recalculation allocates nothing once warm.
class ReportLines {
 public:
  static constexpr size_t kMaxLineLength = 255;

  /// Adds a line after the last one, cut to 255 characters. False (nothing stored) when memory
  /// is exhausted.
  bool Append(std::string_view text);
  /// Appends one line made of the pieces in order (cut to 255 characters together).
  bool AppendPieces(std::initializer_list<std::string_view> pieces);
  void Clear();
  int LineCount() const { return static_cast<int>(ends_.size()); }
  /// The text of line i (0-based).
  std::string_view LineText(int i) const;

  /// Walking the lines: FirstLine gives 0 or -1 when empty; NextLine gives -1 after the last.
  int FirstLine() const { return ends_.empty() ? -1 : 0; }
  int NextLine(int i) const { return i + 1 < LineCount() ? i + 1 : -1; }

  /// All lines as strings (for tests and the batch interface).
  std::vector<std::string> Lines() const;

 private:
  std::vector<char> text_;  // the lines one after another; only the first used_ bytes count
  size_t used_ = 0;
  std::vector<uint32_t> ends_;
};

}  // namespace kolvar
