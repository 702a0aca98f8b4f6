// PDF output. Whole processes of the real program: the playing sheets of the 37 samples to one
// PDF (bar 300 ms), one playing sheet and one record sheet (bar 20 ms each); and, in-process,
// one sheet set as a document.
// The program ends with each figure beside its bar and fails when one is missed.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_design.h"
#include "bench/bench_support.h"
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

// The playing sheets of `records` of the samples ("all", or a number) to one PDF file.
void PlayingSheetsToPdf(benchmark::State& state, const std::string& records) {
  const std::string out = Output();
  for (auto _ : state) {
    if (Run({"kolvar", "--report", "playing", kSamples, records, "--pdf", out}) != 0)
      state.SkipWithError("kolvar failed");
  }
  fs::remove(out);
}

void BM_PlayingSheetsOfTheSamplesToOnePdf(benchmark::State& state) {
  PlayingSheetsToPdf(state, "all");
}
BENCHMARK(BM_PlayingSheetsOfTheSamplesToOnePdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OnePlayingSheetToPdf(benchmark::State& state) { PlayingSheetsToPdf(state, "5"); }
BENCHMARK(BM_OnePlayingSheetToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// One record sheet to a PDF file, as a whole process.
void BM_OneRecordSheetToPdf(benchmark::State& state) {
  const std::string out = Output();
  for (auto _ : state) {
    if (Run({"kolvar", "--report", "record", kSamples, "5", "--pdf", out}) != 0)
      state.SkipWithError("kolvar failed");
  }
  fs::remove(out);
}
BENCHMARK(BM_OneRecordSheetToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kolvar::bench::BarReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ms = [&reporter](const char* name) {
    const double micros = reporter.Micros(name);
    return micros < 0 ? micros : micros / 1000;
  };
  const bool met = kolvar::bench::CheckBars(
      reporter,
      {{"37 playing sheets to one PDF, whole process", ms("BM_PlayingSheetsOfTheSamplesToOnePdf"),
        300.0, "ms"},
       {"one playing sheet to PDF, whole process", ms("BM_OnePlayingSheetToPdf"), 20.0, "ms"},
       {"one record sheet to PDF, whole process", ms("BM_OneRecordSheetToPdf"), 20.0, "ms"}});
  benchmark::Shutdown();
  return met ? 0 : 1;
}
