// The WGS84 geodesics. GeographicLib takes east-positive longitudes: the sign changes here only.
#include "geo/ellipsoid.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <cmath>

namespace orveltan {
namespace {

constexpr double FullCircle = 360;

double Normalised(double degrees) {
  double d = std::fmod(degrees, FullCircle);
  if (d < 0) d += FullCircle;
  return d >= FullCircle ? 0 : d;
}

}  // namespace

EllipsoidPath EllipsoidInverse(double srcLat, double srcLon, double dstLat, double dstLon) {
  const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
  double metres = 0, azi1 = 0, azi2 = 0;
  double arc = wgs84.Inverse(srcLat, -srcLon, dstLat, -dstLon, metres, azi1, azi2);
  if (metres == 0) azi1 = 0;
  // The same geodesic the other way: back from the source over the rest of the auxiliary circle.
  GeographicLib::GeodesicLine line = wgs84.Line(srcLat, -srcLon, azi1);
  double lat = 0, lon = 0, azi = 0, back = 0;
  line.ArcPosition(arc - FullCircle, lat, lon, azi, back);
  return {Normalised(azi1), metres, Normalised(azi1 + 180), std::fabs(back)};
}

EllipsoidPoint EllipsoidDirect(double srcLat, double srcLon, double bearing, double metres) {
  double lat = 0, lonEast = 0;
  GeographicLib::Geodesic::WGS84().Direct(srcLat, -srcLon, bearing, metres, lat, lonEast);
  return {lat, lonEast == 0 ? 0 : -lonEast};
}

}  // namespace orveltan
