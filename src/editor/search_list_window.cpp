#include "editor/search_list_window.h"

#include "model/text_format.h"

namespace kolvar {

SearchListWindow::SearchListWindow(tui::Ui& ui, int left, int top, int right, int bottom,
                                   tui::BorderStyle style, std::string title)
    : ListWindow(ui, left, top, right, bottom, style, std::move(title)) {
  SetPickMode(true);
}

int SearchListWindow::FindLine(const std::string& text) const {
  const std::vector<std::string>& lines = Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.size() >= text.size() &&
        UpperCase(std::string_view(line).substr(0, text.size())) == text)
      return static_cast<int>(i) + 1;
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
  searchText_ = UpperCase(searchText_ + typed);
  if (searchText_.size() > kMaxSearchText) searchText_.resize(kMaxSearchText);
  int line = FindLine(searchText_);
  if (line == 0) {
    searchText_ = UpperCase(std::string(1, typed));
    line = FindLine(searchText_);
  }
  if (line == 0) {
    searchText_.clear();
    Place(1, 1);
    return;
  }
  GoTo(line);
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
    return false;
  }
  SetTitle(searchText_);
  return true;
}

}  // namespace kolvar
