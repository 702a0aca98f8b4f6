// The editor headless on the scripted backend: start to the first painted screen and a key
// press to the repainted screen (bench/bars.sh holds the bars).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/bench_support.h"
#include "editor/startup.h"
#include "model/mech_record.h"
#include "tui/scripted_backend.h"

namespace {

using kolvar::bench::Workspace;

int Session(kolvar::tui::ScriptedBackend& backend) {
  kolvar::tui::Screen screen(backend.Rows());
  kolvar::tui::Ui ui(screen, backend);
  try {
    return kolvar::RunEditorSession(ui, {"BENCH.MIX"});
  } catch (const kolvar::tui::ScriptExhausted&) {
    return -1;
  }
}

// From the start of a session to the first screen painted (the first index-file prompt).
void BM_StartToFirstPaintedScreen(benchmark::State& state) {
  Workspace workspace(kolvar::NewDesignRecord());  // the shipped tables come from the source tree
  for (auto _ : state) {
    kolvar::tui::ScriptedBackend backend(50);
    benchmark::DoNotOptimize(Session(backend));
  }
}
BENCHMARK(BM_StartToFirstPaintedScreen)->Unit(benchmark::kMillisecond);

// Keys in edit mode on page 1 that change the design (each ends a pass, recalculates and
// repaints): the time per key.
void BM_KeyPressToRepaintedScreen(benchmark::State& state) {
  Workspace workspace(kolvar::NewDesignRecord());  // the shipped tables come from the source tree
  constexpr int kKeys = 400;
  for (auto _ : state) {
    kolvar::tui::ScriptedBackend backend(50);
    backend.PushKey(kolvar::tui::kKeyEnter);  // accept BENCH.MIX
    backend.PushKey(kolvar::tui::AltKey('E'));
    backend.PushKeys({kolvar::tui::kKeyTab, kolvar::tui::kKeyTab});  // the tonnage field
    for (int i = 0; i < kKeys; ++i)
      backend.PushKey(i % 2 ? kolvar::tui::kKeyLeft : kolvar::tui::kKeyRight);
    // The session ends normally, throwing the changes away: one cut off by the end of the
    // script would leave its unsaved design kept, and the next would begin with the question.
    backend.PushKeys({kolvar::tui::AltKey('B'), 'P', kolvar::tui::AltKey('Q')});
    benchmark::DoNotOptimize(Session(backend));
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_KeyPressToRepaintedScreen)->Unit(benchmark::kMillisecond);

// The List command on a file of 32,767 records: every record read, recalculated and formatted,
// the window drawn; then Esc and back to browsing.
void BM_IndexListOfFullFile(benchmark::State& state) {
  Workspace workspace(kolvar::NewDesignRecord());  // the shipped tables come from the source tree
  {
    const auto bytes = kolvar::RecordBytes(kolvar::NewDesignRecord());
    std::ofstream out("BENCH.MIX", std::ios::binary);
    for (int i = 0; i < 32767; ++i)
      out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  for (auto _ : state) {
    kolvar::tui::ScriptedBackend backend(50);
    backend.PushKey(kolvar::tui::kKeyEnter);    // accept BENCH.MIX
    backend.PushKey(kolvar::tui::AltKey('L'));  // List
    backend.PushKey(kolvar::tui::kKeyEsc);      // leave the list
    benchmark::DoNotOptimize(Session(backend));
  }
}
BENCHMARK(BM_IndexListOfFullFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
