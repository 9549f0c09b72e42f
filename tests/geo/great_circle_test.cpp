// The inverse problem (GreatCircleArc, InitialBearing, InversePath, ArcToDistance) against
// GeographicLib on the same sphere.
#include <gtest/gtest.h>

#include <cmath>

#include "support/recording_warning.h"
#include "text/number_text.h"

namespace orveltan::testing {
namespace {

struct Inverse {
  double arcDegrees;
  double bearing;
};

// Points in degrees as typed: north and WEST positive.
Inverse Solve(double srcLat, double srcLon, double dstLat, double dstLon, RecordingWarning& warning) {
  GreatCircle gc = GreatCircleArc(Rad(srcLat), Rad(srcLon), Rad(dstLat), Rad(dstLon), warning);
  return {Deg(gc.arc), InitialBearing(Rad(srcLat), Rad(dstLat), gc.lonDiff, gc.arc, warning)};
}

// Reference rows: GeodSolve -i -e 57.29577951308232 0 -p 10 (radius 180/pi, so s12 is in degrees
// of arc), input "lat1 lon1 lat2 lon2" with EAST-positive longitudes; azi1 below 0 is given here
// plus 360. The longitudes below are the program's, west positive. Near 0 and 180 degrees one
// rounding unit of the arccosine's argument is about 1E-6 degrees of bearing, hence its tolerance.
TEST(GreatCircleTest, AgreesWithGeodSolveOnTheSphere) {
  struct Row {
    double srcLat, srcLon, dstLat, dstLon;
    double bearing, arc;
  } rows[] = {
      {0, 0, 0, 90, 270, 90},                                   // 0 0 0 -90
      {0, 0, 0, -90, 90, 90},                                   // 0 0 0 90
      {10, 20, 25, 20, 0, 15},                                  // along a meridian northward
      {25, 20, 10, 20, 180, 15},                                // and southward
      {10, 170, 10, -170, 271.753783458093466, 19.6931038797},  // across the 180th meridian westward
      {10, -170, 10, 170, 88.246216541906534, 19.6931038797},   // and eastward
      {42, 71, 52, 0, 52.203216073069875, 47.4496464849},
      {51.5, 0.13, 40.7, 74.0, 288.317493765913213, 50.0997106742},
      {-33.9, -18.4, 35.7, -139.7, 70.256948691040577, 132.5041460619},
      {60, -25, -45, -170, 69.943415297882254, 154.4204140954},
      {-10, 60, 20, -100, 60.277259489474474, 158.2792035269},
      {1, -2, 3, -4, 44.951998353879432, 2.8274936682},
      {-80, 150, -75, -30, 180, 25},  // over the south pole
  };
  for (const Row& r : rows) {
    RecordingWarning warning;
    Inverse got = Solve(r.srcLat, r.srcLon, r.dstLat, r.dstLon, warning);
    SCOPED_TRACE(::testing::Message() << r.srcLat << "," << r.srcLon << " to " << r.dstLat << "," << r.dstLon);
    EXPECT_NEAR(got.bearing, r.bearing, 1E-5);
    EXPECT_NEAR(got.arcDegrees, r.arc, 1E-9);
    EXPECT_TRUE(warning.calls.empty());
  }
}

// The one-pass inverse gives exactly what the arc and then the bearing give, the undefined
// bearings (coincident points, a source at a pole, antipodes) included.
TEST(GreatCircleTest, InversePathIsTheArcThenTheBearingExactly) {
  const double points[][4] = {{42, 71, 52, 0},
                              {-33.9, -18.4, 35.7, -139.7},
                              {10, 170, 10, -170},
                              {10, 20, 25, 20},
                              {45, 10, 45, 10},
                              {90, 0, -10, 30},
                              {-90, 0, 10, 30},
                              {30, 40, -30, -140},
                              {89.9999, 0, -89.9999, 179.9999},
                              {0, 0, 1E-9, 1E-9},
                              {-80, 150, -75, -30}};
  for (const auto& p : points) {
    RecordingWarning apart, together;
    const GreatCircle circle = GreatCircleArc(Rad(p[0]), Rad(p[1]), Rad(p[2]), Rad(p[3]), apart);
    const double bearing = InitialBearing(Rad(p[0]), Rad(p[2]), circle.lonDiff, circle.arc, apart);
    const GreatCirclePath path = InversePath(Rad(p[0]), Rad(p[1]), Rad(p[2]), Rad(p[3]), together);
    SCOPED_TRACE(::testing::Message() << p[0] << "," << p[1] << " to " << p[2] << "," << p[3]);
    EXPECT_EQ(path.circle.lonDiff, circle.lonDiff);
    EXPECT_EQ(path.circle.arc, circle.arc);
    EXPECT_EQ(path.bearing, bearing);
    EXPECT_EQ(together.calls.size(), apart.calls.size());
  }
}

TEST(GreatCircleTest, MeridianPathsPrintAsDueNorthAndSouth) {
  RecordingWarning warning;
  EXPECT_EQ(FormatFixed(Solve(10, 20, 25, 20, warning).bearing, 0, 2), "0.00");
  EXPECT_EQ(FormatFixed(Solve(25, 20, 10, 20, warning).bearing, 0, 2), "180.00");
  // Almost due north, very slightly west: just below 360; very slightly east: just above 0.
  double west = Solve(10, 20, 25, 20.00001, warning).bearing;
  double east = Solve(10, 20, 25, 19.99999, warning).bearing;
  EXPECT_LT(west, 360);
  EXPECT_EQ(FormatFixed(west, 0, 2), "360.00");
  EXPECT_GT(east, 0);
  EXPECT_EQ(FormatFixed(east, 0, 2), "0.00");
  // So close to north that the arccosine returns exactly 0: a west side then gives exactly 360.
  EXPECT_EQ(Solve(10, 20, 30, 20 + 1E-10, warning).bearing, 360.0);
  EXPECT_TRUE(warning.calls.empty());
}

TEST(GreatCircleTest, ArcToDistanceInEachUnit) {
  RecordingWarning warning;
  GreatCircle gc = GreatCircleArc(0, 0, 0, Rad(90), warning);
  EXPECT_NEAR(ArcToDistance(gc.arc, UnitsPerDegree(Unit::NauticalMiles)), 90 * 60.0359, 1E-9);
  EXPECT_NEAR(ArcToDistance(gc.arc, UnitsPerDegree(Unit::Kilometres)), 90 * 111.1775, 1E-9);
  EXPECT_NEAR(ArcToDistance(gc.arc, UnitsPerDegree(Unit::StatuteMiles)), 90 * 69.0826, 1E-9);
  // The inverse of DistanceToArc.
  EXPECT_NEAR(ArcToDistance(DistanceToArc(1234.5, Unit::Kilometres), UnitsPerDegree(Unit::Kilometres)), 1234.5, 1E-9);
}

}  // namespace
}  // namespace orveltan::testing
