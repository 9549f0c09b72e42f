// The direct great-circle problem: the point reached along a bearing over an arc, with the side
// taken from the sign of sin(bearing) * sin(arc) and the longitude wrapped into -pi..pi.
#include <cmath>

#include "geo/spherical.h"

namespace orveltan {
namespace {

bool AtPole(double lat) { return std::fabs(std::cos(lat)) < UnresolvedAngle; }

// From a source at a pole the bearing is taken against the source's own meridian (the limit of a
// source approaching the pole along srcLon): from the north pole bearing b reaches the meridian
// srcLon - pi + b, from the south pole srcLon - b; a negative sin(arc) means the far side of the
// circle, the opposite meridian.
double MeridianFromPole(double srcLat, double srcLon, double bearing, double arc) {
  double meridian = srcLat > 0 ? srcLon - Pi + bearing : srcLon - bearing;
  if (std::sin(arc) < 0) meridian += Pi;
  return std::remainder(meridian, 2 * Pi);
}

}  // namespace

Destination DestinationPoint(double srcLat, double srcLon, double bearing, double arc, RangeWarning& warning) {
  double dstLat =
      ArcSin((std::cos(srcLat) * std::cos(bearing)) * std::sin(arc) + std::sin(srcLat) * std::cos(arc), warning);

  // The pole has every longitude: keep the source's.
  if (AtPole(dstLat)) return {dstLat, srcLon, 0};
  if (AtPole(srcLat)) {
    double dstLon = MeridianFromPole(srcLat, srcLon, bearing, arc);
    return {dstLat, dstLon, std::fabs(std::remainder(dstLon - srcLon, 2 * Pi))};
  }

  double lonDiff =
      ArcCos((std::cos(arc) - std::sin(srcLat) * std::sin(dstLat)) / (std::cos(srcLat) * std::cos(dstLat)), warning);
  // West is positive: moving west adds, moving east subtracts.
  double dstLon = std::sin(bearing) * std::sin(arc) < 0 ? srcLon + lonDiff : srcLon - lonDiff;
  if (dstLon > Pi) dstLon -= 2 * Pi;
  if (dstLon < -Pi) dstLon += 2 * Pi;
  return {dstLat, dstLon, lonDiff};
}

}  // namespace orveltan
