#pragma once
// Time for the terminal backend: the Esc timeout, double-click detection and pauses.

#include <cstdint>

namespace kolvar::tui::terminal {

/// A monotonic millisecond clock that can also wait. The terminal code asks it for the time
/// instead of the system, so tests drive time by hand and never sleep.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Milliseconds since an arbitrary fixed point; never goes backwards.
  virtual int64_t NowMilliseconds() const = 0;
  /// Waits the given milliseconds (nothing for zero or less).
  virtual void Sleep(int milliseconds) = 0;
};

/// The real clock: steady time and nanosleep.
class SystemClock final : public Clock {
 public:
  int64_t NowMilliseconds() const override;
  void Sleep(int milliseconds) override;
};

}  // namespace kolvar::tui::terminal
