// Cutting at the rim, joining along it, and dividing edges (see rim_clip.h).
#include "map/rim_clip.h"

#include <algorithm>
#include <cmath>

#include "geo/spherical.h"

namespace orveltan {

namespace {

// Deep enough to make a piece of an edge that passes close to the antipode short (its stretch
// there is at most pi over the gap left at the antipode).
constexpr int MaxRefineDepth = 16;
// How far a ring projected whole for the test of the centre may stray from its straight pieces:
// a small part of its distance from the centre, so the pieces pass the centre on the same side.
constexpr double WholeRingFlatness = 0.01;

double PlaneBearing(PlanePoint p) { return std::atan2(p.x, p.y); }
double Gap(PlanePoint a, PlanePoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// An edge's great circle from a towards b: a cos t + u sin t.
struct Arc {
  Vec3 a, u;
  double length;
  Vec3 At(double t) const {
    double c = std::cos(t), s = std::sin(t);
    return {a.x * c + u.x * s, a.y * c + u.y * s, a.z * c + u.z * s};
  }
};

Arc ArcOf(const Vec3& a, const Vec3& b) {
  double d = Dot(a, b);
  Vec3 u{b.x - a.x * d, b.y - a.y * d, b.z - a.z * d};
  double n = std::sqrt(Dot(u, u));
  if (n == 0) return {a, {0, 0, 0}, 0};
  return {a, {u.x / n, u.y / n, u.z / n}, ArcBetween(a, b)};
}

}  // namespace

int WindingAroundOrigin(const PlanePath& path) {
  double turn = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    PlanePoint a = path[i], b = path[(i + 1) % path.size()];
    turn += std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
  }
  return static_cast<int>(std::lround(turn / (2 * Pi)));
}

double SignedArea2(const PlanePath& path) {
  double sum = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    PlanePoint a = path[i], b = path[(i + 1) % path.size()];
    sum += a.x * b.y - a.y * b.x;
  }
  return sum;
}

RimClip::RimClip(const AzimuthalProjection& projection, double rimArc, double maxStep, double flatness)
    : projection_(projection), rimArc_(rimArc), cosRim_(std::cos(rimArc)), maxStep_(maxStep), flatness_(flatness) {}

namespace {

// The parameters along an arc where it crosses the rim's circle (at most twice: the arc's height
// above the rim's plane is a sinusoid along it), in order, with 0 before and the arc's length after.
std::size_t Breaks(const Arc& arc, const Vec3& centre, double cosRim, double (&params)[4]) {
  std::size_t count = 0;
  params[count++] = 0;
  double az = Dot(arc.a, centre), uz = Dot(arc.u, centre), m = std::hypot(az, uz);
  if (arc.length > 0 && m > std::abs(cosRim)) {
    double phase = std::atan2(uz, az), spread = std::acos(cosRim / m);
    double roots[2] = {std::remainder(phase - spread, 2 * Pi), std::remainder(phase + spread, 2 * Pi)};
    std::sort(roots, roots + 2);
    for (double t : roots)
      if (t > 0 && t < arc.length) params[count++] = t;
  }
  params[count++] = arc.length;
  return count;
}

// Gathers the stretches inside the rim while a line is walked piece by piece.
class RunCollector {
 public:
  // The next piece begins at `start` and lies inside the rim (`in`) or outside.
  void Piece(const Vec3& start, bool in) {
    if (!started_) {
      started_ = true;
      inside_ = firstInside_ = in;
      if (in) current_.push_back(start);
      return;
    }
    if (in == inside_) {
      if (in) current_.push_back(start);
      return;
    }
    crossed_ = true;
    inside_ = in;
    current_.push_back(start);
    if (!in) runs_.push_back({std::move(current_), true});
    current_.clear();
    if (in) current_.push_back(start);
  }
  // The runs of an open line that ends at `last`.
  std::vector<RimRun> EndLine(const Vec3& last) {
    if (inside_) {
      current_.push_back(last);
      runs_.push_back({std::move(current_), true});
    }
    return std::move(runs_);
  }
  // The runs of a ring, back at its first point: a last crossing there, or the last stretch
  // running on into the first one.
  std::vector<RimRun> EndRing(const Vec3& first) {
    if (!inside_) return std::move(runs_);
    if (!crossed_) {
      runs_.push_back({std::move(current_), false});
    } else if (firstInside_) {
      current_.insert(current_.end(), runs_.front().points.begin(), runs_.front().points.end());
      runs_.front().points = std::move(current_);
    } else {
      current_.push_back(first);
      runs_.push_back({std::move(current_), true});
    }
    return std::move(runs_);
  }

 private:
  std::vector<RimRun> runs_;
  std::vector<Vec3> current_;
  bool started_ = false, inside_ = false, firstInside_ = false, crossed_ = false;
};

}  // namespace

// Walks the edges, each split where it crosses the rim, and keeps the stretches inside. Whether a
// stretch is inside is decided at its middle, so a vertex that lies on the rim cannot make the
// count of crossings odd.
std::vector<RimRun> RimClip::Cut(const std::vector<Vec3>& points, bool closed) const {
  if (points.empty()) return {};
  const Vec3& centre = projection_.Centre();
  RunCollector runs;
  std::size_t edges = closed ? points.size() : points.size() - 1;
  for (std::size_t k = 0; k < edges; ++k) {
    Arc arc = ArcOf(points[k], points[(k + 1) % points.size()]);
    double params[4];
    std::size_t count = Breaks(arc, centre, cosRim_, params);
    for (std::size_t j = 0; j + 1 < count; ++j)
      runs.Piece(arc.At(params[j]), Dot(arc.At((params[j] + params[j + 1]) / 2), centre) > cosRim_);
  }
  return closed ? runs.EndRing(points.front()) : runs.EndLine(points.back());
}

