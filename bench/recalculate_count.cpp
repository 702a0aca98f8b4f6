// Recalculate of the 30-row bench design, for counting: `recalculate_count N` runs it once to
// warm up, then N times inside MeasuredRecalculations (the function callgrind is told to
// count), and prints the heap allocations those N calls made.

#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/bench_design.h"
#include "bench/counting_new.h"
#include "model/recalculate.h"

namespace {

[[gnu::noinline]] void MeasuredRecalculations(kolvar::MechRecordBlock& design,
                                              const kolvar::DataTables& tables, int count) {
  for (int i = 0; i < count; ++i) kolvar::Recalculate(design, tables);
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
  const kolvar::DataTables tables = kolvar::bench::BenchTables();
  kolvar::MechRecordBlock design = kolvar::bench::BenchDesign();
  kolvar::Recalculate(design, tables);  // the first call may allocate
  const long before = kolvar::bench::Allocations();
  MeasuredRecalculations(design, tables, count);
  const long allocations = kolvar::bench::Allocations() - before;
  std::printf("calls %d allocations %ld cost %d\n", count, allocations,
              static_cast<int>(design.totals.cost));
  return 0;
}
