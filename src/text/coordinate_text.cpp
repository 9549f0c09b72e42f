// Reading and writing coordinate text; see the table of forms in the header.
#include "text/coordinate_text.h"

#include <cmath>

#include "text/ascii.h"
#include "text/number_text.h"

namespace orveltan {
namespace {

// The designators of degrees, minutes and seconds, each of the spellings accepted.
enum class Designator { Degrees, Minutes, Seconds, Colon, None };
// Takes one designator off the front of the text and returns its kind. When nothing matches, the
// text is left as it was and None comes back, which DmsPlace accepts only at the end of the text.
Designator TakeDesignator(std::string_view& text) {
  struct Spelling {
    std::string_view text;
    Designator unit;
  };
  // The first match wins, so the double apostrophe must stand before the single one; otherwise
  // 48'' would be taken as minutes with a stray apostrophe left over.
  static constexpr Spelling spellings[] = {{"\xC2\xB0", Designator::Degrees},
                                           {"d", Designator::Degrees},
                                           {"D", Designator::Degrees},
                                           {"''", Designator::Seconds},
                                           {"'", Designator::Minutes},
                                           {"m", Designator::Minutes},
                                           {"M", Designator::Minutes},
                                           {"\xE2\x80\xB2", Designator::Minutes},
                                           {"\"", Designator::Seconds},
                                           {"s", Designator::Seconds},
                                           {"\xE2\x80\xB3", Designator::Seconds},
                                           {":", Designator::Colon}};
  for (const Spelling& s : spellings) {
    if (text.starts_with(s.text)) {
      text.remove_prefix(s.text.size());
      return s.unit;
    }
  }
  return Designator::None;
}

constexpr char DmsForms[] = "degrees, minutes and seconds are written 41°55'48\"N, 41d55m48sN or 41:55:48N";

// Degrees, minutes and seconds as read so far: each value by its place, and what the text used.
struct DmsParts {
  // A place the text leaves out stays 0, so 41°48" is 41 degrees, 0 minutes and 48 seconds.
  double values[3] = {0, 0, 0};
  // One past the last place filled, not the number of values read: after 41°48" it is 3.
  int count = 0;
  // colons and letters stay set once seen; fractional and bare describe only the number read last.
  bool colons = false, fractional = false, letters = false, bare = false;
};

// The place (0 degrees, 1 minutes, 2 seconds) a number followed by `unit` fills, with `rest` the
// text after the designator; -1 when the number cannot stand there.
int DmsPlace(Designator unit, std::string_view rest, DmsParts& parts) {
  if (unit == Designator::Colon) {
    parts.colons = true;
    return parts.count;
  }
  // A number with no designator takes the next free place, but only at the very end, as 48 does in
  // 41:55:48.
  if (unit == Designator::None) return rest.empty() ? parts.count : -1;
  const int place = unit == Designator::Degrees ? 0 : (unit == Designator::Minutes ? 1 : 2);
  // Places must rise, so 41d55d is refused, and a unit mark cannot follow once a colon has been
  // used.
  return parts.colons || place < parts.count ? -1 : place;
}

// Reads one number and the designator after it from the front of `text` into `parts`.
bool TakeDmsPart(std::string_view& text, DmsParts& parts, std::string& error) {
  std::size_t end = 0;
  while (end < text.size() && (IsDigit(text[end]) || text[end] == '.')) ++end;
  // The check on count also keeps the index into values below 3 when DmsPlace takes the place from
  // count. Only the last number may have a fraction, so 41.5°30' is refused at the 30.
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
  // Must be looked at before TakeDesignator removes the letter.
  parts.letters = parts.letters || (!text.empty() && IsLetter(text.front()));
  const Designator unit = TakeDesignator(text);
  parts.bare = unit == Designator::None;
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
  // The degrees are not checked here; their limit depends on the kind of coordinate and is left to
  // HemisphereValue.
  if (values[1] >= 60 || values[2] >= 60) {
    error = "minutes and seconds must be below 60";
    return std::nullopt;
  }
  // For 41:55:48 this is 41 + 0.91667 + 0.01333 = 41.93.
  return values[0] + values[1] / 60 + values[2] / 3600;
}

}  // namespace

// Reads the plain form, one number and its hemisphere letter, into degrees with north and west
// positive: 71.10W gives 71.10 and 71.10E gives -71.10. Empty text, a value beyond the limit or a
// letter of the other axis gives no value and no reason; HemisphereValue supplies the message.
std::optional<double> CoordinateValue(std::string_view text, CoordinateKind kind) {
  if (text.empty()) return std::nullopt;
  char letter = text.back();
  std::string_view number = text.substr(0, text.size() - 1);
  while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
  std::optional<double> value = ParseRealText(number);
  // A negative number is refused because the letter already gives the direction.
  if (!value || *value < 0) return std::nullopt;
  if (kind == CoordinateKind::Latitude) {
    if (*value > MaxLatitude) return std::nullopt;
    if (letter == 'N' || letter == 'n') return *value;
    if (letter == 'S' || letter == 's') return -*value;
  } else {
    if (*value > MaxLongitude) return std::nullopt;
    if (letter == 'W' || letter == 'w') return *value;
    if (letter == 'E' || letter == 'e') return -*value;
  }
  return std::nullopt;
}

bool IsHemisphere(char c, CoordinateKind kind) {
  if (kind == CoordinateKind::Latitude) return c == 'N' || c == 'n' || c == 'S' || c == 's';
  return c == 'E' || c == 'e' || c == 'W' || c == 'w';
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
  // What the plain form refuses goes on to DmsValue, which also reads a lone number. So 95.5N
  // comes back as 95.5 and gets the message about the limit, not one about the form.
  if (std::optional<double> plain = CoordinateValue(text, kind)) return plain;
  std::optional<double> magnitude = DmsValue(text.substr(0, text.size() - 1), error);
  if (!magnitude) return std::nullopt;
  if (*magnitude > limit) {
    error = std::string("the ") + what + " must be at most " + (limit == MaxLatitude ? "90" : "180") + " degrees";
    return std::nullopt;
  }
  char letter = text.back();
  bool negative = letter == 'S' || letter == 's' || letter == 'E' || letter == 'e';
  // Zero is not negated, as that would give a negative zero.
  return negative && *magnitude != 0 ? -*magnitude : *magnitude;
}

bool ReadCoordinatePair(std::string_view text, Coordinates& point, std::string& error) {
  std::size_t comma = text.find(',');
  std::string_view first = Trim(text.substr(0, comma)), second = Trim(text.substr(comma + 1));
  if (first.empty() || second.empty() || second.find(',') != std::string_view::npos) {
    error = "a latitude and a longitude are separated by one comma";
    return false;
  }
  // One letter is enough to choose the lettered form, and HemisphereValue then demands a letter on
  // both, so 41.93N,-71.10 is refused.
  const bool lettered = IsLetter(first.back()) || IsLetter(second.back());
  if (lettered) {
    std::optional<double> lat = HemisphereValue(first, CoordinateKind::Latitude, error);
    if (!lat) return false;
    std::optional<double> lon = HemisphereValue(second, CoordinateKind::Longitude, error);
    if (!lon) return false;
    // Set only after both values are read, so a bad longitude leaves the caller's point unchanged.
    point.lat = *lat;
    point.lon = *lon;
    return true;
  }
  return ReadSignedDegrees(first, second, point, error);
}

// Only reads the two numbers; the limits and the change of sign are left to
// SignedDegreesCoordinates.
bool ReadSignedDegrees(std::string_view latitude, std::string_view longitude, Coordinates& point, std::string& error) {
  std::optional<double> lat = ParseDecimalText(latitude), lon = ParseDecimalText(longitude);
  if (!lat || !lon) {
    error = "signed degrees are two numbers, latitude first, east positive: 41.93,-71.10";
    return false;
  }
  return SignedDegreesCoordinates(*lat, *lon, point, error);
}

// Turns east-positive longitude into the west-positive form the rest of the code keeps: 41.93 and
// -71.10 are stored as 41.93 and 71.10, which ScreenCoordinatesText marks N and W. A value beyond
// the limits leaves the point unchanged.
bool SignedDegreesCoordinates(double latitude, double longitude, Coordinates& point, std::string& error) {
  if (std::fabs(latitude) > MaxLatitude || std::fabs(longitude) > MaxLongitude) {
    error = "the latitude must be within -90 to 90 and the longitude within -180 to 180";
    return false;
  }
  point.lat = latitude;
  point.lon = longitude == 0 ? 0 : -longitude;  // east positive outside, west positive inside
  return true;
}

// Takes degrees, unlike WriteCoordinates, which converts from radians. The letters carry the
// signs, and 0 counts as N or W.
std::string ScreenCoordinatesText(double lat, double lon) {
  return FormatFixed(std::fabs(lat), 0, 2) + (lat >= 0 ? "N, " : "S, ") + FormatFixed(std::fabs(lon), 0, 2) +
         (lon >= 0 ? "W" : "E");
}

}  // namespace orveltan
