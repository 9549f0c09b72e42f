// The call subcommand: the country file's lookup rule and the placement of the station
// (locations/call_placement.h), and the bearing arithmetic from home.
#include "cli/call.h"

#include <array>
#include <optional>

#include "cli/cases.h"
#include "cli/paths.h"
#include "cli/rotate.h"
#include "cli/sun.h"
#include "locations/call_placement.h"
#include "text/ascii.h"
#include "text/utf8.h"

namespace orveltan {
namespace {

// The order here is the order in which WriteRow adds its values, which are matched to columns by
// position alone. A column added, dropped or moved here needs the same change there, the empty
// values of the branch without an entity included.
constexpr std::array<Column, 11> EntityColumns = {{{"call", true},
                                                   {"entity", true},
                                                   {"prefix", true},
                                                   {"continent", true},
                                                   {"cq", false},
                                                   {"itu", false},
                                                   {"lat", false},
                                                   {"lon", false},
                                                   {"utc_offset", false},
                                                   {"located", true},
                                                   {"located_from", true}}};
constexpr std::array<Column, 1> ErrorColumn = {{{"error", true}}};
// The error column stays last: WriteRow adds no value for it, so a placed call's values still line
// up with the columns before it.
constexpr auto Columns = JoinColumns(EntityColumns, PathColumns, ErrorColumn);
constexpr auto SunColumns = JoinColumns(EntityColumns, PathColumns, WindowColumns, ErrorColumn);

// The call as it is shown: upper case, and a control character (from a batch line) as '?'.
std::string CallText(std::string_view text) {
  std::string call = PrintableText(text);
  for (char& c : call) c = ToUpper(c);
  return call;
}

// The country file's primary prefix, with the '*' of an entity that counts in some contests only.
std::string PrefixText(const CountryEntity& entity) { return (entity.waeOnly ? "*" : "") + entity.prefix; }

// A bare prefix names an entity when the alias that decided holds its letters up to the digit:
// VE1 (VE), KH6, 3D2, but not FN4 (F).
bool CoversPrefix(std::string_view prefix, std::string_view alias) {
  // The scan starts at the second character, so a leading digit counts as part of the letters: 3D2
  // stops at its 2 with `digit` 2, as VE1 does at its 1. With no later digit the whole prefix has
  // to be covered.
  std::size_t digit = 1;
  while (digit < prefix.size() && !IsDigit(prefix[digit])) ++digit;
  // Lengths alone are compared, so `alias` must be the one the lookup matched for this same
  // prefix. VE1 needs 2 characters and VE has them; FN4 needs 2 and F has 1.
  return alias.size() >= digit;
}

// Filled in stages by Resolve. After a failure only `call` is meant to be read, and it is empty
// when the argument could not even be split; `place` is set only on success.
struct Resolved {
  std::string call;  // as shown
  bool barePrefix = false;
  CallPlacement placement;
  Point place;
};

// `paths` and `home` are both set or both null, as WriteCall passes them, so the test of `paths`
// also covers the use of `*home`.
void WriteText(CaseWriter& writer, const Resolved& r, const Paths* paths, const Point* home) {
  const CallLookup& found = r.placement.lookup;
  std::string text = "call   " + r.call + (r.barePrefix ? " (a prefix, not a whole call)" : "") + "\nentity ";
  if (const CountryEntity* entity = found.entity) {
    // Zones, continent and offset are read from the lookup's place, name and prefix from the
    // entity. A negative offset brings its own minus, so only zero and above get a plus.
    const CountryPlace& p = found.place;
    // The country file's texts are outside text too.
    text += PrintableText(entity->name) + " (" + PrintableText(PrefixText(*entity)) + "), " +
            std::string(p.Continent()) + ", CQ " + std::to_string(p.cq) + ", ITU " + std::to_string(p.itu) + ", UTC" +
            (p.utcOffset >= 0 ? "+" : "") + NumberText(p.utcOffset) + "\n";
  } else {
    // Resolve requires a placed call, not an entity, so a station can get here with a position and
    // no entity; the lookup's outcome then says why.
    text += "none: " + std::string(CallOutcomeText(found.outcome)) + "\n";
  }
  writer.output.Write(text);
  WriteEchoLine(writer.output, "at", r.place, false);
  writer.output.Write("       " + PrintableText(PlacementWords(r.placement)) + "\n");
  if (paths) {
    writer.output.Write('\n');
    WritePathLines(writer, *paths);
    if (writer.options.sun) WriteWindowBlock(writer.output, *home, r.place, writer.options.dates);
  }
}

void WriteRow(CaseWriter& writer, const Resolved& r, const Paths* paths, const Point* home) {
  const CallLookup& found = r.placement.lookup;
  RowValues& v = writer.values;
  v.Clear();
  v.Add(r.call);
  if (found.entity) {
    v.Add(found.entity->name);
    v.Add(PrefixText(*found.entity));
    v.Add(found.place.Continent());
    v.Add(std::to_string(found.place.cq));
    v.Add(std::to_string(found.place.itu));
  } else {
    // Stands in for entity, prefix, continent, cq and itu, so that the latitude still falls in the
    // seventh column. The UTC offset comes after the position and is left empty on its own below.
    for (int k = 0; k < 5; ++k) v.Add({});
  }
  v.AddFixed(r.place.lat, 4);
  // The point holds longitude with the opposite sign to the column: -13.4 in `place` is written as
  // 13.4000.
  v.AddFixed(-r.place.lon, 4);
  v.Add(found.entity ? NumberText(found.place.utcOffset) : std::string());
  v.Add(LocatedText(r.placement.located));
  // Both tests are needed: the lookup may have matched the whole call while the position came from
  // another source, and then the source gets no "=" mark.
  const bool wholeCall = r.placement.located == Located::Alias && found.wholeCall;
  if (wholeCall)
    v.Add("=" + std::string(r.placement.source));
  else
    v.Add(r.placement.source);
  if (paths)
    AddPathValues(v, *paths);
  else
    AddNoPathValues(v);
  // Without home there are no windows to compute, but the two columns still need their empty
  // values when --sun is on.
  if (writer.options.sun && home) {
    AddWindowValues(v, DayWindows(*home, r.place, writer.options.dates.date));
  } else if (writer.options.sun) {
    v.Add({});
    v.Add({});
  }
  writer.rows.Row(v.Values());
}

// Places one argument (CALL, CALL@POINT or a bare prefix) into `r`; the reason when it cannot be.
std::string Resolve(std::string_view argument, PointContext& context, const PlacementSources& sources, Resolved& r) {
  std::string_view call = argument;
  std::optional<GivenPosition> given;
  std::string error;
  if (SplitCallAtPoint(argument, context, call, given, error) == CallAt::Failed) return error;
  // Set before the checks that follow, so that WriteCall can name the call without its point when
  // one of them fails. The prefix and call tests, and the placement, all work on this upper-case
  // form.
  r.call = CallText(call);
  // A given point rules out the bare prefix reading, so the text before the '@' must then pass as
  // a whole call sign.
  r.barePrefix = !given && IsBarePrefix(r.call);
  if (!r.barePrefix && !IsCallSign(r.call)) return std::string(CallOutcomeText(CallOutcome::NotACall));
  r.placement = PlaceCall(r.call, sources, given);
  if (!r.placement.placed) return std::string(CallOutcomeText(r.placement.lookup.outcome));
  // Checked after the placement because the deciding alias is known only then.
  if (r.barePrefix && !CoversPrefix(r.call, r.placement.lookup.alias))
    return "neither a call sign nor a prefix of the country file";
  r.place = {{r.placement.latitude, r.placement.longitude}, r.call, {}, r.placement.lookup.entity};
  return {};
}

// One call's block of text or row, with the paths from `home` when it is set. A call that is not
// placed adds its reason to `error` (and gives an error row) and returns false.
bool WriteCall(std::string_view argument, PointContext& context, const PlacementSources& sources,
               const std::optional<Point>& home, bool& firstBlock, CaseWriter& writer, std::string& error) {
  const bool text = writer.options.format == OutputFormat::Text;
  Resolved r;
  const std::string why = Resolve(argument, context, sources, r);
  if (!why.empty()) {
    const std::string shown = r.call.empty() ? CallText(argument) : r.call;
    if (!text) {
      // An error row carries the first column alone as its key. Text output gets nothing here; the
      // reason reaches the caller through `error`.
      const std::string_view key = shown;
      writer.rows.ErrorRow({&key, 1}, why);
    }
    // Reasons gather one to a line, which is why CallCase must hand over an empty `error`.
    if (!error.empty()) error += "\n";
    error += shown + ": " + why;
    return false;
  }
  std::optional<Paths> paths;
  if (home) paths = ComputePaths(*home, r.place, writer.options.earth);
  // The first placed call with paths sets the turn; later calls of the same run leave it as it is.
  if (paths && writer.options.rotate && !writer.turn)
    writer.turn = {paths->shortPath.bearing, TurnReason(r.place, false)};
  if (text) {
    // The blank line goes between blocks only. A failed call leaves `firstBlock` true, so the
    // first block written never has one above it.
    if (!firstBlock) writer.output.Write('\n');
    firstBlock = false;
    WriteText(writer, r, paths ? &*paths : nullptr, home ? &*home : nullptr);
  } else {
    WriteRow(writer, r, paths ? &*paths : nullptr, home ? &*home : nullptr);
  }
  return true;
}

// The text output's last line: which country file, of which version.
void WriteVersionLine(CaseWriter& writer, const PointContext& context, const CountryFile& countries) {
  const std::string version = CountryFileVersion(countries);
  writer.output.Write("\ncountry file " + (version.empty() ? std::string("without a VER entry") : "of " + version) +
                      ": " + context.CountriesPath() + "\n");
}

}  // namespace

std::span<const Column> CallColumns() { return Columns; }

int CallCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
             std::string& error) {
  if (arguments.empty()) {
    error = "call takes one or more call signs";
    return CliUsageStatus;
  }
  if (writer.rows.InBatch() && arguments.size() != 1) {
    error = "one call sign a line";
    return CliUsageStatus;
  }
  std::optional<Point> home;
  std::string homeText;
  // Home is optional: when there is no text for it, the calls are still looked up and only their
  // paths are left out. A home text that cannot be read as a point ends the case instead.
  if (context.HomeText(homeText, error)) {
    home.emplace();
    if (!ReadPointArgument("home", "home", context, *home, error)) return CliUsageStatus;
  }
  // Drops what HomeText may have left, which would otherwise stand in front of the reasons
  // WriteCall appends.
  error.clear();
  PlacementSources sources;
  if (!context.Placement(sources, error)) {
    // No call has been resolved yet, so the row has no key, and the message is brought to one line
    // to fit a single row.
    if (writer.rows.InBatch()) writer.rows.ErrorRow({}, OneLine(error));
    return CaseFailedStatus;
  }

  int status = SuccessStatus;
  bool firstBlock = true;
  // A failed call does not stop the ones after it, but one failure is enough to make the whole
  // case return CaseFailedStatus.
  for (std::string_view argument : arguments)
    if (!WriteCall(argument, context, sources, home, firstBlock, writer, error)) status = CaseFailedStatus;
  // `firstBlock` is still true when no call was placed, and the country file line is then left
  // out.
  if (writer.options.format == OutputFormat::Text && !firstBlock) WriteVersionLine(writer, context, *sources.countries);
  return status;
}

namespace {

CommandRunner SetUpCall(CLI::App& command) {
  // The null takes the place where bearing passes WriteBearing: a case here starts from a call, so
  // there is no function for a pair of points. The lambda gives the wider column set that matches
  // the window values WriteRow adds with --sun.
  return SetUpCases(command,
                    FormatOption | UnitsOption | EarthOption | BatchOption | SunOption | DateOption | RotateOption,
                    {"CALL...", "call signs: W1AW, VP8/G4XYZ, DL1ABC/P"},
                    {CallColumns, CallCase, nullptr, [] { return std::span<const Column>(SunColumns); }});
}

}  // namespace

const Command CallCommand = {"call", "call [OPTIONS] CALL...", "call signs' entities, and paths from home",
                             "Each call sign's entity from the country file: prefix, continent, zones,\nposition, UTC "
                             "offset, and the short and long path from home when home is set.",
                             SetUpCall};

}  // namespace orveltan
