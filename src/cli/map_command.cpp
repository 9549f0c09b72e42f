// The map subcommand: its options read, the land file found, the picture drawn and written.
#include "cli/map_command.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <memory>

#include "cli/cases.h"
#include "cli/command.h"
#include "cli/sun_time.h"
#include "geo/spherical.h"
#include "locations/byte_source.h"
#include "locations/data_paths.h"
#include "locations/output_file.h"
#include "map/land_file.h"
#include "map/map_svg.h"

namespace orveltan {
namespace {

constexpr double MinRimKilometres = 0.001;

bool ReadLand(LandFile& land, std::string& error) {
  DataFileLookup lookup = FindDataFile(LandFileName, LandFileVariable);
  if (lookup.path.empty()) {
    error = NotFoundNote(LandFileName, lookup);
    return false;
  }
  std::string bytes;
  if (!ReadWholeFile(lookup.path, MaxLandFileBytes, bytes, error)) return false;
  land = ReadLandFile(bytes);
  if (!land.error.empty()) error = lookup.path + ": " + land.error;
  return land.error.empty();
}

// The night at the hour of --time, with the twilight band of --twilight; nothing without --time.
bool ReadNight(const MapOptions& options, MapRequest& request, std::string& error) {
  if (options.twilight != "civil" && options.twilight != "nautical") {
    error = "--twilight takes civil (6 degrees down) or nautical (12): " + options.twilight;
    return false;
  }
  if (options.time.empty()) return true;
  UtcTime time = 0;
  if (!ReadInstant("--time", options.time, time, error)) return false;
  SubSolar sun = SubSolarPoint(time);
  bool nautical = options.twilight == "nautical";
  Place overhead;
  overhead.lat = sun.lat;
  overhead.lon = sun.lon;
  std::string instant = InstantText(time);
  request.night =
      MapNight{DegreesToRadians(sun.lat), DegreesToRadians(sun.lon),
               DegreesToRadians(nautical ? -NauticalAltitude : -CivilAltitude),
               "Night at " + instant.substr(0, 10) + " " + instant.substr(11, 5) + " UTC, the Sun overhead at " +
                   ScreenPointText(overhead, false) + "; lighter: " + (nautical ? "nautical" : "civil") +
                   " twilight, to " + (nautical ? "12" : "6") + "\u00b0 down."};
  return true;
}

// The arc out to the rim for a --radius text; false, with `error` set, when it is no length or too
// small to draw.
bool ReadRimArc(const std::string& text, double& arc, std::string& error) {
  Length radius;
  if (!ReadLength(text, radius, error)) {
    error = "--radius " + error;
    return false;
  }
  if (!(radius.value > 0)) {
    error = "--radius \"" + text + "\": the distance to the rim must be more than 0";
    return false;
  }
  arc = DistanceToArc(radius.value, radius.unit);
  // A rim that small (a denormal radius is an arc of 0) has no picture: its scale is not finite.
  if (!(arc >= DistanceToArc(MinRimKilometres, Unit::Kilometres))) {
    error = "--radius \"" + text + "\": the distance to the rim must be at least 1 m (0.001km)";
    return false;
  }
  return true;
}

}  // namespace

void AddMapOptions(CLI::App& command, MapOptions& options) {
  command.add_option("CENTER", options.center, "the map's centre, a point (default: home)")->type_name("POINT");
  // One point a --to, so that `--to JO01 FN42` leaves FN42 to the centre.
  command.add_option("--to", options.to, "a point to draw the path to; repeat for more")
      ->type_name("POINT")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  command.add_option("--radius", options.radius, "the rim's distance, 5000km etc. (default: the antipode)")
      ->type_name("DISTANCE");
  OfferValues(*command.add_option("--units", options.units, "unit of the rings and labels: nm, km (default) or mi")
                   ->type_name("UNIT"),
              "nm km mi");
  command.add_flag("--long-path", options.longPath, "draw each path the long way round too");
  command.add_option("-o,--output", options.output, "the file to write (default: standard output)")->type_name("FILE");
  command.add_option("--time", options.time, "shade the night at TIME: 2026-12-25T18:00Z, or now")->type_name("TIME");
  OfferValues(*command.add_option("--twilight", options.twilight, "the twilight band: civil (default) or nautical")
                   ->type_name("TWILIGHT"),
              "civil nautical");
}

int DrawMap(const MapOptions& options, std::string& svg, std::string& error) {
  MapRequest request;
  std::vector<Unit> units;
  if (!ReadUnitList(options.units, units) || units.size() != 1) {
    error = "--units takes one of nm, km and mi: " + options.units;
    return CliUsageStatus;
  }
  request.unit = units[0];
  if (!options.radius.empty() && !ReadRimArc(options.radius, request.rimArc, error)) return CliUsageStatus;
  PointContext context;
  std::vector<std::string_view> texts(options.center.begin(), options.center.end());
  PointArguments center;
  GroupPointArguments(texts, center);
  if (center.count > 1) {
    error = "map takes one CENTER (or its latitude and longitude as two arguments)";
    return CliUsageStatus;
  }
  Place place;
  if (!ReadPointArgument("CENTER", center.count == 0 ? std::string_view("home") : center.Texts()[0], context, place,
                         error))
    return CliUsageStatus;
  request.lat = DegreesToRadians(place.lat);
  request.lon = DegreesToRadians(place.lon);
  request.position = ScreenPointText(place, true);
  request.locator = PointLocatorText(place);
  for (const std::string& text : options.to) {
    Place target;
    if (!ReadPointArgument("--to", text, context, target, error)) return CliUsageStatus;
    request.targets.push_back({text, DegreesToRadians(target.lat), DegreesToRadians(target.lon)});
  }
  request.longPath = options.longPath;
  if (!ReadNight(options, request, error)) return CliUsageStatus;

  LandFile land;
  if (!ReadLand(land, error)) return CaseFailedStatus;
  svg = DrawMapSvg(request, land.polygons);
  return SuccessStatus;
}

int RunMap(const MapOptions& options, std::string& error) {
  std::string svg;
  int status = DrawMap(options, svg, error);
  if (status != SuccessStatus) return status;
  if (options.output.empty() || options.output == "-") return WriteAndFinish(svg);
  return WriteOutputFile(options.output, svg, error) ? SuccessStatus : CaseFailedStatus;
}

namespace {

CommandRunner SetUpMap(CLI::App& command) {
  auto options = std::make_shared<MapOptions>();
  AddMapOptions(command, *options);
  return [options](std::string& error) { return RunMap(*options, error); };
}

}  // namespace

const Command MapCommand = {
    "map", "map [OPTIONS] [CENTER] [--to POINT]...", "an SVG map of the paths from CENTER",
    "An SVG map of the world around CENTER (home when left out) in the azimuthal\nequidistant projection, with the "
    "great-circle path to each --to POINT.",
    SetUpMap};

}  // namespace orveltan
