// Time to load a location file of 600 lines (from memory and from a file in the current
// directory) and to scan it once by prefix and by name, as the first search of a run does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>

#include "console/console.h"
#include "locations/location_file.h"
#include "locations/location_search.h"

namespace orveltan {
namespace {

struct NoKeys : Keyboard {
  int GetKey() override { return 13; }
};
struct Silent : Speaker {
  void ToneOn(int) override {}
  void ToneOff() override {}
  void Pause(int) override {}
  void Bell() override {}
};

// 600 lines in the columns of the location file, with CR LF ends; one line in ten holds a name
// with non-ASCII characters in UTF-8.
const std::string& SixHundredLines() {
  static const std::string bytes = [] {
    std::string text;
    char line[128];
    for (int k = 0; k < MaxDataLines; ++k) {
      const char* name = k % 10 == 0 ? "Z\xC3\xBCrich \xC3\x85land" : "Somewhere Point";
      std::snprintf(line, sizeof line, "%-7s %-39s %5s  %6s EU  14  28\r\n", ("P" + std::to_string(k)).c_str(),
                    (std::string(name) + " " + std::to_string(k)).c_str(), "47.4N", "8.5E");
      text += line;
    }
    return text;
  }();
  return bytes;
}

struct Session {
  Screen screen;
  NoKeys keys;
  Silent speaker;
  Console console{screen, keys, speaker};
  std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
};

void BM_LoadFromMemory(benchmark::State& state) {
  Session s;
  for (auto _ : state) {
    s.console.MoveCursor(1, 1);
    MemoryBytes file(SixHundredLines());
    ReadDataFile(s.console, *s.state, file);
    benchmark::DoNotOptimize(s.state->LineCount);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(SixHundredLines().size()));
}
BENCHMARK(BM_LoadFromMemory)->Unit(benchmark::kMicrosecond);

void BM_LoadFromFile(benchmark::State& state) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::string dir = (std::filesystem::temp_directory_path() / "orveltan-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  std::ofstream(std::filesystem::path(dir) / LocationFileName, std::ios::binary) << SixHundredLines();
  std::filesystem::current_path(dir);
  Session s;
  for (auto _ : state) {
    s.console.MoveCursor(1, 1);
    LoadDataFile(s.console, *s.state);
    benchmark::DoNotOptimize(s.state->LineCount);
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMicrosecond);

// The shipped data/ORVELTAN.DAT as the program loads it: named by ORVELTAN_DAT, opened, read whole,
// judged for UTF-8 and cut into its lines.
void BM_LoadShippedFile(benchmark::State& state) {
  const std::string path = std::string(ORVELTAN_SHIPPED_DATA) + "/" + LocationFileName;
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("no shipped location file");
    return;
  }
  setenv(LocationFileVariable, path.c_str(), 1);
  Session s;
  for (auto _ : state) {
    s.console.MoveCursor(1, 1);
    LoadDataFile(s.console, *s.state);
    benchmark::DoNotOptimize(s.state->LineCount);
  }
  unsetenv(LocationFileVariable);
  state.counters["lines"] = s.state->LineCount;
  state.SetBytesProcessed(state.iterations() * static_cast<long>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadShippedFile)->Unit(benchmark::kMicrosecond);

// One pass over the 600 lines, as the scan of a search makes it (without writing the matches).
template <bool ByPrefix>
void BM_Scan(benchmark::State& state) {
  Session s;
  MemoryBytes file(SixHundredLines());
  ReadDataFile(s.console, *s.state, file);
  const std::string pattern = ByPrefix ? "P59" : "rich 59";
  for (auto _ : state) {
    int matches = 0;
    for (const std::string& line :
         std::span(s.state->LocationTable).first(static_cast<std::size_t>(s.state->LineCount)))
      matches += ByPrefix ? MatchesPrefix(line, pattern) : MatchesName(line, pattern);
    benchmark::DoNotOptimize(matches);
  }
}
BENCHMARK(BM_Scan<true>)->Name("BM_ScanByPrefix")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scan<false>)->Name("BM_ScanByName")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orveltan

BENCHMARK_MAIN();
