// The program-wide state, alive from start to exit and shared by every part: the main loop, the
// screens and the location data all work on its named members.
#pragma once

#include <array>
#include <string>

#include "geo/units.h"
#include "locations/location_line.h"

namespace orveltan {

constexpr int MaxMatches = 20;  // capacity of MatchList

// Which point a dialogue fills: the source (SrcLat, SrcLon) or the destination (DstLat, DstLon).
enum class Endpoint : char { Source = 'S', Destination = 'D' };

struct ProgramState {
  char AnswerKey = '\0';                   // the last answer key read by a prompt, the menu or the match list
  bool DataLoaded = false;                 // the location file is in memory; never reset
  Unit DistanceUnit = Unit::StatuteMiles;  // asked before every use
  std::string FrameLine;                   // working line for the title frame and the menu rules

  // Points in radians: latitude north positive, longitude WEST positive.
  double SrcLat = 0, SrcLon = 0, DstLat = 0, DstLon = 0;
  // Working values of the calculation screens; each screen writes them before it reads them.
  double LonDiff = 0, ArcAngle = 0, Bearing = 0, Distance = 0;

  // The location file's lines in file order; entry k of the file is LocationTable[k - 1].
  std::array<std::string, MaxDataLines> LocationTable;
  int LineCount = 0;
  std::string SearchPattern;  // the search text of the current search

  // The lines found by the current search; entry k is MatchList[k - 1].
  std::array<std::string, MaxMatches> MatchList;
  int MatchCount = 0;
  int ListTop = 0;              // screen row of the first listed line
  int SelectedMatch = 0;        // the highlighted entry, 1 to MatchCount
  std::string CoordinateField;  // a coordinate field cut from the accepted file line
};

}  // namespace orveltan
