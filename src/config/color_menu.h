#pragma once
// The "Display Options:" colour menu behind the Util button: the colour groups, the two
// single colours, Undo and Save. Edits work on the working colours and come into force only
// when the menu closes.

#include <string>

#include "config/color_set.h"
#include "tui/ui.h"

namespace kolvar {

/// Runs the menu until Done or Esc (F10 does nothing here) or after Save. Opens by capturing
/// the colours in force into `colors.workingColors`; Undo brings back what they were then.
/// Save asks for a file ("Filename to save to:", *.COL, `colorFileName` offered) and writes
/// the 32 working bytes, 22 to 31 included; a file that cannot be created gets the
/// " Warning " box. Returns true when a colour was changed since the menu opened or the last
/// Undo (a colour changed and changed back counts); only then are the working colours put
/// into force on the Ui's palette, as the menu closes.
bool ShowColorMenu(tui::Ui& ui, ColorState& colors, const std::string& colorFileName);

/// The sub-menu of group 1 to 5 (window, label, entry field, push button, pick list colours):
/// one button per colour of the group, each opening the picker, and Done; F10 and Esc close it
/// too. Changes bytes 4(group-1) to 4(group-1)+3 of `working`; true when one changed.
bool EditColorGroup(tui::Ui& ui, ColorSet& working, int group);

}  // namespace kolvar
