// One case of each command-line subcommand, as a batch loop calls it: the arguments read, the case
// computed and its row written (CSV and JSON into memory). The figure is cases per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cli/bearing.h"
#include "cli/locate.h"
#include "cli/paths.h"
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

// The floor of a batch row: the arithmetic of ComputePaths alone (on the sphere) over a million
// random pairs, as a batch run meets them, for every path value and for the short path's bearing
// and kilometres alone. The figure is pairs per second.
void PathArithmetic(benchmark::State& state, std::uint64_t wanted) {
  constexpr std::size_t Count = std::size_t{1} << 16;
  static const std::vector<Point> points = [] {
    std::mt19937_64 random(14);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
    std::vector<Point> v(2 * Count);
    for (Point& p : v) p.lat = lat(random), p.lon = lon(random);
    return v;
  }();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = 2 * (i++ & (Count - 1));
    benchmark::DoNotOptimize(ComputePaths(points[k], points[k + 1], Earth::Sphere, wanted));
  }
  state.SetItemsProcessed(state.iterations());
}
void PathArithmeticFull(benchmark::State& state) { PathArithmetic(state, ~std::uint64_t{0}); }
void PathArithmeticBearingKm(benchmark::State& state) { PathArithmetic(state, 0b101); }

BENCHMARK(PathArithmeticFull);
BENCHMARK(PathArithmeticBearingKm);
BENCHMARK(BearingCsv);
BENCHMARK(BearingLocatorsJson);
BENCHMARK(LocateCsv);
BENCHMARK(WaveCsv);
BENCHMARK(FormatFixedOnce);

}  // namespace
}  // namespace orveltan

BENCHMARK_MAIN();
