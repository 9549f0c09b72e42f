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

// The pairs of the path benchmarks: PairCount pairs of random points, uniform over the
// coordinates, the same every run.
constexpr std::size_t PairCount = std::size_t{1} << 16;
const std::vector<Point>& RandomPoints() {
  static const std::vector<Point> points = [] {
    std::mt19937_64 random(14);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
    std::vector<Point> v(2 * PairCount);
    for (Point& p : v) p.lat = lat(random), p.lon = lon(random);
    return v;
  }();
  return points;
}

// The floor of a batch row: the arithmetic of ComputePaths alone (on the sphere) over PairCount
// random pairs, as a batch run meets them, for every path value and for the short path's bearing
// and kilometres alone. The figure is pairs per second.
void PathArithmetic(benchmark::State& state, std::uint64_t wanted) {
  const std::vector<Point>& points = RandomPoints();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = 2 * (i++ & (PairCount - 1));
    benchmark::DoNotOptimize(ComputePaths(points[k], points[k + 1], Earth::Sphere, wanted));
  }
  state.SetItemsProcessed(state.iterations());
}
void PathArithmeticFull(benchmark::State& state) { PathArithmetic(state, ~std::uint64_t{0}); }
void PathArithmeticBearingKm(benchmark::State& state) { PathArithmetic(state, 0b101); }

// The same with each pair waiting on the one before (its latitude plus 0 times the bearing before):
// the chain's latency alone, no overlap of pairs at all.
void PathArithmeticChained(benchmark::State& state, std::uint64_t wanted) {
  const std::vector<Point>& points = RandomPoints();
  std::size_t i = 0;
  double before = 0;
  for (auto _ : state) {
    const std::size_t k = 2 * (i++ & (PairCount - 1));
    Point from = points[k];
    from.lat += 0.0 * before;
    const Paths paths = ComputePaths(from, points[k + 1], Earth::Sphere, wanted);
    before = paths.shortPath.bearing;
    benchmark::DoNotOptimize(paths);
  }
  state.SetItemsProcessed(state.iterations());
}
void PathArithmeticChainedFull(benchmark::State& state) { PathArithmeticChained(state, ~std::uint64_t{0}); }
void PathArithmeticChainedBearingKm(benchmark::State& state) { PathArithmeticChained(state, 0b101); }

// The same arithmetic of 16 pairs one after another with nothing between them, as a batch run
// that groups its lines does it: chains of their own that the processor can overlap. Against
// PathArithmetic (one pair, then the loop's bookkeeping and the next) it shows what grouping the
// lines can gain. The figure is pairs per second.
void PathArithmeticGrouped(benchmark::State& state, std::uint64_t wanted) {
  constexpr std::size_t Group = 16;
  const std::vector<Point>& points = RandomPoints();
  Paths paths[Group];
  std::size_t i = 0;
  for (auto _ : state) {
    for (std::size_t g = 0; g < Group; ++g) {
      const std::size_t k = 2 * ((i + g) & (PairCount - 1));
      paths[g] = ComputePaths(points[k], points[k + 1], Earth::Sphere, wanted);
    }
    i += Group;
    benchmark::DoNotOptimize(paths);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Group));
}
void PathArithmeticGroupedFull(benchmark::State& state) { PathArithmeticGrouped(state, ~std::uint64_t{0}); }
void PathArithmeticGroupedBearingKm(benchmark::State& state) { PathArithmeticGrouped(state, 0b101); }

BENCHMARK(PathArithmeticFull);
BENCHMARK(PathArithmeticBearingKm);
BENCHMARK(PathArithmeticChainedFull);
BENCHMARK(PathArithmeticChainedBearingKm);
BENCHMARK(PathArithmeticGroupedFull);
BENCHMARK(PathArithmeticGroupedBearingKm);
BENCHMARK(BearingCsv);
BENCHMARK(BearingLocatorsJson);
BENCHMARK(LocateCsv);
BENCHMARK(WaveCsv);
BENCHMARK(FormatFixedOnce);

}  // namespace
}  // namespace orveltan

BENCHMARK_MAIN();
