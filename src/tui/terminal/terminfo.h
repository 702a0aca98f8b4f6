#pragma once
// The terminfo side of the backend: whether TERM describes a terminal that can hold the
// screen, and capability strings written as terminfo means them. Capabilities may carry
// padding ("$<50>": a 50 ms delay after the bytes before it), a note to tputs and never bytes
// for the terminal. (A file of its own because <term.h> defines macros such as `columns`.)

#include <string>
#include <string_view>

namespace kolvar::tui::terminal {

/// The capability without its padding requests ("$<" digits, an optional decimal part,
/// then "*" and "/" in any order, then ">"). A "$<" not followed by such a request
/// stays as it is, as tputs leaves it. Used for the bytes a signal handler writes, where no
/// delay can be kept; terminal emulators need none.
std::string WithoutPadding(std::string_view capability);

/// A string capability of the terminal whose entry is loaded (curses' current one), "" when it
/// has none. The text is terminfo's, padding included: it goes to the terminal through
/// PutCapability, or WithoutPadding.
std::string Capability(const char* name);

/// A boolean capability of the loaded entry ("xenl"); false when it has none.
bool Flag(const char* name);

/// A parameterised capability with its parameters put in (tiparm), "" for an empty one.
std::string Expand(const std::string& capability, int first, int second = 0);

/// Why the terminal type `term` ($TERM, may be null) cannot show the editor, as one line;
/// "" when it can. Unset, unknown to terminfo, or without cursor addressing ("cup") are
/// reasons. Loads the terminfo entry to look and unloads it again; writes nothing.
std::string FullScreenProblem(const char* term);

/// Writes a capability of the terminal curses runs on through tputs to standard output (its
/// stdio buffer: the caller flushes), padding interpreted.
void PutCapability(const std::string& capability);

}  // namespace kolvar::tui::terminal
