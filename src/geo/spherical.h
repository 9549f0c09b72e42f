// Spherical-earth arithmetic: guarded inverse trigonometry, the inverse and direct great-circle
// problems and the one-hop wave angle. Pure functions; the only side channel is RangeWarning.
//
// Notation: angles in radians unless a name says degrees; latitude north positive (-pi/2..pi/2),
// longitude WEST positive and east negative (-pi..pi); bearings clockwise from north (0 north,
// 90 east, 180 south, 270 west). Distance units are those of geo/units.h. The earth is a sphere:
// one degree of arc has the length UnitsPerDegree(unit) on the great-circle screens and the wave
// angle uses the radius EarthRadius.
//
// Every operation is evaluated in a fixed order (given with each definition) so that its results
// agree to the last printed digit with the reference arithmetic; nothing here may be reordered.
//
// Every function returns finite values for arguments in its stated ranges, and the conversions of
// typed numbers (DegreesToRadians, DistanceToArc, PathToHalfArc, HeightToStatuteMiles) for every
// finite argument: where a product would exceed the range of a double the division is done first,
// so a number typed up to the largest double stays finite through to the printed result (bearings
// and arcs of any finite size are accepted by DestinationPoint, heights of any size by WaveAngle).
// Where the formulas define no value (coincident or antipodal points, a point at a pole, a path of
// length 0 under a layer of height 0) the value returned is stated below: the geometric limit where
// there is one.
#pragma once

#include <numbers>

#include "geo/units.h"

