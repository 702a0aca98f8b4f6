// PDF output. Whole processes of the real program: the playing sheets of the 37 samples to one
// PDF (bar 300 ms) and one sheet (bar 20 ms); and, in-process, one sheet set as a document.
// The program ends with each figure beside its bar and fails when one is missed.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_design.h"
#include "model/recalculate.h"
#include "reports/pdf_document.h"
#include "reports/pdf_reports.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kKolvar = std::string(KOLVAR_BINARY_DIR) + "/src/cli/kolvar";
const std::string kSamples = std::string(KOLVAR_SOURCE_DATA_DIR) + "/SAMPLES.MIX";

// Runs the program to its end; its exit status.
int Run(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, kKolvar.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Output() {
  return (fs::temp_directory_path() / ("kolvar_pdf_bench_" + std::to_string(::getpid()) + ".pdf"))
      .string();
}

void BM_PlayingSheetsOfTheSamplesToOnePdf(benchmark::State& state) {
  const std::string out = Output();
  for (auto _ : state) {
    if (Run({"kolvar", "--report", "playing", kSamples, "all", "--pdf", out}) != 0)
      state.SkipWithError("kolvar failed");
  }
  fs::remove(out);
}
BENCHMARK(BM_PlayingSheetsOfTheSamplesToOnePdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OnePlayingSheetToPdf(benchmark::State& state) {
  const std::string out = Output();
  for (auto _ : state) {
    if (Run({"kolvar", "--report", "playing", kSamples, "5", "--pdf", out}) != 0)
      state.SkipWithError("kolvar failed");
  }
  fs::remove(out);
}
BENCHMARK(BM_OnePlayingSheetToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// In-process: the sheet of a 30-row design set as a one-page document (what Save to File and
// a PDF print cost in the editor).
void BM_RenderOnePlayingSheet(benchmark::State& state) {
  const kolvar::DataTables tables = kolvar::bench::BenchTables();
  kolvar::MechRecordBlock design = kolvar::bench::BenchDesign();
  kolvar::Recalculate(design, tables);
  const kolvar::PdfReport sheet =
      kolvar::PlayingSheetPdf(design, tables.equipment.ForTechBase(design.record.techBase));
  for (auto _ : state) {
    const kolvar::PdfDocument pdf = kolvar::RenderPdf({&sheet, 1}, "bench", kolvar::Paper::A4);
    benchmark::DoNotOptimize(pdf.bytes.data());
  }
}
BENCHMARK(BM_RenderOnePlayingSheet)->Unit(benchmark::kMillisecond);

// Keeps the median (or the only run) of each benchmark, in milliseconds.
class BarReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) failed_ = true;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const std::string name = run.run_name.function_name;
      if (median || (run.run_type == Run::RT_Iteration && !medians_.count(name)))
        times_[name] = run.GetAdjustedRealTime();  // in the benchmark's unit, ms here
      if (median) medians_[name] = true;
    }
  }
  std::map<std::string, double> times_;
  std::map<std::string, bool> medians_;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  BarReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::map<std::string, double> bars = {{"BM_PlayingSheetsOfTheSamplesToOnePdf", 300.0},
                                              {"BM_OnePlayingSheetToPdf", 20.0}};
  bool missed = reporter.failed_;
  for (const auto& [name, bar] : bars) {
    const auto time = reporter.times_.find(name);
    if (time == reporter.times_.end()) continue;  // filtered out
    const bool met = time->second < bar;
    std::printf("%-40s %8.1f ms   bar %6.1f ms   %s\n", name.c_str(), time->second, bar,
                met ? "ok" : "MISSED");
    missed = missed || !met;
  }
  benchmark::Shutdown();
  return missed ? 1 : 0;
}
