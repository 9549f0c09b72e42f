// The unit table and the conversions between typed numbers, arcs and statute miles.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "geo/spherical.h"

namespace orveltan {
namespace {

TEST(UnitsTest, OneDegreeOfArcInEachUnit) {
  EXPECT_EQ(UnitsPerDegree(Unit::StatuteMiles), 69.0826);
  EXPECT_EQ(UnitsPerDegree(Unit::NauticalMiles), 60.0359);
  EXPECT_EQ(UnitsPerDegree(Unit::Kilometres), 111.1775);
  // The wave angle's earth is the great-circle screens' earth: one degree of its circumference is
  // the statute-mile length of a degree.
  EXPECT_NEAR(EarthRadius * Pi / 180, UnitsPerDegree(Unit::StatuteMiles), 1E-3);
  // One degree typed in any unit spans one degree of arc.
  for (Unit unit : AllUnits)
    EXPECT_DOUBLE_EQ(DistanceToArc(UnitsPerDegree(unit), unit), Pi / 180) << FactsOf(unit).symbol;
  EXPECT_DOUBLE_EQ(DistanceToArc(60.0359, Unit::NauticalMiles), DistanceToArc(69.0826, Unit::StatuteMiles));
}

// Each conversion in its fixed order, at an argument where every other order of the same operations
// gives another double, so that a reordering fails here.
TEST(UnitsTest, OrderOfEvaluation) {
  const double km = 365, miles = 178, degrees = 41, radians = 0.62, height = 250, arc = 0.09;
  struct Case {
    const char* what;
    double got, fixed;
    std::vector<double> others;
  } cases[] = {
      {"DistanceToArc",
       DistanceToArc(km, Unit::Kilometres),
       km * Pi / 180 / 111.1775,
       {km * Pi / 111.1775 / 180, km / 180 * Pi / 111.1775, km * (Pi / 180) / 111.1775, km * Pi / (180 * 111.1775)}},
      {"PathToHalfArc",
       PathToHalfArc(miles, Unit::StatuteMiles),
       Pi * miles / 360 / 69.0826,
       {Pi * miles / 69.0826 / 360, Pi * (miles / 360 / 69.0826), miles / 360 * Pi / 69.0826,
        Pi * miles / (360 * 69.0826)}},
      {"DegreesToRadians", DegreesToRadians(degrees), degrees * Pi / 180, {degrees / 180 * Pi, degrees * (Pi / 180)}},
      {"RadiansToDegrees", RadiansToDegrees(radians), radians * 180 / Pi, {radians / Pi * 180, radians * (180 / Pi)}},
      // A height in K or N goes through degrees of arc, the multiplication first.
      {"HeightToStatuteMiles K",
       HeightToStatuteMiles(height, Unit::Kilometres),
       height * 69.0826 / 111.1775,
       {height / 111.1775 * 69.0826, height * (69.0826 / 111.1775)}},
      {"HeightToStatuteMiles N",
       HeightToStatuteMiles(height, Unit::NauticalMiles),
       height * 69.0826 / 60.0359,
       {height / 60.0359 * 69.0826, height * (69.0826 / 60.0359)}},
      {"ArcToDistance",
       ArcToDistance(arc, 60.0359),
       ((60.0359 * arc) * 180) / Pi,
       {(60.0359 * (arc * 180)) / Pi, (60.0359 * arc) / Pi * 180, 60.0359 * arc * (180 / Pi),
        ((arc * 180) / Pi) * 60.0359}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got, c.fixed) << c.what;
    for (double other : c.others) EXPECT_NE(other, c.fixed) << c.what << ": the case cannot tell the orders apart";
  }
  EXPECT_EQ(HeightToStatuteMiles(123.456, Unit::StatuteMiles), 123.456);
}

// Typed numbers up to the largest double: the division comes first and the value survives.
TEST(UnitsTest, HugeNumbersStayFinite) {
  EXPECT_DOUBLE_EQ(DegreesToRadians(DBL_MAX), DBL_MAX / 180 * Pi);
  EXPECT_DOUBLE_EQ(DegreesToRadians(-DBL_MAX), -DBL_MAX / 180 * Pi);
  EXPECT_DOUBLE_EQ(DistanceToArc(DBL_MAX, Unit::NauticalMiles), DBL_MAX / 180 / 60.0359 * Pi);
  EXPECT_DOUBLE_EQ(PathToHalfArc(-DBL_MAX, Unit::Kilometres), Pi * (-DBL_MAX / 360 / 111.1775));
  EXPECT_DOUBLE_EQ(HeightToStatuteMiles(1E307, Unit::Kilometres), 1E307 / 111.1775 * 69.0826);
  // Beyond the range of a double in statute miles: the largest double of that sign.
  EXPECT_EQ(HeightToStatuteMiles(DBL_MAX, Unit::NauticalMiles), DBL_MAX);
  EXPECT_EQ(HeightToStatuteMiles(-DBL_MAX, Unit::NauticalMiles), -DBL_MAX);
  EXPECT_DOUBLE_EQ(RadiansToDegrees(1E307), 1E307 / Pi * 180);
  EXPECT_EQ(RadiansToDegrees(DBL_MAX), DBL_MAX);
}

}  // namespace
}  // namespace orveltan
