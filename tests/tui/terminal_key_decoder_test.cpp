#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal_fake_clock.h"
#include "tui/terminal/key_decoder.h"

namespace kolvar::tui::terminal {
namespace {

// The input shown readably: control characters as \xNN, non-ASCII as U+NNNN.
std::string Show(std::u32string_view input) {
  std::string text;
  for (char32_t ch : input) {
    char buffer[16];
    if (ch >= 0x20 && ch < 0x7F)
      text += static_cast<char>(ch);
    else if (ch < 0x80)
      std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(ch)), text += buffer;
    else
      std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(ch)), text += buffer;
  }
  return text;
}

class KeyDecoderTest : public ::testing::Test {
 protected:
  // Feeds the characters as one burst, lets every pending Esc time out, and returns the codes.
  std::vector<KeyCode> Decode(std::u32string_view input) {
    for (char32_t ch : input) decoder_.FeedChar(ch);
    clock_.Advance(KeyDecoder::kEscTimeoutMs);
    decoder_.Tick();
    return Drain();
  }
  std::vector<KeyCode> Drain() {
    std::vector<KeyCode> codes;
    while (decoder_.HasEvent()) codes.push_back(decoder_.NextEvent().key);
    return codes;
  }
  InputEvent Only() {
    EXPECT_TRUE(decoder_.HasEvent());
    InputEvent event = decoder_.NextEvent();
    EXPECT_FALSE(decoder_.HasEvent());
    return event;
  }
  void Press(MouseButton button, int column, int row) {
    decoder_.FeedMouse({button, MouseAction::Press, column, row});
  }

  FakeClock clock_;
  KeyDecoder decoder_{clock_};
};

struct SequenceCase {
  std::u32string input;
  std::vector<KeyCode> expected;
};

TEST_F(KeyDecoderTest, TurnsEscapeSequencesAndCharactersIntoPcKeyCodes) {
  const std::vector<SequenceCase> cases = {
      // Cursor keys in normal and application mode, and the editing keys.
      {U"\x1b[A", {kKeyUp}},
      {U"\x1bOA", {kKeyUp}},
      {U"\x1b[B", {kKeyDown}},
      {U"\x1b[C", {kKeyRight}},
      {U"\x1bOD", {kKeyLeft}},
      {U"\x1b[H", {kKeyHome}},
      {U"\x1bOF", {kKeyEnd}},
      {U"\x1b[1~", {kKeyHome}},
      {U"\x1b[7~", {kKeyHome}},
      {U"\x1b[4~", {kKeyEnd}},
      {U"\x1b[2~", {kKeyIns}},
      {U"\x1b[3~", {kKeyDel}},
      {U"\x1b[5~", {kKeyPgUp}},
      {U"\x1b[6~", {kKeyPgDn}},
      {U"\x1b[Z", {kKeyShiftTab}},
      // Function keys: SS3, VT220 and the Linux console's forms.
      {U"\x1bOP", {kKeyF1}},
      {U"\x1bOS", {kKeyF1 + 3}},
      {U"\x1b[11~", {kKeyF1}},
      {U"\x1b[15~", {kKeyF1 + 4}},
      {U"\x1b[17~", {kKeyF1 + 5}},
      {U"\x1b[21~", {kKeyF10}},
      {U"\x1b[[A", {kKeyF1}},
      {U"\x1b[[E", {kKeyF1 + 4}},
      // Modified keys keep their plain code; keypad Enter is Enter.
      {U"\x1b[1;5A", {kKeyUp}},
      {U"\x1b[3;2~", {kKeyDel}},
      {U"\x1bOM", {kKeyEnter}},
      // Alt-letters in both cases, Alt-digits.
      {U"\x1bq", {AltKey('Q')}},
      {U"\x1bQ", {272}},
      {U"\x1bm", {306}},
      {U"\x1bx", {AltKey('X')}},
      {U"\u001b1", {kKeyAlt1}},
      {U"\u001b2", {kKeyAlt2}},
      {U"\u001b0", {385}},
      // ESC O alone is Alt-O typed; a cut-off CSI sequence is no key.
      {U"\x1bO", {AltKey('O')}},
      {U"\x1b[", {}},
      {U"\x1b[12", {}},
      // Plain characters and control keys; Ctrl-C is a key like any other.
      {U"a", {'a'}},
      {U"\t", {kKeyTab}},
      {U"\r", {kKeyEnter}},
      {U"\n", {kKeyEnter}},
      {U"\x7f", {kKeyBackspace}},
      {U"\x08", {kKeyBackspace}},
      {U"\x03", {3}},
      {U"\x1a", {kKeyCtrlZ}},
      {U"\x19", {kKeyCtrlY}},
      // Ctrl-Shift-letters where the terminal sends them apart (CSI u, xterm's
      // modifyOtherKeys): Ctrl-Shift-Z is Redo, that is Ctrl-Y.
      {U"\x1b[122;6u", {kKeyCtrlY}},
      {U"\x1b[90;6u", {kKeyCtrlY}},
      {U"\x1b[27;6;122~", {kKeyCtrlY}},
      {U"\x1b[122;5u", {kKeyCtrlZ}},
      {U"\x1b[27;5;97~", {1}},
      {U"\x1b[97;2u", {}},
      {U"\x1b[8364;5u", {}},
      {std::u32string(1, U'\0'), {}},
      // Several keys in one burst.
      {U"\x1b[A\x1b[B", {kKeyUp, kKeyDown}},
      {U"\x1b\x1b[A", {kKeyEsc, kKeyUp}},
      {U"\x1b.", {kKeyEsc, '.'}},
      {U"\x1b\t", {kKeyEsc, kKeyTab}},
      {U"\x1b[99~x", {'x'}},
      {U"\x1b[1\x1bx", {AltKey('X')}},
      // Typed non-ASCII becomes its PC byte; what the PC lacks, or shows as a control
      // picture, is dropped.
      {U"\u00E9", {0x82}},
      {U"\u2502", {0xB3}},
      {U"\u00A0", {0xFF}},
      {U"\u20AC", {}},
      {U"\u263A", {}},
  };
  for (const SequenceCase& c : cases)
    EXPECT_EQ(Decode(c.input), c.expected) << "input: " << Show(c.input);
}

