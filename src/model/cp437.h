#pragma once
// The PC character set (code page 437) and Unicode: how a screen byte is drawn on a modern
// terminal, and which byte a typed character stands for.

#include <cstdint>
#include <optional>

namespace kolvar {

/// The Unicode character that shows CP437 byte `byte` as the PC screen draws it. Bytes 1..31
/// and 127 are the PC's pictures (smileys, arrows, the house), not control characters; byte 0
/// is drawn as a blank, as the PC shows it.
char32_t Cp437ToUnicode(uint8_t byte);

/// The CP437 byte for a Unicode character, or nothing when the PC character set has no such
/// character. ASCII maps to itself (control characters included); a few look-alikes (Greek
/// beta and mu, the ohm sign) map to the PC letters drawn the same.
std::optional<uint8_t> UnicodeToCp437(char32_t ch);

}  // namespace kolvar
