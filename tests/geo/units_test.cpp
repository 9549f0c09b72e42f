// The unit table and the conversions between typed numbers, arcs and statute miles.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "geo/spherical.h"

namespace orveltan {
namespace {

TEST(UnitsTest, OneDegreeOfArcInEachUnit) {
  EXPECT_EQ(UnitsPerDegree('M'), 69.0826);
  EXPECT_EQ(UnitsPerDegree('N'), 60.0359);
  EXPECT_EQ(UnitsPerDegree('K'), 111.1775);
  EXPECT_EQ(UnitsPerDegree('\0'), 69.0826);  // never a zero divisor
  EXPECT_EQ(EarthRadius, 3958.14);
  // One degree typed in any unit spans one degree of arc.
  for (char unit : {'M', 'N', 'K'}) EXPECT_DOUBLE_EQ(DistanceToArc(UnitsPerDegree(unit), unit), Pi / 180) << unit;
  EXPECT_DOUBLE_EQ(DistanceToArc(60.0359, 'N'), DistanceToArc(69.0826, 'M'));
}

TEST(UnitsTest, OrderOfEvaluation) {
  EXPECT_EQ(DistanceToArc(500, 'K'), 500 * Pi / 180 / 111.1775);
  EXPECT_EQ(PathToHalfArc(900, 'M'), Pi * 900 / 360 / 69.0826);
  EXPECT_EQ(DegreesToRadians(41.93), 41.93 * Pi / 180);
  EXPECT_EQ(RadiansToDegrees(0.7318), 0.7318 * 180 / Pi);
  // A height in K or N goes through degrees of arc, the multiplication first.
  EXPECT_EQ(HeightToStatuteMiles(100, 'K'), 100 * 69.0826 / 111.1775);
  EXPECT_EQ(HeightToStatuteMiles(100, 'N'), 100 * 69.0826 / 60.0359);
  EXPECT_EQ(HeightToStatuteMiles(123.456, 'M'), 123.456);
}

// Typed numbers up to the largest double: the division comes first and the value survives.
TEST(UnitsTest, HugeNumbersStayFinite) {
  EXPECT_DOUBLE_EQ(DegreesToRadians(DBL_MAX), DBL_MAX / 180 * Pi);
  EXPECT_DOUBLE_EQ(DegreesToRadians(-DBL_MAX), -DBL_MAX / 180 * Pi);
  EXPECT_DOUBLE_EQ(DistanceToArc(DBL_MAX, 'N'), DBL_MAX / 180 / 60.0359 * Pi);
  EXPECT_DOUBLE_EQ(PathToHalfArc(-DBL_MAX, 'K'), Pi * (-DBL_MAX / 360 / 111.1775));
  EXPECT_DOUBLE_EQ(HeightToStatuteMiles(1E307, 'K'), 1E307 / 111.1775 * 69.0826);
  // Beyond the range of a double in statute miles: the largest double of that sign.
  EXPECT_EQ(HeightToStatuteMiles(DBL_MAX, 'N'), DBL_MAX);
  EXPECT_EQ(HeightToStatuteMiles(-DBL_MAX, 'N'), -DBL_MAX);
  EXPECT_DOUBLE_EQ(RadiansToDegrees(1E307), 1E307 / Pi * 180);
  EXPECT_EQ(RadiansToDegrees(DBL_MAX), DBL_MAX);
}

}  // namespace
}  // namespace orveltan
