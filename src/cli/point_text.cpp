// Reading point texts: the form is told by its shape, then read by that form alone, so an error
// names what the text was taken for.
#include "cli/point_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cli/data_location.h"
#include "geo/maidenhead.h"
#include "locations/byte_source.h"
#include "locations/location_file.h"
#include "locations/location_line.h"
#include "locations/location_search.h"
#include "locations/match_list.h"
#include "text/ascii.h"
#include "text/coordinate_text.h"
#include "text/number_text.h"

namespace orveltan {

const char PointTextForms[] =
    "  41.93N,71.10W or 41.93N 71.10W       degrees with hemisphere letters\n"
    "  41°55'48\"N,71°06'W, 41d55m48sN, 41:55:48N  degrees, minutes and seconds\n"
    "  41.93,-71.10                         signed degrees, latitude first, east positive\n"
    "  FN42, FN42lk, JN58td25               a Maidenhead locator (its centre)\n"
    "  @Boston                              the one location-file line whose name holds the text\n"
    "  home                                 ORVELTAN_QTH or the qth line of the config file\n"
    "  W1AW, call:W1AW                      a call sign: its entity's position in the country file\n"
    "  loc:FN42                             a locator, whatever its shape\n";

namespace {

constexpr std::string_view HomeText = "home";
constexpr std::string_view CallPrefix = "call:";
constexpr std::string_view LocatorPrefix = "loc:";
constexpr std::string_view HomeVariable = "ORVELTAN_QTH";

// The shape of a locator: pairs of letters, digits, letters, digits, letters, 2 to 10 characters.
bool LooksLikeLocator(std::string_view text) {
  if (text.size() < 2 || text.size() > MaxLocatorLength || text.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool digitPair = (i / 2) % 2 == 1;
    if (digitPair ? !IsDigit(text[i]) : !IsLetter(text[i])) return false;
  }
  return true;
}

// Letters before the last character other than the designators d, m and s: a call sign such as
// G4XYN, never a latitude.
bool IsCallShaped(std::string_view text) {
  for (char c : text.substr(0, text.size() - 1))
    if (IsLetter(c) && std::string_view("dDmMs").find(c) == std::string_view::npos) return true;
  return false;
}

bool ReadLocator(std::string_view text, Place& point, std::string& error) {
  std::optional<LocatorPoint> centre = LocatorCentre(text);
  if (!centre) {
    error = "a locator is pairs of letters A-R, digits, letters A-X, digits, letters A-X (FN42lk)";
    return false;
  }
  point.lat = centre->lat;
  point.lon = centre->lon;
  return true;
}

bool ReadName(std::string_view name, PointContext& context, Place& point, std::string& error) {
  if (name.empty()) {
    error = "a name follows the @";
    return false;
  }
  std::span<const std::string> lines;
  if (!context.LocationLines(lines, error)) return false;
  const std::string* found = nullptr;
  std::string others;
  int count = 0;
  for (const std::string& line : lines) {
    if (!MatchesName(line, name)) continue;
    if (++count == 1) found = &line;
    if (count > 1) {
      if (count == 2) others = "\n  " + *found;
      others += "\n  " + line;
    }
  }
  if (count == 0) {
    error = "no line of the location file has the name \"" + std::string(name) + "\"";
    return false;
  }
  if (count > 1) {
    error = std::to_string(count) + " lines of the location file have the name \"" + std::string(name) +
            "\"; name one of them:" + others;
    return false;
  }
  std::optional<double> lat = CoordinateValue(CutField(*found, LatitudeField), CoordinateKind::Latitude);
  std::optional<double> lon = CoordinateValue(CutField(*found, LongitudeField), CoordinateKind::Longitude);
  if (!lat || !lon) {
    error = "the location-file line of \"" + std::string(name) + "\" has no valid coordinates: " + *found;
    return false;
  }
  point.lat = *lat;
  point.lon = *lon;
  return true;
}

bool ReadForm(std::string_view text, PointContext& context, Place& point, std::string& error, bool allowHome) {
  std::string_view trimmed = Trim(text);
  if (trimmed.empty()) {
    error = "the text is empty";
    return false;
  }
  if (trimmed.front() == '@') return ReadName(trimmed.substr(1), context, point, error);
  if (trimmed == HomeText) {
    std::string home;
    if (!allowHome) {
      error = "the home position cannot itself be \"home\"";
      return false;
    }
    if (!context.HomeText(home, error)) return false;
    if (ReadForm(home, context, point, error, false)) return true;
    error = "the home position \"" + home + "\": " + error;
    return false;
  }
  if (trimmed.starts_with(CallPrefix)) return LookUpCallSign(trimmed.substr(CallPrefix.size()), context, point, error);
  if (trimmed.starts_with(LocatorPrefix)) return ReadLocator(trimmed.substr(LocatorPrefix.size()), point, error);
  if (trimmed.find(',') != std::string_view::npos) return ReadCoordinatePair(trimmed, point, error);
  if (LooksLikeLocator(trimmed)) return ReadLocator(trimmed, point, error);
  return LookUpCallSign(trimmed, context, point, error);
}

}  // namespace

bool PointContext::LocationLines(std::span<const std::string>& lines, std::string& error) {
  if (!linesRead_) {
    linesRead_ = true;
    DataFileLookup lookup = FindLocationFile();
    if (lookup.path.empty()) {
      linesError_ = MissingFileText(lookup, LocationFileName);
    } else {
      FileBytes file(lookup.path.c_str());
      if (!file.IsOpen() || ReadLocationLines(file, table_, lineCount_).failed)
        linesError_ = "cannot read the location file " + lookup.path;
    }
  }
  if (!linesError_.empty()) {
    error = linesError_;
    return false;
  }
  lines = std::span<const std::string>(table_.data(), static_cast<std::size_t>(lineCount_));
  return true;
}

bool PointContext::Countries(const CountryFile*& file, std::string& error) {
  if (!countriesRead_) {
    countriesRead_ = true;
    DataFileLookup lookup = FindCountryFile();
    if (lookup.path.empty())
      countriesError_ = MissingFileText(lookup, CountryFileName);
    else
      countries_ = LoadCountryFile(lookup.path, countriesError_);
  }
  if (!countries_) {
    error = countriesError_;
    return false;
  }
  file = &*countries_;
  return true;
}

bool PointContext::HomeText(std::string& text, std::string& error) {
  if (!homeRead_) {
    homeRead_ = true;
    const char* variable = std::getenv(HomeVariable.data());
    std::string config = ConfigFilePath();
    if (variable && *variable) {
      home_ = variable;
    } else if (std::optional<std::string> qth = ConfigValue(config, "qth")) {
      home_ = *qth;
    } else {
      homeError_ =
          "no home position is set: export ORVELTAN_QTH=FN42lk (any point text), or write the line\n"
          "  qth = FN42lk\n"
          "in " +
          config;
    }
  }
  if (home_.empty()) {
    error = homeError_;
    return false;
  }
  text = home_;
  return true;
}

bool ReadPoint(std::string_view text, PointContext& context, Place& point, std::string& error) {
  point.text = text;
  return ReadForm(text, context, point, error, true);
}

void GroupPointArguments(std::span<const std::string_view> arguments, PointArguments& grouped) {
  grouped.count = 0;
  auto add = [&grouped](std::string_view text) {
    if (grouped.count < PointArguments::MaxArguments) grouped.texts[grouped.count] = text;
    ++grouped.count;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view a = Trim(arguments[i]);
    if (i + 1 < arguments.size() && a.find(',') == std::string_view::npos && !a.empty() &&
        IsHemisphere(a.back(), CoordinateKind::Latitude) && !LooksLikeLocator(a) && !IsCallShaped(a)) {
      std::string_view b = Trim(arguments[i + 1]);
      if (!b.empty() && b.find(',') == std::string_view::npos && IsHemisphere(b.back(), CoordinateKind::Longitude)) {
        if (grouped.count < PointArguments::MaxArguments) {
          std::string& joined = grouped.joined[grouped.count];
          joined.assign(a);
          joined += ',';
          joined.append(b);
          add(joined);
        } else {
          add({});
        }
        ++i;
        continue;
      }
    }
    add(arguments[i]);
  }
}

bool LookUpCallSign(std::string_view call, PointContext& context, Place& point, std::string& error) {
  if (!HasCallShape(call)) {
    error = "the text is none of the forms, nor a call sign";
    return false;
  }
  const CountryFile* countries = nullptr;
  if (!context.Countries(countries, error)) {
    error = "call sign " + std::string(call) + " cannot be looked up: " + error;
    return false;
  }
  const CallLookup found = LookUpCall(*countries, call);
  if (found.outcome != CallOutcome::Found) {
    error = "call sign " + std::string(call) + ": " + std::string(CallOutcomeText(found.outcome));
    return false;
  }
  point.lat = found.place.latitude;
  point.lon = found.place.longitude;
  return true;
}

}  // namespace orveltan
