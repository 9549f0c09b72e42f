// Placing a call sign: the order of the sources is stated in the header.
#include "locations/call_placement.h"

#include <cmath>

#include "locations/coordinate_text.h"
#include "locations/location_line.h"
#include "text/ascii.h"

namespace orveltan {
namespace {

// An entity's line holds the entity's position to 0.1 degree (a half rounded away from 0), or
// closer: a line at that position is that entity's line, no call area.
bool SameDegrees(double line, double entity) {
  const double tenths = std::floor(std::fabs(entity) * 10 + 0.5 + 1e-9) / 10;
  return std::fabs(line - std::copysign(tenths, entity)) < 1e-6 || std::fabs(line - entity) < 0.006;
}

std::string_view FirstWord(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text.substr(0, text.find(' '));
}

struct AreaLine {
  const std::string* line = nullptr;
  std::string_view prefix;
  double latitude = 0, longitude = 0;
};

// The line's position, when both fields read and it is no entity's own (the line of an entity that
// shares the prefix, as Conway Reef and Rotuma share Fiji's 3D2, is no area of Fiji either).
bool AreaPosition(const std::string& line, const CountryFile& countries, AreaLine& area) {
  std::optional<double> lat = CoordinateValue(CutField(line, LatitudeField), CoordinateKind::Latitude);
  std::optional<double> lon = CoordinateValue(CutField(line, LongitudeField), CoordinateKind::Longitude);
  if (!lat || !lon) return false;
  for (const CountryEntity& entity : countries.entities)
    if (SameDegrees(*lat, entity.place.latitude) && SameDegrees(*lon, entity.place.longitude)) return false;
  area.latitude = *lat;
  area.longitude = *lon;
  return true;
}

// The call area of `lookup`: the line with the longest prefix of its area call, the area digit
// included, whose prefix gives the same entity.
std::optional<AreaLine> FindCallArea(const CallLookup& lookup, const PlacementSources& sources) {
  const std::string& call = lookup.areaCall;
  const std::size_t digit = call.find_last_of("0123456789");
  if (digit == std::string::npos) return std::nullopt;
  std::optional<AreaLine> best;
  for (const std::string& line : sources.locationLines) {
    const LinePrefixes prefixes = PrefixesOf(line);
    for (std::string_view prefix : {prefixes.first, prefixes.second}) {
      if (prefix.size() <= digit || !call.starts_with(prefix) || (best && prefix.size() <= best->prefix.size()))
        continue;
      AreaLine area{&line, prefix};
      if (LookUpCall(*sources.countries, prefix).entity == lookup.entity &&
          AreaPosition(line, *sources.countries, area))
        best = area;
    }
  }
  return best;
}

}  // namespace

std::string_view LocatedText(Located located) {
  switch (located) {
    case Located::Given: return "given";
    case Located::CallBook: return "call book";
    case Located::CallArea: return "call area";
    case Located::Alias: return "alias";
    case Located::EntityCentre: return "entity centre";
  }
  return "";
}

LinePrefixes PrefixesOf(std::string_view line) {
  const std::string_view field = CutField(line, PrefixField);
  if (field == HeadingPrefix) return {};
  const std::string_view first = FirstWord(field);
  if (first.size() >= SecondPrefixColumn || field.size() < SecondPrefixColumn) return {first, {}};
  return {first, FirstWord(field.substr(SecondPrefixColumn - 1))};
}

CallPlacement PlaceCall(std::string_view call, const PlacementSources& sources,
                        const std::optional<GivenPosition>& given) {
  CallPlacement p;
  p.lookup = LookUpCall(*sources.countries, call);
  auto place = [&p](Located located, double latitude, double longitude, std::string_view source) {
    p.placed = true;
    p.located = located;
    p.latitude = latitude;
    p.longitude = longitude;
    p.source = source;
    return p;
  };
  if (given) return place(Located::Given, given->latitude, given->longitude, {});
  if (sources.callBook)
    if (const CallBookEntry* entry = sources.callBook->Find(call))
      return place(Located::CallBook, entry->latitude, entry->longitude, entry->text);
  if (p.lookup.outcome != CallOutcome::Found) return p;
  if (std::optional<AreaLine> area = FindCallArea(p.lookup, sources)) {
    p.areaPrefix = area->prefix;
    return place(Located::CallArea, area->latitude, area->longitude, Trim(*area->line, " "));
  }
  const CountryPlace& at = p.lookup.place;
  if (p.lookup.MovesPosition()) return place(Located::Alias, at.latitude, at.longitude, p.lookup.alias);
  return place(Located::EntityCentre, at.latitude, at.longitude, p.lookup.entity->name);
}

std::string PlacementWords(const CallPlacement& placement) {
  switch (placement.located) {
    case Located::Given: return "placed where given";
    case Located::CallBook: return "placed by the call book: " + std::string(placement.source);
    case Located::CallArea: {
      // The line's prefix field and name, without the entity's part of the name ("Canada - ").
      std::string name(Trim(CutField(placement.source, NameField), " "));
      if (std::size_t dash = name.find(" - "); dash != std::string::npos) name.erase(0, dash + 3);
      return "placed at the call area " + std::string(placement.areaPrefix) + " " + name;
    }
    case Located::Alias:
      return "placed at the country file's position of " + std::string(placement.lookup.wholeCall ? "=" : "") +
             std::string(placement.source);
    case Located::EntityCentre:
      return "placed at the centre of " + std::string(placement.source) + ": give the locator for a true heading";
  }
  return {};
}

}  // namespace orveltan