TEST_F(KeyDecoderTest, LoneEscIsReportedOnlyWhenItsTimeoutRunsOut) {
  decoder_.FeedChar(27);
  EXPECT_FALSE(decoder_.HasEvent());
  EXPECT_EQ(decoder_.MillisecondsToWait(), KeyDecoder::kEscTimeoutMs);
  clock_.Advance(KeyDecoder::kEscTimeoutMs - 1);
  decoder_.Tick();
  EXPECT_FALSE(decoder_.HasEvent());
  EXPECT_EQ(decoder_.MillisecondsToWait(), 1);
  clock_.Advance(1);
  decoder_.Tick();
  EXPECT_EQ(Only().key, kKeyEsc);
  EXPECT_EQ(decoder_.MillisecondsToWait(), -1);
}

TEST_F(KeyDecoderTest, LetterWithinTheTimeoutMakesAltLetterAndALateOneDoesNot) {
  decoder_.FeedChar(27);
  clock_.Advance(KeyDecoder::kEscTimeoutMs - 1);
  decoder_.FeedChar('x');
  EXPECT_EQ(Only().key, AltKey('x'));

  decoder_.FeedChar(27);
  clock_.Advance(KeyDecoder::kEscTimeoutMs);
  decoder_.FeedChar('x');  // the reader was slow to call Tick: the Esc still comes first
  EXPECT_EQ(Drain(), (std::vector<KeyCode>{kKeyEsc, 'x'}));
}

TEST_F(KeyDecoderTest, KeysCursesRecognisedEndAPendingEscFirst) {
  decoder_.FeedChar(27);
  decoder_.FeedKey(TermKey::Up);
  decoder_.FeedResize();
  EXPECT_EQ(Drain(), (std::vector<KeyCode>{kKeyEsc, kKeyUp, kKeyResize}));
}

