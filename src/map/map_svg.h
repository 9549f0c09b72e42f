// The map picture: an SVG of the world around a centre in the azimuthal equidistant projection,
// with land, range rings, bearing spokes, a graticule, and the great-circle paths to given points.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geo/units.h"
#include "map/land_file.h"
#include "map/night_shade.h"

namespace orveltan {

struct MapTarget {
  std::string text;  // the label's name, as the user wrote it (UTF-8)
  double lat, lon;   // radians, longitude west positive
};

struct MapRequest {
  double lat = 0, lon = 0;  // the centre, radians, longitude west positive
  std::string position;     // the title's text of the centre ("42.40N, 71.10W")
  std::string locator;      // and its locator
  std::vector<MapTarget> targets;
  Unit unit = Unit::Kilometres;   // of the rings and labels
  double rimArc = 0;              // the rim's arc from the centre, radians; 0 (or pi and more) the whole world
  bool longPath = false;          // draw each path the long way round as well
  std::optional<MapNight> night;  // the night at an hour, shaded
};

// The picture's size in pixels: an A4 page holds it at 96 pixels an inch, and a screen shows it whole.
inline constexpr int MapWidth = 760;
inline constexpr int MapHeight = 900;

std::string DrawMapSvg(const MapRequest& request, const std::vector<LandPolygon>& land);

// Text made safe for SVG: the five XML specials escaped, bytes that are not UTF-8 and control
// characters replaced by U+FFFD.
std::string XmlText(const std::string& text);

}  // namespace orveltan
