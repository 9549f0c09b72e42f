// The map subcommand: its options read, the land file found, the picture drawn and written.
#include "cli/map_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "cli/cases.h"
#include "cli/command.h"
#include "cli/log_places.h"
#include "cli/sun_time.h"
#include "geo/spherical.h"
#include "locations/byte_source.h"
#include "locations/data_paths.h"
#include "locations/output_file.h"
#include "map/land_file.h"
#include "map/map_render.h"
#include "map/map_svg.h"
#include "map/projection.h"
#include "text/ascii.h"

namespace orveltan {
namespace {

// The smallest rim distance ReadRimArc accepts, 1 m. It is converted to an arc before it is
// compared, so the limit is the same whatever unit the radius was typed in.
constexpr double MinRimKilometres = 0.001;

// The radius up to which the map draws the 1:50m land and borders.
constexpr double FineRimKilometres = 5000;

// Reads the data file `name` into `file`; false with `error` set when it cannot be used. One that
// is not found sets `found` false (and `error`).
bool ReadMapFile(const char* name, const char* variable, LandFile& file, bool& found, std::string& error) {
  DataFileLookup lookup = FindDataFile(name, variable);
  // Set before the read or the parse can fail, so a false return with `found` true means a file
  // that is there but unusable. ReadLand falls back to another file only when `found` is false.
  found = !lookup.path.empty();
  if (!found) {
    error = NotFoundNote(name, lookup);
    return false;
  }
  std::string bytes;
  if (!ReadWholeFile(lookup.path, MaxLandFileBytes, bytes, error)) return false;
  file = ReadLandFile(bytes);
  // The parser is given only the bytes, so the path is put before its error here.
  if (!file.error.empty()) error = lookup.path + ": " + file.error;
  return file.error.empty();
}

// The land and the borders for the map's radius: at 1:50m up to FineRimKilometres when the finer
// files are there, else at 1:110m. The land must be found; the borders are drawn when they are.
bool ReadLand(double rimArc, LandFile& land, MapRequest& request, std::string& error) {
  // An arc of 0 stands for no --radius and takes the coarse land. 3000 km and exactly 5000 km take
  // the fine files, 5001 km the coarse ones.
  bool fine = rimArc > 0 && rimArc <= DistanceToArc(FineRimKilometres, Unit::Kilometres);
  bool found = false;
  std::string scale = "1:50m";
  // When `fine` is false the file is not looked up and `found` stays false, so control falls
  // through to the 1:110m read. A fine file that is damaged ends the command instead of being
  // replaced by the coarse one.
  if (!fine || !ReadMapFile(FineLandFileName, FineLandFileVariable, land, found, error)) {
    if (found) return false;  // there, but not usable
    scale = "1:110m";
    // Cleared so that the borders below are read at the scale of the land actually loaded; lines
    // of one scale over land of the other would not meet the coasts.
    fine = false;
    if (!ReadMapFile(LandFileName, LandFileVariable, land, found, error)) return false;
  }
  LandFile borders;
  // Takes the error of the borders' read apart from `error`, as borders that are not found are no
  // failure. It is passed on only when the file was found and could not be used.
  std::string ignored;
  request.landCredit = "Land";
  // There is no fallback between scales here: with fine land and no fine border file the map is
  // drawn without borders, even if the coarse border file exists.
  if (ReadMapFile(fine ? FineBorderFileName : BorderFileName, fine ? FineBorderFileVariable : BorderFileVariable,
                  borders, found, ignored)) {
    request.borders = std::move(borders.lines);
    request.landCredit += " and borders";
  } else if (found) {
    error = ignored;
    return false;
  }
  // Completes the credit begun above, for example "Land and borders: Natural Earth 1:50m." or,
  // without borders, "Land: Natural Earth 1:110m."
  request.landCredit += ": Natural Earth " + scale + ".";
  return true;
}

// The night at the hour of --time, with the twilight band of --twilight; nothing without --time.
bool ReadNight(const MapOptions& options, MapRequest& request, std::string& error) {
  // Checked before --time is looked at, so a wrong --twilight is refused even when no night is
  // asked for.
  if (options.twilight != "civil" && options.twilight != "nautical") {
    error = "--twilight takes civil (6 degrees down) or nautical (12): " + options.twilight;
    return false;
  }
  if (options.time.empty()) return true;
  UtcTime time = 0;
  if (!ReadInstant("--time", options.time, time, error)) return false;
  SubSolar sun = SubSolarPoint(time);
  bool nautical = options.twilight == "nautical";
  Point overhead;
  overhead.lat = sun.lat;
  overhead.lon = sun.lon;
  std::string instant = InstantText(time);
  // The altitudes are negated because the night takes the twilight's end as degrees down. The note
  // cuts the date from the first 10 characters of the instant and the hour and minute from the 5
  // at offset 11, passing over the separator at offset 10.
  request.night =
      MapNight{DegreesToRadians(sun.lat), DegreesToRadians(sun.lon),
               DegreesToRadians(nautical ? -NauticalAltitude : -CivilAltitude),
               "Night at " + instant.substr(0, 10) + " " + instant.substr(11, 5) + " UTC, the Sun overhead at " +
                   ScreenPointText(overhead, false) + "; lighter: " + (nautical ? "nautical" : "civil") +
                   " twilight, to " + (nautical ? "12" : "6") + "\u00b0 down."};
  return true;
}

// The names are matched exactly, in lower case; on any other text `page` is left as it was.
bool ReadPage(const std::string& text, MapPage& page, std::string& error) {
  if (text == "a4" || text == "letter" || text == "none") {
    page = text == "a4" ? MapPage::A4 : text == "letter" ? MapPage::Letter : MapPage::None;
    return true;
  }
  error = "--page takes a4, letter or none: " + text;
  return false;
}

// --output-format, else the output file's ending (.pdf, .png in any case), else SVG.
bool ReadPictureFormat(const MapOptions& options, PictureFormat& format, std::string& error) {
  std::string name = options.outputFormat;
  if (name.empty()) {
    // The length test keeps the subtraction from wrapping round, which would make substr throw. A
    // name shorter than 4 characters has no ending and gives SVG; "map.Pdf" gives ".Pdf", then
    // ".PDF" and so pdf.
    std::string ending = options.output.size() >= 4 ? options.output.substr(options.output.size() - 4) : "";
    for (char& c : ending) c = ToUpper(c);
    name = ending == ".PDF" ? "pdf" : ending == ".PNG" ? "png" : "svg";
  }
  // Only a name given by --output-format can fail here, as the ending yields one of the three.
  // Unlike the ending, the option is taken in lower case only.
  if (name != "svg" && name != "pdf" && name != "png") {
    error = "--output-format takes svg, pdf or png: " + name;
    return false;
  }
  format = name == "pdf" ? PictureFormat::Pdf : name == "png" ? PictureFormat::Png : PictureFormat::Svg;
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
  // Written as a negated comparison so that a NaN, for which every ordering test is false, is
  // refused along with 0 and negative lengths. The arc's test below has the same form.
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

// Binds each option to a field of `options` by reference, so `options` must outlive the parsing of
// `command`. The meaning of the texts is checked later, in DrawMap and RunMap.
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
  OfferValues(*command.add_option("--page", options.page, "the page: a4 (default), letter or none")->type_name("PAGE"),
              "a4 letter none");
  OfferValues(
      *command
           .add_option("--output-format", options.outputFormat, "svg, pdf or png (default: by the -o name's ending)")
           ->type_name("FORMAT"),
      "svg pdf png");
  command.add_option("--log", options.log, "draw every contact of a log (-: standard input)")->type_name("FILE");
  command.add_flag("--prefixes", options.prefixes, "set each entity's main prefix where there is room");
  command.add_flag("--between", options.between, "draw each contact between its two stations");
  command.add_option("--labels", options.labels, "label the farthest N contacts of the log (default 20)")
      ->type_name("N");
  command.add_option("--title", options.title, "the title's first line (default: the centre)")->type_name("TEXT");
}

namespace {

// Each entity's main prefix at its place, those with the most room round them first (a large
// country's centre lies far from every other entity's), so where prefixes crowd the larger win.
bool ReadPrefixes(PointContext& context, MapRequest& request, std::string& error) {
  // Compares each entity with every other, so the work grows with the square of their number.
  const CountryFile* countries = nullptr;
  if (!context.Countries(countries, error)) return false;
  const std::vector<CountryEntity>& entities = countries->entities;
  std::vector<std::pair<double, std::size_t>> room;
  room.reserve(entities.size());
  for (std::size_t i = 0; i < entities.size(); ++i) {
    Vec3 here = UnitVector(DegreesToRadians(entities[i].place.latitude), DegreesToRadians(entities[i].place.longitude));
    // Starts at half a turn, the longest arc there is between two points, so an entity with no
    // neighbour counts as having the most room.
    double nearest = Pi;
    for (std::size_t j = 0; j < entities.size(); ++j)
      if (j != i)
        nearest = std::min(nearest, ArcBetween(here, UnitVector(DegreesToRadians(entities[j].place.latitude),
                                                                DegreesToRadians(entities[j].place.longitude))));
    // The arc is negated so that the plain ascending sort puts the roomiest first: arcs of 0.1 and
    // 0.5 are stored as -0.1 and -0.5, and -0.5 sorts ahead. Equal arcs keep the file's order
    // through the index.
    room.emplace_back(-nearest, i);
  }
  std::sort(room.begin(), room.end());
  for (const auto& [ignored, i] : room)
    request.placeNames.push_back({entities[i].prefix, DegreesToRadians(entities[i].place.latitude),
                                  DegreesToRadians(entities[i].place.longitude)});
  return true;
}

// The centre: CENTER, else our end of the log's first contact, else home.
bool ReadCentre(const MapOptions& options, PointContext& context, const std::optional<Point>& ours, MapRequest& request,
                std::string& error) {
  // These are views into `options.center`, grouped so that a latitude and a longitude given as two
  // arguments count as one point.
  std::vector<std::string_view> texts(options.center.begin(), options.center.end());
  PointArguments center;
  GroupPointArguments(texts, center);
  if (center.count > 1) {
    error = "map takes one CENTER (or its latitude and longitude as two arguments)";
    return false;
  }
  Point place;
  // Our end of the log is used only when no CENTER was given. The default goes through the same
  // reader as a typed point, as the text "home", and can fail like one.
  if (center.count == 0 && ours) {
    place = *ours;
  } else if (!ReadPointArgument("CENTER", center.count == 0 ? std::string_view("home") : center.Texts()[0], context,
                                place, error)) {
    return false;
  }
  request.lat = DegreesToRadians(place.lat);
  request.lon = DegreesToRadians(place.lon);
  request.position = ScreenPointText(place, true);
  request.locator = PointLocatorText(place);
  return true;
}

// The log's contacts with both ends placed; `ours` is our end of the first of them.
bool ReadLogContacts(const MapOptions& options, PointContext& context, MapRequest& request, std::optional<Point>& ours,
                     std::string& error) {
  std::size_t unplaced = 0;
  auto each = [&](const LogRecord& record, const LogEnds& ends) {
    // A record without both ends is counted for the note and never becomes a contact, nor does it
    // set `ours`; the centre thus comes from the first record that could be placed.
    if (!ends.placed) {
      ++unplaced;
      return;
    }
    if (!ours) ours = ends.ours;
    request.contacts.push_back({std::string(record.call), DegreesToRadians(ends.theirs.lat),
                                DegreesToRadians(ends.theirs.lon), DegreesToRadians(ends.ours.lat),
                                DegreesToRadians(ends.ours.lon)});
  };
  if (!ForEachLogContact(options.log, std::nullopt, context, each, error)) return false;
  request.between = options.between;
  // The cast relies on DrawMap having refused a negative --labels; -1 would turn into a huge count
  // here.
  request.contactLabels = static_cast<std::size_t>(options.labels);
  // The label count is capped by the contacts: 12 contacts with --labels 20 read "labels for the
  // farthest 12". Either branch at the end supplies the closing full stop.
  request.contactNote = std::to_string(request.contacts.size()) + " contacts of the log" +
                        (options.between ? ", each drawn between its two stations" : "") +
                        "; labels for the farthest " +
                        std::to_string(std::min(request.contacts.size(), request.contactLabels)) +
                        (unplaced > 0 ? "; " + std::to_string(unplaced) + " records without a place left out." : ".");
  return true;
}

}  // namespace

// The order of steps matters: the log is read before the centre, which may come from it, and the
// radius before the land, whose scale depends on it. One PointContext serves the log, the points
// and the prefixes. `svg` is assigned only once every input has been read, so a failure leaves it
// untouched.
int DrawMap(const MapOptions& options, std::string& svg, std::string& error, double* width, double* height) {
  MapRequest request;
  std::vector<Unit> units;
  // The reader takes a list of units, but the map has a single one, so a list of two is refused as
  // well.
  if (!ReadUnitList(options.units, units) || units.size() != 1) {
    error = "--units takes one of nm, km and mi: " + options.units;
    return CliUsageStatus;
  }
  request.unit = units[0];
  if (!ReadPage(options.page, request.page, error)) return CliUsageStatus;
  request.title = options.title;
  // Without --radius the request's own rim arc stands.
  if (!options.radius.empty() && !ReadRimArc(options.radius, request.rimArc, error)) return CliUsageStatus;
  PointContext context;
  std::optional<Point> ours;
  if (!options.log.empty()) {
    // Tested before ReadLogContacts, which casts the count to an unsigned type; without --log the
    // value is not used and not checked.
    if (options.labels < 0) {
      error = "--labels takes a count of 0 or more: " + std::to_string(options.labels);
      return CliUsageStatus;
    }
    if (!ReadLogContacts(options, context, request, ours, error)) return CaseFailedStatus;
  }
  if (!ReadCentre(options, context, ours, request, error)) return CliUsageStatus;
  for (const std::string& text : options.to) {
    Point target;
    if (!ReadPointArgument("--to", text, context, target, error)) return CliUsageStatus;
    // The target keeps the text as it was typed beside its position in radians.
    request.targets.push_back({text, DegreesToRadians(target.lat), DegreesToRadians(target.lon)});
  }
  request.longPath = options.longPath;
  if (options.prefixes && !ReadPrefixes(context, request, error)) return CaseFailedStatus;
  if (!ReadNight(options, request, error)) return CliUsageStatus;

  LandFile land;
  // Fills in the borders and the credit line of `request` as well as `land`, so it must come
  // before the drawing.
  if (!ReadLand(request.rimArc, land, request, error)) return CaseFailedStatus;
  MapFacts facts;
  svg = DrawMapSvg(request, land.polygons, &facts);
  if (width) *width = facts.width;
  if (height) *height = facts.height;
  return SuccessStatus;
}

int RunMap(const MapOptions& options, std::string& error) {
  PictureFormat format = PictureFormat::Svg;
  // Settled before anything is drawn, so a wrong format costs no reading of logs or land files.
  if (!ReadPictureFormat(options, format, error)) return CliUsageStatus;
  std::string svg, bytes;
  double width = 0, height = 0;
  int status = DrawMap(options, svg, error, &width, &height);
  if (status != SuccessStatus) return status;
  // The page size DrawMap reported is needed here, and the picture is rendered whole in memory
  // before any output is opened.
  if (!RenderPicture(svg, format, width, height, bytes, error)) return CaseFailedStatus;
  if (options.output.empty() || options.output == "-") return WriteAndFinish(bytes);
  return WriteOutputFile(options.output, bytes, error) ? SuccessStatus : CaseFailedStatus;
}

namespace {

// The options are shared because the parser writes into them after this function has returned and
// the runner reads them later still. The copy held by the lambda keeps them alive; a local object
// would leave the parser with dangling references.
CommandRunner SetUpMap(CLI::App& command) {
  auto options = std::make_shared<MapOptions>();
  AddMapOptions(command, *options);
  return [options](std::string& error) { return RunMap(*options, error); };
}

}  // namespace

// A const object at namespace scope is private to its source file by default; the extern
// declaration in the header is what lets the command table refer to this one.
const Command MapCommand = {
    "map", "map [OPTIONS] [CENTER] [--to POINT]...", "an SVG map of the paths from CENTER",
    "An SVG map of the world around CENTER (home when left out) in the azimuthal\nequidistant projection, with the "
    "great-circle path to each --to POINT.",
    SetUpMap};

}  // namespace orveltan
