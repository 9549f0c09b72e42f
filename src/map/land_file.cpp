// Reader of the land file (see land_file.h).
#include "map/land_file.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "geo/spherical.h"

namespace orveltan {

namespace {

constexpr int HundredthsPerDegree = 100;
constexpr double Hundredth = 0.01;

bool ReadInt(std::string_view& text, int& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

bool RingTooShort(const std::vector<LandPolygon>& polygons) {
  return !polygons.empty() && !polygons.back().empty() && polygons.back().back().size() < 3;
}

// Takes one line that is not a comment into `polygons`; what is wrong with it, or nothing.
std::string TakeLine(std::string_view line, std::vector<LandPolygon>& polygons) {
  if (line == "P" || line == "R") {
    if (RingTooShort(polygons)) return "the ring before has fewer than 3 points";
    if (line == "P") {
      polygons.emplace_back();
      return "";
    }
    if (polygons.empty()) return "a ring before the first polygon";
    polygons.back().emplace_back();
    return "";
  }
  int lon = 0, lat = 0;
  if (!ReadInt(line, lon) || !ReadInt(line, lat) || !line.empty()) return "expected P, R or two whole numbers";
  if (std::abs(lon) > 180 * HundredthsPerDegree || std::abs(lat) > 90 * HundredthsPerDegree)
    return "a point outside -18000..18000 and -9000..9000";
  if (polygons.empty() || polygons.back().empty()) return "a point before the first ring";
  // East-positive hundredths from the file; west-positive radians inside.
  polygons.back().back().push_back(UnitVector(DegreesToRadians(lat * Hundredth), DegreesToRadians(-lon * Hundredth)));
  return "";
}

// The line at the start of `bytes` without its end (LF or CR LF), taken off them.
std::string_view NextLine(std::string_view& bytes) {
  const std::size_t end = std::min(bytes.find('\n'), bytes.size());
  std::string_view line = bytes.substr(0, end);
  bytes.remove_prefix(std::min(end + 1, bytes.size()));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

LandFile ReadLandFile(std::string_view bytes) {
  LandFile result;
  std::string error;
  int number = 0;
  std::size_t points = 0;
  while (!bytes.empty()) {
    std::string_view line = NextLine(bytes);
    ++number;
    if (line.empty() || line[0] == '#') continue;
    if (line != "P" && line != "R") ++points;
    if (points > MaxLandPoints) continue;  // past the limit the points are only counted, for the message
    error = TakeLine(line, result.polygons);
    if (!error.empty()) break;
  }
  if (points > MaxLandPoints) {
    result.polygons.clear();
    result.error = std::to_string(points) + " points, more than the " + std::to_string(MaxLandPoints) + " a map draws";
    return result;
  }
  if (error.empty() && RingTooShort(result.polygons)) error = "the last ring has fewer than 3 points";
  if (error.empty() && result.polygons.empty()) error = "no polygon";
  if (!error.empty()) {
    result.polygons.clear();
    result.error = "line " + std::to_string(number) + ": " + error;
  }
  return result;
}

}  // namespace orveltan
