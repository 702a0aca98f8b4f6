#pragma once
// What the terminal we run in is likely to understand beyond its terminfo entry, guessed from
// TERM and from running inside tmux. Best effort: a wrong guess costs an ignored sequence.

#include <string>
#include <string_view>

namespace kolvar::tui::terminal {

/// The abilities the backend uses that terminfo does not describe.
struct TerminalKind {
  /// Resizes its window on the xterm request CSI 8 ; rows ; columns t.
  bool resizeRequest = false;
  /// Sets the cursor shape with DECSCUSR (CSI n SP q).
  bool cursorShape = false;
  /// Inside tmux: requests for the real terminal go through tmux's passthrough.
  bool insideTmux = false;
};

/// `term` is $TERM; `insideTmux` whether $TMUX is set.
TerminalKind DetectTerminalKind(std::string_view term, bool insideTmux);

/// The bytes that ask the terminal to become `columns` x `rows`, or "" when it would not
/// understand them. tmux ignores the request itself, so inside tmux it is wrapped for the
/// terminal tmux runs in.
std::string ResizeRequest(const TerminalKind& kind, int columns, int rows);

/// DECSCUSR for the PC's blinking underline or blinking block cursor; `block` chooses.
std::string CursorShapeSequence(bool block);
/// DECSCUSR 0: the terminal's own cursor shape.
constexpr std::string_view kDefaultCursorShape = "\x1b[0 q";

}  // namespace kolvar::tui::terminal
