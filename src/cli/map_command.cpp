// The map subcommand: its options read, the land file found, the picture drawn and written.
#include "cli/map_command.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <memory>

#include "cli/cases.h"
#include "cli/command.h"
#include "geo/spherical.h"
#include "locations/byte_source.h"
#include "locations/data_paths.h"
#include "locations/output_file.h"
#include "map/land_file.h"
#include "map/map_svg.h"

namespace orveltan {
namespace {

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
}

int DrawMap(const MapOptions& options, std::string& svg, std::string& error) {
  MapRequest request;
  std::vector<Unit> units;
  if (!ReadUnitList(options.units, units) || units.size() != 1) {
    error = "--units takes one of nm, km and mi: " + options.units;
    return CliUsageStatus;
  }
  request.unit = units[0];
  if (!options.radius.empty()) {
    Length radius;
    if (!ReadLength(options.radius, radius, error)) {
      error = "--radius " + error;
      return CliUsageStatus;
    }
    if (!(radius.value > 0)) {
      error = "--radius \"" + options.radius + "\": the distance to the rim must be more than 0";
      return CliUsageStatus;
    }
    request.rimArc = DistanceToArc(radius.value, radius.unit);
  }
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
