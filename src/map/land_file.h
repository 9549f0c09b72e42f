// The land outlines and the borders the map draws, read from the shipped text files
// (tools/make-land-file.py writes them): "P" starts a polygon, "R" one of its rings, "L" an open
// line (a border), and each point is a line of longitude (east positive) and latitude in hundredths
// of a degree; '#' starts a comment line. A ring is closed and has the land on its right.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "map/projection.h"

namespace orveltan {

using LandRing = std::vector<Vec3>;
using LandPolygon = std::vector<LandRing>;

struct LandFile {
  std::vector<LandPolygon> polygons;
  std::vector<LandRing> lines;  // open lines, at least 2 points each
  std::string error;            // empty when the file was read whole; else "line N: what was wrong"
};

// The most points a map draws from a land file, and the most bytes such a file may take: the
// shipped 1:110m outlines have about 5,000 points in 56 KB, the 1:50m ones about 59,000 in 660 KB;
// a file of this many points already takes seconds to draw and a picture of tens of megabytes.
constexpr std::size_t MaxLandPoints = 100000;
constexpr std::size_t MaxLandFileBytes = std::size_t{4} << 20;

// Reads a land or border file's bytes (the caller reads the file). A file of more than
// MaxLandPoints points is refused, with its count and the limit.
LandFile ReadLandFile(std::string_view bytes);

}  // namespace orveltan
