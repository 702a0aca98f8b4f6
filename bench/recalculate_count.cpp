// Recalculate, for counting and timing:
//   recalculate_count bench N   the 30-row bench design, once to warm up, then N times
//   recalculate_count random N  N records of random bytes, half of them with real items
// The N calls run inside MeasuredRecalculations (the function callgrind is told to count).
// Prints the heap allocations per call and the best time per call over a few rounds in
// nanoseconds (one round when N is small, as under callgrind).

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_design.h"
#include "bench/counting_new.h"
#include "model/recalculate.h"

namespace {

[[gnu::noinline]] void MeasuredRecalculations(std::vector<kolvar::MechRecordBlock>& designs,
                                              const kolvar::DataTables& tables, int count) {
  for (int i = 0; i < count; ++i)
    kolvar::Recalculate(designs[static_cast<size_t>(i) % designs.size()], tables);
}

// Random records as a damaged file could hold them; every odd one gets plausible options and
// real items, so that the rules and not only the lookups run.
std::vector<kolvar::MechRecordBlock> RandomDesigns(int count) {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<kolvar::MechRecordBlock> designs(static_cast<size_t>(count));
  for (int n = 0; n < count; ++n) {
    std::array<uint8_t, kolvar::kMechRecordSize> bytes;
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(byte(random));
    kolvar::MechRecord& r = designs[static_cast<size_t>(n)].record;
    r = kolvar::ReadMechRecord(bytes);
    if (n % 2 == 1) {
      r.tonnage = static_cast<uint8_t>(byte(random) % 22 * 5);
      r.techBase = 0;
      r.walkMP = static_cast<uint8_t>(byte(random) % 12);
      for (int row = 0; row < kolvar::kEquipmentRows; ++row) {
        r.equipmentId[row] = static_cast<int16_t>(byte(random) % 11);
        r.SetAmount(row, (byte(random) % 40) / 4.0);
        r.equipmentLocation[row] = static_cast<uint8_t>(byte(random) % 20);
      }
    }
  }
  return designs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: recalculate_count bench|random N\n");
    return 2;
  }
  const std::string mode = argv[1];
  const int count = std::atoi(argv[2]);
  const kolvar::DataTables tables = kolvar::bench::BenchTables();
  std::vector<kolvar::MechRecordBlock> designs =
      mode == "random" ? RandomDesigns(count)
                       : std::vector<kolvar::MechRecordBlock>{kolvar::bench::BenchDesign()};
  if (mode != "random") kolvar::Recalculate(designs[0], tables);  // the first call may allocate
  const long before = kolvar::bench::Allocations();
  const auto start = std::chrono::steady_clock::now();
  MeasuredRecalculations(designs, tables, count);
  double best =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  const long allocations = kolvar::bench::Allocations() - before;
  if (count >= 1000 && mode != "random") {
    for (int round = 0; round < 5; ++round) {
      const auto again = std::chrono::steady_clock::now();
      MeasuredRecalculations(designs, tables, count);
      const double took =
          std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - again)
              .count();
      if (took < best) best = took;
    }
  }
  std::printf("%g %.1f\n", static_cast<double>(allocations) / count, best / count);
  return 0;
}
