// Time to load the shipped country file (read from disk and parsed whole, as a `call` command does
// once per run) and to look up a call in it.
#include <benchmark/benchmark.h>

#include <string>

#include "locations/country_file.h"
#include "locations/data_paths.h"

namespace orveltan {
namespace {

const std::string ShippedCountryFile = std::string(ORVELTAN_SHIPPED_DATA) + "/" + CountryFileName;

void BM_LoadShippedCountryFile(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    auto file = LoadCountryFile(ShippedCountryFile, error);
    if (!file) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(file);
  }
}
BENCHMARK(BM_LoadShippedCountryFile)->Unit(benchmark::kMillisecond);

void BM_LookUpCall(benchmark::State& state) {
  std::string error;
  const auto file = LoadCountryFile(ShippedCountryFile, error);
  if (!file) state.SkipWithError(error.c_str());
  const char* calls[] = {"DL1ABC", "VP8/G4XYZ", "W1AW/4", "3D2AG/P", "JA1XYZ", "EA6ABC/P"};
  std::size_t k = 0;
  for (auto _ : state) {
    if (!file) break;
    benchmark::DoNotOptimize(LookUpCall(*file, calls[k++ % std::size(calls)]));
  }
}
BENCHMARK(BM_LookUpCall);

}  // namespace
}  // namespace orveltan

BENCHMARK_MAIN();
