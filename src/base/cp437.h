#pragma once
// The PC character set (code page 437) and Unicode: how a screen byte is drawn on a modern
// terminal, which byte a typed character stands for, and whole texts between the PC bytes and
// UTF-8 for what leaves the program.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kolvar {

/// The Unicode character that shows CP437 byte `byte` as the PC screen draws it. Bytes 1..31
/// and 127 are the PC's pictures (smileys, arrows, the house), not control characters; byte 0
/// is drawn as a blank, as the PC shows it.
char32_t Cp437ToUnicode(uint8_t byte);

/// The CP437 byte for a Unicode character, or nothing when the PC character set has no such
/// character. ASCII maps to itself (control characters included); a few look-alikes (Greek
/// beta and mu, the ohm sign) map to the PC letters drawn the same.
std::optional<uint8_t> UnicodeToCp437(char32_t ch);

/// How text that leaves the program is written for the user: the PC bytes as they are, or
/// UTF-8. The program's entry decides it once from the user's locale.
/// PcTerminal is Pc for a terminal that is not UTF-8: there bytes 0x80..0x9F are C1 control
/// codes (0x9B is CSI on an 8-bit terminal), so ToVisibleText shows them too; files and pipes
/// get Pc.
enum class TextEncoding : uint8_t { Pc, Utf8, PcTerminal };

/// PC bytes as UTF-8: bytes 128..255 become the characters the PC draws for them; ASCII,
/// the control bytes 0..31 and 127 included, stays as it is (so line ends stay line ends and
/// every byte can come back).
std::string Cp437ToUtf8(std::string_view pcText);

/// PC bytes in the user's encoding: Cp437ToUtf8 for UTF-8, the bytes unchanged otherwise.
std::string ToUserEncoding(std::string_view pcText, TextEncoding encoding);

/// PC bytes for a terminal: as ToUserEncoding, except that no control byte reaches the
/// terminal. In UTF-8 a control byte is shown as the picture the PC screen draws for it
/// (ESC as U+2190, CR as U+266A, TAB as U+25CB, DEL as U+2302) and NUL as U+2400; with the PC
/// bytes it is written in caret notation ("^[" for ESC, "^M" for CR, "^@" for NUL, "^?" for
/// DEL). For PcTerminal the bytes 0x80..0x9F are written the same way with "M-" before
/// them ("M-^[" for 0x9B, "M-^A" for 0x81), as `cat -v` shows them.
std::string ToVisibleText(std::string_view pcText, TextEncoding encoding);

/// Appends the UTF-8 form of a Unicode scalar value (at most U+10FFFF, no surrogate).
void AppendUtf8(std::string& text, char32_t ch);

/// Decodes the character at `at` and moves `at` past it. Nothing, with `at` unchanged, for
/// anything but the shortest encoding of a Unicode scalar value: a stray continuation byte, a
/// truncated sequence, an overlong form, a surrogate, or a value above U+10FFFF.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& at);

/// Why a UTF-8 text has no PC form.
enum class Utf8Problem : uint8_t { None, Malformed, NotInCp437 };

/// A UTF-8 text as PC bytes, or the reason it has none and the byte offset where it lies.
struct PcText {
  std::string bytes;
  Utf8Problem problem = Utf8Problem::None;
  size_t offset = 0;  // of the offending character when problem is not None
};
PcText Utf8ToCp437(std::string_view utf8);

}  // namespace kolvar
