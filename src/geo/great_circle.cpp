// The inverse great-circle problem: the arc between two points by the spherical law of cosines and
// the initial bearing from the same law solved for the angle at the source.
#include <cmath>

#include "geo/spherical.h"

namespace orveltan {

namespace {

// The sine and cosine of a latitude.
struct LatitudeTrig {
  double sin, cos;
};
LatitudeTrig TrigOf(double lat) { return {std::sin(lat), std::cos(lat)}; }

GreatCircle ArcOf(LatitudeTrig src, LatitudeTrig dst, double srcLon, double dstLon, RangeWarning& warning) {
  double lonDiff = srcLon - dstLon;
  double cosArc = (src.sin * dst.sin) + ((src.cos * dst.cos) * std::cos(lonDiff));
  return {lonDiff, ArcCos(cosArc, warning)};
}

double BearingOf(double srcLat, LatitudeTrig src, double sinDstLat, double lonDiff, double arc, RangeWarning& warning) {
  // Where the divisor cos srcLat * sin arc vanishes the formula has no bearing: the defined values.
  if (arc < UnresolvedAngle) return 0;                                    // coincident points
  if (std::fabs(src.cos) < UnresolvedAngle) return srcLat > 0 ? 180 : 0;  // every way is south (north)
  if (arc > Pi - UnresolvedAngle) return 0;                               // antipodes: every way leads there, north too

  double q = (sinDstLat - (src.sin * std::cos(arc))) / (src.cos * std::sin(arc));
  double bearing = (ArcCos(q, warning) * 180) / Pi;
  if (std::sin(lonDiff) < 0) bearing = 360 - bearing;
  return bearing;
}

}  // namespace

GreatCircle GreatCircleArc(double srcLat, double srcLon, double dstLat, double dstLon, RangeWarning& warning) {
  return ArcOf(TrigOf(srcLat), TrigOf(dstLat), srcLon, dstLon, warning);
}

double InitialBearing(double srcLat, double dstLat, double lonDiff, double arc, RangeWarning& warning) {
  return BearingOf(srcLat, TrigOf(srcLat), std::sin(dstLat), lonDiff, arc, warning);
}

GreatCirclePath InversePath(double srcLat, double srcLon, double dstLat, double dstLon, RangeWarning& warning) {
  const LatitudeTrig src = TrigOf(srcLat), dst = TrigOf(dstLat);
  const GreatCircle circle = ArcOf(src, dst, srcLon, dstLon, warning);
  return {circle, BearingOf(srcLat, src, dst.sin, circle.lonDiff, circle.arc, warning)};
}

double LongPathBearing(double bearing) { return std::fmod(bearing + 180, 360); }

double LongPathArc(double arc) { return 2 * Pi - arc; }

}  // namespace orveltan
