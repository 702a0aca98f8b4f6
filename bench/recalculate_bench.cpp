// Recalculate of a design with 30 equipment rows (bench/bars.sh holds the bar, in instructions).

#include <benchmark/benchmark.h>

#include "bench/bench_design.h"
#include "model/recalculate.h"

namespace {

void BM_RecalculateThirtyRows(benchmark::State& state) {
  const kolvar::DataTables tables = kolvar::bench::BenchTables();
  kolvar::MechRecordBlock design = kolvar::bench::BenchDesign();
  for (auto _ : state) {
    kolvar::Recalculate(design, tables);
    benchmark::DoNotOptimize(design.totals.cost);
  }
}
BENCHMARK(BM_RecalculateThirtyRows);

}  // namespace

BENCHMARK_MAIN();
