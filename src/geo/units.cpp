// Lengths and arcs: the conversions between typed numbers, degrees and radians, each in its fixed
// order of evaluation and safe from overflow.
#include <cfloat>
#include <cmath>

#include "geo/spherical.h"

namespace orveltan {
namespace {

// The largest double of the sign of x, for a value beyond the range of a double.
double Saturated(double x) { return x < 0 ? -DBL_MAX : DBL_MAX; }

}  // namespace

double DegreesToRadians(double degrees) {
  double product = degrees * Pi;
  if (std::isinf(product)) return degrees / 180 * Pi;
  return product / 180;
}

double RadiansToDegrees(double radians) {
  double product = radians * 180;
  if (std::isinf(product)) {
    double degrees = radians / Pi * 180;
    return std::isinf(degrees) ? Saturated(radians) : degrees;
  }
  return product / Pi;
}

double ArcToDistance(double arc, double perDegree) { return ((perDegree * arc) * 180) / Pi; }

double DistanceToArc(double distance, Unit unit) {
  double product = distance * Pi;
  if (std::isinf(product)) return distance / 180 / UnitsPerDegree(unit) * Pi;
  return product / 180 / UnitsPerDegree(unit);
}

double PathToHalfArc(double distance, Unit unit) {
  double product = Pi * distance;
  if (std::isinf(product)) return Pi * (distance / 360 / UnitsPerDegree(unit));
  return product / 360 / UnitsPerDegree(unit);
}

double HeightToStatuteMiles(double height, Unit unit) {
  if (unit == Unit::StatuteMiles) return height;
  double product = height * UnitsPerDegree(Unit::StatuteMiles);
  if (std::isinf(product)) {
    double miles = height / UnitsPerDegree(unit) * UnitsPerDegree(Unit::StatuteMiles);
    return std::isinf(miles) ? Saturated(height) : miles;
  }
  return product / UnitsPerDegree(unit);
}

}  // namespace orveltan
