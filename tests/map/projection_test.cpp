// The azimuthal equidistant projection: a point at bearing b and distance d from the centre lands
// at the angle b from the top and the radius d; the antipode on the rim; centres at the poles.
#include <gtest/gtest.h>

#include <cmath>

#include "map/projection.h"
#include "support/recording_warning.h"

namespace orveltan::testing {
namespace {

// The angle from the top, clockwise, in degrees -180..180.
double AngleFromTop(PlanePoint p) { return Deg(std::atan2(p.x, p.y)); }
// The difference of two angles in degrees, -180..180.
double Turn(double a, double b) { return std::remainder(a - b, 360); }

TEST(ProjectionTest, BearingIsTheAngleAndDistanceTheRadius) {
  struct Case {
    const char* what;
    double lat, lon, bearing, arc;  // degrees, longitude west positive
  } cases[] = {
      {"north-east quarter", 42.5, 71, 52.4, 48},      {"south-east quarter", 42.5, 71, 130, 90},
      {"south-west quarter", -33.9, -18.4, 200, 120},  {"north-west quarter", -33.9, -18.4, 300, 30},
      {"close to the centre", 10, 179, 75, 0.01},      {"close to the antipode", 40, 4, 160, 179.9},
      {"across the 180th meridian", 10, 179, 270, 20}, {"from the north pole", 90, 30, 45, 60},
      {"from the south pole", -90, -120, 300, 100},
  };
  for (const Case& c : cases) {
    RecordingWarning warning;
    Destination d = DestinationPoint(Rad(c.lat), Rad(c.lon), Rad(c.bearing), Rad(c.arc), warning);
    AzimuthalProjection projection(Rad(c.lat), Rad(c.lon));
    PlanePoint p = projection.Project(UnitVector(d.dstLat, d.dstLon));
    EXPECT_NEAR(std::hypot(p.x, p.y), Rad(c.arc), 1E-9) << c.what;
    EXPECT_NEAR(Turn(AngleFromTop(p), c.bearing), 0, c.arc < 0.1 ? 1E-5 : 1E-7) << c.what;
    Vec3 back = projection.PointAt(Rad(c.bearing), Rad(c.arc));
    EXPECT_NEAR(ArcBetween(back, UnitVector(d.dstLat, d.dstLon)), 0, 1E-9) << c.what;
  }
}

TEST(ProjectionTest, TheAntipodeIsOnTheRimAndThePoleCentresLookAlongTheirMeridian) {
  for (double lat : {0.0, 42.5, -90.0, 90.0}) {
    AzimuthalProjection projection(Rad(lat), Rad(71));
    PlanePoint rim = projection.Project(UnitVector(Rad(-lat), Rad(71 - 180)));
    EXPECT_NEAR(std::hypot(rim.x, rim.y), Pi, 1E-12) << lat;
    PlanePoint centre = projection.Project(projection.Centre());
    EXPECT_NEAR(std::hypot(centre.x, centre.y), 0, 1E-12) << lat;
  }
  // The antipode exactly, where every bearing leads: the top of the rim.
  PlanePoint top = AzimuthalProjection(0, 0).Project({-1, 0, 0});
  EXPECT_EQ(top.x, 0);
  EXPECT_DOUBLE_EQ(top.y, Pi);
  // From the north pole the top is the meridian opposite the centre's own and 90E lies to the right
  // (seen from above the pole); from the south pole the top is its own meridian and 90E again to
  // the right, as the destination from a pole has it.
  AzimuthalProjection north(Rad(90), Rad(0)), south(Rad(-90), Rad(0));
  EXPECT_NEAR(Turn(AngleFromTop(north.Project(UnitVector(Rad(60), Rad(180)))), 0), 0, 1E-9);
  EXPECT_NEAR(Turn(AngleFromTop(north.Project(UnitVector(Rad(60), Rad(-90)))), 90), 0, 1E-9);
  EXPECT_NEAR(Turn(AngleFromTop(south.Project(UnitVector(Rad(-60), Rad(0)))), 0), 0, 1E-9);
  EXPECT_NEAR(Turn(AngleFromTop(south.Project(UnitVector(Rad(-60), Rad(-90)))), 90), 0, 1E-9);
}

}  // namespace
}  // namespace orveltan::testing
