// The night over the map at an hour: the side of the earth away from the Sun shaded, lighter in the
// twilight band, darker beyond it; the terminator drawn; the sub-solar point marked. Each boundary
// is a circle of the sphere round the anti-solar point (the terminator a great circle), cut at the
// rim and projected as the land is.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "map/projection.h"
#include "map/rim_clip.h"

namespace orveltan {

struct MapNight {
  double sunLat = 0, sunLon = 0;  // the sub-solar point, radians, longitude west positive
  double twilightDepth = 0;       // radians below the horizon where the twilight band ends
  std::string legend;             // the legend's line: the hour and the band
};

// SVG path data of plane paths, each closed with Z when `closed` (the map's own writer).
using PathDataWriter = std::function<std::string(const std::vector<PlanePath>&, bool closed)>;

// The night's SVG elements: the twilight band and the night as two shades laid over each other,
// the terminator, and the Sun's mark when the sub-solar point is inside the rim (`pixel` is one
// pixel in plane units, for the mark's size).
std::string NightLayer(const MapNight& night, const AzimuthalProjection& projection, const RimClip& clip, double rimArc,
                       double pixel, const PathDataWriter& pathData);

}  // namespace orveltan
