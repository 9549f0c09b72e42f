// Nanoseconds per solution of the spherical core: the inverse problem (GreatCircleArc and
// InitialBearing), the direct problem (DestinationPoint) and the wave angle, beside GeographicLib's
// inverse and direct solutions on the same sphere and the same inputs, with the ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "geo/spherical.h"

#ifdef ORVELTAN_HAVE_GEOGRAPHICLIB
#include <GeographicLib/Geodesic.hpp>
#endif

namespace orveltan {
namespace {

struct SilentWarning : RangeWarning {
  void OutOfRange(double, InverseFunction) override {}
};

// One case of each problem, in degrees (latitude north, longitude EAST positive, as GeographicLib
// takes them) and in the program's radians (longitude WEST positive).
struct Case {
  double lat1, lon1, lat2, lon2, azimuth, arcDegrees;
  double srcLat, srcLon, dstLat, dstLon, bearing, arc;
  double halfArc, height;
};

constexpr std::size_t CaseCount = 1024;  // a power of two, so the index wraps with a mask

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = [] {
    std::mt19937_64 random(20240601);
    std::uniform_real_distribution<double> lat(-89, 89), lon(-180, 180), azimuth(0, 360), arc(0.1, 179.9),
        path(0, 10000), height(50, 400);
    std::vector<Case> v(CaseCount);
    for (Case& c : v) {
      c.lat1 = lat(random), c.lon1 = lon(random), c.lat2 = lat(random), c.lon2 = lon(random);
      c.azimuth = azimuth(random), c.arcDegrees = arc(random);
      c.srcLat = DegreesToRadians(c.lat1), c.srcLon = DegreesToRadians(-c.lon1);
      c.dstLat = DegreesToRadians(c.lat2), c.dstLon = DegreesToRadians(-c.lon2);
      c.bearing = DegreesToRadians(c.azimuth), c.arc = DegreesToRadians(c.arcDegrees);
      c.halfArc = PathToHalfArc(path(random), Unit::Kilometres);
      c.height = HeightToStatuteMiles(height(random), Unit::Kilometres);
    }
    return v;
  }();
  return cases;
}

void BM_OurInverse(benchmark::State& state) {
  SilentWarning warning;
  const std::vector<Case>& cases = Cases();
  std::size_t i = 0;
  for (auto _ : state) {
    const Case& c = cases[i++ & (CaseCount - 1)];
    GreatCircle gc = GreatCircleArc(c.srcLat, c.srcLon, c.dstLat, c.dstLon, warning);
    double bearing = InitialBearing(c.srcLat, c.dstLat, gc.lonDiff, gc.arc, warning);
    benchmark::DoNotOptimize(gc.arc);
    benchmark::DoNotOptimize(bearing);
  }
}
BENCHMARK(BM_OurInverse);

void BM_OurDirect(benchmark::State& state) {
  SilentWarning warning;
  const std::vector<Case>& cases = Cases();
  std::size_t i = 0;
  for (auto _ : state) {
    const Case& c = cases[i++ & (CaseCount - 1)];
    Destination d = DestinationPoint(c.srcLat, c.srcLon, c.bearing, c.arc, warning);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_OurDirect);

void BM_OurWaveAngle(benchmark::State& state) {
  SilentWarning warning;
  const std::vector<Case>& cases = Cases();
  std::size_t i = 0;
  for (auto _ : state) {
    const Case& c = cases[i++ & (CaseCount - 1)];
    WaveAngleResult w = WaveAngle(c.halfArc, c.height, warning);
    benchmark::DoNotOptimize(w);
  }
}
BENCHMARK(BM_OurWaveAngle);

#ifdef ORVELTAN_HAVE_GEOGRAPHICLIB
// Our sphere in metres: one degree of arc is UnitsPerDegree(Unit::Kilometres) kilometres; flattening 0.
const GeographicLib::Geodesic& Sphere() {
  static const GeographicLib::Geodesic sphere(UnitsPerDegree(Unit::Kilometres) * 1000 * 180 / Pi, 0);
  return sphere;
}

void BM_GeographicLibInverse(benchmark::State& state) {
  const std::vector<Case>& cases = Cases();
  std::size_t i = 0;
  for (auto _ : state) {
    const Case& c = cases[i++ & (CaseCount - 1)];
    double s12, azi1, azi2;
    Sphere().Inverse(c.lat1, c.lon1, c.lat2, c.lon2, s12, azi1, azi2);
    benchmark::DoNotOptimize(s12);
    benchmark::DoNotOptimize(azi1);
  }
}
BENCHMARK(BM_GeographicLibInverse);

void BM_GeographicLibDirect(benchmark::State& state) {
  const std::vector<Case>& cases = Cases();
  const double metresPerDegree = UnitsPerDegree(Unit::Kilometres) * 1000;
  std::size_t i = 0;
  for (auto _ : state) {
    const Case& c = cases[i++ & (CaseCount - 1)];
    double lat2, lon2;
    Sphere().Direct(c.lat1, c.lon1, c.azimuth, c.arcDegrees * metresPerDegree, lat2, lon2);
    benchmark::DoNotOptimize(lat2);
    benchmark::DoNotOptimize(lon2);
  }
}
BENCHMARK(BM_GeographicLibDirect);
#endif

// The console report, and the CPU time per iteration of each benchmark kept for the ratios: the
// median where the run was repeated (--benchmark_repetitions), else the single run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians_[name] = run.GetAdjustedCPUTime();
      else if (run.run_type == Run::RT_Iteration)
        nanoseconds_[name] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio(const char* what, const std::string& ours, const std::string& peer) const {
    double o = Nanoseconds(ours), p = Nanoseconds(peer);
    if (o <= 0 || p <= 0) return;
    std::printf("%s: ours %.1f ns, GeographicLib %.1f ns, ours %.1f times faster\n", what, o, p, p / o);
  }

 private:
  double Nanoseconds(const std::string& name) const {
    if (auto m = medians_.find(name); m != medians_.end()) return m->second;
    if (auto n = nanoseconds_.find(name); n != nanoseconds_.end()) return n->second;
    return 0;
  }

  std::map<std::string, double> nanoseconds_, medians_;
};

}  // namespace
}  // namespace orveltan

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  orveltan::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("Inverse solution", "BM_OurInverse", "BM_GeographicLibInverse");
  reporter.PrintRatio("Direct solution", "BM_OurDirect", "BM_GeographicLibDirect");
  benchmark::Shutdown();
  return 0;
}
