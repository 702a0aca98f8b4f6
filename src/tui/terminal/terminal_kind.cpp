#include "tui/terminal/terminal_kind.h"

namespace kolvar::tui::terminal {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

TerminalKind DetectTerminalKind(std::string_view term, bool insideTmux) {
  TerminalKind kind;
  const bool xterm = term.find("xterm") != std::string_view::npos;
  const bool multiplexer = StartsWith(term, "tmux") || StartsWith(term, "screen");
  kind.insideTmux = insideTmux || StartsWith(term, "tmux");
  // GNU screen without tmux neither resizes nor shapes the cursor; tmux passes both on.
  kind.resizeRequest = xterm || (multiplexer && kind.insideTmux);
  kind.cursorShape = xterm || kind.insideTmux;
  return kind;
}

std::string ResizeRequest(const TerminalKind& kind, int columns, int rows) {
  if (!kind.resizeRequest) return "";
  std::string request = "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
  if (!kind.insideTmux) return request;
  // tmux passthrough: DCS tmux; <request with every ESC doubled> ST.
  std::string wrapped = "\x1bPtmux;";
  for (char ch : request) {
    if (ch == '\x1b') wrapped += '\x1b';
    wrapped += ch;
  }
  return wrapped + "\x1b\\";
}

std::string CursorShapeSequence(bool block) { return block ? "\x1b[1 q" : "\x1b[3 q"; }

}  // namespace kolvar::tui::terminal
