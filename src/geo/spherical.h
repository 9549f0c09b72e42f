// Spherical-earth arithmetic: guarded inverse trigonometry, the inverse and direct great-circle
// problems and the one-hop wave angle. Pure functions; the only side channel is RangeWarning.
//
// Notation: angles in radians unless a name says degrees; latitude north positive (-pi/2..pi/2),
// longitude WEST positive and east negative (-pi..pi); bearings clockwise from north. Distance
// units are the letters M (statute miles), N (nautical miles) and K (kilometres).
#pragma once

namespace orveltan {

// The length of one degree of great-circle arc in unit M, N or K.
double UnitsPerDegree(char unit);
// Earth radius of the wave-angle geometry, statute miles.
constexpr double EarthRadius = 3958.14;

enum class InverseFunction { ArcSine, ArcCosine };

// Receives an argument of ArcSin or ArcCos that lies outside the function's range.
class RangeWarning {
 public:
  virtual ~RangeWarning() = default;
  virtual void OutOfRange(double argument, InverseFunction function) = 0;
};

double ArcSin(double x, RangeWarning& warning);
double ArcCos(double x, RangeWarning& warning);

struct GreatCircle {
  double lonDiff;  // srcLon - dstLon, not reduced (-2pi..2pi)
  double arc;      // central angle, 0..pi
};
GreatCircle GreatCircleArc(double srcLat, double srcLon, double dstLat, double dstLon, RangeWarning& warning);
// Initial bearing in degrees, 0..360.
double InitialBearing(double srcLat, double dstLat, double lonDiff, double arc, RangeWarning& warning);
// The length of an arc (radians) given the length of one degree in the wanted unit.
double ArcToDistance(double arc, double perDegree);

// The arc (radians) that a distance in unit M, N or K spans.
double DistanceToArc(double distance, char unit);
struct Destination {
  double dstLat;
  double dstLon;   // wrapped into -pi..pi
  double lonDiff;  // unsigned longitude difference, 0..pi
};
// bearing in radians, arc in radians.
Destination DestinationPoint(double srcLat, double srcLon, double bearing, double arc, RangeWarning& warning);

// Half the arc (radians) of a path of the given length in unit M, N or K.
double PathToHalfArc(double distance, char unit);
// A height in unit M, N or K in statute miles.
double HeightToStatuteMiles(double height, char unit);
struct WaveAngleResult {
  double RadiationAngle;  // degrees, the magnitude
  bool BelowHorizon;      // the true elevation is -RadiationAngle
};
// halfArc in radians, height in statute miles.
WaveAngleResult WaveAngle(double halfArc, double height, RangeWarning& warning);

}  // namespace orveltan
