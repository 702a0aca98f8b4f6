// Undo and the kept copy of unsaved work, headless: one undo or redo step of a 30-row design in
// the editor, its form and recalculation included (bar 20 us); the recovery file written after
// a change (bar 1 ms, what it may add to a key press); a key press that changes the design,
// the write of the copy included, to the repainted screen (bar 1 ms).
// The program ends with each figure beside its bar and fails when one is missed.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/bench_design.h"
#include "bench/bench_support.h"
#include "editor/editor.h"
#include "editor/main_screen.h"
#include "editor/recovery_keeper.h"
#include "tui/scripted_backend.h"

namespace {

using kolvar::bench::Workspace;

namespace fs = std::filesystem;
using kolvar::tui::KeyCode;

/// A scripted backend that runs `atEnd` once when its script has run out, then ends the session
/// (back to browse mode, the changes thrown away, quit).
class ThenBackend : public kolvar::tui::ScriptedBackend {
 public:
  std::function<void()> atEnd;
  kolvar::tui::InputEvent ReadEvent() override {
    if (PendingEvents() == 0 && atEnd) {
      const std::function<void()> run = std::move(atEnd);
      atEnd = nullptr;
      run();
      PushKeys({kolvar::tui::AltKey('B'), 'P', kolvar::tui::AltKey('Q')});
    }
    return ScriptedBackend::ReadEvent();
  }
};

/// Runs the editor on BENCH.MIX through `keys`, then `atEnd` with the editor.
void Session(const kolvar::DataTables& tables, std::initializer_list<KeyCode> keys,
             const std::function<void(kolvar::Editor&)>& atEnd) {
  ThenBackend backend;
  kolvar::tui::Screen screen(50);
  kolvar::tui::Ui ui(screen, backend);
  const kolvar::tui::Palette& colors = ui.Colors();
  kolvar::DrawMainWindow(screen, colors.labelActive, colors.labelActiveHotkey, colors.messageLine);
  kolvar::Editor editor(ui, tables, "BENCH.MIX");
  backend.PushKey(kolvar::tui::kKeyEnter);
  backend.PushKeys(keys);
  backend.atEnd = [&] { atEnd(editor); };
  if (editor.OpenFirstIndexFile()) editor.Run();
}

// Ctrl-Z and Ctrl-Y as the loop runs them: the step, then the recalculation of the design.
void BM_UndoOrRedoStep(benchmark::State& state) {
  Workspace workspace(kolvar::bench::BenchDesign().record);
  const kolvar::DataTables tables = kolvar::bench::BenchTables();
  using namespace kolvar::tui;
  // Edit mode, then changes on page 2: an item stepped on each of rows 1 to 6.
  Session(tables,
          {AltKey('E'), kKeyPgDn, kKeyRight, kKeyDown, kKeyRight, kKeyDown, kKeyRight, kKeyDown,
           kKeyRight, kKeyDown, kKeyRight, kKeyDown, kKeyRight},
          [&](kolvar::Editor& editor) {
            if (editor.History().Size() < 4) state.SkipWithError("no history to walk");
            for (auto _ : state) {
              editor.UndoStep(true);
              editor.Recalculate();
              editor.UndoStep(false);
              editor.Recalculate();
            }
          });
}
BENCHMARK(BM_UndoOrRedoStep)->Unit(benchmark::kMicrosecond);

// The copy of the unsaved design written after a change: a fresh file renamed over the old.
void BM_KeepRecoveryFile(benchmark::State& state) {
  Workspace workspace(kolvar::bench::BenchDesign().record);
  kolvar::RecoveryKeeper keeper;
  keeper.Follow((workspace.dir / "BENCH.MIX").string());
  kolvar::MechRecord record = kolvar::bench::BenchDesign().record;
  int64_t n = 0;
  for (auto _ : state) {
    record.tonnage = (n++ % 2) ? 75 : 80;  // every write a change
    if (!keeper.Keep(kolvar::RecordBytes(record), 0, false, n)) state.SkipWithError("no write");
  }
  keeper.Drop();
}
BENCHMARK(BM_KeepRecoveryFile)->Unit(benchmark::kMicrosecond);

// Keys in edit mode that change the design (each ends a pass, recalculates, repaints and keeps
// the copy): the time per key. Without the copy, a directory stands at its name: the editor
// reports it (one Enter) and leaves it alone, so it writes no copy.
constexpr int kKeys = 400;

void ChangingKeys(benchmark::State& state, bool keepCopy) {
  Workspace workspace(kolvar::bench::BenchDesign().record);
  if (!keepCopy) fs::create_directory(".BENCH.MIX.recover");
  const kolvar::DataTables tables = kolvar::bench::BenchTables();
  for (auto _ : state) {
    ThenBackend backend;
    kolvar::tui::Screen screen(50);
    kolvar::tui::Ui ui(screen, backend);
    kolvar::Editor editor(ui, tables, "BENCH.MIX");
    backend.PushKey(kolvar::tui::kKeyEnter);
    if (!keepCopy) backend.PushKey(kolvar::tui::kKeyEnter);
    backend.PushKeys({kolvar::tui::AltKey('E'), kolvar::tui::kKeyTab, kolvar::tui::kKeyTab});
    for (int i = 0; i < kKeys; ++i)
      backend.PushKey(i % 2 ? kolvar::tui::kKeyLeft : kolvar::tui::kKeyRight);
    backend.atEnd = [] {};
    if (editor.OpenFirstIndexFile()) editor.Run();
  }
}

void BM_ChangingKeyWithTheCopyKept(benchmark::State& state) { ChangingKeys(state, true); }
BENCHMARK(BM_ChangingKeyWithTheCopyKept)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChangingKeyWithoutACopy(benchmark::State& state) { ChangingKeys(state, false); }
BENCHMARK(BM_ChangingKeyWithoutACopy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kolvar::bench::BarReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double withCopy = reporter.Micros("BM_ChangingKeyWithTheCopyKept");
  const double without = reporter.Micros("BM_ChangingKeyWithoutACopy");
  const bool met = kolvar::bench::CheckBars(
      reporter,
      {{"an undo or redo step", reporter.Micros("BM_UndoOrRedoStep") / 2, 20.0, "us"},
       {"the recovery file written", reporter.Micros("BM_KeepRecoveryFile"), 1000.0, "us"},
       {"a changing key, the copy kept", withCopy < 0 ? -1.0 : withCopy / kKeys, 1000.0, "us"},
       {"what keeping the copy adds to a key",
        withCopy < 0 || without < 0 ? -1.0 : (withCopy - without) / kKeys, 1000.0, "us"}});
  benchmark::Shutdown();
  return met ? 0 : 1;
}
