// Bearing, distance and destination on the WGS84 ellipsoid (through GeographicLib), for the
// command line's --earth wgs84. Degrees and metres; latitude north positive, longitude WEST
// positive as everywhere in geo/.
#pragma once

#include "geo/units.h"

namespace orveltan {

// Metres in one unit: kilometres 1000, nautical miles 1852 (the international nautical mile),
// statute miles 1609.344.
constexpr double MetresPerUnit(Unit unit) { return FactsOf(unit).metres; }

struct EllipsoidPath {
  double bearing;      // initial azimuth, degrees 0..360 (0 for coincident points)
  double metres;       // the geodesic's length
  double longBearing;  // (bearing + 180) mod 360
  double longMetres;   // the rest of the same geodesic: 360 degrees of its auxiliary-sphere arc
                       // less the short path's, walked backwards from the source
};
EllipsoidPath EllipsoidInverse(double srcLat, double srcLon, double dstLat, double dstLon);

struct EllipsoidPoint {
  double lat;
  double lon;  // west positive, -180..180
};
// The point reached from the source along the geodesic of initial azimuth `bearing` degrees over
// `metres` (negative goes backwards).
EllipsoidPoint EllipsoidDirect(double srcLat, double srcLon, double bearing, double metres);

}  // namespace orveltan
