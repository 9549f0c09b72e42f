// Reader of the land file (see land_file.h).
#include "map/land_file.h"

#include <charconv>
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

}  // namespace

LandFile ReadLandFile(std::istream& in) {
  LandFile result;
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& what) {
    result.polygons.clear();
    result.error = "line " + std::to_string(number) + ": " + what;
    return result;
  };
  auto ringTooShort = [&] {
    return !result.polygons.empty() && !result.polygons.back().empty() && result.polygons.back().back().size() < 3;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line == "P" || line == "R") {
      if (ringTooShort()) return fail("the ring before has fewer than 3 points");
      if (line == "P") {
        result.polygons.emplace_back();
      } else {
        if (result.polygons.empty()) return fail("a ring before the first polygon");
        result.polygons.back().emplace_back();
      }
      continue;
    }
    std::string_view text = line;
    int lon = 0, lat = 0;
    if (!ReadInt(text, lon) || !ReadInt(text, lat) || !text.empty()) return fail("expected P, R or two whole numbers");
    if (lon < -180 * HundredthsPerDegree || lon > 180 * HundredthsPerDegree || lat < -90 * HundredthsPerDegree ||
        lat > 90 * HundredthsPerDegree)
      return fail("a point outside -18000..18000 and -9000..9000");
    if (result.polygons.empty() || result.polygons.back().empty()) return fail("a point before the first ring");
    // East-positive hundredths from the file; west-positive radians inside.
    result.polygons.back().back().push_back(
        UnitVector(DegreesToRadians(lat * Hundredth), DegreesToRadians(-lon * Hundredth)));
  }
  if (in.bad()) return fail("read error");
  if (ringTooShort()) return fail("the last ring has fewer than 3 points");
  if (result.polygons.empty()) return fail("no polygon");
  return result;
}

}  // namespace orveltan
