// One case of each command-line subcommand, as a batch loop calls it: the arguments read, the case
// computed and its row written (CSV and JSON into memory). The figure is cases per second.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/bearing.h"
#include "cli/locate.h"
#include "cli/wave.h"
#include "text/number_text.h"

namespace orveltan {
namespace {

template <class CaseFunction>
void RunCases(benchmark::State& state, CaseFunction run, std::span<const Column> columns,
              std::vector<std::string_view> arguments, OutputFormat format) {
  CommonOptions options;
  options.format = format;
  std::string sink;
  Output output;
  output.CaptureInto(&sink);
  CaseWriter writer(options, columns, output);
  PointContext context;
  std::string error;
  for (auto _ : state) {
    benchmark::DoNotOptimize(run(arguments, context, writer, error));
    if (sink.size() > (1 << 20)) sink.clear();
  }
  output.Flush();
  state.SetItemsProcessed(state.iterations());
}

void BearingCsv(benchmark::State& state) {
  RunCases(state, BearingCase, BearingColumns(), {"42.4N,71.1W", "52N,0.18E"}, OutputFormat::Csv);
}
void BearingLocatorsJson(benchmark::State& state) {
  RunCases(state, BearingCase, BearingColumns(), {"FN42lk", "JO01ab"}, OutputFormat::Json);
}
void LocateCsv(benchmark::State& state) {
  RunCases(state, LocateCase, LocateColumns(), {"33.9S,18.4E", "300", "500km"}, OutputFormat::Csv);
}
void WaveCsv(benchmark::State& state) {
  RunCases(state, WaveCase, WaveColumns(), {"5000km", "300km"}, OutputFormat::Csv);
}
// The screens' rounding alone, which each number of a row goes through.
void FormatFixedOnce(benchmark::State& state) {
  double x = 2843.9123;
  for (auto _ : state) benchmark::DoNotOptimize(FormatFixed(x, 0, 1));
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BearingCsv);
BENCHMARK(BearingLocatorsJson);
BENCHMARK(LocateCsv);
BENCHMARK(WaveCsv);
BENCHMARK(FormatFixedOnce);

}  // namespace
}  // namespace orveltan

BENCHMARK_MAIN();
