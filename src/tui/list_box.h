#pragma once
// A list of lines as an item of a form (the file dialog's file and directory lists).

#include <functional>
#include <string>
#include <vector>

#include "tui/item.h"
#include "tui/list_position.h"

namespace kolvar::tui {

/// Shows Height() lines of its list in the pick-list colours (highlighted line in listOn
/// while the item is active, in listOff with a mark otherwise), with a one-column scroll bar
/// at its right edge when the lines do not fit. Up, Down, PgUp, PgDn, Home and End move the
/// highlight; Enter, and a double click, call the choose hook with the highlighted line (from
/// 1) and return what it returns. An empty list shows its placeholder text ("No Files").
class ListBox : public Item {
 public:
  using ChooseHook = std::function<FormAction(int line)>;

  ListBox(int id, int column, int row, int width, int height);

  /// Replaces the lines and highlights the first.
  void SetLines(std::vector<std::string> lines);
  const std::vector<std::string>& Lines() const { return lines_; }
  void SetPlaceholder(std::string text) { placeholder_ = std::move(text); }
  void SetChooseHook(ChooseHook hook) { choose_ = std::move(hook); }

  /// The highlighted line (from 1), 0 when the list is empty.
  int Current() const { return position_.Current(); }
  void SetCurrent(int line);
  /// The highlighted line's text, empty when the list is empty.
  std::string CurrentText() const;

  void Draw(Painter& painter, bool active) const override;
  FormAction HandleKey(Form& form, const InputEvent& event) override;

 private:
  bool BarShown() const { return static_cast<int>(lines_.size()) > Height(); }
  int TextWidth() const { return BarShown() ? Width() - 1 : Width(); }
  FormAction Choose();

  std::vector<std::string> lines_;
  std::string placeholder_;
  ChooseHook choose_;
  ListPosition position_;
};

}  // namespace kolvar::tui
