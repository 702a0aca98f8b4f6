#pragma once
// The colour picker: a grid of the 16 foreground by 8 background colours, from which one
// attribute is chosen with the keys or the mouse.

#include <string>

#include "tui/keys.h"
#include "tui/screen.h"
#include "tui/ui.h"

namespace kolvar {

/// The selected cell of the grid. Invariant after StartSelection and every MoveSelection:
/// 0 <= foreground <= 15, 0 <= background <= 7 and foreground != background (the diagonal
/// cells, a colour on itself, cannot be chosen).
struct GridSelection {
  int foreground = 1;
  int background = 0;

  tui::Attribute AsAttribute() const {
    return static_cast<tui::Attribute>(background * 16 + foreground);
  }
  bool operator==(const GridSelection&) const = default;
};

/// The cell an attribute opens on: its colours (blink dropped), one column to the right when
/// they are equal.
GridSelection StartSelection(tui::Attribute attribute);

/// The selection after a movement key: Right, Left, Down and Up step one cell and jump a
/// diagonal cell (at an edge the step is taken back); End and Home go to the last and first
/// column, PgUp and PgDn to the first and last row, one further when that cell is diagonal.
/// Any other key changes nothing.
GridSelection MoveSelection(GridSelection selection, tui::KeyCode key);

/// The cell under a point of the grid, counted from (0, 0) at its first cell: column / 3 and
/// the row, at most 15 and 7; a diagonal cell gives the cell to its right.
GridSelection SelectionAt(int gridColumn, int gridRow);

/// Opens the picker window at (x, y)-(x+49, y+9), double border, with the title, on the
/// attribute's cell. Enter or Space takes the selected colour (background * 16 + foreground);
/// Esc gives the attribute back unchanged, blink bit included. A click selects the cell under
/// the pointer and pauses 100 ms. Every other key is ignored.
tui::Attribute PickColor(tui::Ui& ui, int x, int y, const std::string& title,
                         tui::Attribute attribute);

}  // namespace kolvar
