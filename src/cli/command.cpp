// Lengths, units and points as every subcommand reads and writes them.
#include "cli/command.h"

#include <cmath>

#include "geo/maidenhead.h"
#include "geo/spherical.h"
#include "text/ascii.h"
#include "text/coordinate_text.h"
#include "text/number_text.h"

namespace orveltan {
bool ReadLength(std::string_view text, Length& length, std::string& error) {
  // The unit is the run of lower-case letters at the end: "270nm" splits into "270" and "nm", and
  // a plain "500" has an empty suffix and is taken as kilometres. `length` is written only once
  // both parts have read.
  std::size_t end = text.size();
  while (end > 0 && IsLower(text[end - 1])) --end;
  std::string_view suffix = text.substr(end);
  std::optional<Unit> unit = suffix.empty() ? Unit::Kilometres : UnitOfSymbol(suffix);
  std::optional<double> value = ParseRealText(text.substr(0, end));
  if (!value || !unit) {
    error = "\"" + std::string(text) + "\" is not a length: a number with km, mi or nm after it (500km, 300mi, 270nm)";
    return false;
  }
  length.value = *value;
  length.unit = *unit;
  return true;
}

// Units are kept in the order given, repeats included. On false, `units` may already hold the
// names read before the bad one; an empty list is false too.
bool ReadUnitList(std::string_view list, std::vector<Unit>& units) {
  units.clear();
  while (!list.empty()) {
    std::size_t comma = list.find(',');
    // Without a comma, substr takes all that is left, so the last name needs no case of its own.
    std::optional<Unit> unit = UnitOfSymbol(list.substr(0, comma));
    if (!unit) return false;
    units.push_back(*unit);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return !units.empty();
}

void AddPointValues(RowValues& values, const Point& point) {
  values.AddFixed(point.lat, 4);
  // The sign of the longitude is turned for output: a `lon` of 71.1 is written -71.1000.
  values.AddFixed(-point.lon, 4);
  if (!values.WantsNext()) {  // a locator not asked for is not computed
    // The empty value still takes the locator's place, so that later values stay under their own
    // columns.
    values.Add({});
    return;
  }
  char locator[MaxLocatorLength];
  values.Add(std::string_view(locator, PointLocator(point.lat, point.lon, 6, locator)));
}

// Writes three columns starting at `column`, each after its separator. The caller's buffer must
// have room for them all; the result points just past the last character.
char* PutPointValues(const RowWriter& rows, char* at, std::size_t column, const Point& point) {
  for (std::size_t k = 0; k < 3; ++k) at = PutPointValue(rows.PlainSeparator(at, column + k), point, k);
  return at;
}

char* PutPointValue(char* at, const Point& point, std::size_t k) {
  if (k == 0) return RowWriter::PutFixed(at, point.lat, 4);
  if (k == 1) return RowWriter::PutFixed(at, -point.lon, 4);
  // The locator is written in place, and its returned length moves `at` past it.
  return at + PointLocator(point.lat, point.lon, 6, at);
}

std::string ScreenPointText(const Point& point, bool typed) {
  // Going to radians and back can change the last bits of a value, and so how it rounds in the
  // text.
  double lat = typed ? RadiansToDegrees(DegreesToRadians(point.lat)) : point.lat;
  double lon = typed ? RadiansToDegrees(DegreesToRadians(point.lon)) : point.lon;
  return ScreenCoordinatesText(lat, lon);
}

void WriteEchoLine(Output& output, std::string_view label, const Point& point, bool typed) {
  constexpr std::size_t LocatorColumn = 24;
  std::string line(label);
  // Pads the label to 7 characters, or adds one blank if it is that long already: "To:" gets four.
  line.append(line.size() < 7 ? 7 - line.size() : 1, ' ');
  line += ScreenPointText(point, typed);
  line.append(line.size() < LocatorColumn ? LocatorColumn - line.size() : 1, ' ');
  line += PointLocatorText(point);
  // A call sign says how it was placed: "call area", "entity centre".
  if (!point.located.empty()) line.append("  located: ").append(point.located);
  line += '\n';
  output.Write(line);
}

std::string PointLocatorText(const Point& point) {
  char locator[MaxLocatorLength];
  std::size_t n = PointLocator(point.lat, point.lon, 6, locator);
  return std::string(locator, n);
}

bool ReadPointArgument(std::string_view name, std::string_view text, PointContext& context, Point& point,
                       std::string& error) {
  std::string reason;
  if (ReadPoint(text, context, point, reason)) return true;
  // `name` tells which argument failed, and the accepted forms follow the reader's own reason on
  // further lines.
  error = std::string(name) + " \"" + std::string(text) + "\": " + reason + "\nA point is written as one of:\n" +
          PointTextForms;
  return false;
}

}  // namespace orveltan
