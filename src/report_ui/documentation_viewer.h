#pragma once
// The user guide behind the Help button.

#include <string>
#include <string_view>
#include <vector>

#include "tui/ui.h"

namespace kolvar {

/// Reads KOLVAR.DOC afresh (the working directory first, then the data directory) and shows it
/// read-only at (1,4)-(80,40) with a double border, titled " KOLVAR.DOC ", lines cut at 255
/// characters, until Esc, F10 or the close icon. A guide that cannot be read gets the
/// " Warning " box " Documentation Not Found ". No print hook: Alt-P does nothing here. The
/// cursor is hidden while the guide is shown and put back as it was.
///
/// Search: `/` or F7 asks for a text on the message line ("Find: "; Enter looks, Esc gives
/// up), and the first line from the top line on that holds it, in any letter case, comes to
/// the top of the window; `n` or F3 finds the next one. The search goes round past the end.
/// The message line says which line was found, or that none was; it is put back as it was
/// when the guide closes.
void ShowDocumentation(tui::Ui& ui);

/// The first of the lines (counted from 1) from `from` on, going round past the last, that
/// holds `text` compared without letter case; 0 when none does (or `text` is empty).
int FindLineHolding(const std::vector<std::string>& lines, std::string_view text, int from);

}  // namespace kolvar
