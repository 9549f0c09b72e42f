// Inputs where the formulas define nothing, and numbers at the edge of the real range: every result
// is finite and is the value the core documents (the geometric limit where there is one).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "support/recording_warning.h"

namespace orveltan::testing {
namespace {

// Points in degrees: north and west positive.
TEST(DegenerateTest, InverseProblem) {
  struct Case {
    const char* what;
    double srcLat, srcLon, dstLat, dstLon;
    double arc, bearing;
  } cases[] = {
      {"coincident points", 40, 75, 40, 75, 0, 0},
      {"coincident at the north pole", 90, 0, 90, 0, 0, 0},
      {"coincident at the north pole, other longitude", 90, 0, 90, 120, 0, 0},
      {"north pole to anywhere", 90, 0, 10, -30, 80, 180},
      {"north pole to the south pole", 90, 0, -90, 0, 180, 180},
      {"south pole to anywhere", -90, 10, 10, -30, 100, 0},
      {"antipodes", 10, 20, -10, -160, 180, 0},
      {"antipodes on the equator", 0, 0, 0, 180, 180, 0},
      {"antipodes across the date line", -35, -170, 35, 10, 180, 0},
  };
  for (const Case& c : cases) {
    RecordingWarning warning;
    GreatCircle gc = GreatCircleArc(Rad(c.srcLat), Rad(c.srcLon), Rad(c.dstLat), Rad(c.dstLon), warning);
    double bearing = InitialBearing(Rad(c.srcLat), Rad(c.dstLat), gc.lonDiff, gc.arc, warning);
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(Deg(gc.arc), c.arc, 1E-6);
    EXPECT_EQ(bearing, c.bearing);
    EXPECT_TRUE(warning.calls.empty());
  }
}

// A source at a pole takes the bearing against its own meridian, as GeographicLib does
// (GeodSolve -e 57.29577951308232 0 -p 10: "90 -10 150 80" gives 10 20, "-90 -10 30 80" gives
// -10 20, "90 -10 150 -80" gives 10 -160; east positive there). A destination at a pole keeps the
// source's longitude.
TEST(DegenerateTest, DirectProblem) {
  struct Case {
    const char* what;
    double srcLat, srcLon, bearing, arc;
    double dstLat, dstLon;
  } cases[] = {
      {"from the north pole", 90, 10, 150, 80, 10, -20},
      {"from the south pole", -90, 10, 30, 80, -10, -20},
      {"from the north pole, backwards", 90, 10, 150, -80, 10, 160},
      {"from the north pole along its meridian", 90, 10, 180, 30, 60, 10},
      {"from the north pole past the south pole", 90, 10, 180, 200, -70, -170},
      {"nowhere from the north pole", 90, 10, 77, 0, 90, 10},
      {"north pole to south pole", 90, 10, 77, 180, -90, 10},
      {"up a meridian to the north pole", 80, 10, 0, 10, 90, 10},
      {"down a meridian to the south pole", -60, -30, 180, 30, -90, -30},
      {"over the north pole to the south pole", 60, -30, 0, 210, -90, -30},
  };
  for (const Case& c : cases) {
    RecordingWarning warning;
    Destination d = DestinationPoint(Rad(c.srcLat), Rad(c.srcLon), Rad(c.bearing), Rad(c.arc), warning);
    SCOPED_TRACE(c.what);
    // A latitude at a pole is the arcsine's, within rounding of 90.
    EXPECT_NEAR(Deg(d.dstLat), c.dstLat, 1E-5);
    EXPECT_NEAR(Deg(d.dstLon), c.dstLon, 1E-9);
    EXPECT_GE(d.lonDiff, 0);
    EXPECT_LE(d.lonDiff, Pi);
    EXPECT_TRUE(warning.calls.empty());
  }
}

// Numbers typed up to the largest double, through the same conversions the screens use.
TEST(DegenerateTest, HugeBearingsAndDistancesGiveAFinitePoint) {
  struct Case {
    double bearing, distance;
  } cases[] = {
      {DBL_MAX, 100}, {-DBL_MAX, 100}, {45, DBL_MAX}, {45, -DBL_MAX}, {DBL_MAX, DBL_MAX}, {1E300, 1E300}, {1E20, 1E20},
  };
  for (const Case& c : cases) {
    RecordingWarning warning;
    double arc = DistanceToArc(c.distance, Unit::Kilometres);
    Destination d = DestinationPoint(Rad(42.4), Rad(71.1), DegreesToRadians(c.bearing), arc, warning);
    SCOPED_TRACE(::testing::Message() << c.bearing << " " << c.distance);
    EXPECT_TRUE(std::isfinite(arc));
    EXPECT_TRUE(std::isfinite(d.dstLat) && std::isfinite(d.dstLon) && std::isfinite(d.lonDiff));
    EXPECT_LE(std::fabs(d.dstLat), Pi / 2);
    EXPECT_LE(std::fabs(d.dstLon), Pi);
  }
}

// Path lengths and layer heights in statute miles; the angle signed as the screen shows it.
TEST(DegenerateTest, WaveAngle) {
  const double r = EarthRadius;
  const double circumference = 360 * UnitsPerDegree(Unit::StatuteMiles);
  struct Case {
    const char* what;
    double path, height;
    double signedAngle;
  } cases[] = {
      {"path 0 under a layer at height 0", 0, 0, 0},
      {"half the earth", circumference / 2, 250, -std::atan2(r, (r + 250)) * 180 / Pi},
      {"three quarters of the earth", circumference * 0.75, 250,
       -std::atan2(r - (r + 250) * std::cos(3 * Pi / 4), (r + 250) * std::sin(3 * Pi / 4)) * 180 / Pi},
      {"the whole earth", circumference, 250, -90},
      {"a layer infinitely high", 900, DBL_MAX, 90 - 900 / UnitsPerDegree(Unit::StatuteMiles) / 2},
      {"a layer infinitely deep", 900, -DBL_MAX, -(90 + 900 / UnitsPerDegree(Unit::StatuteMiles) / 2)},
      {"a layer infinitely high straight up", 0, DBL_MAX, 90},
  };
  for (const Case& c : cases) {
    RecordingWarning warning;
    WaveAngleResult w = WaveAngle(PathToHalfArc(c.path, Unit::StatuteMiles), c.height, warning);
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(std::isfinite(w.RadiationAngle));
    EXPECT_NEAR(w.BelowHorizon ? -w.RadiationAngle : w.RadiationAngle, c.signedAngle, 1E-6);
    EXPECT_TRUE(warning.calls.empty());
  }
  // Paths and heights up to the largest double, in every unit: always a finite angle, and no
  // warning line.
  for (double path : {DBL_MAX, -DBL_MAX, 1E300, 0.0})
    for (double height : {DBL_MAX, -DBL_MAX, 1E200, -2 * r, 0.0})
      for (Unit unit : AllUnits) {
        RecordingWarning warning;
        WaveAngleResult w = WaveAngle(PathToHalfArc(path, unit), HeightToStatuteMiles(height, unit), warning);
        EXPECT_TRUE(std::isfinite(w.RadiationAngle)) << path << " " << height << FactsOf(unit).symbol;
        EXPECT_TRUE(warning.calls.empty()) << path << " " << height << FactsOf(unit).symbol;
      }
}

}  // namespace
}  // namespace orveltan::testing
