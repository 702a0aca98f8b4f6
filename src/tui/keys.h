#pragma once
// Key codes: one 16-bit code per key or mouse event, as the editor's tables use them.
// Characters 32..255 are themselves (bytes of the PC character set); extended keys are
// 256 plus the PC scan code.

#include <cstdint>

namespace kolvar::tui {

using KeyCode = int;

constexpr KeyCode kKeyNone = 0;
/// Ctrl-letters are the letter's place in the alphabet (Ctrl-A 1 .. Ctrl-Z 26).
constexpr KeyCode kKeyCtrlY = 25;
constexpr KeyCode kKeyCtrlZ = 26;
constexpr KeyCode kKeyBackspace = 8;
constexpr KeyCode kKeyTab = 9;
constexpr KeyCode kKeyEnter = 13;
constexpr KeyCode kKeyEsc = 27;
constexpr KeyCode kKeySpace = 32;

constexpr KeyCode kKeyShiftTab = 271;
constexpr KeyCode kKeyF1 = 315;
constexpr KeyCode kKeyF2 = 316;
constexpr KeyCode kKeyF3 = 317;
constexpr KeyCode kKeyF7 = 321;
constexpr KeyCode kKeyF10 = 324;
constexpr KeyCode kKeyHome = 327;
constexpr KeyCode kKeyUp = 328;
constexpr KeyCode kKeyPgUp = 329;
constexpr KeyCode kKeyLeft = 331;
constexpr KeyCode kKeyRight = 333;
constexpr KeyCode kKeyEnd = 335;
constexpr KeyCode kKeyDown = 336;
constexpr KeyCode kKeyPgDn = 337;
constexpr KeyCode kKeyIns = 338;
constexpr KeyCode kKeyDel = 339;
constexpr KeyCode kKeyAlt1 = 376;
constexpr KeyCode kKeyAlt2 = 377;

constexpr KeyCode kMouseLeft = 513;
constexpr KeyCode kMouseRight = 514;
constexpr KeyCode kMouseDoubleClick = 523;

/// Not a key of the PC keyboard: the terminal changed size. The key reader repaints and never
/// hands it to a form.
constexpr KeyCode kKeyResize = 1024;

/// Alt plus a letter ('A'..'Z' or 'a'..'z'): 256 + the letter's scan code (Alt-Q 272 ..
/// Alt-M 306). 0 for anything else.
constexpr KeyCode AltKey(char letter) {
  // Scan codes of the letter keys on the PC keyboard, 'A' to 'Z'.
  constexpr uint8_t kScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return kKeyNone;
  return 256 + kScan[letter - 'A'];
}

/// The letter of an Alt-letter code, or 0.
constexpr char AltLetter(KeyCode code) {
  for (char c = 'A'; c <= 'Z'; ++c)
    if (AltKey(c) == code) return c;
  return 0;
}

/// One input event: a key code, and for mouse events the pointer's 1-based column and row.
struct InputEvent {
  KeyCode key = kKeyNone;
  int column = 0;
  int row = 0;
};

}  // namespace kolvar::tui
