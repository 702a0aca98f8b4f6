// Terminal input of any kind and timing through the key decoder. The bytes are a script:
//   00..7F  a character (ESC, "[", "O", digits, ";", "<", "M" ... build every sequence)
//   80..98  a key curses recognised (TermKey 0..24)      99..9F  a resize
//   A0..AF  a mouse report: button and action in the low bits, then column and row as two
//           signed 16-bit numbers each
//   B0..BF  (b - B0) x 10 ms pass; the reader ticks when its wait is over
//   C0..FF  a character beyond ASCII: the low six bits and two more bytes, up to 0x3FFFFF
// After every step the decoder's promises hold: a wait of -1 (nothing pending) or 0 to the
// Esc timeout, only real key codes, a mouse event where the pointer was reported, and nothing
// pending once the timeout has passed and the reader ticked.

#include <cstdint>
#include <cstdlib>

#include "tui/terminal/key_decoder.h"

namespace {

using kolvar::tui::InputEvent;
using kolvar::tui::KeyCode;
using kolvar::tui::terminal::Clock;
using kolvar::tui::terminal::KeyDecoder;
using kolvar::tui::terminal::MouseAction;
using kolvar::tui::terminal::MouseButton;
using kolvar::tui::terminal::MouseReport;
using kolvar::tui::terminal::TermKey;

class ScriptClock final : public Clock {
 public:
  int64_t NowMilliseconds() const override { return now_; }
  void Sleep(int milliseconds) override { now_ += milliseconds > 0 ? milliseconds : 0; }

 private:
  int64_t now_ = 1'000'000;
};

class Script {
 public:
  Script(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int Signed16() {
    const uint16_t high = Byte();
    return static_cast<int16_t>(static_cast<uint16_t>(high << 8 | Byte()));
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

bool IsKeyCode(KeyCode key) {
  return (key >= 1 && key <= 255) || (key >= 256 + 15 && key <= 256 + 0x86) ||
         key == kolvar::tui::kMouseLeft || key == kolvar::tui::kMouseRight ||
         key == kolvar::tui::kMouseDoubleClick || key == kolvar::tui::kKeyResize;
}

bool IsMouse(KeyCode key) {
  return key == kolvar::tui::kMouseLeft || key == kolvar::tui::kMouseRight ||
         key == kolvar::tui::kMouseDoubleClick;
}

void CheckWait(const KeyDecoder& decoder) {
  const int wait = decoder.MillisecondsToWait();
  if (wait < -1 || wait > KeyDecoder::kEscTimeoutMs) std::abort();
}

// Takes every event; a mouse event must carry a pointer position that was reported (SGR
// reports can carry any number, so only "some report" is known here: not both zero).
void Drain(KeyDecoder& decoder) {
  while (decoder.HasEvent()) {
    const InputEvent event = decoder.NextEvent();
    if (!IsKeyCode(event.key)) std::abort();
    if (!IsMouse(event.key) && (event.column != 0 || event.row != 0)) std::abort();
  }
  if (decoder.NextEvent().key != kolvar::tui::kKeyNone) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScriptClock clock;
  KeyDecoder decoder(clock);
  Script script(data, size);
  while (!script.Done()) {
    const uint8_t op = script.Byte();
    if (op < 0x80) {
      decoder.FeedChar(op);
    } else if (op <= 0x98) {
      decoder.FeedKey(static_cast<TermKey>(op - 0x80));
    } else if (op <= 0x9F) {
      decoder.FeedResize();
    } else if (op <= 0xAF) {
      MouseReport report;
      const int button = (op >> 2) & 3;
      report.button = button == 0   ? MouseButton::Left
                      : button == 1 ? MouseButton::Right
                                    : MouseButton::Other;
      report.action = static_cast<MouseAction>(op & 3);
      report.column = script.Signed16();
      report.row = script.Signed16();
      decoder.FeedMouse(report);
    } else if (op <= 0xBF) {
      const int wait = decoder.MillisecondsToWait();
      const int passed = (op - 0xB0) * 10;
      clock.Sleep(passed);
      if (wait >= 0 && passed >= wait) {
        decoder.Tick();
        if (decoder.MillisecondsToWait() != -1) std::abort();  // the sequence was completed
      }
    } else {
      const char32_t high = op & 0x3F;
      const char32_t middle = script.Byte();
      decoder.FeedChar(high << 16 | middle << 8 | script.Byte());
    }
    CheckWait(decoder);
    Drain(decoder);
  }
  // The reader waits out whatever is pending, then nothing is.
  clock.Sleep(KeyDecoder::kEscTimeoutMs);
  decoder.Tick();
  if (decoder.MillisecondsToWait() != -1) std::abort();
  Drain(decoder);
  return 0;
}
