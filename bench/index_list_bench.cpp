// The index list of a 32,767-record file: read every record, recalculate it and format its
// line, in process (bench/bars.sh holds the bars).

#include <benchmark/benchmark.h>

#include <span>
#include <string>
#include <vector>

#include "bench/bench_design.h"
#include "model/recalculate.h"

namespace {

// Parsing the tables and building the file image happen before the timed loop, so an iteration
// pays only for decoding, recalculating and formatting.
void BM_IndexLinesOfFullFile(benchmark::State& state) {
  const kolvar::DataTables tables = kolvar::bench::BenchTables();
  const auto bytes = kolvar::RecordBytes(kolvar::bench::BenchDesign().record);
  constexpr int kRecords = 32767;
  std::string file;
  file.reserve(static_cast<size_t>(kRecords) * kolvar::kMechRecordSize);
  for (int i = 0; i < kRecords; ++i)
    file.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::vector<std::string> lines;
  for (auto _ : state) {
    // clear keeps the vector's capacity, so the reserve below allocates in the first iteration
    // only; the strings are built anew each time.
    lines.clear();
    lines.reserve(kRecords);
    // One block serves the whole pass: only its record is replaced before each Recalculate, so the
    // totals of the previous record are still there when it starts.
    kolvar::MechRecordBlock design;
    for (int i = 0; i < kRecords; ++i) {
      const auto* p =
          reinterpret_cast<const uint8_t*>(file.data()) + size_t(i) * kolvar::kMechRecordSize;
      design.record = kolvar::ReadMechRecord(
          std::span<const uint8_t, kolvar::kMechRecordSize>(p, kolvar::kMechRecordSize));
      kolvar::Recalculate(design, tables);
      lines.push_back(kolvar::FormatIndexLine(design));
    }
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_IndexLinesOfFullFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
