// Cutting lines and polygons of the sphere at the map's rim, a circle of fixed arc around the
// centre, and projecting what is inside as short straight segments.
//
// A polygon's rings have their inside on the right of the way round (outer rings clockwise as seen
// from outside the sphere, holes the other way). The parts of a ring inside the rim are joined
// along the rim into closed paths, so land that crosses the rim (or contains the antipode, which is
// beyond every rim) fills up to the rim and leaves no streak across the disc.
#pragma once

#include <vector>

#include "map/projection.h"

namespace orveltan {

using PlanePath = std::vector<PlanePoint>;

// Closed paths, to be filled with the even-odd rule. Where land reaches the rim they run along it.
struct ClippedPolygon {
  std::vector<PlanePath> fill;
};

// A stretch of a line or ring inside the rim, on the sphere.
struct RimRun {
  std::vector<Vec3> points;
  bool open;  // begins and ends on the rim; a closed run is a whole ring inside
};

class RimClip {
 public:
  // `rimArc` is the rim's arc from the centre (radians, up to just below pi). Great-circle edges
  // are divided until each drawn piece is at most `maxStep` long (plane units) and its middle
  // within `flatness` of the straight piece.
  RimClip(const AzimuthalProjection& projection, double rimArc, double maxStep, double flatness);

  // The parts of an open line of great-circle edges that lie inside the rim.
  std::vector<PlanePath> Line(const std::vector<Vec3>& points) const;
  // A polygon given as its rings (each closed, its last point joined to its first).
  ClippedPolygon Polygon(const std::vector<std::vector<Vec3>>& rings) const;

 private:
  std::vector<RimRun> Cut(const std::vector<Vec3>& points, bool closed) const;
  std::vector<PlanePath> JoinAlongRim(const std::vector<PlanePath>& open) const;
  bool RimInside(const std::vector<std::vector<Vec3>>& rings, const std::vector<PlanePath>& drawn) const;
  PlanePath Projected(const std::vector<Vec3>& points, bool closed, bool drawn) const;
  void Refine(PlanePath& out, const Vec3& a, PlanePoint pa, const Vec3& b, PlanePoint pb, bool drawn, int depth) const;
  void AppendRim(PlanePath& out, double fromBearing, double toBearing) const;
  bool ContainsCentre(const std::vector<std::vector<Vec3>>& rings) const;

  const AzimuthalProjection& projection_;
  double rimArc_, cosRim_, maxStep_, flatness_;
};

// How many times a closed path winds round the origin (counter-clockwise positive).
int WindingAroundOrigin(const PlanePath& path);
// Twice the signed area of a closed path (counter-clockwise positive).
double SignedArea2(const PlanePath& path);

}  // namespace orveltan
