// Azimuthal equidistant projection over unit vectors (see projection.h).
#include "map/projection.h"

#include <cmath>

namespace orveltan {

namespace {

Vec3 Scaled(const Vec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
Vec3 Sum(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Vec3& a) { return std::sqrt(Dot(a, a)); }

}  // namespace

double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// x towards latitude 0 longitude 0, y towards 90 degrees east, z towards the north pole.
Vec3 UnitVector(double lat, double lon) {
  double east = -lon;
  return {std::cos(lat) * std::cos(east), std::cos(lat) * std::sin(east), std::sin(lat)};
}

double LatitudeOf(const Vec3& p) { return std::atan2(p.z, std::hypot(p.x, p.y)); }
double LongitudeOf(const Vec3& p) { return -std::atan2(p.y, p.x); }

double ArcBetween(const Vec3& a, const Vec3& b) { return std::atan2(Length(Cross(a, b)), Dot(a, b)); }

Vec3 Slerp(const Vec3& a, const Vec3& b, double t) {
  double arc = ArcBetween(a, b);
  if (arc == 0) return a;
  double s = std::sin(arc);
  Vec3 p = Sum(Scaled(a, std::sin((1 - t) * arc) / s), Scaled(b, std::sin(t * arc) / s));
  return Scaled(p, 1 / Length(p));
}

AzimuthalProjection::AzimuthalProjection(double lat, double lon) : centre_(UnitVector(lat, lon)) {
  // The derivatives of the position along the meridian and the parallel, which stay defined at
  // the poles (the meridian's direction there is the limit along lon).
  double east = -lon;
  north_ = {-std::sin(lat) * std::cos(east), -std::sin(lat) * std::sin(east), std::cos(lat)};
  east_ = {-std::sin(east), std::cos(east), 0};
}

double AzimuthalProjection::ArcTo(const Vec3& p) const { return ArcBetween(centre_, p); }

double AzimuthalProjection::BearingTo(const Vec3& p) const { return std::atan2(Dot(p, east_), Dot(p, north_)); }

PlanePoint AzimuthalProjection::Project(const Vec3& p) const {
  double e = Dot(p, east_), n = Dot(p, north_);
  double sideways = std::hypot(e, n);
  double arc = std::atan2(sideways, Dot(p, centre_));
  if (sideways == 0) return {0, arc};  // the centre, or the antipode at the top of the rim
  return {arc * e / sideways, arc * n / sideways};
}

Vec3 AzimuthalProjection::PointAt(double bearing, double arc) const {
  Vec3 direction = Sum(Scaled(north_, std::cos(bearing)), Scaled(east_, std::sin(bearing)));
  Vec3 p = Sum(Scaled(centre_, std::cos(arc)), Scaled(direction, std::sin(arc)));
  return Scaled(p, 1 / Length(p));
}

}  // namespace orveltan
