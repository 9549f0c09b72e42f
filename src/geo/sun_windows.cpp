// The grey-line and darkness windows of a path: each condition is tried every minute and its
// changes narrowed down by halving to under a second.
#include <algorithm>
#include <cmath>
#include <functional>

#include "geo/spherical.h"
#include "geo/sun.h"
#include "geo/sun_track.h"

namespace orveltan {
namespace {

constexpr double ScanStep = 60;
constexpr int Halvings = 7;  // 60 s / 2^7: under half a second

// The points of the short great circle from a to b, every DarkPathStepKm or closer, both ends
// included. Antipodal ends have no short path: the way over the north pole (or, from a pole,
// along the meridian of longitude 0) stands for it.
std::vector<Observer> PathPoints(const Observer& a, const Observer& b) {
  double cosArc = std::clamp(Dot(a.up, b.up), -1.0, 1.0);
  SunVector u{b.up.x - a.up.x * cosArc, b.up.y - a.up.y * cosArc, b.up.z - a.up.z * cosArc};
  double n = std::sqrt(Dot(u, u));
  if (n < UnresolvedAngle) {
    bool atPole = std::hypot(a.up.x, a.up.y) < UnresolvedAngle;
    u = atPole ? SunVector{1, 0, 0} : SunVector{-a.up.z * a.up.x, -a.up.z * a.up.y, 1 - a.up.z * a.up.z};
    n = std::sqrt(Dot(u, u));
  }
  u = {u.x / n, u.y / n, u.z / n};
  double arc = std::acos(cosArc);
  double km = ArcToDistance(arc, UnitsPerDegree(Unit::Kilometres));
  int steps = std::max(1, static_cast<int>(std::ceil(km / DarkPathStepKm)));
  std::vector<Observer> points;
  for (int i = 0; i <= steps; ++i) {
    double t = arc * i / steps, c = std::cos(t), s = std::sin(t);
    points.push_back({{a.up.x * c + u.x * s, a.up.y * c + u.y * s, a.up.z * c + u.z * s}});
  }
  return points;
}

using Condition = std::function<bool(UtcTime)>;

// Where `holds` changes between `low` and `high` (it holds at one of them only).
UtcTime Change(const Condition& holds, UtcTime low, UtcTime high) {
  bool atLow = holds(low);
  for (int i = 0; i < Halvings; ++i) {
    UtcTime middle = (low + high) / 2;
    (holds(middle) == atLow ? low : high) = middle;
  }
  return (low + high) / 2;
}

std::vector<TimeWindow> Windows(const Condition& holds, UtcTime from, UtcTime to) {
  std::vector<TimeWindow> windows;
  bool open = holds(from);
  UtcTime openedAt = from;
  for (UtcTime t = from; t < to;) {
    UtcTime next = std::min(t + ScanStep, to);
    bool now = holds(next);
    if (now != open) {
      UtcTime at = Change(holds, t, next);
      if (open) windows.push_back({openedAt, at});
      openedAt = at;
      open = now;
    }
    t = next;
  }
  if (open && openedAt < to) windows.push_back({openedAt, to});
  return windows;
}

}  // namespace

PathWindows PathSunWindows(double lat1, double lon1, double lat2, double lon2, UtcTime from, UtcTime to) {
  SunTrack track(from - GreyLineDaySide, to + GreyLineDaySide);
  Observer ends[2] = {ObserverAt(lat1, lon1), ObserverAt(lat2, lon2)};
  const double belowSunrise = SineOfAltitude(SunriseAltitude), belowCivil = SineOfAltitude(CivilAltitude);
  auto down = [&](const Observer& at, UtcTime t) { return Dot(at.up, track.Towards(t)) < belowSunrise; };
  auto inBand = [&](const Observer& at, UtcTime t) {
    double s = Dot(at.up, track.Towards(t));
    if (s < belowCivil) return false;
    return s < belowSunrise || down(at, t - GreyLineDaySide) || down(at, t + GreyLineDaySide);
  };
  PathWindows windows;
  windows.greyLine = Windows([&](UtcTime t) { return inBand(ends[0], t) && inBand(ends[1], t); }, from, to);
  std::vector<Observer> path = PathPoints(ends[0], ends[1]);
  windows.darkness = Windows(
      [&](UtcTime t) {
        SunVector sun = track.Towards(t);
        for (const Observer& p : path)
          if (Dot(p.up, sun) >= belowCivil) return false;
        return true;
      },
      from, to);
  return windows;
}

}  // namespace orveltan
