#pragma once
// A clock for tests: time moves only when the test (or a Sleep) moves it.

#include "tui/terminal/clock.h"

namespace kolvar::tui::terminal {

class FakeClock final : public Clock {
 public:
  int64_t NowMilliseconds() const override { return now_; }
  void Sleep(int milliseconds) override { now_ += milliseconds; }
  void Advance(int milliseconds) { now_ += milliseconds; }

 private:
  int64_t now_ = 10'000;
};

}  // namespace kolvar::tui::terminal
