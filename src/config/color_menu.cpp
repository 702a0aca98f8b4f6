/*
 * Edits the 22 colour bytes of one shared working set through two levels of menu. The main menu
 * hands a reference to that set down to a group menu or straight to a picker, and a picker's
 * result is written into it byte by byte. Which byte a button edits follows purely from its
 * position, so the button tables must keep the byte order of the colour set. The palette in force
 * is read once on opening and written at most once on closing, so the screen keeps its old colours
 * while the menu runs. Undo relies on a copy taken between those two steps.
 */
#include "config/color_menu.h"

#include <array>

#include "config/color_picker.h"
#include "tui/directory_listing.h"
#include "tui/file_chooser.h"
#include "tui/form.h"
#include "tui/message_box.h"
#include "tui/path_display.h"
#include "tui/push_button.h"
#include "tui/window.h"

namespace kolvar {

using tui::FormAction;

namespace {

// Five groups of four cover bytes 0 to 19 of the colour set; the two single colours come right
// after them.
constexpr int kGroups = 5;
constexpr int kColorsPerGroup = 4;

// The main menu's own commands: the first five open groups 1 to 5. A group's window has one
// command per colour, the colour's index in the group.
constexpr FormAction GroupAction(int group) { return tui::DialogAction(group - 1); }
// The numbering goes on where the group commands stop: 0 to 4 are groups, then 5, 6, 7 and 8. The
// menu loop's test against kGroups depends on this split.
constexpr FormAction kMessageLineColor = tui::DialogAction(kGroups);
constexpr FormAction kCalculatedFieldColor = tui::DialogAction(kGroups + 1);
constexpr FormAction kUndo = tui::DialogAction(kGroups + 2);
constexpr FormAction kSave = tui::DialogAction(kGroups + 3);

// Bytes of the colour set the two single pickers edit.
constexpr size_t kMessageLineByte = 20;
// The last byte that is a colour. Bytes from 22 on have no button and pass through the menu
// unchanged.
constexpr size_t kCalculatedFieldByte = 21;

// The blanks in a label pad the buttons of one group to equal width; Trimmed takes them off again
// for the picker's title.
struct ColorButton {
  const char* label;
  const char* help;
};

// A button's place in the array is both its command number in the group window and its offset
// within the group's four bytes.
struct ColorGroup {
  const char* title;
  std::array<ColorButton, kColorsPerGroup> buttons;
};

// Row and column together give the byte: " Active " under Label Colors is group 2, button 2, so
// byte 4 * 1 + 2 = 6, labelActive. Moving an entry makes its label edit a different colour.
constexpr std::array<ColorGroup, kGroups> kColorGroups = {{
    {" Window Colors ",
     {{{" Border ", "Changes the border color of all windows."},
       {" Body   ", "Changes color of the main body of all windows."},
       {" Title  ", "Changes the title color of all windows."},
       {" Icons  ", "Changes the color of scroll bars and the close button."}}}},
    {" Label Colors ",
     {{{" Inactive        ", "The color of all other field labels."},
       {" Inactive Hotkey ", "The color of all other field's hotkey within the label."},
       {" Active          ", "The color of the present field label"},
       {" Active Hotkey   ", "The color of the hotkey in the present field's label"}}}},
    {" Entry Field Colors ",
     {{{" Off      ", "Changes the color of a non-highlighted data entry field."},
       {" On       ", "Changes the color of the highlighted data entry field"},
       {" Mask     ", "Presently Unused."},
       {" Inactive ", "Changes the color of any disabled or inaccessible field."}}}},
    {" Push Button Colors ",
     {{{" Inactive        ", "Changes the color of non-highlighted push buttons"},
       {" Inactive Hotkey ", "Changes the color of non-highlighted push buttons' hotkey."},
       {" Active          ", "Changes the color of the highlighted push button"},
       {" Active Hotkey   ", "Changes the color of the highlighted push button's hotkey."}}}},
    {" Picklist Colors ",
     {{{" Off        ", "Changes the color of the non-highlighted pick list options."},
       {" Off Hotkey ", "Presently Unused."},
       {" On         ", "Changes the color of the highlighted pick list option."},
       {" On Hotkey  ", "Presently Unused."}}}},
}};

// The label without its leading and trailing blanks, as the picker's title.
std::string Trimmed(std::string_view label) {
  const size_t first = label.find_first_not_of(' ');
  // A label of blanks only gives an empty title; going on with npos as the start would make substr
  // throw.
  if (first == std::string_view::npos) return {};
  const size_t last = label.find_last_not_of(' ');
  // Both ends are included, hence the + 1: " Inactive Hotkey " has first 1 and last 15, which
  // gives 15 characters.
  return std::string(label.substr(first, last - first + 1));
}

// One colour through the picker; true when it changed.
bool PickInto(tui::Ui& ui, int x, int y, const std::string& title, uint8_t& color) {
  // Esc in the picker returns the old value, so the comparison below covers cancelling as well as
  // choosing the same cell again. An old value with the blink bit set differs from anything the
  // grid can give: 159 accepted with Enter comes back as 31 and counts as a change.
  const tui::Attribute picked = PickColor(ui, x, y, title, color);
  if (picked == color) return false;
  color = picked;
  return true;
}

// Save: the chooser, then the 32 bytes. The menu closes afterwards whatever happened here.
// The chooser refuses the files the program reads and asks before it replaces a file.
void SaveWorkingColors(tui::Ui& ui, const ColorSet& working, const std::string& colorFileName) {
  constexpr size_t kShownNameWidth = 50;
  tui::FileChooser chooser(ui);
  chooser.SetTitle("Filename to save to:");
  chooser.SetUp(".", "*.COL", colorFileName, tui::file_attribute::kPlainFiles);
  chooser.SetForWriting();
  // Leaving the chooser in any other way writes nothing and shows no warning.
  if (chooser.Run() != FormAction::DoneAction) return;
  const std::string name = chooser.ChosenFile();
  if (!SaveColorFile(name, working))
    tui::ShowMessageBox(
        ui, " Warning ",
        {"", " Unable to create file: " + tui::FitPath(name, kShownNameWidth) + " ", ""});
}

}  // namespace

// Runs one group's window in a loop of form passes, writing each picked colour directly into
// `working`. There is no cancel that restores: Esc only closes the window, and taking edits back
// is left to the caller's Undo.
bool EditColorGroup(tui::Ui& ui, ColorSet& working, int group) {
  // Must come before the table lookup, which turns the group number into an index without a check
  // of its own.
  if (group < 1 || group > kGroups) return false;
  const ColorGroup& entry = kColorGroups[static_cast<size_t>(group - 1)];
  // Each group's window sits two rows lower than the one before: group 1 spans rows 18 to 28,
  // group 5 rows 26 to 36.
  tui::Window window(ui, tui::Rect{24, 2 * group + 16, 53, 2 * group + 26},
                     tui::BorderStyle::Double, entry.title);
  window.Show();
  tui::Form form(ui, window);
  for (int k = 0; k < kColorsPerGroup; ++k) {
    const ColorButton& button = entry.buttons[static_cast<size_t>(k)];
    // The action carries k itself, which the loop below reads back with DialogActionIndex to find
    // the byte.
    form.Make<tui::PushButton>(0, 2, 2 + 2 * k, button.label, tui::DialogAction(k), button.help);
  }
  form.Make<tui::PushButton>(0, 20, 2, " ~D~one ", FormAction::DoneAction,
                             "Stop this nonsense and go home!");
  bool changed = false;
  for (;;) {
    const FormAction action = form.RunPass();
    if (action == FormAction::DoneAction || action == FormAction::CancelAction) break;
    const int k = tui::DialogActionIndex(action);
    // k indexes the button array and the colour set below, so an action that is not one of the
    // four commands just starts the next pass.
    if (k < 0 || k >= kColorsPerGroup) continue;
    // Group 3, button 1 gives 4 * 2 + 1 = 9, which is fieldOn.
    const int colorIndex = kColorsPerGroup * (group - 1) + k;
    const size_t byte = static_cast<size_t>(colorIndex);
    const std::string title = Trimmed(entry.buttons[static_cast<size_t>(k)].label);
    // The picker moves down two rows per group and two per button, in step with the buttons: group
    // 1 opens it at row 21 for the first colour and row 27 for the last.
    if (PickInto(ui, 30, 2 * group + 19 + 2 * k, title, working[byte])) changed = true;
  }
  window.Hide();
  return changed;
}

// Captures, edits and finally applies the colours. `colorsChanged` alone decides whether the
// palette is written, while the edits themselves stay in `colors.workingColors` after the menu
// closes.
bool ShowColorMenu(tui::Ui& ui, ColorState& colors, const std::string& colorFileName) {
  // Capturing has to precede the copy, so that Undo returns to the colours in force and not to
  // whatever the working set held before. Bytes 22 to 31 are not captured and keep their earlier
  // contents.
  CaptureColors(colors, ui.Colors());
  const ColorSet entryColors = colors.workingColors;
  // A reference, so every edit lands in the caller's state at once; `entryColors` above is a true
  // copy and is not affected.
  ColorSet& working = colors.workingColors;
  bool colorsChanged = false;

  tui::Window window(ui, tui::Rect{20, 15, 60, 31}, tui::BorderStyle::Double, "Display Options:");
  window.Show();
  tui::Form form(ui, window);
  struct MenuButton {
    int id, column, row;
    const char* label;
    FormAction action;
    const char* help;
  };
  const MenuButton buttons[] = {
      {101, 2, 2, " ~W~indow Colors       ", GroupAction(1),
       "Colors used for windows created by the editor."},
      {102, 2, 4, " Field ~L~abel Colors  ", GroupAction(2),
       "Colors used for the names of editable fields."},
      {103, 2, 6, " Entry ~F~ield Colors  ", GroupAction(3),
       "Colors used for the actual data entry fields."},
      {104, 2, 8, " ~B~utton Colors       ", GroupAction(4), "Colors used for the push buttons."},
      {105, 2, 10, " Pick-~L~ist Colors    ", GroupAction(5),
       "Colors used for the pick list options."},
      {106, 2, 12, " ~M~essage Line Color  ", kMessageLineColor,
       "Color used for the message line at the bottom of the display."},
      {107, 2, 14, " ~C~alculated Fields   ", kCalculatedFieldColor,
       "Color used for fields calculated by the computer"},
      {197, 30, 2, "  ~U~ndo  ", kUndo, "Undo all changes made to the colors during this session."},
      {198, 30, 4, "  ~S~ave  ", kSave, "Save changes made to the colors to disk."},
      {199, 30, 6, "  ~D~one  ", FormAction::CancelAction, "Stop this nonsense and go home!"},
  };
  // Field Label Colors and Pick-List Colors share Alt-L: the form gives a hot key to the
  // active button when it owns it, else to the first owner in form order.
  for (const MenuButton& b : buttons)
    form.Make<tui::PushButton>(b.id, b.column, b.row, b.label, b.action, b.help);

  for (bool open = true; open;) {
    const FormAction action = form.RunPass();
    const int command = tui::DialogActionIndex(action);
    // Commands 0 to 4 stand for groups 1 to 5, hence the + 1 in the call.
    if (command >= 0 && command < kGroups) {
      if (EditColorGroup(ui, working, command + 1)) colorsChanged = true;
    } else if (action == kMessageLineColor) {
      if (PickInto(ui, 25, 28, "Message Line Color", working[kMessageLineByte]))
        colorsChanged = true;
    } else if (action == kCalculatedFieldColor) {
      if (PickInto(ui, 25, 30, "Calculated Field Color", working[kCalculatedFieldByte]))
        colorsChanged = true;
    } else if (action == kUndo) {
      // The palette has not been touched yet, so restoring the working set and clearing the flag
      // is all that is needed. The menu stays open.
      working = entryColors;
      colorsChanged = false;
    } else if (action == kSave) {
      // Saving leaves `colorsChanged` as it is: changed colours still come into force below, even
      // when the chooser was cancelled or the file could not be created.
      SaveWorkingColors(ui, working, colorFileName);
      open = false;
    } else if (action == FormAction::CancelAction) {
      // The Done button was made with CancelAction, so it ends here just as Esc does, and neither
      // drops the edits.
      open = false;
    }
    // DoneAction (F10): the next pass begins.
  }
  window.Hide();
  if (colorsChanged) ApplyColors(colors, ui.Colors());
  return colorsChanged;
}

}  // namespace kolvar
