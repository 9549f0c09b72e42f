// The guarded arcsine and arccosine, built from the arctangent and the square root, with the
// silent end bands of ArcCos and the range warning of both.
#include <cmath>

#include "geo/spherical.h"

namespace orveltan {

double ArcCos(double x, RangeWarning& warning) {
  if (x - 1 <= ArcCosTolerance && x >= 1) return 0;
  if (x + 1 >= -ArcCosTolerance && x <= -1) return Pi;
  if (x < -1 || x > 1 || std::isnan(x)) {
    warning.OutOfRange(x, InverseFunction::ArcCosine);
    if (x > 1) return 0;
    if (x < -1) return Pi;
    return Pi / 2;
  }
  return Pi / 2 - std::atan(x / std::sqrt(1 - x * x));
}

double ArcSin(double x, RangeWarning& warning) {
  if (x < -1 || x > 1 || std::isnan(x)) {
    warning.OutOfRange(x, InverseFunction::ArcSine);
    if (x > 1) return Pi / 2;
    if (x < -1) return -(Pi / 2);
    return 0;
  }
  if (x == 1) return Pi / 2;
  if (x == -1) return -(Pi / 2);
  return std::atan(x / std::sqrt(1 - x * x));
}

}  // namespace orveltan
