#pragma once
// The user guide behind the Help button.

#include "tui/ui.h"

namespace kolvar {

/// Reads KOLVAR.DOC afresh (the working directory first, then the data directory) and shows it
/// read-only at (1,4)-(80,40) with a double border, titled " KOLVAR.DOC ", lines cut at 255
/// characters, until Esc, F10 or the close icon. A guide that cannot be read gets the
/// " Warning " box " Documentation Not Found ". No print hook: Alt-P does nothing here. The
/// cursor is hidden while the guide is shown and put back as it was.
void ShowDocumentation(tui::Ui& ui);

}  // namespace kolvar
