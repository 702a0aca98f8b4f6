#include "base/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kolvar {
namespace {

// Bytes 0..31: what the PC draws for them (0 is blank).
constexpr std::array<char32_t, 32> kLow = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// Bytes 128..255: accented letters, currency, box drawing, blocks, Greek and mathematics.
constexpr std::array<char32_t, 128> kHigh = {
    // 0x80
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    // 0x90
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    // 0xA0
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // 0xB0
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    // 0xC0
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    // 0xD0
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // 0xE0
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    // 0xF0
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0'};

constexpr char32_t kHouse = U'\u2302';  // byte 127

using Entry = std::pair<char32_t, uint8_t>;

// Characters that look like a PC glyph and are typed in its place.
constexpr std::array<Entry, 4> kLookAlikes = {{
    {U'\u03B2', 0xE1},  // Greek beta, drawn as the PC's sharp s
    {U'\u03BC', 0xE6},  // Greek mu, the PC's micro sign
    {U'\u2126', 0xEA},  // ohm sign, the PC's omega
    {U'\u2205', 0xED},  // empty set, the PC's phi
}};

// Every non-ASCII character the table draws (and the look-alikes), sorted for binary search.
constexpr auto kReverse = [] {
  std::array<Entry, kLow.size() - 1 + 1 + kHigh.size() + kLookAlikes.size()> table{};
  size_t n = 0;
  for (size_t b = 1; b < kLow.size(); ++b) table[n++] = {kLow[b], static_cast<uint8_t>(b)};
  table[n++] = {kHouse, 127};
  for (size_t i = 0; i < kHigh.size(); ++i) table[n++] = {kHigh[i], static_cast<uint8_t>(128 + i)};
  for (const Entry& e : kLookAlikes) table[n++] = e;
  std::sort(table.begin(), table.end());
  return table;
}();

// The UTF-8 form of one byte's character, at most 3 bytes (every PC glyph lies in the BMP).
struct Utf8Bytes {
  uint8_t length = 0;
  std::array<char, 3> bytes{};
};

constexpr Utf8Bytes EncodeBmp(char32_t u) {
  Utf8Bytes e;
  if (u < 0x80) {
    e.length = 1;
    e.bytes[0] = static_cast<char>(u);
  } else if (u < 0x800) {
    e.length = 2;
    e.bytes[0] = static_cast<char>(0xC0 | (u >> 6));
    e.bytes[1] = static_cast<char>(0x80 | (u & 0x3F));
  } else {
    e.length = 3;
    e.bytes[0] = static_cast<char>(0xE0 | (u >> 12));
    e.bytes[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    e.bytes[2] = static_cast<char>(0x80 | (u & 0x3F));
  }
  return e;
}

constexpr char32_t GlyphOf(uint8_t byte) {
  if (byte < 32) return kLow[byte];
  if (byte < 127) return byte;
  if (byte == 127) return kHouse;
  return kHigh[byte - 128];
}

constexpr bool IsControl(uint8_t byte) { return byte < 32 || byte == 127; }

constexpr char32_t kNulSymbol = U'\u2400';  // a NUL made visible; the PC draws a blank

// Each byte as UTF-8 text: `kPlain` keeps the control characters, `kVisible` draws them.
constexpr auto kPlain = [] {
  std::array<Utf8Bytes, 256> table{};
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    table[b] = EncodeBmp(IsControl(byte) ? byte : GlyphOf(byte));
  }
  return table;
}();
constexpr auto kVisible = [] {
  std::array<Utf8Bytes, 256> table{};
  for (int b = 0; b < 256; ++b)
    table[b] = EncodeBmp(b == 0 ? kNulSymbol : GlyphOf(static_cast<uint8_t>(b)));
  return table;
}();

std::string Encode(std::string_view pcText, const std::array<Utf8Bytes, 256>& table) {
  // Each byte becomes at most three: all three are written and the end moves by the length,
  // which costs a few instructions a byte where appending cost a call.
  std::string text(pcText.size() * 3, '\0');
  char* out = text.data();
  for (const char c : pcText) {
    const Utf8Bytes& e = table[static_cast<uint8_t>(c)];
    out[0] = e.bytes[0];
    out[1] = e.bytes[1];
    out[2] = e.bytes[2];
    out += e.length;
  }
  text.resize(static_cast<size_t>(out - text.data()));
  return text;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t byte) { return GlyphOf(byte); }

std::optional<uint8_t> UnicodeToCp437(char32_t ch) {
  if (ch < 128) return static_cast<uint8_t>(ch);
  const auto it = std::lower_bound(kReverse.begin(), kReverse.end(), Entry{ch, 0});
  if (it == kReverse.end() || it->first != ch) return std::nullopt;
  return it->second;
}

std::string Cp437ToUtf8(std::string_view pcText) { return Encode(pcText, kPlain); }

std::string ToUserEncoding(std::string_view pcText, TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? Cp437ToUtf8(pcText) : std::string(pcText);
}

std::string ToVisibleText(std::string_view pcText, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return Encode(pcText, kVisible);
  std::string text;
  text.reserve(pcText.size());
  const bool terminal = encoding == TextEncoding::PcTerminal;
  for (const char c : pcText) {
    const auto byte = static_cast<uint8_t>(c);
    if (terminal && byte >= 0x80 && byte <= 0x9F) {
      text += "M-^";
      text += static_cast<char>(byte - 0x80 + 64);
    } else if (!IsControl(byte)) {
      text += c;
    } else {
      text += '^';
      text += byte == 127 ? '?' : static_cast<char>(byte + 64);
    }
  }
  return text;
}

void AppendUtf8(std::string& text, char32_t ch) {
  if (ch < 0x10000) {
    const Utf8Bytes e = EncodeBmp(ch);
    text.append(e.bytes.data(), e.length);
    return;
  }
  text += static_cast<char>(0xF0 | (ch >> 18));
  text += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
  text += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
  text += static_cast<char>(0x80 | (ch & 0x3F));
}

std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& at) {
  if (at >= text.size()) return std::nullopt;
  const auto lead = static_cast<uint8_t>(text[at]);
  if (lead < 0x80) return text[at++];
  // The length from the lead byte, and the smallest value of that length (so that a longer
  // form of a shorter value, an overlong, is refused).
  size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    smallest = 0x10000;
  } else {
    return std::nullopt;  // a continuation byte, C0/C1 (always overlong) or F5..FF
  }
  if (text.size() - at < length) return std::nullopt;
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<uint8_t>(text[at + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return std::nullopt;
  at += length;
  return value;
}

PcText Utf8ToCp437(std::string_view utf8) {
  PcText result;
  result.bytes.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    const size_t start = at;
    const std::optional<char32_t> ch = DecodeUtf8(utf8, at);
    const std::optional<uint8_t> byte = ch ? UnicodeToCp437(*ch) : std::nullopt;
    if (!byte) {
      result.bytes.clear();
      result.problem = ch ? Utf8Problem::NotInCp437 : Utf8Problem::Malformed;
      result.offset = start;
      return result;
    }
    result.bytes += static_cast<char>(*byte);
  }
  return result;
}

}  // namespace kolvar
