// The locate subcommand: the destination point as the L screen computes it.
#include "cli/locate.h"

#include <vector>

#include "cli/cases.h"
#include "geo/ellipsoid.h"
#include "geo/spherical.h"
#include "text/coordinate_text.h"
#include "text/number_text.h"

namespace orveltan {
namespace {

// Reads a start point, a bearing and a distance, and computes the point they lead to. LocateCase
// sorts out and checks the texts, ComputeLocate does the arithmetic on the sphere or the WGS84
// ellipsoid, and the two points are then written as echo lines or as one row. Points are held in
// degrees between these steps.
constexpr Column Columns[] = {{"from.lat", false}, {"from.lon", false},       {"from.locator", true},
                              {"bearing", false},  {"distance.value", false}, {"distance.unit", true},
                              {"to.lat", false},   {"to.lon", false},         {"to.locator", true}};

}  // namespace

std::span<const Column> LocateColumns() { return Columns; }

Point ComputeLocate(const Point& from, double bearing, const Length& distance, Earth earth) {
  Point to;
  if (earth == Earth::Wgs84) {
    // The ellipsoid's distance is given in metres, so 500 km goes in as 500000; the angles stay in
    // degrees.
    EllipsoidPoint p = EllipsoidDirect(from.lat, from.lon, bearing, distance.value * MetresPerUnit(distance.unit));
    to.lat = p.lat;
    to.lon = p.lon;
    return to;
  }
  QuietWarning warning;
  // The spherical formula works in radians throughout, with the distance as an arc, so every input
  // is converted here and the result is turned back into degrees below.
  Destination d = DestinationPoint(DegreesToRadians(from.lat), DegreesToRadians(from.lon), DegreesToRadians(bearing),
                                   DistanceToArc(distance.value, distance.unit), warning);
  to.lat = RadiansToDegrees(d.dstLat);
  to.lon = RadiansToDegrees(d.dstLon);
  return to;
}

int LocateCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
               std::string& error) {
  PointArguments grouped;
  GroupPointArguments(arguments, grouped);
  std::span<const std::string_view> texts = grouped.Texts();
  // Two texts mean the start was left out and three mean it was given; other numbers are refused
  // before anything is read.
  if (grouped.count != texts.size() || texts.size() < 2 || texts.size() > 3) {
    error = "locate takes FROM (home when left out), BEARING and DISTANCE";
    return CliUsageStatus;
  }
  // Both are counted from the end, so BEARING is texts[0] when FROM is left out and texts[1] when
  // it is given.
  const std::string_view bearingText = texts[texts.size() - 2], distanceText = texts.back();
  std::optional<double> bearing = ParseRealText(bearingText);
  if (!bearing) {
    error = "BEARING \"" + std::string(bearingText) + "\" is not a number of degrees";
    return CliUsageStatus;
  }
  Length distance;
  if (!ReadLength(distanceText, distance, error)) {
    // ReadLength does not know which argument it reads, so the name is put before its message.
    error = "DISTANCE " + error;
    return CliUsageStatus;
  }
  Point from;
  // A start left out is read as the word "home", by the same path as a typed point, so a failure
  // to read it is also reported under FROM.
  if (!ReadPointArgument("FROM", texts.size() == 3 ? texts[0] : std::string_view("home"), context, from, error))
    return CliUsageStatus;
  Point to = ComputeLocate(from, *bearing, distance, writer.options.earth);

  if (writer.options.format == OutputFormat::Text) {
    // The start is echoed as a typed point and the destination as a computed one, since
    // ScreenPointText treats their radians differently.
    WriteEchoLine(writer.output, "from", from, true);
    WriteEchoLine(writer.output, "to", to, false);
    return SuccessStatus;
  }
  RowValues& v = writer.values;
  v.Clear();
  // Three values for the start, one for the bearing, two for the distance and three for the
  // destination fill the nine entries of Columns in order.
  AddPointValues(v, from);
  // The bearing is written as it was read; it is not brought into 0 to 360 here, so -90 stays
  // negative.
  v.Add(NumberText(*bearing));
  v.Add(NumberText(distance.value));
  v.Add(UnitText(distance.unit));
  AddPointValues(v, to);
  writer.rows.Row(v.Values());
  return SuccessStatus;
}

namespace {

CommandRunner SetUpLocate(CLI::App& command) {
  return SetUpCases(command, FormatOption | EarthOption | BatchOption,
                    {"[FROM] BEARING DISTANCE", "a point (home when left out), degrees, and 500km"},
                    {LocateColumns, LocateCase});
}

}  // namespace

const Command LocateCommand = {"locate", "locate [OPTIONS] [FROM] BEARING DISTANCE",
                               "the point reached along a bearing",
                               "The point reached from FROM (home when left out) along BEARING (degrees)\nover "
                               "DISTANCE (500km, 300mi, 270nm; bare: km).",
                               SetUpLocate};

}  // namespace orveltan
