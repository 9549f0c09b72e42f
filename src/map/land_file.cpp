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

// The file read so far, and whether its points go to a line or to a ring.
struct Taken {
  LandFile& file;
  bool inLine = false;
};

bool RingTooShort(const Taken& taken) {
  if (taken.inLine) return taken.file.lines.back().size() < 2;
  const std::vector<LandPolygon>& polygons = taken.file.polygons;
  return !polygons.empty() && !polygons.back().empty() && polygons.back().back().size() < 3;
}

bool IsKeyword(std::string_view line) { return line == "P" || line == "R" || line == "L"; }

// Takes one line that is not a comment; what is wrong with it, or nothing.
std::string TakeLine(std::string_view line, Taken& taken) {
  std::vector<LandPolygon>& polygons = taken.file.polygons;
  if (IsKeyword(line)) {
    if (RingTooShort(taken))
      return taken.inLine ? "the line before has fewer than 2 points" : "the ring before has fewer than 3 points";
    taken.inLine = line == "L";
    if (line == "L") {
      taken.file.lines.emplace_back();
    } else if (line == "P") {
      polygons.emplace_back();
    } else {
      if (polygons.empty()) return "a ring before the first polygon";
      polygons.back().emplace_back();
    }
    return "";
  }
  int lon = 0, lat = 0;
  if (!ReadInt(line, lon) || !ReadInt(line, lat) || !line.empty()) return "expected P, R, L or two whole numbers";
  if (std::abs(lon) > 180 * HundredthsPerDegree || std::abs(lat) > 90 * HundredthsPerDegree)
    return "a point outside -18000..18000 and -9000..9000";
  if (!taken.inLine && (polygons.empty() || polygons.back().empty())) return "a point before the first ring";
  // East-positive hundredths from the file; west-positive radians inside.
  Vec3 point = UnitVector(DegreesToRadians(lat * Hundredth), DegreesToRadians(-lon * Hundredth));
  (taken.inLine ? taken.file.lines.back() : polygons.back().back()).push_back(point);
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
  Taken taken{result};
  std::string error;
  int number = 0;
  std::size_t points = 0;
  while (!bytes.empty()) {
    std::string_view line = NextLine(bytes);
    ++number;
    if (line.empty() || line[0] == '#') continue;
    if (!IsKeyword(line)) ++points;
    if (points > MaxLandPoints) continue;  // past the limit the points are only counted, for the message
    error = TakeLine(line, taken);
    if (!error.empty()) break;
  }
  if (points > MaxLandPoints) {
    result.polygons.clear();
    result.lines.clear();
    result.error = std::to_string(points) + " points, more than the " + std::to_string(MaxLandPoints) + " a map draws";
    return result;
  }
  if (error.empty() && RingTooShort(taken))
    error = taken.inLine ? "the last line has fewer than 2 points" : "the last ring has fewer than 3 points";
  if (error.empty() && result.polygons.empty() && result.lines.empty()) error = "no polygon";
  if (!error.empty()) {
    result.polygons.clear();
    result.lines.clear();
    result.error = "line " + std::to_string(number) + ": " + error;
  }
  return result;
}

}  // namespace orveltan
