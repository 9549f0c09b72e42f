// Reading point texts: the form is told by its shape, then read by that form alone, so an error
// names what the text was taken for.
#include "cli/point_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cli/data_location.h"
#include "console/number_text.h"
#include "geo/maidenhead.h"
#include "locations/byte_source.h"
#include "locations/coordinate_text.h"
#include "locations/location_file.h"
#include "locations/location_line.h"
#include "locations/location_search.h"
#include "locations/match_list.h"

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

constexpr double MaxLatitude = 90, MaxLongitude = 180;
constexpr std::string_view HomeText = "home";
constexpr std::string_view CallPrefix = "call:";
constexpr std::string_view LocatorPrefix = "loc:";
constexpr std::string_view HomeVariable = "ORVELTAN_QTH";

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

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

bool IsHemisphere(char c, CoordinateKind kind) {
  if (kind == CoordinateKind::Latitude) return c == 'N' || c == 'n' || c == 'S' || c == 's';
  return c == 'E' || c == 'e' || c == 'W' || c == 'w';
}

// The designators of degrees, minutes and seconds, each of the spellings accepted.
enum class Unit { Degrees, Minutes, Seconds, Colon, None };
Unit TakeDesignator(std::string_view& text) {
  struct Spelling {
    std::string_view text;
    Unit unit;
  };
  static constexpr Spelling spellings[] = {{"\xC2\xB0", Unit::Degrees},
                                           {"d", Unit::Degrees},
                                           {"D", Unit::Degrees},
                                           {"''", Unit::Seconds},
                                           {"'", Unit::Minutes},
                                           {"m", Unit::Minutes},
                                           {"M", Unit::Minutes},
                                           {"\xE2\x80\xB2", Unit::Minutes},
                                           {"\"", Unit::Seconds},
                                           {"s", Unit::Seconds},
                                           {"\xE2\x80\xB3", Unit::Seconds},
                                           {":", Unit::Colon}};
  for (const Spelling& s : spellings) {
    if (text.starts_with(s.text)) {
      text.remove_prefix(s.text.size());
      return s.unit;
    }
  }
  return Unit::None;
}

constexpr char DmsForms[] = "degrees, minutes and seconds are written 41°55'48\"N, 41d55m48sN or 41:55:48N";

// Degrees, minutes and seconds as read so far: each value by its place, and what the text used.
struct DmsParts {
  double values[3] = {0, 0, 0};
  int count = 0;
  bool colons = false, fractional = false, letters = false, bare = false;
};

// The place (0 degrees, 1 minutes, 2 seconds) a number followed by `unit` fills, with `rest` the
// text after the designator; -1 when the number cannot stand there.
int DmsPlace(Unit unit, std::string_view rest, DmsParts& parts) {
  if (unit == Unit::Colon) {
    parts.colons = true;
    return parts.count;
  }
  if (unit == Unit::None) return rest.empty() ? parts.count : -1;
  const int place = unit == Unit::Degrees ? 0 : (unit == Unit::Minutes ? 1 : 2);
  return parts.colons || place < parts.count ? -1 : place;
}

// Reads one number and the designator after it from the front of `text` into `parts`.
bool TakeDmsPart(std::string_view& text, DmsParts& parts, std::string& error) {
  std::size_t end = 0;
  while (end < text.size() && (IsDigit(text[end]) || text[end] == '.')) ++end;
  if (end == 0 || parts.count == 3 || parts.fractional) {
    error = DmsForms;
    return false;
  }
  const std::string_view digits = text.substr(0, end);
  std::optional<double> number = ParseRealText(digits);
  if (!number) {
    error = "\"" + std::string(digits) + "\" is not a number";
    return false;
  }
  parts.fractional = digits.find('.') != std::string_view::npos;
  text.remove_prefix(end);
  parts.letters = parts.letters || (!text.empty() && IsLetter(text.front()));
  const Unit unit = TakeDesignator(text);
  parts.bare = unit == Unit::None;
  const int place = DmsPlace(unit, text, parts);
  if (place < 0) {
    error = DmsForms;
    return false;
  }
  parts.values[place] = *number;
  parts.count = place + 1;
  return true;
}

