// The map picture: an SVG of the world around a centre in the azimuthal equidistant projection,
// with land, borders, range rings, bearing spokes, a graticule, and the great-circle paths to given
// points, each labelled clear of every other text, laid out on a page.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "geo/units.h"
#include "map/label_place.h"
#include "map/land_file.h"
#include "map/map_page.h"
#include "map/night_shade.h"

namespace orveltan {

struct MapTarget {
  std::string text;  // the label's name, as the user wrote it (UTF-8)
  double lat, lon;   // radians, longitude west positive
};

// A text set at a place of the map when there is room for it (a country's prefix).
struct MapPlaceName {
  std::string text;
  double lat, lon;  // radians, longitude west positive
};

// A contact of a log: the other station, and our end of it.
struct MapContact {
  std::string call;
  double lat, lon;        // the other station, radians, longitude west positive
  double ourLat, ourLon;  // ours
};

struct MapRequest {
  double lat = 0, lon = 0;  // the centre, radians, longitude west positive
  std::string position;     // the title's text of the centre ("42.40N, 71.10W")
  std::string locator;      // and its locator
  std::string title;        // the first title line; empty: the centre's
  std::vector<MapTarget> targets;
  Unit unit = Unit::Kilometres;   // of the rings and labels
  double rimArc = 0;              // the rim's arc from the centre, radians; 0 (or pi and more) the whole world
  bool longPath = false;          // draw each path the long way round as well
  std::optional<MapNight> night;  // the night at an hour, shaded
  MapPage page = MapPage::None;
  std::vector<LandRing> borders;         // lines drawn thin under the paths
  std::vector<MapPlaceName> placeNames;  // in order of importance: the first that fit are set
  std::string landCredit = "Land: Natural Earth.";
  // A log's contacts, drawn thin with small markers, from the centre or (`between`) along the
  // line between the two stations; only the farthest `contactLabels` get labels and list lines.
  std::vector<MapContact> contacts;
  bool between = false;
  std::size_t contactLabels = 20;
  std::string contactNote;  // the legend's line on the log
};

// What the drawing did, for those who check it.
struct MapFacts {
  std::vector<PlacedLabel> labels;  // the paths' labels placed, in the paths' order
  std::vector<Box> blocked;         // the markers and the rim's and rings' texts they keep clear of
  std::size_t unlabelled = 0;       // paths with no room for their label (in the legend only)
  std::vector<std::string> rimLabels;
  double width = 0, height = 0;  // the picture, pixels
};

std::string DrawMapSvg(const MapRequest& request, const std::vector<LandPolygon>& land, MapFacts* facts = nullptr);

// Text made safe for SVG: the five XML specials escaped, bytes that are not UTF-8 and control
// characters replaced by U+FFFD.
std::string XmlText(const std::string& text);

}  // namespace orveltan
