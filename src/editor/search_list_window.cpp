/*
 * Searches a list by typed characters and moves the highlight to the match. PreviewKey hands a key
 * to Search or jumps to either end, then copies the search text into the title; every move ends in
 * Place.
 */
#include "editor/search_list_window.h"

#include "base/text_format.h"
#include "form/type_ahead.h"

namespace kolvar {

SearchListWindow::SearchListWindow(tui::Ui& ui, tui::ListWindowOptions options)
    : ListWindow(ui, std::move(options)) {
  SetPickMode(true);
}

int SearchListWindow::FindLine(std::string_view text) const {
  for (int line = 1; line <= LineCount(); ++line) {
    if (BeginsWithInUpperCase(keys_ ? keys_(line) : LineText(line), text)) return line;
  }
  return 0;
}

void SearchListWindow::Place(int top, int line) {
  tui::ListPosition& position = Position();
  position.SetCount(LineCount());
  position.SetPage(PageSize());
  position.Set(top, line);
  position.Normalize();
}

void SearchListWindow::GoTo(int line) {
  const int top = FirstVisible();
  const bool visible = line >= top && line < top + PageSize();
  Place(visible ? top : line, line);
}

void SearchListWindow::Search(char typed) {
  const std::optional<int> line = TypeAhead(searchText_, typed, [this](std::string_view text) {
    const int found = FindLine(text);
    return found != 0 ? std::optional<int>(found) : std::optional<int>();
  });
  if (line)
    GoTo(*line);
  else
    Place(1, 1);
}

bool SearchListWindow::PreviewKey(const tui::InputEvent& event) {
  const tui::KeyCode key = event.key;
  if (key >= 32 && key <= 255) {
    Search(static_cast<char>(key));
  } else if (key == tui::kKeyBackspace || key == tui::kKeyHome || key == tui::kKeyDel) {
    searchText_.clear();
    Place(1, 1);
  } else if (key == tui::kKeyEnd) {
    searchText_.clear();
    Place(LineCount(), LineCount());
  } else {
    // Search text and title stay as they were.
    return false;
  }
  SetTitle(std::string(searchText_.View()));
  return true;
}

}  // namespace kolvar
