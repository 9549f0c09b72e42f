// The sun subcommand's work: a year of days at one place (the rows of `orveltan sun FN42
// --days 365`, text and JSON), one day of a path's windows, and the Sun's place alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cli/sun.h"
#include "geo/sun.h"

namespace orveltan {
namespace {

void RunYear(benchmark::State& state, OutputFormat format) {
  std::string text;
  for (auto _ : state) {
    text.clear();
    Output output;
    output.CaptureInto(&text);
    PointContext context;
    std::string error;
    std::vector<std::string_view> arguments = {"FN42"};
    SunCase(arguments, SunDates{{2026, 1, 1}, 365}, context, format, output, error);
    output.Flush();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_SunYearText(benchmark::State& state) { RunYear(state, OutputFormat::Text); }
BENCHMARK(BM_SunYearText)->Unit(benchmark::kMillisecond);
void BM_SunYearJson(benchmark::State& state) { RunYear(state, OutputFormat::Json); }
BENCHMARK(BM_SunYearJson)->Unit(benchmark::kMillisecond);

// London to Wellington: 18,800 km, 189 points judged every minute of the day.
void BM_PathWindowsOneDay(benchmark::State& state) {
  UtcTime start = static_cast<double>(DayNumber({2026, 12, 21})) * SecondsPerDay;
  for (auto _ : state)
    benchmark::DoNotOptimize(PathSunWindows(51.51, 0.13, -41.29, -174.78, start, start + SecondsPerDay));
}
BENCHMARK(BM_PathWindowsOneDay)->Unit(benchmark::kMillisecond);

void BM_SubSolarPoint(benchmark::State& state) {
  UtcTime t = static_cast<double>(DayNumber({2026, 12, 25})) * SecondsPerDay;
  for (auto _ : state) benchmark::DoNotOptimize(SubSolarPoint(t += 60));
}
BENCHMARK(BM_SubSolarPoint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orveltan

BENCHMARK_MAIN();
