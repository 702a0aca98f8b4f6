#pragma once
// What the benchmark programs share: a working directory of their own holding BENCH.MIX, and a
// reporter that keeps each benchmark's median so that a program can end with its figures beside
// their bars (and fail when one is missed).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>

#include "model/mech_record.h"

namespace kolvar::bench {

/// A fresh directory under TMPDIR, made current, holding BENCH.MIX with one record; the old
/// working directory comes back and the directory goes at the end.
struct Workspace {
  explicit Workspace(const MechRecord& record) {
    dir = std::filesystem::temp_directory_path() /
          ("kolvar_bench_" + std::to_string(::getpid()) + "_" + std::to_string(++made_));
    std::filesystem::create_directories(dir);
    old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const auto bytes = RecordBytes(record);
    std::ofstream("BENCH.MIX", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  ~Workspace() {
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
  }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;
  std::filesystem::path dir, old;

 private:
  static inline int made_ = 0;
};

/// Keeps the median (or the only run) of each benchmark's wall-clock time per iteration, in
/// microseconds, beside the console output.
class BarReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) failed_ = true;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const std::string name = run.run_name.function_name;
      if (!median && !(run.run_type == Run::RT_Iteration && !medians_.count(name))) continue;
      if (median) medians_[name] = true;
      micros_[name] =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
    }
  }
  /// The benchmark's time in microseconds; below 0 when it did not run (filtered out).
  double Micros(const std::string& name) const {
    const auto found = micros_.find(name);
    return found == micros_.end() ? -1.0 : found->second;
  }
  bool Failed() const { return failed_; }

 private:
  std::map<std::string, double> micros_;
  std::map<std::string, bool> medians_;
  bool failed_ = false;
};

/// One figure and its bar, in one unit.
struct Bar {
  const char* what;
  double figure;  // below 0 when not measured
  double bar;
  const char* unit;
};

/// Prints every measured figure beside its bar; true when all were within them (and no
/// benchmark failed).
inline bool CheckBars(const BarReporter& reporter, std::initializer_list<Bar> bars) {
  bool met = !reporter.Failed();
  for (const Bar& b : bars) {
    if (b.figure < 0) continue;
    const bool ok = b.figure < b.bar;
    std::printf("%-40s %9.1f %s   bar %7.1f %s   %s\n", b.what, b.figure, b.unit, b.bar, b.unit,
                ok ? "ok" : "MISSED");
    met = met && ok;
  }
  return met;
}

}  // namespace kolvar::bench
