// Time to read the shipped land file and to draw a whole-world map from it (centre FN42, paths to
// JO01 and PM95, the long way round too), with the sizes of the file and of the picture.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "geo/spherical.h"
#include "locations/data_paths.h"
#include "map/land_file.h"
#include "map/map_svg.h"

namespace orveltan {
namespace {

const std::string& LandText() {
  static const std::string text = [] {
    std::ifstream in(std::string(ORVELTAN_SHIPPED_DATA) + "/" + LandFileName, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }();
  return text;
}

MapRequest Fn42() {
  MapRequest request;
  request.lat = DegreesToRadians(42.5);
  request.lon = DegreesToRadians(71);
  request.position = "42.50N, 71.00W";
  request.locator = "FN42MM";
  request.targets = {{"JO01", DegreesToRadians(51.5), DegreesToRadians(-1)},
                     {"PM95", DegreesToRadians(35.5), DegreesToRadians(-139)}};
  request.longPath = true;
  return request;
}

void BM_ReadLandFile(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadLandFile(LandText()));
  }
  state.counters["file_bytes"] = static_cast<double>(LandText().size());
}
BENCHMARK(BM_ReadLandFile)->Unit(benchmark::kMillisecond);

void BM_DrawWholeWorldMap(benchmark::State& state) {
  LandFile land = ReadLandFile(LandText());
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string svg = DrawMapSvg(Fn42(), land.polygons);
    bytes = svg.size();
    benchmark::DoNotOptimize(svg);
  }
  state.counters["svg_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DrawWholeWorldMap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orveltan

BENCHMARK_MAIN();
