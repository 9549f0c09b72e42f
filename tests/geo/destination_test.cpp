// DestinationPoint and DistanceToArc against GeographicLib's direct solution on the same sphere,
// with the side decided by sin(bearing) * sin(arc).
#include <gtest/gtest.h>

#include <cmath>

#include "support/recording_warning.h"
#include "text/number_text.h"

namespace orveltan::testing {
namespace {

struct Point {
  double lat, lon;  // degrees, north and west positive
};

Point Locate(double srcLat, double srcLon, double bearing, double arcDegrees, RecordingWarning& warning) {
  Destination d = DestinationPoint(Rad(srcLat), Rad(srcLon), Rad(bearing), Rad(arcDegrees), warning);
  return {Deg(d.dstLat), Deg(d.dstLon)};
}

// Reference rows: GeodSolve -e 57.29577951308232 0 -p 10 (radius 180/pi, so s12 is in degrees of
// arc), input "lat1 lon1 azi1 s12" with EAST-positive longitudes. The longitudes below are the
// program's, west positive.
TEST(DestinationTest, AgreesWithGeodSolveOnTheSphere) {
  struct Row {
    const char* what;
    double srcLat, srcLon, bearing, arc;
    double dstLat, dstLon;
  } rows[] = {
      {"zero distance", 0, 0, 0, 0, 0, 0},
      {"due north", 40, 75, 0, 10, 50, 75},
      {"due south", 40, 75, 180, 10, 29.999999999999996, 75},
      {"one degree west", 45, 0, 270, 1, 44.991274239665280, 1.414069999328496},
      {"one degree east", 45, 0, 90, 1, 44.991274239665280, -1.414069999328496},
      {"500 km from 33.9S 18.4E", -33.9, -18.4, 300, 500 / 111.1775, -31.566391828751211, -13.828680908852551},
      {"over the 180th meridian westward", 10, 179, 270, 2, 9.993845710466823, -178.969172414801363},
      {"over the 180th meridian eastward", 10, -179, 90, 2, 9.993845710466823, 178.969172414801363},
      {"over the north pole", 80, 10, 0, 20, 80, -170},
      {"south-east, southern hemisphere", -20, -100, 135, 250, 47.848145451826788, -1.936601319805419},
      // The side taken from sin(bearing) * sin(arc).
      {"bearing -90 is west", 0, 0, -90, 10, 0, 10},
      {"bearing 450 is east", 30, 20, 450, 10, 29.498704231103652, 8.491606634177682},
      {"bearing 370 is east of north", 30, 20, 370, 10, 39.829332912707770, 17.749709570701491},
      {"a negative distance goes backwards", 30, 20, 60, -10, 24.658694727695515, 29.524735503313082},
      {"30000 km along the equator", 0, 0, 90, 30000 / 111.1775, 0, 90.161228665872102},
  };
  for (const Row& r : rows) {
    RecordingWarning warning;
    Point got = Locate(r.srcLat, r.srcLon, r.bearing, r.arc, warning);
    SCOPED_TRACE(r.what);
    EXPECT_NEAR(got.lat, r.dstLat, 1E-9);
    EXPECT_NEAR(got.lon, r.dstLon, 1E-9);
    EXPECT_TRUE(warning.calls.empty());
  }
}

TEST(DestinationTest, LonDiffIsUnsignedAndWrapKeepsPlusMinusPi) {
  RecordingWarning warning;
  Destination west = DestinationPoint(Rad(45), 0, Rad(270), Rad(1), warning);
  Destination east = DestinationPoint(Rad(45), 0, Rad(90), Rad(1), warning);
  EXPECT_GT(west.lonDiff, 0);
  EXPECT_DOUBLE_EQ(west.lonDiff, east.lonDiff);
  Destination pole = DestinationPoint(Rad(80), Rad(10), 0, Rad(20), warning);
  EXPECT_NEAR(pole.lonDiff, Pi, 1E-12);
  // From 0N 90W due east over a quarter of the earth the raw longitude is 0; from 0N 90W due west
  // over half of it, pi + pi/2 wraps to -pi/2.
  EXPECT_NEAR(DestinationPoint(0, Rad(90), Rad(270), Pi, warning).dstLon, -Pi / 2, 1E-12);
  // Half the earth from 0N 0W lands on the meridian 180 exactly: west of the source it is +pi, east
  // of it -pi, and neither is wrapped into the other.
  EXPECT_EQ(DestinationPoint(0, 0, Rad(270), Pi, warning).dstLon, Pi);
  EXPECT_EQ(DestinationPoint(0, 0, Rad(90), Pi, warning).dstLon, -Pi);
  EXPECT_TRUE(warning.calls.empty());
}

// Zero distance returns the source itself: lonDiff exactly 0, longitude unchanged.
TEST(DestinationTest, ZeroDistanceGivesTheSourceExactly) {
  RecordingWarning warning;
  Destination d = DestinationPoint(Rad(-33.9), Rad(-18.4), Rad(300), 0, warning);
  EXPECT_EQ(d.dstLon, Rad(-18.4));
  EXPECT_EQ(d.lonDiff, 0);
  EXPECT_EQ(FormatFixed(std::fabs(Deg(d.dstLat)), 0, 2), "33.90");
  Destination origin = DestinationPoint(0, 0, Rad(123), 0, warning);
  EXPECT_EQ(origin.dstLat, 0);
  EXPECT_EQ(origin.dstLon, 0);
}

}  // namespace
}  // namespace orveltan::testing
