// The one-hop wave angle: the printed cases, the horizon, and an independent form of the geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/recording_warning.h"
#include "text/number_text.h"

namespace orveltan::testing {
namespace {

// The angle as the screen prints it: one decimal, a minus sign below the horizon.
std::string Shown(double path, Unit pathUnit, double height, Unit heightUnit) {
  RecordingWarning warning;
  WaveAngleResult r = WaveAngle(PathToHalfArc(path, pathUnit), HeightToStatuteMiles(height, heightUnit), warning);
  EXPECT_TRUE(warning.calls.empty());
  return (r.BelowHorizon ? "-" : "") + FormatFixed(r.RadiationAngle, 0, 1);
}

TEST(WaveAngleTest, PrintedCases) {
  struct Case {
    double path;
    Unit pathUnit;
    double height;
    Unit heightUnit;
    const char* shown;
  } cases[] = {
      {900, Unit::StatuteMiles, 250, Unit::StatuteMiles, "25.0"},
      {500, Unit::Kilometres, 100, Unit::Kilometres, "20.5"},
      {800, Unit::Kilometres, 200, Unit::StatuteMiles, "36.3"},   // the two units are independent
      {900, Unit::StatuteMiles, 20, Unit::StatuteMiles, "-0.7"},  // below the horizon height of about 25.7 miles
      {179, Unit::StatuteMiles, 1, Unit::StatuteMiles, "-0.0"},   // below by less than the last digit: the sign stays
      {900, Unit::StatuteMiles, 0, Unit::StatuteMiles, "-3.3"},   // half the half arc, 3.26 rounded
      {0, Unit::StatuteMiles, 100, Unit::StatuteMiles, "90.0"},   // straight up
  };
  for (const Case& c : cases)
    EXPECT_EQ(Shown(c.path, c.pathUnit, c.height, c.heightUnit), c.shown)
        << c.path << FactsOf(c.pathUnit).symbol << " " << c.height << FactsOf(c.heightUnit).symbol;
}

// The layer at the height where the midpoint stands on the horizon is level; a little lower the ray
// would go below the horizon, a little higher above it.
TEST(WaveAngleTest, LayerExactlyAtTheHorizonHeightIsLevel) {
  RecordingWarning warning;
  double halfArc = PathToHalfArc(900, Unit::StatuteMiles);
  double horizonHeight = (1 / std::cos(halfArc) - 1) * EarthRadius;
  WaveAngleResult level = WaveAngle(halfArc, horizonHeight, warning);
  EXPECT_FALSE(level.BelowHorizon);
  EXPECT_EQ(FormatFixed(level.RadiationAngle, 0, 1), "0.0");
  WaveAngleResult lower = WaveAngle(halfArc, horizonHeight - 1, warning);
  EXPECT_TRUE(lower.BelowHorizon);
  EXPECT_GT(lower.RadiationAngle, 0.05);
  WaveAngleResult higher = WaveAngle(halfArc, horizonHeight + 1, warning);
  EXPECT_FALSE(higher.BelowHorizon);
  EXPECT_GT(higher.RadiationAngle, 0.05);
  EXPECT_TRUE(warning.calls.empty());
}

// tan(elevation) = (cos(halfArc) - R / (R + h)) / sin(halfArc): the elevation of the reflection
// point seen from the transmitter, by coordinates instead of the two triangle laws.
TEST(WaveAngleTest, AgreesWithTheTangentForm) {
  struct Case {
    double path;
    Unit pathUnit;
    double height;
    Unit heightUnit;
  } cases[] = {
      {900, Unit::StatuteMiles, 250, Unit::StatuteMiles},    {2000, Unit::Kilometres, 300, Unit::Kilometres},
      {3000, Unit::NauticalMiles, 150, Unit::NauticalMiles}, {500, Unit::StatuteMiles, 5, Unit::StatuteMiles},
      {12000, Unit::Kilometres, 400, Unit::Kilometres},      {50, Unit::Kilometres, 350, Unit::Kilometres},
      {4000, Unit::StatuteMiles, 60, Unit::StatuteMiles},
  };
  for (const Case& c : cases) {
    RecordingWarning warning;
    double halfArc = PathToHalfArc(c.path, c.pathUnit);
    double h = HeightToStatuteMiles(c.height, c.heightUnit);
    WaveAngleResult r = WaveAngle(halfArc, h, warning);
    double signedAngle = r.BelowHorizon ? -r.RadiationAngle : r.RadiationAngle;
    double reference = std::atan2(std::cos(halfArc) - EarthRadius / (EarthRadius + h), std::sin(halfArc)) * 180 / Pi;
    EXPECT_NEAR(signedAngle, reference, 1E-9)
        << c.path << FactsOf(c.pathUnit).symbol << " " << c.height << FactsOf(c.heightUnit).symbol;
    EXPECT_TRUE(warning.calls.empty());
  }
}

}  // namespace
}  // namespace orveltan::testing
