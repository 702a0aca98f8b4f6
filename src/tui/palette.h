#pragma once
// The colours in force: every drawing of the toolkit reads them from the Ui's palette.

#include "tui/screen.h"

namespace kolvar::tui {

/// One attribute byte per colour role, in the order of the colour file's bytes 0-21. The
/// initial values are the toolkit's defaults on a colour screen.
struct Palette {
  // The window look.
  Attribute windowBorder = 0x17;
  Attribute windowBody = 0x1F;
  Attribute windowTitle = 0x1C;
  Attribute windowIcons = 0x1E;  // scroll bars and the close icon
  // Field labels.
  Attribute labelInactive = 0x17;
  Attribute labelInactiveHotkey = 0x18;
  Attribute labelActive = 0x1E;
  Attribute labelActiveHotkey = 0x1F;
  // Entry fields.
  Attribute fieldOff = 0x30;
  Attribute fieldOn = 0x3F;
  Attribute fieldMask = 0x1A;
  Attribute fieldInactive = 0x17;  // disabled fields and buttons
  // Push buttons.
  Attribute buttonInactive = 0x20;
  Attribute buttonInactiveHotkey = 0x2E;
  Attribute buttonActive = 0x2F;
  Attribute buttonActiveHotkey = 0x2F;
  // Pick lists.
  Attribute listOff = 0x30;
  Attribute listOffHotkey = 0x3E;
  Attribute listOn = 0x1F;
  Attribute listOnHotkey = 0x1E;
  // The help line on the last screen row.
  Attribute messageLine = 0x70;
  // Values the program calculates (the editor's status panel).
  Attribute calculatedField = 0x17;

  bool operator==(const Palette&) const = default;
};

/// Pick-list colours of a monochrome screen (the colour screen's are the defaults above).
constexpr Attribute kMonochromeListOff = 0x07;
constexpr Attribute kMonochromeListOther = 0x0F;

}  // namespace kolvar::tui
