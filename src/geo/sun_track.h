// The Sun's place over a span of days, for the searches of sun.cpp and sun_windows.cpp (inside
// geo/ only). The apparent declination and right ascension from the CIO come from ERFA at 0h UTC
// of each day and are interpolated between (three days, a quadratic: within 0.01" of the direct
// value), so a search over a day costs a few full computations of the place instead of hundreds.
#pragma once

#include <vector>

#include "geo/sun.h"

namespace orveltan {

// A direction from the earth's centre: x towards latitude 0 longitude 0, y towards 90 degrees
// east, z towards the north pole.
struct SunVector {
  double x, y, z;
};

// A point of the earth as the searches take it.
struct Observer {
  SunVector up;  // the unit vector of its latitude and longitude
};
Observer ObserverAt(double lat, double lon);

class SunTrack {
 public:
  // A track that answers for every time in [from, to].
  SunTrack(UtcTime from, UtcTime to);
  // The unit vector towards the sub-solar point.
  SunVector Towards(UtcTime time) const;
  // The Sun's altitude at a point (degrees).
  double Altitude(const Observer& at, UtcTime time) const;

 private:
  struct Node {
    double ra, dec;  // degrees; ra from the CIO
  };
  long firstDay_;
  std::vector<Node> nodes_;
};

// The sine of an altitude in degrees, for comparisons with the dot product of two unit vectors.
double SineOfAltitude(double degrees);
double Dot(const SunVector& a, const SunVector& b);

}  // namespace orveltan
