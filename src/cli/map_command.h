// orveltan map [CENTER] [--to POINT]... [--radius DISTANCE] [--units UNIT] [--long-path] [--page PAGE]
// [--title TEXT] [-o FILE]: the great-circle map around CENTER (home when left out) as a picture.
#pragma once

#include <string>
#include <vector>

#include "cli/command.h"

namespace CLI {
class App;
}

namespace orveltan {

// The entry of the command table.
extern const Command MapCommand;

struct MapOptions {
  std::vector<std::string> center;  // one text, or the two halves of the screens' form; none: home
  std::vector<std::string> to;
  std::string radius;  // a length; empty: out to the antipode
  std::string units = "km";
  bool longPath = false;
  std::string output;              // a file; empty or "-": standard output
  std::string time;                // the hour of the night shaded (an ISO 8601 time or "now"); empty: none
  std::string twilight = "civil";  // the twilight band's end: civil (6 degrees) or nautical (12)
  std::string page = "a4";         // a4, letter or none
  std::string title;               // the first title line; empty: the centre's
  bool prefixes = false;           // each country-file entity's main prefix where there is room
  std::string log;                 // a log whose contacts are drawn; empty: none
  bool between = false;            // each contact along the line between its two stations
  int labels = 20;                 // the log's contacts labelled, the farthest first
  std::string outputFormat;        // svg, pdf or png; empty: from the output's name (.pdf, .png), else svg
};

void AddMapOptions(CLI::App& command, MapOptions& options);

// The picture the options ask for. Returns SuccessStatus, CliUsageStatus with `error` set when an
// argument cannot be used, or CaseFailedStatus when the land file cannot be read.
// The picture's size in pixels is put into `width` and `height` when they are given.
int DrawMap(const MapOptions& options, std::string& svg, std::string& error, double* width = nullptr,
            double* height = nullptr);

// Draws the map and writes it (as SVG, or rendered as PDF or PNG); a file is written whole under a temporary name and
// then renamed, so a failed write leaves an existing file as it was. The status as DrawMap's, or CaseFailedStatus when
// the picture cannot be written (with `error` set).
int RunMap(const MapOptions& options, std::string& error);

}  // namespace orveltan
