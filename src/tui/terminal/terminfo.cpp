/*
 * Looks up terminfo capabilities in the entry curses has loaded, fills in their parameters, and
 * sends them through tputs or strips their padding for callers that write raw bytes. The lookups
 * need a current terminal, so setupterm or newterm must have run first; FullScreenProblem loads an
 * entry just for its check. An absent string capability is an empty string, which Expand and
 * PutCapability pass over.
 */
#include "tui/terminal/terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>

namespace kolvar::tui::terminal {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the padding request at `at` ("$<...>"), 0 when there is none.
size_t PaddingLength(std::string_view text, size_t at) {
  if (text.substr(at, 2) != "$<") return 0;
  size_t i = at + 2;
  const size_t digits = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  bool number = i > digits;
  if (i < text.size() && text[i] == '.') {
    const size_t fraction = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    number = number || i > fraction;
  }
  if (!number) return 0;
  while (i < text.size() && (text[i] == '*' || text[i] == '/')) ++i;
  if (i >= text.size() || text[i] != '>') return 0;
  return i + 1 - at;
}

// tputs' output function: standard output, behind what curses wrote.
int PutOutputByte(int byte) { return std::putchar(byte); }

}  // namespace

std::string WithoutPadding(std::string_view capability) {
  std::string bytes;
  bytes.reserve(capability.size());
  for (size_t i = 0; i < capability.size();) {
    if (const size_t skip = PaddingLength(capability, i); skip > 0) {
      i += skip;
      continue;
    }
    bytes += capability[i++];
  }
  return bytes;
}

std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  // (char*)-1 is curses's own answer for a name that is no string capability.
  const char* const notAString =
      reinterpret_cast<const char*>(-1);  // NOLINT(performance-no-int-to-ptr)
  // Null means the entry lacks the capability. The text is returned as a copy because del_curterm
  // frees the original.
  if (value == nullptr || value == notAString) return "";
  return value;
}

// tigetflag gives -1 for a name that is no boolean capability, so a plain truth test would be
// wrong.
bool Flag(const char* name) { return tigetflag(name) > 0; }

std::string Expand(const std::string& capability, int first, int second) {
  if (capability.empty()) return "";
  const char* value = tiparm(capability.c_str(), first, second);
  return value ? value : "";
}

std::string FullScreenProblem(const char* term) {
  const std::string name = term ? term : "";
  if (name.empty()) return "TERM is not set; set it to your terminal's type";
  int status = 0;
  // With a status pointer, setupterm returns an error instead of printing a message and exiting.
  if (setupterm(name.c_str(), STDOUT_FILENO, &status) != OK)
    return "terminal type \"" + name + "\" is unknown (no terminfo entry); check TERM";
  const bool addressable = !Capability("cup").empty();
  del_curterm(cur_term);
  if (!addressable)
    return "terminal type \"" + name + "\" cannot move the cursor; full-screen needed";
  return "";
}

void PutCapability(const std::string& capability) {
  // The 1 is the number of lines affected, which multiplies padding marked "*".
  if (!capability.empty()) tputs(capability.c_str(), 1, PutOutputByte);
}

}  // namespace kolvar::tui::terminal
