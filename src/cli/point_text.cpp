// Reading point texts: the form is told by its shape, then read by that form alone, so an error
// names what the text was taken for.
#include "cli/point_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "geo/maidenhead.h"
#include "locations/byte_source.h"
#include "locations/data_paths.h"
#include "locations/location_file.h"
#include "locations/location_line.h"
#include "locations/location_search.h"
#include "locations/match_list.h"
#include "text/ascii.h"
#include "text/coordinate_text.h"
#include "text/cp437.h"
#include "text/number_text.h"

namespace orveltan {

// Turns one point text into a latitude and a longitude by choosing a form from the text's shape
// and handing it to that form's reader alone; when that reader fails, no second form is tried.
// ReadForm makes the choice and is entered again for texts within texts: the home position's own
// text, the point after a call's @ and the points of the call book. Each of these entries switches
// off home, and the last two switch off calls as well, which ends the recursion. PointContext
// keeps the files and the home text after their first use, along with any error, so many points
// share one reading.
const char PointTextForms[] =
    "  41.93N,71.10W         degrees and hemisphere letters (or as two arguments)\n"
    "  41:55:48N,71:06W      degrees, minutes, seconds: also 41°55'48\"N, 41d55m48sN\n"
    "  41.93,-71.10          signed degrees, latitude first, east positive\n"
    "  FN42, FN42lk          a Maidenhead locator (its centre)\n"
    "  @Boston               the one location-file line whose name holds the text\n"
    "  home                  ORVELTAN_QTH or the qth line of the config file\n"
    "  W1AW, call:W1AW       a call sign: its call book line, call area or entity\n"
    "  DL1ABC@JO62qm         a call sign with its position\n"
    "  loc:FN42              a locator, whatever its shape\n";

namespace {

constexpr std::string_view HomeWord = "home";
constexpr std::string_view CallPrefix = "call:";
constexpr std::string_view LocatorPrefix = "loc:";

// The shape of a locator: pairs of letters, digits, letters, digits, letters, 2 to 10 characters.
// Letters and digits where a locator has them, as far as the text goes: FN4, FN42lk2, FS42.
bool IsLocatorShaped(std::string_view text) { return !text.empty() && HasLocatorShape(text); }

// A complete locator: FN42 passes with its four characters, while FN4 has letters and digits in
// the right places but an odd length. ReadForm and IsCallText test this before they ask for a call
// sign, so a text that could be both is read as a locator.
bool LooksLikeLocator(std::string_view text) {
  return text.size() >= 2 && text.size() % 2 == 0 && IsLocatorShaped(text);
}

// Letters before the last character other than the designators d, m and s: a call sign such as
// G4XYN, never a latitude.
bool IsCallShaped(std::string_view text) {
  // The last character is left out because the caller has found a hemisphere letter there. In
  // 41d55m48sN what remains holds only the letters d, m and s, so it stays a latitude.
  for (char c : text.substr(0, text.size() - 1))
    if (IsLetter(c) && std::string_view("dDmMs").find(c) == std::string_view::npos) return true;
  return false;
}

bool ReadLocator(std::string_view text, Point& point, std::string& error) {
  std::optional<LocatorPoint> centre = LocatorCentre(text);
  if (!centre) {
    error = "not a locator: " + LocatorRule();
    return false;
  }
  point.lat = centre->lat;
  point.lon = centre->lon;
  return true;
}

bool ReadName(std::string_view name, PointContext& context, Point& point, std::string& error) {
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
    // The first match is kept as a pointer, and its text enters the list only when a second one
    // turns up. The scan never stops early, since the error for an ambiguous name shows every line
    // that holds it.
    if (++count == 1) found = &line;
    if (count > 1) {
      // The lines are code page 437: written as their glyphs, so no byte of them is a control.
      if (count == 2) others = "\n  " + Cp437ToUtf8(*found);
      others += "\n  " + Cp437ToUtf8(line);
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
    error = "the location-file line of \"" + std::string(name) + "\" has no valid coordinates: " + Cp437ToUtf8(*found);
    return false;
  }
  point.lat = *lat;
  point.lon = *lon;
  return true;
}

// What a point text may be besides the plain forms.
struct Forms {
  bool home = true;  // "home"
  bool call = true;  // a call sign (and CALL@POINT)
};

constexpr char NoCallHere[] = "a call sign is no position here: give a locator or degrees";

bool ReadForm(std::string_view text, PointContext& context, Point& point, std::string& error, Forms forms);

// The home text goes back through ReadForm, so it may be a locator, degrees, an @name or a call
// sign, but not the word home, which would recurse without end. ReadForm does not touch
// point.text, so the point keeps the caller's text and no view of the local string.
bool ReadHome(PointContext& context, Point& point, std::string& error, Forms forms) {
  std::string home;
  if (!forms.home) {
    error = "the home position cannot itself be \"home\"";
    return false;
  }
  if (!context.HomeText(home, error)) return false;
  if (ReadForm(home, context, point, error, {false, forms.call})) return true;
  error = "the home position \"" + home + "\": " + error;
  return false;
}

// A call sign of the text (call: forced or not), CALL@POINT included.
bool ReadCallForm(std::string_view text, bool forced, PointContext& context, Point& point, std::string& error) {
  std::string_view call;
  std::optional<GivenPosition> given;
  // CALL@POINT takes its coordinates from the text and leaves the entity unset; neither the
  // country file nor the call book is read for it.
  switch (SplitCallAtPoint(text, context, call, given, error)) {
    case CallAt::Failed: return false;
    case CallAt::Read:
      point.lat = given->latitude;
      point.lon = given->longitude;
      point.located = LocatedText(Located::Given);
      return true;
    case CallAt::None: break;
  }
  return LookUpCallSign(text, forced, context, point, error);
}

bool ReadForm(std::string_view text, PointContext& context, Point& point, std::string& error, Forms forms) {
  std::string_view trimmed = Trim(text);
  if (trimmed.empty()) {
    error = "the text is empty";
    return false;
  }
  // The order of these tests matters. A leading @ is a name and must be taken before the search
  // for an @ further in, which means CALL@POINT. That search in turn comes before the comma test,
  // since VK2ABC@-33.87,151.21 has both.
  if (trimmed.front() == '@') return ReadName(trimmed.substr(1), context, point, error);
  if (trimmed == HomeWord) return ReadHome(context, point, error, forms);
  const bool forced = trimmed.starts_with(CallPrefix);
  if (forced || trimmed.find('@') != std::string_view::npos) {
    if (!forms.call) {
      error = NoCallHere;
      return false;
    }
    return ReadCallForm(forced ? trimmed.substr(CallPrefix.size()) : trimmed, forced, context, point, error);
  }
  if (trimmed.starts_with(LocatorPrefix)) return ReadLocator(trimmed.substr(LocatorPrefix.size()), point, error);
  if (trimmed.find(',') != std::string_view::npos) return ReadCoordinatePair(trimmed, point, error);
  // A locator's shape is a locator, of a wrong length or with a letter out of range too (FN4),
  // unless it is a call sign's (a suffix ending in a letter).
  if (LooksLikeLocator(trimmed) || (IsLocatorShaped(trimmed) && !IsCallSign(trimmed)))
    return ReadLocator(trimmed, point, error);
  if (!forms.call) {
    error = IsCallSign(trimmed) ? NoCallHere : "the text is none of the forms";
    return false;
  }
  return LookUpCallSign(trimmed, false, context, point, error);
}

}  // namespace

// Marks the file as read before trying, so a failure happens once and its stored message is given
// to later callers. The span points into table_ and is good for as long as this context lives.
bool PointContext::LocationLines(std::span<const std::string>& lines, std::string& error) {
  if (!linesRead_) {
    linesRead_ = true;
    DataFileLookup lookup = FindDataFile(LocationFileName, LocationFileVariable);
    if (lookup.path.empty()) {
      linesError_ = NotFoundNote(LocationFileName, lookup);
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

// Success is judged by countries_ holding a value, not by an empty message. The pointer given out
// leads into that member, so the context has to outlive whatever uses it, a point's entity
// included.
bool PointContext::Countries(const CountryFile*& file, std::string& error) {
  if (!countriesRead_) {
    countriesRead_ = true;
    DataFileLookup lookup = FindDataFile(CountryFileName, CountryFileVariable);
    if (lookup.path.empty())
      countriesError_ = NotFoundNote(CountryFileName, lookup);
    else
      countries_ = LoadCountryFile(lookup.path, countriesError_);
    if (countries_) countriesPath_ = lookup.path;
  }
  if (!countries_) {
    error = countriesError_;
    return false;
  }
  file = &*countries_;
  return true;
}

bool PointContext::Placement(PlacementSources& sources, std::string& error) {
  const CountryFile* countries = nullptr;
  if (!Countries(countries, error)) return false;
  // Without a location file there are no call areas; once known, nothing is copied for it again.
  std::span<const std::string> lines;
  std::string noLines;
  if ((!linesRead_ || linesError_.empty()) && !LocationLines(lines, noLines)) lines = {};
  // The points of the call book come back to this same context through ReadPointNotCall. As calls
  // are refused there, a line of the book cannot lead back into Placement while the book is being
  // read.
  if (!callBookRead_) {
    callBookRead_ = true;
    const DataFileLookup lookup = FindDataFile(CallBookFileName, CallBookVariable);
    if (!lookup.path.empty()) {
      auto reader = [this](std::string_view text, double& lat, double& lon, std::string& e) {
        return ReadPointNotCall(text, *this, lat, lon, e);
      };
      FileBytes file(lookup.path.c_str());
      CallBook book;
      std::string bookError;
      if (file.IsOpen() && ReadCallBook(file, reader, book, bookError)) callBook_ = std::move(book);
    }
  }
  sources = {countries, lines, callBook_ ? &*callBook_ : nullptr};
  return true;
}

// The environment variable comes first, and an empty one counts as unset; the qth line of the
// config file is next. If home_ is still empty after that, the stored error is given at this and
// every later request.
bool PointContext::HomeText(std::string& text, std::string& error) {
  if (!homeRead_) {
    homeRead_ = true;
    const char* variable = std::getenv(HomeVariable);
    ConfigFile config;
    if (variable && *variable) {
      home_ = variable;
    } else if (ReadConfigFile(config, homeError_) && (home_ = config.Value("qth")).empty()) {
      homeError_ = std::string("no home position is set: export ") + HomeVariable +
                   "=FN42lk (any point text), or write the line\n  qth = FN42lk\nin " +
                   (config.path.empty() ? "$XDG_CONFIG_HOME/orveltan/config" : config.path);
    }
  }
  if (home_.empty()) {
    error = homeError_;
    return false;
  }
  text = home_;
  return true;
}

// Repeats the order of ReadForm's tests without reading a file, so a change to the forms there has
// to be made here too. W1AW has a digit where a locator needs its second letter and goes on to
// IsCallSign; call:W1AW@FN42 gives false because it brings its own position.
bool IsCallText(std::string_view text) {
  const std::string_view trimmed = Trim(text);
  if (trimmed.starts_with(CallPrefix)) return trimmed.find('@') == std::string_view::npos;
  if (trimmed.empty() || trimmed.front() == '@' || trimmed == HomeWord || trimmed.starts_with(LocatorPrefix) ||
      trimmed.find_first_of("@,") != std::string_view::npos)
    return false;
  // As ReadForm tells a locator from a call.
  if (LooksLikeLocator(trimmed) || (IsLocatorShaped(trimmed) && !IsCallSign(trimmed))) return false;
  return IsCallSign(trimmed);
}

// The point keeps a view of the text as given, untrimmed, so the caller's text must live as long
// as the point.
bool ReadPoint(std::string_view text, PointContext& context, Point& point, std::string& error) {
  point.text = text;
  return ReadForm(text, context, point, error, {});
}

// Joined texts are views into grouped.joined, so the result has to be used in place: the views in
// a copy would still lead into the object it was copied from.
void GroupPointArguments(std::span<const std::string_view> arguments, PointArguments& grouped) {
  grouped.count = 0;
  auto add = [&grouped](std::string_view text) {
    if (grouped.count < PointArguments::MaxArguments) grouped.texts[grouped.count] = text;
    ++grouped.count;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view a = Trim(arguments[i]);
    // 41.93N followed by 71.10W passes and becomes 41.93N,71.10W. DN also ends in a latitude
    // letter, and its D counts as a degree mark, so only the locator test keeps it from being
    // joined to a following argument that ends in W.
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

bool LookUpCallSign(std::string_view call, bool forced, PointContext& context, Point& point, std::string& error) {
  // The spelling is checked before Placement, so a mistyped text is refused without a file being
  // read.
  if (forced ? !HasCallCharacters(call) : !IsCallSign(call)) {
    error = forced ? "not a call sign: letters, digits and '/' between its parts"
                   : "the text is none of the forms, nor a call sign";
    return false;
  }
  PlacementSources sources;
  if (!context.Placement(sources, error)) {
    error = "call sign " + std::string(call) + " cannot be looked up: " + error;
    return false;
  }
  const CallPlacement placed = PlaceCall(call, sources);
  if (!placed.placed) {
    error = "call sign " + std::string(call) + ": " + std::string(CallOutcomeText(placed.lookup.outcome));
    return false;
  }
  point.lat = placed.latitude;
  point.lon = placed.longitude;
  point.located = LocatedText(placed.located);
  point.entity = placed.lookup.entity;
  return true;
}

// Works on a local point, so a failure leaves both results untouched. An @name is still accepted
// here; only home and call signs are switched off.
bool ReadPointNotCall(std::string_view text, PointContext& context, double& latitude, double& longitude,
                      std::string& error) {
  Point point;
  if (!ReadForm(text, context, point, error, {false, false})) return false;
  latitude = point.lat;
  longitude = point.lon;
  return true;
}

CallAt SplitCallAtPoint(std::string_view text, PointContext& context, std::string_view& call,
                        std::optional<GivenPosition>& given, std::string& error) {
  // The first @ divides the text, so in DL1ABC@@Boston the point is @Boston, looked up in the
  // location file. An @ at the very start is a name, not a call, and gives None.
  const std::size_t at = text.find('@');
  if (at == 0 || at == std::string_view::npos) return CallAt::None;
  call = Trim(text.substr(0, at));
  if (call.starts_with(CallPrefix)) call.remove_prefix(CallPrefix.size());
  if (!HasCallCharacters(call)) {
    error = "\"" + std::string(call) + "\" before the @ is not a call sign";
    return CallAt::Failed;
  }
  GivenPosition position;
  if (!ReadPointNotCall(text.substr(at + 1), context, position.latitude, position.longitude, error)) {
    error = "the position after the @: " + error;
    return CallAt::Failed;
  }
  given = position;
  return CallAt::Read;
}

}  // namespace orveltan
