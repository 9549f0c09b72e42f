// The azimuthal equidistant projection around a centre on the sphere: every great circle through
// the centre is a straight line, its direction the bearing and its length the distance.
//
// Points on the sphere are unit vectors; the plane's unit is one radian of arc, x to the right,
// y up. A point at bearing b (clockwise from north) and arc d from the centre lands at
// (d sin b, d cos b): the centre at the origin, the antipode on the rim of radius pi.
#pragma once

namespace orveltan {

struct Vec3 {
  double x, y, z;
};
struct PlanePoint {
  double x, y;
};

double Dot(const Vec3& a, const Vec3& b);
// The unit vector of a latitude and a longitude in radians (longitude west positive, as in geo/).
Vec3 UnitVector(double lat, double lon);
// The latitude and west-positive longitude (radians) of a unit vector.
double LatitudeOf(const Vec3& p);
double LongitudeOf(const Vec3& p);
// The point a fraction t of the way along the great-circle arc from a to b (shorter way round;
// a and b not antipodal).
Vec3 Slerp(const Vec3& a, const Vec3& b, double t);
// The angle between two unit vectors, 0..pi, accurate near 0 and pi alike.
double ArcBetween(const Vec3& a, const Vec3& b);

class AzimuthalProjection {
 public:
  // The centre's latitude and west-positive longitude in radians. At a pole, north is taken as the
  // limit of a centre that approaches the pole along its own meridian: from the north pole the map's
  // top is the meridian opposite lon, from the south pole lon itself.
  AzimuthalProjection(double lat, double lon);

  const Vec3& Centre() const { return centre_; }
  // The arc from the centre to p, 0..pi.
  double ArcTo(const Vec3& p) const;
  // The bearing from the centre to p, radians clockwise from north, -pi..pi (0 at the centre and
  // at the antipode, where it is not defined).
  double BearingTo(const Vec3& p) const;
  PlanePoint Project(const Vec3& p) const;
  // The point at bearing `bearing` and arc `arc` (radians) from the centre.
  Vec3 PointAt(double bearing, double arc) const;

 private:
  Vec3 centre_, north_, east_;
};

}  // namespace orveltan