namespace orveltan {

// The closest double to pi.
inline constexpr double Pi = std::numbers::pi;

// The length of one degree of great-circle arc in the unit: statute miles 69.0826, nautical miles
// 60.0359, kilometres 111.1775.
constexpr double UnitsPerDegree(Unit unit) { return FactsOf(unit).perDegree; }
// Earth radius of the wave-angle geometry, statute miles.
constexpr double EarthRadius = 3958.14;

// ArcCos takes an argument at most this far beyond -1 or 1 as the end value, silently.
constexpr double ArcCosTolerance = 1E-7;
// The smallest angle (radians; about 0.6 m on the earth) that the law of cosines resolves: one
// rounding unit of a cosine near 1 is already an arc of 1.5E-8. Two points closer than this are one
// point to the arithmetic, an arc closer than this to pi joins antipodes, and a latitude whose
// cosine is below it is the pole, where longitude and the bearing against the meridian are
// undefined. Coordinates written with the usual few decimals never come that close to each other
// or to a pole without being exactly there.
constexpr double UnresolvedAngle = 1E-7;

// degrees * pi / 180, in that order. When degrees * pi would overflow (above about 5.7E307) the
// division comes first, so the result is finite for every finite argument.
double DegreesToRadians(double degrees);
// radians * 180 / pi, in that order; where radians * 180 would overflow the division comes first,
// and a result beyond the range of a double is the largest double of the argument's sign.
double RadiansToDegrees(double radians);

enum class InverseFunction { ArcSine, ArcCosine };

// Receives an argument of ArcSin or ArcCos that lies outside the function's range. The screens
// sound the beep and write a warning line; tests record the call.
class RangeWarning {
 public:
  virtual ~RangeWarning() = default;
  virtual void OutOfRange(double argument, InverseFunction function) = 0;
};

// The sink of the faces that show no range warning (the command line, the map): the end values
// that follow a warning give the screens' digits.
class QuietWarning final : public RangeWarning {
 public:
  void OutOfRange(double, InverseFunction) override {}
};

// Arcsine in radians, -pi/2..pi/2, computed as atan(x / sqrt(1 - x*x)); exactly +-pi/2 for
// x = +-1. There is no tolerance band: any x below -1 or above 1 (and a NaN) is reported to
// `warning`, and the result is then the end value on that side: pi/2 above 1, -pi/2 below -1
// (0 for a NaN, which has no side).
double ArcSin(double x, RangeWarning& warning);
// Arccosine in radians, 0..pi, computed as pi/2 - atan(x / sqrt(1 - x*x)). Decided in this order:
// 1 <= x <= 1 + ArcCosTolerance gives 0 and -1 - ArcCosTolerance <= x <= -1 gives pi, silently;
// any x further out (and a NaN) is reported to `warning`, and the result is then the end value on
// that side: 0 above, pi below (pi/2 for a NaN).
double ArcCos(double x, RangeWarning& warning);

struct GreatCircle {
  double lonDiff;  // srcLon - dstLon, not reduced (-2pi..2pi)
  double arc;      // central angle, 0..pi
};
// The inverse problem's arc by the spherical law of cosines:
// cos arc = sin srcLat * sin dstLat + (cos srcLat * cos dstLat) * cos lonDiff, through ArcCos, whose
// end bands turn the rounding of coincident points into exactly 0 and of antipodes into exactly pi.
// Arguments in radians, west-positive longitudes; lonDiff is returned unreduced, since its cosine
// and the sign of its sine are all that the arc and the bearing use.
GreatCircle GreatCircleArc(double srcLat, double srcLon, double dstLat, double dstLon, RangeWarning& warning);
// Initial bearing in degrees, 0..360 (both ends can occur; a path just west of due north gives a
// value just below 360), from cos b = (sin dstLat - sin srcLat * cos arc) / (cos srcLat * sin arc)
// and the side from the sign of sin lonDiff (negative: west, b = 360 - b). lonDiff and arc as
// returned by GreatCircleArc. Where the divisor vanishes, or is only rounding away from zero, the
// bearing is not defined; returned then, without a warning, in this order of precedence:
//   arc below UnresolvedAngle (coincident points, including both at a pole): 0;
//   source at a pole (cos srcLat below UnresolvedAngle): 180 from the north pole, where every way
//     leads south, and 0 from the south pole;
//   arc within UnresolvedAngle of pi (antipodes): 0, since every great circle through the source,
//     the meridian northward included, reaches the antipode.
// Elsewhere the bearing is the formula's; near 0 and 180 degrees one rounding unit of the cosine is
// about 1E-6 degrees, far below the printed hundredth.
double InitialBearing(double srcLat, double dstLat, double lonDiff, double arc, RangeWarning& warning);
// GreatCircleArc and then InitialBearing of the same two points, the sines and cosines of the
// latitudes computed once for both: the same values, and the same warnings in the same order.
struct GreatCirclePath {
  GreatCircle circle;
  double bearing;  // degrees, as InitialBearing gives it
};
GreatCirclePath InversePath(double srcLat, double srcLon, double dstLat, double dstLon, RangeWarning& warning);
// The long path: the other way round the same great circle, leaving in the opposite direction.
// LongPathBearing is (bearing + 180) mod 360 in degrees (0..360); LongPathArc is 2pi - arc.
double LongPathBearing(double bearing);
double LongPathArc(double arc);
// The length of an arc (radians) given the length of one degree in the wanted unit:
// ((perDegree * arc) * 180) / pi.
double ArcToDistance(double arc, double perDegree);

// The arc (radians) that a distance in the unit spans: distance * pi / 180 / UnitsPerDegree,
// left to right. A distance so large that distance * pi overflows (above about 5.7E307) is divided
// first, so the arc stays finite.
double DistanceToArc(double distance, Unit unit);
struct Destination {
  double dstLat;
  double dstLon;   // wrapped into -pi..pi
  double lonDiff;  // unsigned longitude difference, 0..pi
};
// The direct problem: the point reached from (srcLat, srcLon) along the great circle of initial
// bearing `bearing` (radians, clockwise from north, any value) over the arc `arc` (radians, any
// value; negative goes backwards along the bearing, beyond pi goes on past the antipode).
//   dstLat  = ArcSin((cos srcLat * cos b) * sin d + sin srcLat * cos d);
//   lonDiff = ArcCos((cos d - sin srcLat * sin dstLat) / (cos srcLat * cos dstLat));
//   the destination lies west (dstLon = srcLon + lonDiff) when sin b * sin d < 0, east
//   (dstLon = srcLon - lonDiff) otherwise; then one step of 2pi brings dstLon into -pi..pi
//   (exactly +-pi stays).
// Where the longitude is not defined by these formulas:
//   destination at a pole (cos dstLat below UnresolvedAngle): dstLon = srcLon and lonDiff = 0 (the
//     pole has every longitude; a path straight up a meridian keeps its own); dstLat stays as the
//     arcsine gives it, within UnresolvedAngle of the pole;
//   source at a pole (cos srcLat below UnresolvedAngle): the bearing is taken against the source's own
//     meridian, as the limit of a source that approaches the pole along srcLon. From the north pole
//     bearing 180 follows srcLon south and bearing b reaches the meridian srcLon - pi + b; from the
//     south pole bearing 0 follows srcLon north and b reaches srcLon - b; a negative sin d puts the
//     destination on the opposite meridian; lonDiff is then the unsigned difference of the two
//     longitudes. The latitude comes from the general formula. (InitialBearing, which is handed no
//     source longitude to measure against, gives 180 from the north pole to everywhere instead.)
Destination DestinationPoint(double srcLat, double srcLon, double bearing, double arc, RangeWarning& warning);

// Half the arc (radians) of a path of the given length in the unit:
// pi * distance / 360 / UnitsPerDegree, left to right (the division first where pi * distance would
// overflow).
double PathToHalfArc(double distance, Unit unit);
// A height in the unit in statute miles: statute miles as typed, the others as
// height * UnitsPerDegree(StatuteMiles) / UnitsPerDegree(unit), the multiplication first. Where that product
// overflows the division comes first; a height whose statute-mile value is beyond the range of a
// double is the largest double of its sign (to the wave angle an infinitely high layer).
double HeightToStatuteMiles(double height, Unit unit);
struct WaveAngleResult {
  double RadiationAngle;  // degrees, the magnitude
  bool BelowHorizon;      // the true elevation is -RadiationAngle
};
// The one-hop radiation angle over a path of half arc `halfArc` (radians) reflected at `height`
// statute miles above the path's midpoint, on a sphere of radius R = EarthRadius:
//   HorizonHeight  = (1 / cos halfArc - 1) * R;
//   S              = sqrt((2R * (R + h)) * (1 - cos halfArc) + h*h);
//   k              = ((R + h) * sin halfArc) / S;
//   RadiationAngle = ArcCos(k) * 180 / pi;  BelowHorizon = h < HorizonHeight.
// RadiationAngle is 0..90 for a positive height and a path shorter than half the earth. Where the
// formulas define nothing or describe the wrong geometry:
//   S = 0 (path 0 under a layer of height 0: the reflection point is the transmitter itself):
//     RadiationAngle 0, not below the horizon;
//   a height so large that the products overflow: the limit of an infinitely high (or, for a
//     negative height, infinitely deep) layer, k = sin halfArc (RadiationAngle = 90 - halfArc in
//     degrees) or -sin halfArc, with BelowHorizon = h < HorizonHeight as usual;
//   half the earth or more (cos halfArc <= 0): the magnitude as the formulas give it, and the
//     sign from the geometry: below the horizon when (R + h) * cos halfArc < R, which holds for
//     every height above -R, since such a reflection point lies beyond the horizon.
WaveAngleResult WaveAngle(double halfArc, double height, RangeWarning& warning);
// The elevation in degrees, negative below the horizon.
double SignedAngle(const WaveAngleResult& angle);

// The most hops FewestHops tries.
constexpr int MaxHops = 1000;
struct HopsResult {
  int count;              // hops of equal length, 2..MaxHops; 0 when none reaches the angle
  double halfArc;         // half the arc of one hop, radians
  WaveAngleResult angle;  // the radiation angle of one hop
};
// The fewest equal hops, from two on, whose radiation angle (signed) is at least `minAngle` degrees
// over a path of half arc `halfArc` under a layer `height` statute miles high; the hop's angle
// grows as the hop shortens. Count 0 (and the angle of MaxHops hops) when none up to MaxHops does.
HopsResult FewestHops(double halfArc, double height, double minAngle, RangeWarning& warning);

}  // namespace orveltan
