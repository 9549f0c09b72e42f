// The one-hop wave angle: the elevation at which a ray leaves the ground to meet a reflection point
// at the layer height above the path's midpoint (triangle: earth centre, transmitter, reflection).
//
// R earth radius, theta half arc, h layer height, S transmitter to reflection point, k cosine of
// the elevation; law of cosines for S, law of sines for k.
#include <cmath>

#include "geo/spherical.h"

namespace orveltan {

WaveAngleResult WaveAngle(double halfArc, double height, RangeWarning& warning) {
  const double r = EarthRadius;
  const double h = height;
  double cosArc = std::cos(halfArc);
  double horizonHeight = (1 / cosArc - 1) * r;
  bool belowHorizon = h < horizonHeight;
  // Half the earth or more: the reflection point lies beyond the horizon for every height above -R,
  // which the horizon height (now zero or negative) no longer says.
  if (cosArc <= 0) belowHorizon = (r + h) * cosArc < r;

  double squared = ((2 * r) * (r + h)) * (1 - cosArc) + h * h;
  double k;
  if (!std::isfinite(squared)) {
    // The layer is, to a double, infinitely high (or deep): the ray is the midpoint's vertical.
    k = h > 0 ? std::sin(halfArc) : -std::sin(halfArc);
  } else if (squared <= 0) {
    // Zero up to rounding only where the reflection point is the transmitter: no direction at all.
    return {0, false};
  } else {
    k = ((r + h) * std::sin(halfArc)) / std::sqrt(squared);
  }
  return {ArcCos(k, warning) * 180 / Pi, belowHorizon};
}

double SignedAngle(const WaveAngleResult& angle) {
  return angle.BelowHorizon ? -angle.RadiationAngle : angle.RadiationAngle;
}

HopsResult FewestHops(double halfArc, double height, double minAngle, RangeWarning& warning) {
  HopsResult hops{0, halfArc, {0, false}};
  for (int count = 2; count <= MaxHops; ++count) {
    hops.halfArc = halfArc / count;
    hops.angle = WaveAngle(hops.halfArc, height, warning);
    // Below the horizon is below every least angle of 0 or more, also where the angle rounds to 0
    // (a layer at the ground, short hops).
    const bool below = hops.angle.BelowHorizon && minAngle >= 0;
    if (!below && SignedAngle(hops.angle) >= minAngle) {
      hops.count = count;
      return hops;
    }
  }
  return hops;
}

}  // namespace orveltan
