// The night over the map (see night_shade.h).
#include "map/night_shade.h"

#include <cmath>

#include "geo/spherical.h"

namespace orveltan {
namespace {

// Points of a boundary circle, degrees apart.
constexpr double CircleStep = 2;
constexpr double SunMarkRadius = 5;  // pixels
constexpr int SunMarkCorners = 16;

// The circle of arc `radius` round `centre`, clockwise as seen from outside: its inside, the cap
// round the centre, lies on the right of the way round, as the rim cut wants a ring.
std::vector<Vec3> CircleAround(const AzimuthalProjection& centre, double radius) {
  std::vector<Vec3> ring;
  for (double bearing = 0; bearing < 360; bearing += CircleStep)
    ring.push_back(centre.PointAt(DegreesToRadians(bearing), radius));
  return ring;
}

std::string Shade(const ClippedPolygon& cap, const PathDataWriter& pathData) {
  if (cap.fill.empty()) return "";
  return "<path class=\"night\" fill=\"#0b1a33\" fill-opacity=\"0.2\" fill-rule=\"evenodd\" d=\"" +
         pathData(cap.fill, true) + "\"/>\n";
}

}  // namespace

std::string NightLayer(const MapNight& night, const AzimuthalProjection& projection, const RimClip& clip, double rimArc,
                       double pixel, const PathDataWriter& pathData) {
  AzimuthalProjection antiSolar(-night.sunLat, night.sunLon > 0 ? night.sunLon - Pi : night.sunLon + Pi);
  const double quarter = Pi / 2;
  std::vector<Vec3> terminator = CircleAround(antiSolar, quarter);
  // The Sun below the horizon, and below the twilight band's end: the second shade over the first.
  std::string out = "<g class=\"night-side\">\n";
  out += Shade(clip.Polygon({terminator}), pathData);
  out += Shade(clip.Polygon({CircleAround(antiSolar, quarter - night.twilightDepth)}), pathData);
  terminator.push_back(terminator.front());
  std::vector<PlanePath> drawn = clip.Line(terminator);
  if (!drawn.empty())
    out +=
        "<path class=\"terminator\" fill=\"none\" stroke=\"#0b1a33\" stroke-width=\"0.9\" "
        "stroke-opacity=\"0.7\" d=\"" +
        pathData(drawn, false) + "\"/>\n";
  Vec3 sun = UnitVector(night.sunLat, night.sunLon);
  if (projection.ArcTo(sun) <= rimArc) {
    PlanePoint at = projection.Project(sun);
    PlanePath mark;
    for (int k = 0; k < SunMarkCorners; ++k) {
      double angle = 2 * Pi * k / SunMarkCorners;
      mark.push_back({at.x + SunMarkRadius * pixel * std::cos(angle), at.y + SunMarkRadius * pixel * std::sin(angle)});
    }
    out += "<path class=\"sub-solar\" fill=\"#f6b40e\" stroke=\"#7a4e00\" stroke-width=\"1\" d=\"" +
           pathData({mark}, true) + "\"/>\n";
  }
  return out + "</g>\n";
}

}  // namespace orveltan
