#pragma once
// The type-ahead search of the choice fields, the equipment rows and the list windows.

#include <optional>
#include <string_view>

#include "base/fixed_text.h"
#include "base/text_format.h"

namespace kolvar {

constexpr size_t kMaxTypedText = 20;
/// What the user has typed for a prefix search: upper case, at most 20 characters.
using TypedText = FixedText<kMaxTypedText>;

/// The typed character extends `text` (upper case, at most 20 characters) and `find` looks for
/// it; when that finds nothing the character alone starts a new search, and when that finds
/// nothing either `text` is cleared. Returns what `find` found for the text kept.
/// `find` takes the text as a std::string_view and returns a std::optional<int>.
template <typename Find>
std::optional<int> TypeAhead(TypedText& text, char typed, Find find) {
  const char upper = UpperCaseByte(typed);
  text.PushBack(upper);  // a full text keeps its first 20 characters
  std::optional<int> found = find(text.View());
  if (!found) {
    text.Assign(std::string_view(&upper, 1));
    found = find(text.View());
  }
  if (!found) text.clear();
  return found;
}

}  // namespace kolvar
