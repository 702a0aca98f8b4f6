/*
 * Shows the guide in a modal list window and searches it. ShowDocumentation loads the text, saves
 * the cursor and the message line, runs the viewer and puts both back. Inside the viewer,
 * PreviewKey turns search keys into calls of AskForText and Find, which share the last accepted
 * text and leave the matching to FindLineHolding.
 */
#include "report_ui/documentation_viewer.h"

#include <algorithm>
#include <cctype>

#include "base/report_lines.h"
#include "reports/text_file_lines.h"
#include "storage/data_files.h"
#include "tui/list_window.h"
#include "tui/message_box.h"

namespace kolvar {

namespace {

constexpr const char* kDocumentationFile = "KOLVAR.DOC";
constexpr size_t kMaxSearchText = 60;
constexpr std::string_view kPrompt = "Find: ";
constexpr const char* kKeysLine = "Esc: close   / or F7: find a text   n or F3: find the next";

bool HoldsIgnoringCase(std::string_view line, std::string_view text) {
  // The cast matters: toupper is undefined for a negative char, which bytes above 127 can be.
  const auto upper = [](char c) { return std::toupper(static_cast<unsigned char>(c)); };
  return std::search(line.begin(), line.end(), text.begin(), text.end(),
                     [&](char a, char b) { return upper(a) == upper(b); }) != line.end();
}

/// The guide in a browse list with a search on the message line.
class GuideViewer final : public tui::ListWindow {
 public:
  using ListWindow::ListWindow;

 protected:
  bool PreviewKey(const tui::InputEvent& event) override {
    if (event.key == '/' || event.key == tui::kKeyF7) {
      // A new search includes the top line itself, while a repeat starts one line below it so as
      // not to stop at the same match again.
      if (AskForText()) Find(FirstVisible());
      return true;
    }
    // Without an earlier search text these keys are not taken here, and the method returns false
    // as for any other key.
    if ((event.key == 'n' || event.key == 'N' || event.key == tui::kKeyF3) && !text_.empty()) {
      Find(FirstVisible() + 1);
      return true;
    }
    return false;
  }

 private:
  /// The search text typed on the message line; false when Esc gave it up.
  bool AskForText() {
    tui::Ui& ui = GetUi();
    tui::Screen& screen = ui.GetScreen();
    std::string typed;
    bool done = false;
    bool accepted = false;
    while (!done) {
      ui.ShowHelpLine(std::string(kPrompt) + typed);
      // Columns count from 1, so after the six characters of the prompt and three typed ones the
      // cursor stands in column 10.
      screen.SetCursor(static_cast<int>(kPrompt.size() + typed.size()) + 1, ui.MessageRow());
      screen.SetCursorVisible(true);
      const tui::KeyCode key = ui.ReadKey();
      if (key == tui::kKeyEnter) {
        done = true;
        // Enter on an empty line counts as giving up.
        accepted = !typed.empty();
      } else if (key == tui::kKeyEsc) {
        done = true;
      } else if (key == tui::kKeyBackspace) {
        if (!typed.empty()) typed.pop_back();
      } else if (key >= 32 && key <= 255 && typed.size() < kMaxSearchText) {
        typed += static_cast<char>(key);
      }
    }
    screen.SetCursorVisible(false);
    // Typing goes into a local string, so giving up keeps the previous text for the next repeat.
    // The prompt is replaced by the key help just in that case, since after an accepted text Find
    // writes its own message.
    if (accepted)
      text_ = typed;
    else
      ui.ShowHelpLine(kKeysLine);
    return accepted;
  }

  void Find(int from) {
    const int line = FindLineHolding(Lines(), text_, from);
    // Line numbers start at 1, which leaves 0 free to mean no match; the window then stays where
    // it is.
    if (line == 0) {
      GetUi().ShowHelpLine("Not found: \"" + text_ + "\"");
      return;
    }
    SetFirstVisible(line);
    Draw();
    GetUi().ShowHelpLine("\"" + text_ + "\" on line " + std::to_string(line) + " of " +
                         std::to_string(LineCount()) + (line < from ? " (from the top)" : "") +
                         "   n or F3: next");
  }

  // Empty until the first accepted search.
  std::string text_;
};

}  // namespace

int FindLineHolding(const std::vector<std::string>& lines, std::string_view text, int from) {
  const int count = static_cast<int>(lines.size());
  if (text.empty() || count == 0) return 0;
  const int start = std::clamp(from, 1, count + 1);
  // Exactly count steps visit each line once, so a search without a match ends after one full
  // round.
  for (int i = 0; i < count; ++i) {
    const int line = (start - 1 + i) % count + 1;
    if (HoldsIgnoringCase(lines[static_cast<size_t>(line - 1)], text)) return line;
  }
  return 0;
}

void ShowDocumentation(tui::Ui& ui) {
  ReportLines lines;
  const auto path = FindDataFile(kDocumentationFile);
  if (!path || !LoadTextFile(*path, lines)) {
    tui::ShowMessageBox(ui, " Warning ", {"", " Documentation Not Found ", ""});
    return;
  }
  tui::Screen& screen = ui.GetScreen();
  // Taken before the viewer runs, because the search prompt moves the cursor and changes its
  // visibility.
  const bool cursorVisible = screen.CursorVisible();
  const int cursorColumn = screen.CursorColumn(), cursorRow = screen.CursorRow();
  // The search writes on the message line; the form's help line comes back afterwards.
  std::vector<tui::Cell> messageLine;
  for (int column = 1; column <= screen.Columns(); ++column)
    messageLine.push_back(screen.At(column, ui.MessageRow()));
  screen.SetCursorVisible(false);
  {
    // The inner block destroys the viewer before the saved message line and cursor are put back.
    GuideViewer viewer(
        ui, {.place = {1, 4, 80, 40}, .style = tui::BorderStyle::Double, .title = " KOLVAR.DOC "});
    viewer.SetLines(lines.Lines());
    ui.ShowHelpLine(kKeysLine);
    viewer.Run();
    viewer.Hide();
  }
  for (int column = 1; column <= screen.Columns(); ++column)
    screen.Set(column, ui.MessageRow(), messageLine[static_cast<size_t>(column - 1)]);
  screen.SetCursor(cursorColumn, cursorRow);
  screen.SetCursorVisible(cursorVisible);
}

}  // namespace kolvar
