#pragma once
// The list window with type-ahead search used by the equipment selection list, the choice
// lists and the index lists.

#include <string>
#include <vector>

#include "form/type_ahead.h"
#include "tui/list_window.h"

namespace kolvar {

/// A pick list whose typed characters find lines: printable keys extend `searchText` (upper
/// case, at most 20 characters) and highlight the first line that begins with it, compared
/// in upper case; a character that extends no match starts a new search on its own, and
/// when that finds nothing either the search text is cleared and the list goes to its first
/// line. Backspace, Home and Del clear the search and go to the first line; End clears it and
/// puts the last line at the top, highlighted. After each of these keys the title shows the
/// search text. Every other key is the list's own. Lines are compared as shown, leading
/// blanks included.
class SearchListWindow : public tui::ListWindow {
 public:
  static constexpr size_t kMaxSearchText = kMaxTypedText;

  SearchListWindow(tui::Ui& ui, tui::ListWindowOptions options);

  std::string_view SearchText() const { return searchText_.View(); }

  /// What the search compares for line n (from 1): by default the line; a list whose lines
  /// are worked out as they come into view gives their first characters (as many as the
  /// search text can hold) without working out the rest.
  void SetSearchKeys(LineSource keys) { keys_ = std::move(keys); }

 protected:
  bool PreviewKey(const tui::InputEvent& event) override;

 private:
  /// The first line (from 1) that begins with the text, compared in upper case; 0 for none.
  int FindLine(std::string_view text) const;
  void Search(char typed);
  /// Highlights the line, scrolling it to the top unless it is on the page already.
  void GoTo(int line);
  void Place(int top, int line);

  TypedText searchText_;
  LineSource keys_;
};

}  // namespace kolvar