// Halves an edge while its drawn chord is longer than maxStep or its middle strays from the chord
// by more than the flatness; for a ring projected whole (`drawn` false) only while its middle
// strays by more than a part of its distance from the centre.
void RimClip::Refine(PlanePath& out, const Vec3& a, PlanePoint pa, const Vec3& b, PlanePoint pb, bool drawn,
                     int depth) const {
  if (depth >= MaxRefineDepth) {
    out.push_back(pb);
    return;
  }
  Vec3 m = Slerp(a, b, 0.5);
  PlanePoint pm = projection_.Project(m);
  double stray = Gap(pm, {(pa.x + pb.x) / 2, (pa.y + pb.y) / 2});
  bool split = drawn ? Gap(pa, pb) > maxStep_ || stray > flatness_
                     : stray > std::max(flatness_, WholeRingFlatness * std::hypot(pm.x, pm.y));
  if (split) {
    Refine(out, a, pa, m, pm, drawn, depth + 1);
    Refine(out, m, pm, b, pb, drawn, depth + 1);
    return;
  }
  out.push_back(pb);
}

PlanePath RimClip::Projected(const std::vector<Vec3>& points, bool closed, bool drawn) const {
  PlanePath out;
  if (points.empty()) return out;
  PlanePoint previous = projection_.Project(points[0]);
  out.push_back(previous);
  std::size_t edges = closed ? points.size() : points.size() - 1;
  for (std::size_t k = 0; k < edges; ++k) {
    const Vec3& next = points[(k + 1) % points.size()];
    PlanePoint p = projection_.Project(next);
    Refine(out, points[k], previous, next, p, drawn, 0);
    previous = p;
  }
  if (closed) out.pop_back();  // the first point again
  return out;
}

// Along the rim clockwise (the way bearings grow) from one bearing to a larger one, both ends left out.
void RimClip::AppendRim(PlanePath& out, double fromBearing, double toBearing) const {
  double sweep = toBearing - fromBearing;
  int steps = static_cast<int>(std::ceil(sweep * rimArc_ / std::min(maxStep_, std::sqrt(8 * rimArc_ * flatness_))));
  for (int i = 1; i < steps; ++i) {
    double b = fromBearing + sweep * i / steps;
    out.push_back({rimArc_ * std::sin(b), rimArc_ * std::cos(b)});
  }
}

// The centre lies on the inside of every ring: for each ring projected whole, inside a clockwise
// path, or outside a counter-clockwise one (whose inside holds the antipode).
bool RimClip::ContainsCentre(const std::vector<std::vector<Vec3>>& rings) const {
  for (const auto& ring : rings) {
    PlanePath whole = Projected(ring, true, false);
    bool around = WindingAroundOrigin(whole) != 0;
    if (around != (SignedArea2(whole) < 0)) return false;
  }
  return !rings.empty();
}

std::vector<PlanePath> RimClip::Line(const std::vector<Vec3>& points) const {
  std::vector<PlanePath> out;
  for (const RimRun& run : Cut(points, false)) out.push_back(Projected(run.points, false, true));
  return out;
}

// No ring crosses the rim: the rim is inside when the centre is, unless an odd number of the
// rings drawn whole lies between them.
bool RimClip::RimInside(const std::vector<std::vector<Vec3>>& rings, const std::vector<PlanePath>& drawn) const {
  int between = 0;
  for (const PlanePath& path : drawn) between += WindingAroundOrigin(path) != 0;
  return ContainsCentre(rings) != (between % 2 == 1);
}

// From where a run leaves, along the rim to the nearest place where one enters, until the path
// comes back to its first run.
std::vector<PlanePath> RimClip::JoinAlongRim(const std::vector<PlanePath>& open) const {
  std::vector<PlanePath> paths;
  std::vector<bool> used(open.size(), false);
  for (std::size_t first = 0; first < open.size(); ++first) {
    if (used[first]) continue;
    PlanePath path;
    for (std::size_t run = first;;) {
      used[run] = true;
      path.insert(path.end(), open[run].begin(), open[run].end());
      double leave = PlaneBearing(open[run].back());
      std::size_t next = first;
      double best = 4 * Pi;
      for (std::size_t j = 0; j < open.size(); ++j) {
        double sweep = std::fmod(PlaneBearing(open[j].front()) - leave + 4 * Pi, 2 * Pi);
        if ((!used[j] || j == first) && sweep < best) best = sweep, next = j;
      }
      AppendRim(path, leave, leave + best);
      if (next == first) break;
      run = next;
    }
    paths.push_back(std::move(path));
  }
  return paths;
}

ClippedPolygon RimClip::Polygon(const std::vector<std::vector<Vec3>>& rings) const {
  ClippedPolygon result;
  std::vector<PlanePath> open;
  for (const auto& ring : rings)
    for (const RimRun& run : Cut(ring, true))
      (run.open ? open : result.fill).push_back(Projected(run.points, !run.open, true));
  if (!open.empty()) {
    std::vector<PlanePath> joined = JoinAlongRim(open);
    result.fill.insert(result.fill.end(), joined.begin(), joined.end());
  } else if (RimInside(rings, result.fill)) {
    PlanePath rim{{0, rimArc_}};
    AppendRim(rim, 0, 2 * Pi);
    result.fill.push_back(std::move(rim));
  }
  return result;
}

}  // namespace orveltan
