// Maidenhead locators: the grid of fields (18 x 18, 20 by 10 degrees, letters A-R), squares
// (10 x 10, digits), subsquares (24 x 24, letters A-X), extended squares (10 x 10, digits) and
// extended subsquares (24 x 24, letters A-X), read from the south-west corner at 180W, 90S.
// Degrees here; latitude north positive, longitude WEST positive as everywhere in geo/.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orveltan {

// The lengths a locator can have.
constexpr std::size_t MaxLocatorLength = 10;

// A locator's shape: at most MaxLocatorLength characters, each of the kind its place in the grid
// has (a letter, either case, in a pair of letters; a digit in a pair of digits), of any length;
// whether a letter lies in its range is LocatorCentre's to say.
bool HasLocatorShape(std::string_view text);
// The grid's rule for a message, from the same table: "pairs of letters A-R, digits 0-9, letters A-X".
std::string LocatorRule();

struct LocatorPoint {
  double lat;  // degrees, north positive
  double lon;  // degrees, west positive
};

// The centre of the area a locator of 2, 4, 6, 8 or 10 characters names, letters in either case;
// none for any other text.
std::optional<LocatorPoint> LocatorCentre(std::string_view locator);

// The locator of `length` characters (2, 4, 6, 8 or 10; another even length is cut to those bounds)
// of the area that holds the point, written into `out` (at least `length` characters; not
// terminated), letters of the field upper case and of the subsquares lower case. Returns the count
// written. A point on an edge belongs to the area to its north and east; latitude 90 lies in the
// northernmost row; longitude 180 east and 180 west are one meridian, the start of field A.
std::size_t PointLocator(double lat, double lon, std::size_t length, char* out);

}  // namespace orveltan
