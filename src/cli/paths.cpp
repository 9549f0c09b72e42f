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
  std::array<double, PathValueCount> values{};
  std::size_t k = 0;
  for (const PathFigures* path : {&paths.shortPath, &paths.longPath}) {
    values[k++] = path->bearing;
    for (double distance : path->distance) values[k++] = distance;
  }
  return values;
}
int PathDecimals(std::size_t k) { return k % (1 + UnitCount) == 0 ? 2 : 1; }

}  // namespace

Paths ComputePaths(const Point& from, const Point& to, Earth earth) {
  Paths r;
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
  QuietWarning warning;
  double srcLat = DegreesToRadians(from.lat), srcLon = DegreesToRadians(from.lon);
  double dstLat = DegreesToRadians(to.lat), dstLon = DegreesToRadians(to.lon);
  const GreatCirclePath path = InversePath(srcLat, srcLon, dstLat, dstLon, warning);
  r.shortPath.bearing = path.bearing;
  r.longPath.bearing = LongPathBearing(path.bearing);
  const double longArc = LongPathArc(path.circle.arc);
  for (Unit unit : AllUnits) {
    r.shortPath.distance[IndexOf(unit)] = ArcToDistance(path.circle.arc, UnitsPerDegree(unit));
    r.longPath.distance[IndexOf(unit)] = ArcToDistance(longArc, UnitsPerDegree(unit));
  }
  return r;
}

void WritePathLines(CaseWriter& writer, const Paths& paths) {
  constexpr int ColumnWidth = 14;
  std::string line = "path   bearing (deg)";
  for (Unit unit : writer.options.units) {
    std::string_view heading = FactsOf(unit).shortName;
    line.append(static_cast<std::size_t>(ColumnWidth) - heading.size(), ' ');
    line += heading;
  }
  line += '\n';
  for (bool longPath : {false, true}) {
    const PathFigures& path = longPath ? paths.longPath : paths.shortPath;
    line += longPath ? "long   " : "short  ";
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

void AddNoPathValues(RowValues& values) {
  for (std::size_t k = 0; k < PathValueCount; ++k) values.Add({});
}

char* PutPathValues(const RowWriter& rows, char* at, std::size_t column, const Paths& paths) {
  const std::array<double, PathValueCount> all = PathValues(paths);
  for (std::size_t k = 0; k < PathValueCount; ++k)
    at = RowWriter::PutFixed(rows.PlainSeparator(at, column + k), all[k], PathDecimals(k));
  return at;
}

}  // namespace orveltan
