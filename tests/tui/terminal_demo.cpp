// A tiny program on the terminal backend for the end-to-end tests: a double box with a title
// and CP437 text, the key codes it receives, and the terminal size. Esc restores the terminal
// and ends with status 2 (as the editor's Abort does); "!" aborts, to test the fatal-signal
// path. With KOLVAR_DEMO_T0 (nanoseconds since the epoch at launch, as date +%s%N gives) and
// KOLVAR_DEMO_TIMING (a file name) set, it writes the microseconds from launch to its first painted
// screen.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "tui/screen.h"
#include "tui/terminal/terminal_backend.h"

namespace {

using kolvar::tui::Attribute;
using kolvar::tui::InputEvent;
using kolvar::tui::Screen;

constexpr Attribute kFrame = 0x1F;  // bright white on blue
constexpr Attribute kText = 0x1E;   // yellow on blue
constexpr Attribute kBlink = 0x9C;  // blinking bright red on blue

struct DemoState {
  InputEvent last;
  std::deque<int> history;  // the last few key codes, newest last
};

void DrawBox(Screen& screen, int left, int top, int right, int bottom, std::string_view title) {
  screen.Fill(left, top, right, bottom, ' ', kFrame);
  for (int c = left + 1; c < right; ++c) {
    screen.Set(c, top, {0xCD, kFrame});
    screen.Set(c, bottom, {0xCD, kFrame});
  }
  for (int r = top + 1; r < bottom; ++r) {
    screen.Set(left, r, {0xBA, kFrame});
    screen.Set(right, r, {0xBA, kFrame});
  }
  screen.Set(left, top, {0xC9, kFrame});
  screen.Set(right, top, {0xBB, kFrame});
  screen.Set(left, bottom, {0xC8, kFrame});
  screen.Set(right, bottom, {0xBC, kFrame});
  const int width = right - left + 1;
  screen.PutText(left + (width - static_cast<int>(title.size())) / 2, top, title, kFrame);
}

void Draw(Screen& screen, const DemoState& state, int columns, int rows) {
  screen.Fill(1, 1, screen.Columns(), screen.Rows(), ' ', 0x07);
  DrawBox(screen, 5, 3, 75, 14, " Terminal Demo ");
  screen.PutText(8, 5, "CP437: Caf\x82 \xFE \xB0\xB1\xB2 \x01\x03\x1A \xE0\xE1\xE3 \x9C", kText);
  screen.PutText(8, 6, "Single: \xDA\xC4\xC2\xBF \xB3 \xC0\xC1\xD9", kText);
  screen.PutText(8, 7, "Blink:", kText);
  screen.PutText(15, 7, "*", kBlink);
  std::string last = "Last key: [" + std::to_string(state.last.key) + "]";
  if (state.last.key >= 513 && state.last.key <= 523)
    last += " at " + std::to_string(state.last.column) + "," + std::to_string(state.last.row);
  screen.PutText(8, 9, last, kText);
  std::string keys = "Keys:";
  for (int key : state.history) keys += " " + std::to_string(key);
  screen.PutText(8, 10, keys, kText);
  screen.PutText(8, 11,
                 "Size: " + std::to_string(columns) + "x" + std::to_string(rows) +
                     "  PID: " + std::to_string(getpid()),
                 kText);
  screen.PutText(8, 12, "Esc ends the demo.", kText);
  screen.SetCursor(8 + static_cast<int>(last.size()), 9);
}

void WriteTiming() {
  const char* start = std::getenv("KOLVAR_DEMO_T0");
  const char* file = std::getenv("KOLVAR_DEMO_TIMING");
  if (start == nullptr || file == nullptr) return;
  const long long nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
  const long long micros = (nowNs - std::atoll(start)) / 1000;
  if (FILE* out = std::fopen(file, "w")) {
    std::fprintf(out, "%lld\n", micros);
    std::fclose(out);
  }
}

}  // namespace

int main() {
  std::string error;
  auto backend = kolvar::tui::terminal::TerminalBackend::Open(error);
  if (!backend) {
    std::fprintf(stderr, "terminal_demo: %s\n", error.c_str());
    return 1;
  }
  backend->RequestSize(80, 50);
  Screen screen(backend->Rows());
  DemoState state;
  Draw(screen, state, backend->Columns(), backend->Rows());
  backend->Present(screen);
  WriteTiming();
  for (;;) {
    const InputEvent event = backend->ReadEvent();
    if (event.key == kolvar::tui::kKeyEsc) {
      backend->Restore();
      return 2;
    }
    if (event.key == '!') std::abort();
    if (event.key == kolvar::tui::kKeyResize) screen.Resize(backend->Rows());
    state.last = event;
    state.history.push_back(event.key);
    if (state.history.size() > 8) state.history.pop_front();
    Draw(screen, state, backend->Columns(), backend->Rows());
    backend->Present(screen);
  }
}
