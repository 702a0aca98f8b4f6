#pragma once
// A text of at most N bytes held in place: the results of a recalculation (the engine name,
// the rule message, the slot texts) and the name, typed prefixes and override texts of the
// form fields. Copying or setting one never allocates, so totals and form values can be
// refilled for every record of a file at no cost beyond the bytes themselves.

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace kolvar {

/// At most N bytes; a longer text is cut to its first N. Reads like a std::string_view.
template <size_t N>
class FixedText {
  static_assert(N > 0 && N <= 255);

 public:
  constexpr FixedText() = default;
  constexpr FixedText(std::string_view text) { Assign(text); }  // NOLINT: a text converts
  constexpr FixedText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  constexpr size_t size() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }
  constexpr std::string_view View() const { return {chars_.data(), length_}; }
  constexpr operator std::string_view() const { return View(); }  // NOLINT: read as a text
  constexpr char operator[](size_t i) const { return chars_[i]; }

  constexpr void Assign(std::string_view text) {
    length_ = static_cast<uint8_t>(std::min(text.size(), N));
    std::copy_n(text.data(), length_, chars_.begin());
  }
  constexpr void clear() { length_ = 0; }
  /// Appends one byte; false (nothing changes) when the text is full.
  constexpr bool PushBack(char c) {
    if (length_ >= N) return false;
    chars_[length_++] = c;
    return true;
  }
  /// Inserts one byte at `at` (at most size()); false when the text is full.
  constexpr bool Insert(size_t at, char c) {
    if (length_ >= N || at > length_) return false;
    std::copy_backward(chars_.begin() + at, chars_.begin() + length_, chars_.begin() + length_ + 1);
    chars_[at] = c;
    ++length_;
    return true;
  }
  /// Replaces the byte at `at` (below size()).
  constexpr void Set(size_t at, char c) { chars_[at] = c; }
  /// Removes the byte at `at` (below size()).
  constexpr void Erase(size_t at) {
    if (at >= length_) return;
    std::copy(chars_.begin() + at + 1, chars_.begin() + length_, chars_.begin() + at);
    --length_;
  }

  /// Equal when the texts are; bytes beyond the length do not count.
  friend constexpr bool operator==(const FixedText& a, const FixedText& b) {
    return a.View() == b.View();
  }
  friend constexpr bool operator==(const FixedText& a, std::string_view b) { return a.View() == b; }
  friend std::string operator+(const FixedText& a, std::string_view b) {
    std::string text(a.View());
    text += b;
    return text;
  }
  friend std::ostream& operator<<(std::ostream& out, const FixedText& text) {
    return out << text.View();
  }

 private:
  std::array<char, N> chars_{};
  uint8_t length_ = 0;
};

}  // namespace kolvar
