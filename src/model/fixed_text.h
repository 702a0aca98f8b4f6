#pragma once
// Text of a bounded length kept in place, for the results of a recalculation.

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace kolvar {

/// A text of at most N characters held in place, so that totals copy and refill without the
/// heap; a longer text is cut to N. Reads like a std::string_view (empty, size, ==, <<).
template <size_t N>
class FixedText {
 public:
  FixedText() = default;
  explicit FixedText(std::string_view text) { Assign(text); }
  FixedText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  std::string_view Text() const { return {chars_.data(), length_}; }
  operator std::string_view() const { return Text(); }
  bool empty() const { return length_ == 0; }
  size_t size() const { return length_; }
  void clear() { length_ = 0; }

  void Assign(std::string_view text) {
    length_ = 0;
    Append(text);
  }
  /// Adds text at the end, as much of it as fits.
  void Append(std::string_view text) {
    const size_t n = std::min(text.size(), N - length_);
    std::copy_n(text.data(), n, chars_.data() + length_);
    length_ = static_cast<decltype(length_)>(length_ + n);
  }

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.Text() == b.Text(); }
  friend bool operator==(const FixedText& a, std::string_view b) { return a.Text() == b; }
  friend std::string operator+(const FixedText& a, std::string_view b) {
    std::string text(a.Text());
    text += b;
    return text;
  }
  friend std::ostream& operator<<(std::ostream& out, const FixedText& text) {
    return out << text.Text();
  }

 private:
  std::array<char, N> chars_{};
  std::conditional_t<(N < 256), uint8_t, size_t> length_ = 0;
};

}  // namespace kolvar
