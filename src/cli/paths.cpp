// The short and long path: the short path as the B screen computes it, the long path the other way
// round the same great circle.
#include "cli/paths.h"

#include "geo/ellipsoid.h"
#include "geo/spherical.h"
#include "text/number_text.h"

namespace orveltan {
namespace {

// The values of the path columns, in their order, and their decimals.
std::array<double, PathValueCount> PathValues(const Paths& paths) {
  // The order set here is short bearing, short distances, long bearing, long distances. The bits
  // of `wanted` in ComputePaths and the index k in PutPathValue count the same way, so a change of
  // order has to be made in all of them.
  std::array<double, PathValueCount> values{};
  std::size_t k = 0;
  for (const PathFigures* path : {&paths.shortPath, &paths.longPath}) {
    values[k++] = path->bearing;
    for (double distance : path->distance) values[k++] = distance;
  }
  return values;
}
// The bearings sit at 0 and 1 + UnitCount, where the remainder is 0; the rest are distances.
int PathDecimals(std::size_t k) { return k % (1 + UnitCount) == 0 ? 2 : 1; }

}  // namespace

Paths ComputePaths(const Point& from, const Point& to, Earth earth, std::uint64_t wanted) {
  Paths r;
  // The ellipsoid branch ignores `wanted` and fills every figure, since one inverse solution gives
  // both paths in metres.
  if (earth == Earth::Wgs84) {
    EllipsoidPath path = EllipsoidInverse(from.lat, from.lon, to.lat, to.lon);
    r.shortPath.bearing = path.bearing;
    r.longPath.bearing = path.longBearing;
    for (Unit unit : AllUnits) {
      r.shortPath.distance[IndexOf(unit)] = path.metres / MetresPerUnit(unit);
      r.longPath.distance[IndexOf(unit)] = path.longMetres / MetresPerUnit(unit);
    }
    return r;
  }
  // Bits above the path values may be set for other columns of the row; the mask keeps them from
  // forcing the trigonometry below.
  constexpr std::uint64_t AllPathValues = (std::uint64_t{1} << PathValueCount) - 1;
  if ((wanted & AllPathValues) == 0) return r;
  auto wants = [wanted](std::size_t k) { return ((wanted >> k) & 1U) != 0; };
  QuietWarning warning;
  double srcLat = DegreesToRadians(from.lat), srcLon = DegreesToRadians(from.lon);
  double dstLat = DegreesToRadians(to.lat), dstLon = DegreesToRadians(to.lon);
  const GreatCirclePath path = InversePath(srcLat, srcLon, dstLat, dstLon, warning);
  // Set even when its bit is clear, because it costs nothing more once the inverse is solved and
  // the long bearing is derived from it.
  r.shortPath.bearing = path.bearing;
  constexpr std::size_t Long = 1 + UnitCount;  // the long path's first column
  if (wants(Long)) r.longPath.bearing = LongPathBearing(path.bearing);
  const double longArc = LongPathArc(path.circle.arc);
  for (Unit unit : AllUnits) {
    // For the unit at index 0, k is 1: bit 1 asks for its short distance and bit UnitCount + 2 for
    // its long one.
    const std::size_t k = 1 + IndexOf(unit);
    if (wants(k)) r.shortPath.distance[IndexOf(unit)] = ArcToDistance(path.circle.arc, UnitsPerDegree(unit));
    if (wants(Long + k)) r.longPath.distance[IndexOf(unit)] = ArcToDistance(longArc, UnitsPerDegree(unit));
  }
  return r;
}

void WritePathLines(CaseWriter& writer, const Paths& paths) {
  constexpr int ColumnWidth = 14;
  std::string line = "path   bearing (deg)";
  for (Unit unit : writer.options.units) {
    std::string_view heading = FactsOf(unit).shortName;
    // A heading may be at most ColumnWidth characters, as the unsigned difference would wrap round
    // for a longer one.
    line.append(static_cast<std::size_t>(ColumnWidth) - heading.size(), ' ');
    line += heading;
  }
  line += '\n';
  for (bool longPath : {false, true}) {
    const PathFigures& path = longPath ? paths.longPath : paths.shortPath;
    line += longPath ? "long   " : "short  ";
    // The 7 characters of the label and 13 here match the 20 of "path   bearing (deg)", which
    // keeps the distances under their headings.
    line += FormatFixed(path.bearing, ColumnWidth - 1, 2);
    for (Unit unit : writer.options.units) line += FormatFixed(path.distance[IndexOf(unit)], ColumnWidth, 1);
    line += '\n';
  }
  writer.output.Write(line);
}

void AddPathValues(RowValues& values, const Paths& paths) {
  const std::array<double, PathValueCount> all = PathValues(paths);
  for (std::size_t k = 0; k < PathValueCount; ++k) values.AddFixed(all[k], PathDecimals(k));
}

// Adds as many values as AddPathValues, so that the columns after these keep their places.
void AddNoPathValues(RowValues& values) {
  for (std::size_t k = 0; k < PathValueCount; ++k) values.Add({});
}

// `column` is the full row's index of the short bearing. The caller needs to have reserved room
// for all the values and separators, as nothing is checked here.
char* PutPathValues(const RowWriter& rows, char* at, std::size_t column, const Paths& paths) {
  // Each number with its decimals known here, so that each is written by code of its own.
  for (const PathFigures* path : {&paths.shortPath, &paths.longPath}) {
    at = RowWriter::PutFixed(rows.PlainSeparator(at, column++), path->bearing, 2);
    for (double distance : path->distance) at = RowWriter::PutFixed(rows.PlainSeparator(at, column++), distance, 1);
  }
  return at;
}

// Writes no separator. With k = UnitCount + 2 the long path is taken and j is 1, its first
// distance.
char* PutPathValue(char* at, const Paths& paths, std::size_t k) {
  const PathFigures& path = k < 1 + UnitCount ? paths.shortPath : paths.longPath;
  const std::size_t j = k % (1 + UnitCount);
  return j == 0 ? RowWriter::PutFixed(at, path.bearing, 2) : RowWriter::PutFixed(at, path.distance[j - 1], 1);
}

}  // namespace orveltan
