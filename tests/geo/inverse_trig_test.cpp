// ArcSin and ArcCos: the silent end bands of ArcCos, the range guard of both, and the end value
// returned after a warning.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/recording_warning.h"

namespace orveltan::testing {
namespace {

// Runs a table of arguments through ArcCos or ArcSin, as each row's function says, checking the
// result and the recorded warnings, then checks the end values again without tolerance. Each table
// row gets its own recorder, so a warning count belongs to one argument; the end values share one
// recorder that must stay empty.
TEST(InverseTrigTest, BandsGuardAndGeneralCase) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    InverseFunction function;
    double x;
    // Also checked when the row warns: NaN must give the middle of the function's range, Pi / 2
    // for the arccosine and 0 for the arcsine.
    double expected;
    bool warns;
  } cases[] = {
      {InverseFunction::ArcCosine, 1, 0, false},
      {InverseFunction::ArcCosine, -1, Pi, false},
      {InverseFunction::ArcCosine, 1 + 5E-8, 0, false},
      {InverseFunction::ArcCosine, -1 - 5E-8, Pi, false},
      {InverseFunction::ArcCosine, 1 + 2E-7, 0, true},
      {InverseFunction::ArcCosine, -1 - 2E-7, Pi, true},
      {InverseFunction::ArcCosine, 0, Pi / 2, false},
      {InverseFunction::ArcCosine, 0.5, Pi / 3, false},
      {InverseFunction::ArcCosine, -0.5, 2 * Pi / 3, false},
      {InverseFunction::ArcCosine, 1.5, 0, true},
      {InverseFunction::ArcCosine, -2, Pi, true},
      {InverseFunction::ArcCosine, nan, Pi / 2, true},
      {InverseFunction::ArcSine, 1, Pi / 2, false},
      {InverseFunction::ArcSine, -1, -Pi / 2, false},
      {InverseFunction::ArcSine, std::nextafter(1.0, 2.0), Pi / 2, true},
      {InverseFunction::ArcSine, std::nextafter(-1.0, -2.0), -Pi / 2, true},
      {InverseFunction::ArcSine, 1 + 5E-8, Pi / 2, true},
      {InverseFunction::ArcSine, 0, 0, false},
      {InverseFunction::ArcSine, 0.5, Pi / 6, false},
      {InverseFunction::ArcSine, -0.5, -Pi / 6, false},
      {InverseFunction::ArcSine, -2, -Pi / 2, true},
      {InverseFunction::ArcSine, nan, 0, true},
  };
  for (const Case& c : cases) {
    RecordingWarning warning;
    bool cosine = c.function == InverseFunction::ArcCosine;
    double result = cosine ? ArcCos(c.x, warning) : ArcSin(c.x, warning);
    SCOPED_TRACE(::testing::Message() << (cosine ? "ArcCos(" : "ArcSin(") << c.x << ")");
    // Leaves room for last-digit rounding: doubles near 2 * Pi / 3 are about 4.4E-16 apart.
    EXPECT_NEAR(result, c.expected, 1E-15);
    // Must be ASSERT: calls[0] is read below and would not exist if an expected warning were
    // absent.
    ASSERT_EQ(warning.calls.size(), c.warns ? 1u : 0u);
    if (c.warns) {
      EXPECT_EQ(warning.calls[0].function, c.function);
      // NaN is unequal even to itself, so EXPECT_EQ would fail on a correctly recorded argument.
      if (!std::isnan(c.x)) {
        EXPECT_EQ(warning.calls[0].argument, c.x);
      }
    }
  }
}

// The ends are returned exactly, not just nearly: callers compare them and print them.
TEST(InverseTrigTest, EndValuesAreExact) {
  RecordingWarning warning;
  EXPECT_EQ(ArcCos(1, warning), 0.0);
  // Just outside the cosine's range, where std::acos would give NaN.
  EXPECT_EQ(ArcCos(1 + 5E-8, warning), 0.0);
  EXPECT_EQ(ArcCos(-1, warning), Pi);
  EXPECT_EQ(ArcSin(1, warning), Pi / 2);
  EXPECT_EQ(ArcSin(-1, warning), -(Pi / 2));
  EXPECT_TRUE(warning.calls.empty());
}

}  // namespace
}  // namespace orveltan::testing