TEST(KeyCodeOfTest, GivesThePcCodeOfEveryNamedKey) {
  const std::vector<std::pair<TermKey, KeyCode>> cases = {
      {TermKey::Up, 328},      {TermKey::Down, 336},     {TermKey::Left, 331},
      {TermKey::Right, 333},   {TermKey::Home, 327},     {TermKey::End, 335},
      {TermKey::PageUp, 329},  {TermKey::PageDown, 337}, {TermKey::Insert, 338},
      {TermKey::Delete, 339},  {TermKey::Backspace, 8},  {TermKey::Enter, 13},
      {TermKey::BackTab, 271}, {TermKey::F1, 315},       {TermKey::F2, 316},
      {TermKey::F9, 323},      {TermKey::F10, 324},      {TermKey::F11, 389},
      {TermKey::F12, 390}};
  for (const auto& [key, code] : cases)
    EXPECT_EQ(KeyCodeOf(key), code) << "key " << static_cast<int>(key);
}

TEST_F(KeyDecoderTest, MousePressesCarryThePointerAndReleasesAreNoKeys) {
  Press(MouseButton::Left, 10, 5);
  const InputEvent left = Only();
  EXPECT_EQ(left.key, kMouseLeft);
  EXPECT_EQ(left.column, 10);
  EXPECT_EQ(left.row, 5);
  decoder_.FeedMouse({MouseButton::Left, MouseAction::Release, 10, 5});
  EXPECT_FALSE(decoder_.HasEvent());
  clock_.Advance(1000);
  Press(MouseButton::Right, 80, 50);
  const InputEvent right = Only();
  EXPECT_EQ(right.key, kMouseRight);
  EXPECT_EQ(right.column, 80);
  EXPECT_EQ(right.row, 50);
}

TEST_F(KeyDecoderTest, TwoLeftPressesOnOneCellWithin300MsAreADoubleClick) {
  Press(MouseButton::Left, 3, 4);
  clock_.Advance(KeyDecoder::kDoubleClickMs);
  Press(MouseButton::Left, 3, 4);
  clock_.Advance(50);
  Press(MouseButton::Left, 3, 4);  // a third press starts over
  EXPECT_EQ(Drain(), (std::vector<KeyCode>{kMouseLeft, kMouseDoubleClick, kMouseLeft}));

  clock_.Advance(KeyDecoder::kDoubleClickMs + 1);
  Press(MouseButton::Left, 3, 4);
  clock_.Advance(KeyDecoder::kDoubleClickMs + 1);
  Press(MouseButton::Left, 3, 4);  // too slow
  clock_.Advance(10);
  Press(MouseButton::Left, 4, 4);  // another cell
  EXPECT_EQ(Drain(), (std::vector<KeyCode>{kMouseLeft, kMouseLeft, kMouseLeft}));

  decoder_.FeedMouse({MouseButton::Left, MouseAction::DoubleClick, 7, 8});
  const InputEvent curses = Only();
  EXPECT_EQ(curses.key, kMouseDoubleClick);
  EXPECT_EQ(curses.column, 7);
}

TEST_F(KeyDecoderTest, SgrMouseReportsThatCursesPassedThroughAreDecoded) {
  EXPECT_EQ(Decode(U"\x1b[<0;10;5M\x1b[<0;10;5m"), (std::vector<KeyCode>{kMouseLeft}));
  clock_.Advance(1000);
  for (char32_t ch : std::u32string_view(U"\x1b[<2;20;7M")) decoder_.FeedChar(ch);
  const InputEvent right = Only();
  EXPECT_EQ(right.key, kMouseRight);
  EXPECT_EQ(right.column, 20);
  EXPECT_EQ(right.row, 7);
  // Wheel, motion and the middle button are no PC mouse events.
  EXPECT_EQ(Decode(U"\x1b[<64;1;1M\x1b[<32;1;1M\x1b[<1;1;1M"), std::vector<KeyCode>{});
}

}  // namespace
}  // namespace kolvar::tui::terminal
