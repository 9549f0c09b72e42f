// Maidenhead locators: each pair of characters divides the area of the pair before it.
#include "geo/maidenhead.h"

#include <cmath>

namespace orveltan {
namespace {

// One level of the grid: how many parts, and its first character.
struct Level {
  int parts;
  char first;
};
constexpr Level Levels[] = {{18, 'A'}, {10, '0'}, {24, 'A'}, {10, '0'}, {24, 'A'}};
constexpr double LonSpan = 360, LatSpan = 180;

int LevelIndex(char c, const Level& level) {
  char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  int index = upper - level.first;
  return index >= 0 && index < level.parts ? index : -1;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool HasLocatorShape(std::string_view text) {
  if (text.size() > MaxLocatorLength) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digits = Levels[i / 2].first == '0';
    if (digits ? !(text[i] >= '0' && text[i] <= '9') : !IsLetter(text[i])) return false;
  }
  return true;
}

std::string LocatorRule() {
  // The field, the square and the subsquare; the levels after them repeat the last two.
  std::string rule = "pairs of";
  for (std::size_t k = 0; k < 3; ++k) {
    const Level& level = Levels[k];
    rule += k == 0 ? " " : ", ";
    rule += level.first == '0' ? "digits " : "letters ";
    rule += level.first;
    rule += '-';
    rule += static_cast<char>(level.first + level.parts - 1);
  }
  return rule;
}

std::optional<LocatorPoint> LocatorCentre(std::string_view locator) {
  const std::size_t length = locator.size();
  if (length < 2 || length > MaxLocatorLength || length % 2 != 0) return std::nullopt;
  double east = 0, north = 0;  // from the south-west corner, degrees
  double lonSize = LonSpan, latSize = LatSpan;
  for (std::size_t pair = 0; pair < length / 2; ++pair) {
    const Level& level = Levels[pair];
    int x = LevelIndex(locator[2 * pair], level);
    int y = LevelIndex(locator[2 * pair + 1], level);
    if (x < 0 || y < 0) return std::nullopt;
    lonSize /= level.parts;
    latSize /= level.parts;
    east += x * lonSize;
    north += y * latSize;
  }
  return LocatorPoint{north + latSize / 2 - 90, -(east + lonSize / 2 - 180)};
}

std::size_t PointLocator(double lat, double lon, std::size_t length, char* out) {
  length = length < 2 ? 2 : (length > MaxLocatorLength ? MaxLocatorLength : length - length % 2);
  double east = 180 - lon;  // 0..360 from 180W; fmod only where it changes the value
  if (!(east >= 0 && east < LonSpan)) east = std::fmod(east, LonSpan);
  if (east < 0) east += LonSpan;
  if (east >= LonSpan) east = 0;
  double north = lat + 90;
  north = north < 0 ? 0 : (north > LatSpan ? LatSpan : north);
  double lonSize = LonSpan, latSize = LatSpan;
  for (std::size_t pair = 0; pair < length / 2; ++pair) {
    const Level& level = Levels[pair];
    lonSize /= level.parts;
    latSize /= level.parts;
    // The northern edge (latitude 90) and rounding at an edge stay in the last part.
    // Truncation, not floor: the two differ only below 0, which the bounds below make 0 either way.
    int x = static_cast<int>(east / lonSize);
    int y = static_cast<int>(north / latSize);
    x = x < 0 ? 0 : (x >= level.parts ? level.parts - 1 : x);
    y = y < 0 ? 0 : (y >= level.parts ? level.parts - 1 : y);
    east -= x * lonSize;
    north -= y * latSize;
    char first = pair >= 2 && level.first == 'A' ? 'a' : level.first;
    out[2 * pair] = static_cast<char>(first + x);
    out[2 * pair + 1] = static_cast<char>(first + y);
  }
  return length;
}

}  // namespace orveltan
