// A range-warning sink for tests: records every argument that ArcSin or ArcCos refused.
#pragma once

#include <vector>

#include "geo/spherical.h"

namespace orveltan::testing {

struct RecordingWarning : RangeWarning {
  struct Call {
    double argument;
    InverseFunction function;
  };
  void OutOfRange(double argument, InverseFunction function) override { calls.push_back({argument, function}); }
  std::vector<Call> calls;
};

// Degrees of the tests' tables in radians, with west-positive longitudes as the program keeps them.
inline double Rad(double degrees) { return DegreesToRadians(degrees); }
inline double Deg(double radians) { return RadiansToDegrees(radians); }

}  // namespace orveltan::testing
