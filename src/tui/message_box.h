#pragma once
// Message boxes: a box of text lines with an OK button, and a question with up to three
// buttons. Both are centred on the screen and drawn in the window look with push buttons.

#include <string>
#include <string_view>
#include <vector>

#include "tui/keys.h"
#include "tui/ui.h"

namespace kolvar::tui {

/// One button of a prompt box: its "~x~" label and the result it gives. The hot key is Alt
/// plus the marked letter unless `hotKey` is given; the plain letter works too.
struct PromptButton {
  std::string label;
  int result = 0;
  KeyCode hotKey = kKeyNone;
};

/// A text as lines of a message box: each framed by a blank on either side, the text broken
/// between words (or, in a word longer than a line, anywhere) so that every line fits the
/// 80-column screen. Nothing of the text is lost.
std::vector<std::string> BoxTextLines(std::string_view text);

/// The lines of a box that holds one text: an empty line, BoxTextLines(text), an empty line.
std::vector<std::string> BoxLines(std::string_view text);

/// Shows the lines under the title with the button "  ~O~K  " and waits until OK, Enter,
/// Esc or F10 closes it. The lines are shown as given (callers begin and end them with an
/// empty line).
void ShowMessageBox(Ui& ui, const std::string& title, const std::vector<std::string>& lines);

/// Shows the lines and the buttons (at most three are used) and returns the result of the
/// button pressed; Esc gives 4 (CancelAction) and F10 gives 3 (DoneAction). Tab, Shift-Tab,
/// Left and Right move between the buttons. Results 1, 2 and 8 are not usable (the form
/// handles those codes itself).
int ShowPromptBox(Ui& ui, const std::string& title, const std::vector<std::string>& lines,
                  const std::vector<PromptButton>& buttons);

/// A " Warning! " question with " ~P~roceed " (3) and " ~A~bort " (4); true for Proceed (or
/// F10), false for Abort (or Esc).
bool AskProceed(Ui& ui, const std::vector<std::string>& lines);

}  // namespace kolvar::tui
