#pragma once
// The scrolling list window on a list of text lines: a read-only browse (the report viewer)
// or a pick list, optionally with tagging (the index lists).
//
//   tui::ListWindow list(ui, {.place = {1, 4, 80, 20}, .title = "Pick one"});
//   list.SetLines(lines);
//   list.SetPickMode(true);
//   list.SetFirstVisible(1);
//   list.SetHighlightRow(3);
//   if (list.Run() == tui::kKeyEnter) use(list.HighlightedLine());
//   list.Hide();  // or let it go out of scope

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/list_position.h"
#include "tui/rect.h"
#include "tui/ui.h"
#include "tui/window.h"

namespace kolvar::tui {

/// Where and how a list window stands: its outer corners (border included; a list taller than
/// the rows the terminal shows at once is made as tall as those rows), its border and the
/// title on its top border.
struct ListWindowOptions {
  Rect place;
  BorderStyle style = BorderStyle::Single;
  std::string title = {};
};

/// Lines count from 1. The window shows InsideHeight lines; lines wider than the inside
/// scroll sideways. A scroll bar stands on the right border when the lines do not fit, one on
/// the bottom border when they are too wide, and a close icon on the top border; the mouse
/// works all three.
///
/// Browse mode: Up, Down, PgUp, PgDn, Home, End move the page, Left and Right scroll
/// sideways; Esc, F10 and the close icon end it. Pick mode adds a highlighted line: Enter
/// picks it (a double click too) and ends the run; with tagging on, Enter switches the tag of
/// the highlighted line instead, Alt-T tags all, Alt-U removes every tag, and tagged lines
/// show a check mark in a column left of the text. A close icon click ends with Esc.
class ListWindow {
 public:
  ListWindow(Ui& ui, ListWindowOptions options);
  virtual ~ListWindow();
  ListWindow(const ListWindow&) = delete;
  ListWindow& operator=(const ListWindow&) = delete;

  /// Moves the window (while hidden), fitted to the rows shown as at the start.
  void SetPlace(Rect place);

  /// Replaces the lines; the scroll position is kept as far as it fits, the tags are cleared.
  void SetLines(std::vector<std::string> lines);
  /// The lines given to SetLines (none while a line source is in force).
  const std::vector<std::string>& Lines() const { return lines_; }
  int LineCount() const { return source_ ? sourceCount_ : static_cast<int>(lines_.size()); }

  /// Line n (from 1), asked for only when it is drawn; the view lives until the next call.
  using LineSource = std::function<std::string_view(int line)>;
  /// Lines worked out as they come into view, instead of SetLines: `count` lines, none wider
  /// than `widest`. As SetLines, the scroll position is kept and the tags are cleared.
  void SetLineSource(int count, int widest, LineSource source);
  /// The text of line n (from 1); empty outside 1..LineCount().
  std::string_view LineText(int line) const;

  /// Rows drawn above the top border, the last right above it, their text in line with the
  /// lines' columns: the cells beneath are kept and put back when the window hides.
  void SetHeading(std::vector<std::string> rows);

  void SetPickMode(bool on) { pick_ = on; }
  void SetTagging(bool on) { tagging_ = on; }
  bool Tagging() const { return tagging_; }
  bool Tagged(int line) const;
  void SetTagged(int line, bool tagged);
  void SetAllTags(bool tagged);
  int TaggedCount() const;

  /// The title on the top border; replaced at once when the window is shown.
  void SetTitle(std::string title);
  const std::string& Title() const { return window_.Title(); }

  /// The first visible line (from 1).
  void SetFirstVisible(int line);
  int FirstVisible() const { return position_.Top(); }
  /// The highlighted line as a row of the visible page (from 1); a row past the page or past
  /// the last line brings the line into view.
  void SetHighlightRow(int row);
  int HighlightRow() const { return position_.HighlightRow(); }
  /// The highlighted line (from 1; 0 for an empty list): FirstVisible + HighlightRow - 1.
  void SetHighlightedLine(int line);
  int HighlightedLine() const { return position_.Current(); }
  /// Lines visible at once.
  int PageSize() const { return window_.InsideHeight(); }

  /// The window's own key handler: sees every event this window reads, before the list's
  /// handling; true means it used the event. Keys read by a dialog it opens do not pass it.
  using KeyHandler = std::function<bool(const InputEvent& event)>;
  void SetKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }

  /// Shows the window (if hidden) and handles keys until one ends the run; returns that key
  /// (Enter, Esc, F10). The window stays shown, so the list can be run again.
  KeyCode Run();
  KeyCode LastKey() const { return lastKey_; }

  void Show();
  void Hide();
  bool Shown() const { return window_.Shown(); }
  /// Draws frame, lines and scroll bars.
  void Draw();

  Window& GetWindow() { return window_; }
  Ui& GetUi() { return ui_; }

 protected:
  /// Derived lists see every event before the list's own handling; true means the event was
  /// used (the list redraws and waits for the next one).
  virtual bool PreviewKey(const InputEvent& event);
  ListPosition& Position() { return position_; }

 private:
  /// Handles one event; returns the key that ends the run, or kKeyNone.
  KeyCode HandleEvent(const InputEvent& event);
  KeyCode HandleMouse(const InputEvent& event);
  void Sync();
  int TextLeft() const;
  int TextWidth() const;
  void DrawBars();
  void DrawHeading();
  int HeadingTop() const { return window_.Top() - static_cast<int>(heading_.size()); }
  int VerticalThumbRow() const;
  int HorizontalThumbColumn() const;
  bool VerticalBarShown() const;

  Ui& ui_;
  Window window_;
  std::vector<std::string> lines_;
  LineSource source_;
  int sourceCount_ = 0;
  std::vector<std::string> heading_;
  std::vector<Cell> beneathHeading_;
  bool headingShown_ = false;
  std::vector<bool> tags_;
  int widest_ = 0;
  ListPosition position_;
  SideScroll side_;
  bool pick_ = false;
  bool tagging_ = false;
  KeyCode lastKey_ = kKeyNone;
  KeyHandler keyHandler_;
};

}  // namespace kolvar::tui
