#pragma once
// The CellSink that writes the terminal's own control sequences: a frame of changed cells
// becomes one write of cursor moves, attribute changes and UTF-8 glyphs.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tui/terminal/frame_painter.h"

namespace kolvar::tui::terminal {

/// The terminfo strings the sink writes with, padding already taken out. Parameterised ones
/// (cup, setaf, setab) keep their terminfo form and are expanded with tiparm; a cup of the
/// ANSI form ("\E[%i%p1%d;%p2%dH") is written without it.
struct TerminalStrings {
  std::string cup, sgr0, setaf, setab, bold, blink, reverse;
  std::string clear, cursorInvisible, cursorNormal, cursorVeryVisible;
  std::string autoMarginsOff, autoMarginsOn;  // rmam, smam
  bool newlineGlitch = false;                 // xenl: the last column does not wrap at once
  /// The strings of the terminal whose terminfo entry curses has loaded.
  static TerminalStrings Loaded();
};

/// Builds each frame in memory and hands it to `write` in Flush. It keeps track of where the
/// terminal's cursor stands and which attribute is in force, so a run of cells in one colour
/// costs its glyphs alone; the attribute sequences are made once per attribute byte. After
/// the last column the cursor's place is taken as unknown (terminals differ in wrapping),
/// and the bottom-right cell is written with automatic margins off so the screen cannot
/// scroll. Invariant: between frames nothing else writes to the terminal.
class EscapeSink final : public CellSink {
 public:
  using Writer = std::function<void(std::string_view bytes)>;
  /// `colors` is the terminal's colour count (0 without colour), `cursorShapes` whether
  /// DECSCUSR may be sent.
  EscapeSink(TerminalStrings strings, int colors, bool cursorShapes, Writer write);

  /// The terminal's size, for the bottom-right cell and the clearing fallback.
  void SetTerminalSize(int columns, int rows);

  void Clear() override;
  void PutCell(int column, int row, char32_t glyph, Attribute attr) override;
  void SetCursor(int column, int row, bool visible, CursorShape shape) override;
  void Flush() override;

  /// Gives the cursor the terminal's own shape again.
  void ResetCursorShape();
  /// Forgets where the cursor stands and which attribute is in force (after another writer,
  /// curses, has written to the terminal).
  void ForgetTerminalState();

 private:
  void MoveTo(int column, int row);
  void UseAttribute(Attribute attr);
  const std::string& AttributeBytes(Attribute attr);

  TerminalStrings strings_;
  int colors_;
  bool cursorShapes_;
  Writer write_;
  bool ansiCup_;
  int columns_ = 80;
  int rows_ = 25;
  std::string out_;
  std::array<std::optional<std::string>, 256> attributeBytes_;
  int atColumn_ = 0;  // where the terminal's cursor stands; 0: not known
  int atRow_ = 0;
  int attr_ = -1;  // the attribute in force; -1: not known
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
  enum class CursorMode : uint8_t { Unknown, Invisible, Normal, VeryVisible };
  CursorMode cursorMode_ = CursorMode::Unknown;  // as last sent
  std::string shapeCommand_;                     // DECSCUSR for the end of the frame
  bool shapeSent_ = false;
  CursorShape shape_ = CursorShape::Underline;
};

}  // namespace kolvar::tui::terminal
