// The editor headless on the scripted backend, for counting and timing one session:
//   editor_count MODE FILE [REPEAT]
// MODE start: to the first painted screen (the index-file prompt); open: FILE opened, its first
// record shown; list: open, then the List window of every record drawn and closed; keys: open,
// edit mode, then 400 keys that each change the design and repaint the screen, and the session
// ends throwing the changes away.
// Prints the best wall time of REPEAT sessions (default 1) in microseconds; run once under
// callgrind, the difference between two modes is the cost of what the second adds.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/startup.h"
#include "tui/scripted_backend.h"

namespace {

using kolvar::tui::ScriptedBackend;
constexpr int kKeys = 400;

void Script(ScriptedBackend& backend, const std::string& mode) {
  if (mode == "start") return;              // the script runs out at the first prompt
  backend.PushKey(kolvar::tui::kKeyEnter);  // accept the offered file
  if (mode == "list") {
    backend.PushKey(kolvar::tui::AltKey('L'));
    backend.PushKey(kolvar::tui::kKeyEsc);
  } else if (mode == "keys") {
    backend.PushKey(kolvar::tui::AltKey('E'));
    backend.PushKeys({kolvar::tui::kKeyTab, kolvar::tui::kKeyTab});  // the tonnage field
    for (int i = 0; i < kKeys; ++i)
      backend.PushKey(i % 2 ? kolvar::tui::kKeyLeft : kolvar::tui::kKeyRight);
    // The session ends normally, throwing the changes away: one cut off by the end of the
    // script would leave its unsaved design kept, and the next would begin with the question.
    backend.PushKeys({kolvar::tui::AltKey('B'), 'P', kolvar::tui::AltKey('Q')});
  }
}

[[gnu::noinline]] void Session(const std::string& mode, const std::string& file) {
  ScriptedBackend backend(50);
  Script(backend, mode);
  kolvar::tui::Screen screen(backend.Rows());
  kolvar::tui::Ui ui(screen, backend);
  try {
    kolvar::RunEditorSession(ui, {file});
  } catch (const kolvar::tui::ScriptExhausted&) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: editor_count start|open|list|keys FILE [REPEAT]\n");
    return 2;
  }
  const std::string mode = argv[1];
  const int repeat = argc > 3 ? std::atoi(argv[3]) : 1;
  double best = 1e300;
  for (int i = 0; i < repeat; ++i) {
    const auto start = std::chrono::steady_clock::now();
    Session(mode, argv[2]);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    if (took.count() < best) best = took.count();
  }
  std::printf("%.1f\n", best);
  return 0;
}
