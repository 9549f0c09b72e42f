// Placing labels clear of one another (see label_place.h).
#include "map/label_place.h"

#include <algorithm>
#include <cmath>

namespace orveltan {
namespace {

// The gap between a marker and a label beside it, in pixels.
constexpr double Gap = 6;
// The steps back along the path, and the distances out from the marker, of the places a label
// tries once the places beside its marker are taken.
constexpr double PathStep = 14;
constexpr int PathSteps = 14;
constexpr double Rings[] = {16, 28, 42, 58, 78, 100, 125};
constexpr int Directions = 16;
constexpr int NearRings = 3;  // of Rings, tried before the path
constexpr double TwoPi = 6.283185307179586;

// The eight boxes beside a point: on the preferred side first, then the other, then above and below.
std::vector<Box> Beside(double x, double y, double w, double h, bool right) {
  Box onRight{x + Gap, y - h / 2, x + Gap + w, y + h / 2};
  Box onLeft{x - Gap - w, y - h / 2, x - Gap, y + h / 2};
  Box upRight{x + Gap / 2, y - Gap / 2 - h, x + Gap / 2 + w, y - Gap / 2};
  Box downRight{x + Gap / 2, y + Gap / 2, x + Gap / 2 + w, y + Gap / 2 + h};
  Box upLeft{x - Gap / 2 - w, y - Gap / 2 - h, x - Gap / 2, y - Gap / 2};
  Box downLeft{x - Gap / 2 - w, y + Gap / 2, x - Gap / 2, y + Gap / 2 + h};
  Box above{x - w / 2, y - Gap - h, x + w / 2, y - Gap};
  Box below{x - w / 2, y + Gap, x + w / 2, y + Gap + h};
  if (right) return {onRight, upRight, downRight, onLeft, upLeft, downLeft, above, below};
  return {onLeft, upLeft, downLeft, onRight, upRight, downRight, above, below};
}

// The boxes centred on points round the marker, nearer ones first.
std::vector<Box> Around(double x, double y, double w, double h) {
  std::vector<Box> out;
  for (double r : Rings)
    for (int k = 0; k < Directions; ++k) {
      double a = TwoPi * k / Directions;
      double cx = x + (r + w / 2) * std::cos(a), cy = y + (r + h / 2) * std::sin(a);
      out.push_back({cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2});
    }
  return out;
}

// The point of a box's edge nearest to (x, y).
void NearestOnEdge(const Box& box, double x, double y, double& ex, double& ey) {
  ex = std::clamp(x, box.left, box.right);
  ey = std::clamp(y, box.top, box.bottom);
}

}  // namespace

Box BoxAround(double x, double y, double halfSize) { return {x - halfSize, y - halfSize, x + halfSize, y + halfSize}; }

bool LabelPlacer::Free(const Box& box) const {
  if (!box.Within(bounds_)) return false;
  return std::none_of(taken_.begin(), taken_.end(), [&](const Box& t) { return t.Meets(box); });
}

std::optional<PlacedLabel> LabelPlacer::Place(double x, double y, double width, double height, double dx, double dy,
                                              double reach, bool right) {
  auto take = [&](const Box& box, bool moved) {
    taken_.push_back(box);
    PlacedLabel label{box, moved, 0, 0};
    if (moved) NearestOnEdge(box, x, y, label.leaderX, label.leaderY);
    return label;
  };
  for (const Box& box : Beside(x, y, width, height, right))
    if (Free(box)) return take(box, false);
  // A little way out round the marker, then back along the path towards the centre (beside each
  // point of it), then farther out round the marker.
  std::vector<Box> around = Around(x, y, width, height);
  const std::ptrdiff_t nearby = std::ptrdiff_t{NearRings} * Directions;
  for (auto box = around.begin(); box != around.begin() + nearby; ++box)
    if (Free(*box)) return take(*box, true);
  for (int i = 1; i <= PathSteps && PathStep * i < reach; ++i)
    for (const Box& box : Beside(x - dx * PathStep * i, y - dy * PathStep * i, width, height, right))
      if (Free(box)) return take(box, true);
  for (auto box = around.begin() + nearby; box != around.end(); ++box)
    if (Free(*box)) return take(*box, true);
  return std::nullopt;
}

}  // namespace orveltan
