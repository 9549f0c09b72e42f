// Lengths and arcs: the table of unit lengths and the conversions between typed numbers, degrees
// and radians, each in its fixed order of evaluation and safe from overflow.
#include <cfloat>
#include <cmath>

#include "geo/spherical.h"

namespace orveltan {
namespace {

struct UnitLength {
  char letter;
  double perDegree;  // length of one degree of great-circle arc
};
constexpr UnitLength UnitTable[] = {{'M', 69.0826}, {'N', 60.0359}, {'K', 111.1775}};

// The largest double of the sign of x, for a value beyond the range of a double.
double Saturated(double x) { return x < 0 ? -DBL_MAX : DBL_MAX; }

}  // namespace

double UnitsPerDegree(char unit) {
  for (const UnitLength& u : UnitTable)
    if (u.letter == unit) return u.perDegree;
  return UnitTable[0].perDegree;
}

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

double DistanceToArc(double distance, char unit) {
  double product = distance * Pi;
  if (std::isinf(product)) return distance / 180 / UnitsPerDegree(unit) * Pi;
  return product / 180 / UnitsPerDegree(unit);
}

double PathToHalfArc(double distance, char unit) {
  double product = Pi * distance;
  if (std::isinf(product)) return Pi * (distance / 360 / UnitsPerDegree(unit));
  return product / 360 / UnitsPerDegree(unit);
}

double HeightToStatuteMiles(double height, char unit) {
  if (unit != 'N' && unit != 'K') return height;
  double product = height * UnitsPerDegree('M');
  if (std::isinf(product)) {
    double miles = height / UnitsPerDegree(unit) * UnitsPerDegree('M');
    return std::isinf(miles) ? Saturated(height) : miles;
  }
  return product / UnitsPerDegree(unit);
}

}  // namespace orveltan
