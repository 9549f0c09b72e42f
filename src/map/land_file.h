// The land outlines the map draws, read from the shipped text file (tools/make-land-file.py
// writes it): "P" starts a polygon, "R" one of its rings, and each point is a line of longitude
// (east positive) and latitude in hundredths of a degree; '#' starts a comment line. A ring is
// closed and has the land on its right.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "map/projection.h"

namespace orveltan {

// The name the land file is shipped and found under, and the variable that names it outright.
inline constexpr char LandFileName[] = "land-110m.dat";
inline constexpr char LandFileVariable[] = "ORVELTAN_LAND";

using LandRing = std::vector<Vec3>;
using LandPolygon = std::vector<LandRing>;

struct LandFile {
  std::vector<LandPolygon> polygons;
  std::string error;  // empty when the file was read whole; else "line N: what was wrong"
};

LandFile ReadLandFile(std::istream& in);

}  // namespace orveltan