// Degrees, minutes and seconds before the hemisphere letter: "41°55'48.5\"", "41d55m", "41:55:48",
// each part but the last a whole number, minutes and seconds below 60.
std::optional<double> DmsValue(std::string_view text, std::string& error) {
  DmsParts parts;
  while (!text.empty())
    if (!TakeDmsPart(text, parts, error)) return std::nullopt;
  if (parts.count == 0) {
    error = "a number is missing before the hemisphere letter";
    return std::nullopt;
  }
  // "41d55m48s" is seconds without a hemisphere, not 48 seconds south.
  if (parts.letters && parts.bare) {
    error = "in the form 41d55m48sN every number has its letter, and the hemisphere letter follows";
    return std::nullopt;
  }
  const double(&values)[3] = parts.values;
  if (values[1] >= 60 || values[2] >= 60) {
    error = "minutes and seconds must be below 60";
    return std::nullopt;
  }
  return values[0] + values[1] / 60 + values[2] / 3600;
}

// One coordinate with its hemisphere letter, the screens' form or degrees, minutes and seconds;
// signed degrees (south and east negative).
std::optional<double> HemisphereValue(std::string_view text, CoordinateKind kind, std::string& error) {
  const char* what = kind == CoordinateKind::Latitude ? "latitude" : "longitude";
  const double limit = kind == CoordinateKind::Latitude ? MaxLatitude : MaxLongitude;
  text = Trim(text);
  if (text.empty() || !IsHemisphere(text.back(), kind)) {
    error = std::string("the ") + what + " must end in " + (kind == CoordinateKind::Latitude ? "N or S" : "E or W");
    return std::nullopt;
  }
  if (std::optional<double> plain = CoordinateValue(text, kind)) return plain;
  std::optional<double> magnitude = DmsValue(text.substr(0, text.size() - 1), error);
  if (!magnitude) return std::nullopt;
  if (*magnitude > limit) {
    error = std::string("the ") + what + " must be at most " + (limit == MaxLatitude ? "90" : "180") + " degrees";
    return std::nullopt;
  }
  char letter = text.back();
  bool negative = letter == 'S' || letter == 's' || letter == 'E' || letter == 'e';
  return negative && *magnitude != 0 ? -*magnitude : *magnitude;
}

bool ReadCoordinatePair(std::string_view text, Place& point, std::string& error) {
  std::size_t comma = text.find(',');
  std::string_view first = Trim(text.substr(0, comma)), second = Trim(text.substr(comma + 1));
  if (first.empty() || second.empty() || second.find(',') != std::string_view::npos) {
    error = "a latitude and a longitude are separated by one comma";
    return false;
  }
  const bool lettered = IsLetter(first.back()) || IsLetter(second.back());
  if (lettered) {
    std::optional<double> lat = HemisphereValue(first, CoordinateKind::Latitude, error);
    if (!lat) return false;
    std::optional<double> lon = HemisphereValue(second, CoordinateKind::Longitude, error);
    if (!lon) return false;
    point.lat = *lat;
    point.lon = *lon;
    return true;
  }
  return ReadSignedDegrees(first, second, point, error);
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

bool ReadSignedDegrees(std::string_view latitude, std::string_view longitude, Place& point, std::string& error) {
  std::optional<double> lat = ParseRealText(latitude), lon = ParseRealText(longitude);
  if (!lat || !lon) {
    error = "signed degrees are two numbers, latitude first, east positive: 41.93,-71.10";
    return false;
  }
  return SignedDegreesPlace(*lat, *lon, point, error);
}

bool SignedDegreesPlace(double latitude, double longitude, Place& point, std::string& error) {
  if (std::fabs(latitude) > MaxLatitude || std::fabs(longitude) > MaxLongitude) {
    error = "the latitude must be within -90 to 90 and the longitude within -180 to 180";
    return false;
  }
  point.lat = latitude;
  point.lon = longitude == 0 ? 0 : -longitude;  // east positive outside, west positive inside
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
