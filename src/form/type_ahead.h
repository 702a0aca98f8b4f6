#pragma once
// The type-ahead search of the choice fields, the equipment rows and the list windows.

#include <optional>
#include <string>

#include "model/text_format.h"

namespace kolvar {

constexpr size_t kMaxTypedText = 20;

/// The typed character extends `text` (upper case, at most 20 characters) and `find` looks for
/// it; when that finds nothing the character alone starts a new search, and when that finds
/// nothing either `text` is cleared. Returns what `find` found for the text kept.
template <typename Find>
std::optional<int> TypeAhead(std::string& text, char typed, Find find) {
  text = UpperCase(text + typed);
  if (text.size() > kMaxTypedText) text.resize(kMaxTypedText);
  std::optional<int> found = find(text);
  if (!found) {
    text = UpperCase(std::string(1, typed));
    found = find(text);
  }
  if (!found) text.clear();
  return found;
}

}  // namespace kolvar
