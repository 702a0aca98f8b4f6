/*
 * Breaks text into box lines and runs a modal box of lines and buttons centred on the screen.
 * ShowPromptBox does the work: it sizes a window, fills a form with buttons and letter keys, runs
 * it once and returns the resulting action as a number. AskProceed and ShowMessageBox only supply
 * titles and buttons to it.
 */
#include "tui/message_box.h"

#include <algorithm>
#include <cctype>

#include "tui/form.h"
#include "tui/hot_text.h"
#include "tui/push_button.h"
#include "tui/window.h"

namespace kolvar::tui {

std::vector<std::string> BoxTextLines(std::string_view text) {
  constexpr size_t kWidth = 74;  // with its frame and the box's border, within 80 columns
  std::vector<std::string> lines;
  while (text.size() > kWidth) {
    // The search may hit index 74 itself, so a word ending exactly at the limit still fits. With
    // no blank, or only one at index 0, the cut falls at 74, which keeps the loop moving forward.
    size_t cut = text.rfind(' ', kWidth);
    if (cut == std::string_view::npos || cut == 0) cut = kWidth;
    lines.push_back(" " + std::string(text.substr(0, cut)) + " ");
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  // Also runs for an empty text, which gives one line of two blanks.
  lines.push_back(" " + std::string(text) + " ");
  return lines;
}

std::vector<std::string> BoxLines(std::string_view text) {
  std::vector<std::string> lines{""};
  for (std::string& line : BoxTextLines(text)) lines.push_back(std::move(line));
  lines.emplace_back();
  return lines;
}

namespace {

constexpr int kButtonGap = 2;

}  // namespace

int ShowPromptBox(Ui& ui, const std::string& title, const std::vector<std::string>& lines,
                  const std::vector<PromptButton>& buttonList) {
  const std::vector<PromptButton> buttons(
      buttonList.begin(), buttonList.begin() + std::min<size_t>(buttonList.size(), 3));
  int buttonsWidth = 0;
  for (const PromptButton& b : buttons) buttonsWidth += VisibleLength(b.label) + kButtonGap;
  // The loop counts a gap after the last button too; the max keeps an empty button list at 0
  // instead of -2.
  buttonsWidth = std::max(buttonsWidth - kButtonGap, 0);

  int inside = std::max(buttonsWidth + 2, static_cast<int>(title.size()) + 2);
  for (const std::string& line : lines) inside = std::max(inside, static_cast<int>(line.size()));
  const Screen& screen = ui.GetScreen();
  inside = std::min(inside, screen.Columns() - 2);
  const int height = static_cast<int>(lines.size()) + 2;  // the lines, buttons, a blank row
  // With inside 40 on 80 columns, left is (80 - 42) / 2 + 1 = 20 and the right border lands on 61,
  // leaving 19 columns on either side.
  const int left = (screen.Columns() - (inside + 2)) / 2 + 1;
  const int top = std::max((screen.Rows() - (height + 2)) / 2 + 1, 1);

  // Read before the window and form take over the screen, and put back after Hide.
  Screen& cells = ui.GetScreen();
  const int cursorColumn = cells.CursorColumn(), cursorRow = cells.CursorRow();
  const bool cursorVisible = cells.CursorVisible();
  const CursorShape cursorShape = cells.GetCursorShape();

  Window window(ui, Rect{left, top, left + inside + 1, top + height + 1}, BorderStyle::Double,
                title);
  window.Show();
  for (size_t i = 0; i < lines.size(); ++i)
    window.PutText(1, static_cast<int>(i) + 1, lines[i], ui.Colors().windowBody);

  Form form(ui, window);
  form.SetKey(kKeyLeft, FormAction::PreviousFieldAction);
  form.SetKey(kKeyRight, FormAction::NextFieldAction);
  int column = (inside - buttonsWidth) / 2 + 1;
  const int row = static_cast<int>(lines.size()) + 1;
  for (const PromptButton& b : buttons) {
    // The result travels through the form as a FormAction and is turned back into a number by Code
    // at the end.
    PushButton& button =
        form.Make<PushButton>(0, column, row, b.label, static_cast<FormAction>(b.result));
    if (b.hotKey != kKeyNone) button.SetHotKey(b.hotKey);
    column += VisibleLength(b.label) + kButtonGap;
    // The casts matter: the cctype functions are undefined for negative char values. Both cases
    // are registered so that the letter works with or without Shift.
    if (const char letter = HotLetter(b.label); std::isalnum(static_cast<unsigned char>(letter))) {
      const auto action = static_cast<FormAction>(b.result);
      form.Make<HotKeyItem>(std::toupper(static_cast<unsigned char>(letter)), action);
      form.Make<HotKeyItem>(std::tolower(static_cast<unsigned char>(letter)), action);
    }
  }
  const FormAction action = form.RunPass();
  window.Hide();
  cells.SetCursor(cursorColumn, cursorRow);
  cells.SetCursorVisible(cursorVisible);
  cells.SetCursorShape(cursorShape);
  return Code(action);
}

bool AskProceed(Ui& ui, const std::vector<std::string>& lines) {
  return ShowPromptBox(ui, " Warning! ", lines,
                       {{" ~P~roceed ", Code(FormAction::DoneAction)},
                        {" ~A~bort ", Code(FormAction::CancelAction)}}) ==
         Code(FormAction::DoneAction);
}

void ShowMessageBox(Ui& ui, const std::string& title, const std::vector<std::string>& lines) {
  ShowPromptBox(ui, title, lines, {PromptButton{"  ~O~K  ", Code(FormAction::DoneAction)}});
}

}  // namespace kolvar::tui
