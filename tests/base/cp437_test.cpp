/*
 * Checks the conversions between PC bytes, Unicode and UTF-8 from single glyphs up to whole
 * strings. The glyph tests pair a round trip over the byte range with fixed examples, since either
 * alone would miss errors the other finds. The string tests cover lossless conversion, the visible
 * form of control bytes under each encoding, and the refusal of bad UTF-8. The last test switches
 * the process locale for a while and puts it back.
 */
#include "base/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

namespace kolvar {
namespace {

TEST(Cp437Test, EveryByteRoundTripsThroughUnicode) {
  // Starts at 1 because byte 0 draws as a space, and a space converts back to byte 32, not 0.
  for (int b = 1; b < 256; ++b) {
    const char32_t glyph = Cp437ToUnicode(static_cast<uint8_t>(b));
    EXPECT_EQ(UnicodeToCp437(glyph), std::optional<uint8_t>(static_cast<uint8_t>(b)))
        << "byte " << b << " drawn as U+" << std::hex << static_cast<unsigned>(glyph);
  }
  EXPECT_EQ(Cp437ToUnicode(0), U' ');  // NUL shows blank on the PC
}

TEST(Cp437Test, DrawsBoxLinesBlocksLettersAndControlPicturesAsThePcShowsThem) {
  // A round trip still passes when two bytes have their glyphs swapped in both directions, so
  // these fixed pairs tie bytes to particular glyphs.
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
  // The mapping back is many to one: byte 0xE1 draws as U+00DF, yet beta is accepted for it too.
  EXPECT_EQ(UnicodeToCp437(U'\u03B2'), std::optional<uint8_t>(0xE1));  // beta drawn as sharp s
  EXPECT_EQ(UnicodeToCp437(U'\u03BC'), std::optional<uint8_t>(0xE6));
  // A control character keeps its own code, although byte 9 is drawn as a circle when made
  // visible.
  EXPECT_EQ(UnicodeToCp437(U'\t'), std::optional<uint8_t>(9));
}

TEST(Cp437Text, EveryByteGoesToUtf8AndBackWithControlBytesKeptAsTheyAre) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Cp437ToUtf8(all);
  // Each ASCII byte takes exactly one byte in UTF-8, so the first 128 bytes of both strings line
  // up.
  EXPECT_EQ(utf8.substr(0, 128), all.substr(0, 128)) << "ASCII, control bytes included, stays";
  const PcText back = Utf8ToCp437(utf8);
  EXPECT_EQ(back.problem, Utf8Problem::None);
  EXPECT_EQ(back.bytes, all);
  EXPECT_EQ(Cp437ToUtf8("M\x81ller \xcd\xcd"), "M\u00fcller \u2550\u2550");
  EXPECT_EQ(ToUserEncoding("M\x81ller\r\n", TextEncoding::Utf8), "M\u00fcller\r\n");
  EXPECT_EQ(ToUserEncoding("M\x81ller\r\n", TextEncoding::Pc), "M\x81ller\r\n");
}

TEST(Cp437Text, VisibleTextShowsEveryControlByteAndNothingElseDiffers) {
  struct Case {
    std::string pc;
    std::string visiblePc;
    std::string visibleUtf8;
    std::string visibleOnTerminal;  // PC bytes to a terminal that is not UTF-8
  };
  // The explicit lengths keep the embedded NUL, and the split literals stop the hex escape of 0x9B
  // from swallowing the digit 2 after it. In caret form a control byte is shown as itself with bit
  // 0x40 flipped: 0x1B gives "[" and 0x7F gives "?". For PcTerminal, 0x9B first loses its high
  // bit, giving 0x1B, hence "M-^[", while 0xA0 passes unchanged.
  const Case cases[] = {
      {"Atlas AS7-D", "Atlas AS7-D", "Atlas AS7-D", "Atlas AS7-D"},
      {"\x1b[2J", "^[[2J", "\u2190[2J", "^[[2J"},
      {"a\rb\nc\td", "a^Mb^Jc^Id", "a\u266ab\u25d9c\u25cbd", "a^Mb^Jc^Id"},
      {std::string("\0\x01\x1f\x7f", 4), "^@^A^_^?", "\u2400\u263a\u25bc\u2302", "^@^A^_^?"},
      {"\x81^\xfe", "\x81^\xfe", "\u00fc^\u25a0", "M-^A^\xfe"},
      {"\x80\x9b"
       "2J\x9f\xa0",
       "\x80\x9b"
       "2J\x9f\xa0",
       "\u00c7\u00a22J\u0192\u00e1", "M-^@M-^[2JM-^_\xa0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.pc));
    EXPECT_EQ(ToVisibleText(c.pc, TextEncoding::Pc), c.visiblePc);
    EXPECT_EQ(ToVisibleText(c.pc, TextEncoding::Utf8), c.visibleUtf8);
    EXPECT_EQ(ToVisibleText(c.pc, TextEncoding::PcTerminal), c.visibleOnTerminal);
    EXPECT_EQ(ToUserEncoding(c.pc, TextEncoding::PcTerminal), c.pc) << "files keep the bytes";
  }
  for (int b = 0; b < 256; ++b) {
    const std::string pc(1, static_cast<char>(b));
    for (const TextEncoding e : {TextEncoding::Pc, TextEncoding::Utf8, TextEncoding::PcTerminal})
      for (const char c : ToVisibleText(pc, e))
        EXPECT_FALSE(static_cast<uint8_t>(c) < 32 || c == 127) << "byte " << b;
    // Only PcTerminal is held to this range: UTF-8 continuation bytes fall in it, and Pc keeps
    // such bytes as glyphs.
    for (const char c : ToVisibleText(pc, TextEncoding::PcTerminal))
      EXPECT_FALSE(static_cast<uint8_t>(c) >= 0x80 && static_cast<uint8_t>(c) <= 0x9F)
          << "byte " << b;
  }
}

TEST(Cp437Text, TheUtf8DecoderRefusesEveryMalformedSequence) {
  struct Case {
    std::string text;
    Utf8Problem problem;
    size_t offset;
    std::string bytes;
  };
  // The offset is where the offending sequence starts, not the byte at which decoding gave up:
  // "ok" followed by a cut sequence reports 2. On failure no bytes come back, not even those of
  // the good text before it.
  const Case cases[] = {
      {"plain", Utf8Problem::None, 0, "plain"},
      {"\xc3\xa9t\xc3\xa9", Utf8Problem::None, 0, "\x82t\x82"},        // "été"
      {"\xe2\x95\x90\xe2\x96\xa0", Utf8Problem::None, 0, "\xcd\xfe"},  // box line, square
      {std::string("\0\x1b\x7f", 3), Utf8Problem::None, 0, std::string("\0\x1b\x7f", 3)},
      {"ab\x80", Utf8Problem::Malformed, 2, ""},            // a stray continuation byte
      {"\xc0\xaf", Utf8Problem::Malformed, 0, ""},          // overlong "/"
      {"\xc1\xbf", Utf8Problem::Malformed, 0, ""},          // overlong
      {"x\xe0\x80\xaf", Utf8Problem::Malformed, 1, ""},     // overlong in three bytes
      {"\xf0\x82\x82\xac", Utf8Problem::Malformed, 0, ""},  // overlong euro in four
      {"\xed\xa0\x80", Utf8Problem::Malformed, 0, ""},      // a surrogate
      {"\xed\xbf\xbf", Utf8Problem::Malformed, 0, ""},      // the last surrogate
      {"\xf4\x90\x80\x80", Utf8Problem::Malformed, 0, ""},  // above U+10FFFF
      {"\xf5\x80\x80\x80", Utf8Problem::Malformed, 0, ""},
      {"\xff", Utf8Problem::Malformed, 0, ""},
      {"ok\xe2\x82", Utf8Problem::Malformed, 2, ""},  // cut short at the end
      {"\xc3(", Utf8Problem::Malformed, 0, ""},       // no continuation
      {"\xe2\x28\xa1", Utf8Problem::Malformed, 0, ""},
      {"1 \xe2\x82\xac", Utf8Problem::NotInCp437, 2, ""},    // the euro sign
      {"\xf0\x9f\x98\x80", Utf8Problem::NotInCp437, 0, ""},  // a valid four-byte character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    const PcText converted = Utf8ToCp437(c.text);
    EXPECT_EQ(converted.problem, c.problem);
    EXPECT_EQ(converted.bytes, c.bytes);
    // The offset column is a mere filler 0 in the rows that convert.
    if (c.problem != Utf8Problem::None) {
      EXPECT_EQ(converted.offset, c.offset);
    }
  }
  // The encoder and the decoder agree at the edges of each length.
  for (const char32_t ch : {U'\u007f', U'\u0080', U'\u07ff', U'\u0800', U'\ud7ff', U'\ue000',
                            U'\uffff', U'\U00010000', U'\U0010ffff'}) {
    // The values are the first and last of each length from one to four bytes, plus U+D7FF and
    // U+E000, the neighbours of the surrogate range.
    std::string text;
    AppendUtf8(text, ch);
    size_t at = 0;
    EXPECT_EQ(DecodeUtf8(text, at), std::optional<char32_t>(ch)) << std::hex << uint32_t{ch};
    // DecodeUtf8 moves the position past the character it read, so it must end exactly at the end
    // of the text.
    EXPECT_EQ(at, text.size());
  }
}

// curses gives every character the width wcwidth reports; a glyph of width 0 or 2 would
// shift the rest of its row.
TEST(Cp437Test, EveryGlyphIsOneCellWideInAUtf8Locale) {
  // Copied into a string because a later setlocale call may overwrite the text the returned
  // pointer refers to.
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  // A failed setlocale leaves the locale as it was, so skipping here needs no restoring.
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int b = 0; b < 256; ++b) {
    const char32_t glyph = Cp437ToUnicode(static_cast<uint8_t>(b));
    // EXPECT rather than ASSERT, which would return at the first wrong width and leave the changed
    // locale to the tests that run afterwards.
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(glyph)), 1) << "byte " << b;
  }
  std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
}  // namespace kolvar
