// The inverse great-circle problem: the arc between two points by the spherical law of cosines and
// the initial bearing from the same law solved for the angle at the source.
#include <cmath>

#include "geo/spherical.h"

namespace orveltan {

GreatCircle GreatCircleArc(double srcLat, double srcLon, double dstLat, double dstLon, RangeWarning& warning) {
  double lonDiff = srcLon - dstLon;
  double cosArc = (std::sin(srcLat) * std::sin(dstLat)) + ((std::cos(srcLat) * std::cos(dstLat)) * std::cos(lonDiff));
  return {lonDiff, ArcCos(cosArc, warning)};
}

double InitialBearing(double srcLat, double dstLat, double lonDiff, double arc, RangeWarning& warning) {
  // Where the divisor cos srcLat * sin arc vanishes the formula has no bearing: the defined values.
  if (arc < UnresolvedAngle) return 0;                                             // coincident points
  if (std::fabs(std::cos(srcLat)) < UnresolvedAngle) return srcLat > 0 ? 180 : 0;  // every way is south (north)
  if (arc > Pi - UnresolvedAngle) return 0;  // antipodes: every way leads there, north too

  double q = (std::sin(dstLat) - (std::sin(srcLat) * std::cos(arc))) / (std::cos(srcLat) * std::sin(arc));
  double bearing = (ArcCos(q, warning) * 180) / Pi;
  if (std::sin(lonDiff) < 0) bearing = 360 - bearing;
  return bearing;
}

double LongPathBearing(double bearing) { return std::fmod(bearing + 180, 360); }

double LongPathArc(double arc) { return 2 * Pi - arc; }

}  // namespace orveltan
