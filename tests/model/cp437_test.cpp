/*
 * Checks the mapping between the bytes of code page 437 and Unicode in both directions.
 * Cp437ToUnicode gives a glyph for a byte, and UnicodeToCp437 gives the byte for a character or
 * nothing. The round trip ties the two together, while fixed examples pin the actual glyphs. The
 * last test switches the process locale for its width checks and then puts it back.
 */
#include "model/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

namespace kolvar {
namespace {

TEST(Cp437Test, EveryByteRoundTripsThroughUnicode) {
  // Byte 0 is left out because it draws the same blank as byte 32, so its glyph cannot lead back
  // to it. The counter is an int, as a uint8_t would wrap from 255 to 0 and never end the loop.
  for (int b = 1; b < 256; ++b) {
    const char32_t glyph = Cp437ToUnicode(static_cast<uint8_t>(b));
    EXPECT_EQ(UnicodeToCp437(glyph), std::optional<uint8_t>(static_cast<uint8_t>(b)))
        << "byte " << b << " drawn as U+" << std::hex << static_cast<unsigned>(glyph);
  }
  EXPECT_EQ(Cp437ToUnicode(0), U' ');  // NUL shows blank on the PC
}

TEST(Cp437Test, DrawsBoxLinesBlocksLettersAndControlPicturesAsThePcShowsThem) {
  const std::vector<std::pair<uint8_t, char32_t>> cases = {
      {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xBB, U'\u2557'}, {0xBA, U'\u2551'}, {0xC8, U'\u255A'},
      {0xBC, U'\u255D'}, {0xDA, U'\u250C'}, {0xC4, U'\u2500'}, {0xB3, U'\u2502'}, {0xD9, U'\u2518'},
      {0xC5, U'\u253C'}, {0xD5, U'\u2552'}, {0xB0, U'\u2591'}, {0xDB, U'\u2588'}, {0xFE, U'\u25A0'},
      {0xFA, U'\u00B7'}, {0x80, U'\u00C7'}, {0x81, U'\u00FC'}, {0x82, U'\u00E9'}, {0x9C, U'\u00A3'},
      {0xA5, U'\u00D1'}, {0xE1, U'\u00DF'}, {0xE3, U'\u03C0'}, {0xF8, U'\u00B0'}, {0xFF, U'\u00A0'},
      {0x01, U'\u263A'}, {0x03, U'\u2665'}, {0x10, U'\u25BA'}, {0x18, U'\u2191'}, {0x1A, U'\u2192'},
      {0x7F, U'\u2302'}, {'A', U'A'},       {'~', U'~'}};
  for (const auto& [byte, glyph] : cases)
    EXPECT_EQ(static_cast<uint32_t>(Cp437ToUnicode(byte)), static_cast<uint32_t>(glyph))
        << "byte 0x" << std::hex << int{byte};
}

TEST(Cp437Test, CharactersThePcLacksHaveNoByteAndLookAlikesTakeThePcGlyph) {
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), std::nullopt);  // euro sign
  EXPECT_EQ(UnicodeToCp437(U'\u4E2D'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'\u0080'), std::nullopt);                  // C1 control
  // Look-alikes work one way: beta gives 0xE1, but 0xE1 draws U+00DF.
  EXPECT_EQ(UnicodeToCp437(U'\u03B2'), std::optional<uint8_t>(0xE1));  // beta drawn as sharp s
  EXPECT_EQ(UnicodeToCp437(U'\u03BC'), std::optional<uint8_t>(0xE6));
  EXPECT_EQ(UnicodeToCp437(U'\t'), std::optional<uint8_t>(9));
}

// curses gives every character the width wcwidth reports; a glyph of width 0 or 2 would
// shift the rest of its row.
TEST(Cp437Test, EveryGlyphIsOneCellWideInAUtf8Locale) {
  // The name is copied because a later setlocale call may overwrite the string it returned. A
  // failed switch leaves the locale unchanged, so the skip below needs no restoring.
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int b = 0; b < 256; ++b) {
    const char32_t glyph = Cp437ToUnicode(static_cast<uint8_t>(b));
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(glyph)), 1) << "byte " << b;
  }
  std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
}  // namespace kolvar
