// The bearing subcommand: the short path as the B screen computes it, the long path the other way
// round the same great circle.
#include "cli/bearing.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "console/number_text.h"
#include "geo/ellipsoid.h"
#include "geo/spherical.h"
#include "locations/coordinate_text.h"

namespace orveltan {
namespace {

constexpr Column Columns[] = {
    {"from.lat", false},      {"from.lon", false},      {"from.locator", true},        {"to.lat", false},
    {"to.lon", false},        {"to.locator", true},     {"short_path.bearing", false}, {"short_path.nm", false},
    {"short_path.km", false}, {"short_path.mi", false}, {"long_path.bearing", false},  {"long_path.nm", false},
    {"long_path.km", false},  {"long_path.mi", false}};

double InUnit(const BearingResult& r, char unit, bool longPath) {
  if (unit == 'N') return longPath ? r.longNm : r.shortNm;
  if (unit == 'K') return longPath ? r.longKm : r.shortKm;
  return longPath ? r.longMi : r.shortMi;
}

std::string_view UnitHeading(char unit) {
  return unit == 'N' ? "naut. mi." : (unit == 'K' ? "kilometers" : "statute mi.");
}

void WriteText(CaseWriter& writer, const BearingResult& r) {
  Output& out = writer.output;
  WriteEchoLine(out, "from", r.from, true);
  WriteEchoLine(out, "to", r.to, true);
  out.Write('\n');
  WritePathLines(writer, r);
}

}  // namespace

void WritePathLines(CaseWriter& writer, const BearingResult& r) {
  std::string line = "path   bearing (deg)";
  for (char unit : writer.options.units) {
    std::string_view heading = UnitHeading(unit);
    line.append(14 - heading.size(), ' ');
    line += heading;
  }
  line += '\n';
  for (bool longPath : {false, true}) {
    line += longPath ? "long   " : "short  ";
    line += FormatFixed(longPath ? r.longBearing : r.shortBearing, 13, 2);
    for (char unit : writer.options.units) line += FormatFixed(InUnit(r, unit, longPath), 14, 1);
    line += '\n';
  }
  writer.output.Write(line);
}

namespace {

// The values of the path columns, and their decimals: a bearing and its three distances, twice.
constexpr std::size_t PathValueCount = 8;
void PathValues(const BearingResult& r, double (&values)[PathValueCount]) {
  const double all[PathValueCount] = {r.shortBearing, r.shortNm, r.shortKm, r.shortMi,
                                      r.longBearing,  r.longNm,  r.longKm,  r.longMi};
  std::copy(std::begin(all), std::end(all), std::begin(values));
}
int PathDecimals(std::size_t k) { return k % 4 == 0 ? 2 : 1; }

// The row written in place (batch use); false where rows are not written that way.
bool WritePlainRow(RowWriter& rows, const BearingResult& r) {
  constexpr std::size_t PointColumns = 3;
  char* at = rows.BeginPlainRow((2 * PointColumns + PathValueCount) * FixedCharsRoom);
  if (!at) return false;
  at = PutPointValues(rows, at, 0, r.from);
  at = PutPointValues(rows, at, PointColumns, r.to);
  double values[PathValueCount];
  PathValues(r, values);
  for (std::size_t k = 0; k < PathValueCount; ++k)
    at = RowWriter::PutFixed(rows.PlainSeparator(at, 2 * PointColumns + k), values[k], PathDecimals(k));
  rows.EndPlainRow(at);
  return true;
}

}  // namespace

void AddPathValues(RowValues& v, const BearingResult& r) {
  double values[PathValueCount];
  PathValues(r, values);
  for (std::size_t k = 0; k < PathValueCount; ++k) v.AddFixed(values[k], PathDecimals(k));
}

std::span<const Column> BearingColumns() { return Columns; }

BearingResult ComputeBearing(const Place& from, const Place& to, Earth earth) {
  BearingResult r{from, to, 0, 0, 0, 0, 0, 0, 0, 0};
  if (earth == Earth::Wgs84) {
    EllipsoidPath path = EllipsoidInverse(from.lat, from.lon, to.lat, to.lon);
    r.shortBearing = path.bearing;
    r.longBearing = path.longBearing;
    r.shortNm = path.metres / MetresPerUnit('N');
    r.shortKm = path.metres / MetresPerUnit('K');
    r.shortMi = path.metres / MetresPerUnit('M');
    r.longNm = path.longMetres / MetresPerUnit('N');
    r.longKm = path.longMetres / MetresPerUnit('K');
    r.longMi = path.longMetres / MetresPerUnit('M');
    return r;
  }
  QuietWarning warning;
  double srcLat = DegreesToRadians(from.lat), srcLon = DegreesToRadians(from.lon);
  double dstLat = DegreesToRadians(to.lat), dstLon = DegreesToRadians(to.lon);
  const GreatCirclePath path = InversePath(srcLat, srcLon, dstLat, dstLon, warning);
  const GreatCircle& circle = path.circle;
  r.shortBearing = path.bearing;
  r.longBearing = LongPathBearing(r.shortBearing);
  double longArc = LongPathArc(circle.arc);
  r.shortNm = ArcToDistance(circle.arc, UnitsPerDegree('N'));
  r.shortKm = ArcToDistance(circle.arc, UnitsPerDegree('K'));
  r.shortMi = ArcToDistance(circle.arc, UnitsPerDegree('M'));
  r.longNm = ArcToDistance(longArc, UnitsPerDegree('N'));
  r.longKm = ArcToDistance(longArc, UnitsPerDegree('K'));
  r.longMi = ArcToDistance(longArc, UnitsPerDegree('M'));
  return r;
}

int BearingCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
                std::string& error) {
  PointArguments grouped;
  GroupPointArguments(arguments, grouped);
  std::span<const std::string_view> points = grouped.Texts();
  if (grouped.count != points.size() || points.empty() || points.size() > 2) {
    error = "bearing takes one or two points, FROM (home when left out) and TO";
    return CliUsageStatus;
  }
  Place from, to;
  if (!ReadPointArgument("FROM", points.size() == 2 ? points[0] : std::string_view("home"), context, from, error) ||
      !ReadPointArgument("TO", points.back(), context, to, error))
    return CliUsageStatus;
  return WriteBearing(from, to, writer);
}

int WriteBearing(const Place& from, const Place& to, CaseWriter& writer) {
  BearingResult r = ComputeBearing(from, to, writer.options.earth);
  if (writer.options.format == OutputFormat::Text) {
    WriteText(writer, r);
    return SuccessStatus;
  }
  if (WritePlainRow(writer.rows, r)) return SuccessStatus;
  RowValues& v = writer.values;
  v.Clear();
  AddPointValues(v, r.from);
  AddPointValues(v, r.to);
  AddPathValues(v, r);
  writer.rows.Row(v.Values());
  return SuccessStatus;
}

}  // namespace orveltan
