/*
 * Reads the steady clock, so changes to the system's wall time do not disturb measured intervals,
 * and sleeps only the calling thread.
 */
#include "tui/terminal/clock.h"

#include <chrono>
#include <thread>

namespace kolvar::tui::terminal {

int64_t SystemClock::NowMilliseconds() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::Sleep(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace kolvar::tui::terminal
