#pragma once
// A framed window given by its outer corners. Showing it saves the cells beneath; hiding it
// (or destroying it) puts them back, so windows stack like sheets of paper.

#include <string>
#include <vector>

#include "tui/draw.h"
#include "tui/screen.h"
#include "tui/ui.h"

namespace kolvar::tui {

/// The bounds are the outer corners in screen columns and rows, border included; the inside starts
/// at (left + 1, top + 1). Drawn in the window look of the palette in force: border, body, title
/// (centred on the top line) and the close icon. Not copyable: it owns saved cells.
class Window {
 public:
  Window(Ui& ui, Rect bounds, BorderStyle style, std::string title = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Saves the cells beneath and draws the window; does nothing when already shown.
  void Show();
  /// Puts back the saved cells; does nothing when not shown.
  void Hide();
  bool Shown() const { return shown_; }

  /// Draws frame and body again (the inside is cleared to the body colour).
  void Draw();
  /// Draws only the frame: border, title and close icon.
  void DrawFrame();

  /// Replaces the title; the frame is redrawn when the window is shown.
  void SetTitle(std::string title);
  const std::string& Title() const { return title_; }

  /// A close icon "[■]" on the top line, two columns in from the left corner.
  void SetCloseIcon(bool on) { closeIcon_ = on; }
  bool HasCloseIcon() const { return closeIcon_; }
  /// True when the screen cell lies on the close icon.
  bool OnCloseIcon(int column, int row) const;

  /// Moves the window; only while it is hidden.
  void SetBounds(Rect bounds);
  Rect Bounds() const { return {left_, top_, right_, bottom_}; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Right() const { return right_; }
  int Bottom() const { return bottom_; }
  BorderStyle Style() const { return style_; }
  /// The first cell inside the border and the inside's size.
  int InsideLeft() const { return left_ + 1; }
  int InsideTop() const { return top_ + 1; }
  int InsideWidth() const { return right_ - left_ - 1; }
  int InsideHeight() const { return bottom_ - top_ - 1; }

  /// Text at a position counted from the first cell inside (1, 1); clipped to the inside.
  void PutText(int column, int row, std::string_view text, Attribute attr);

  Ui& GetUi() { return ui_; }

 private:
  Ui& ui_;
  int left_, top_, right_, bottom_;
  BorderStyle style_;
  std::string title_;
  bool closeIcon_ = false;
  bool shown_ = false;
  std::vector<Cell> saved_;
};

}  // namespace kolvar::tui
