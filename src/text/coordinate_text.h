// Coordinate text, read and written: the screens' form ("41.93N", decimal degrees and a hemisphere
// letter), degrees, minutes and seconds, signed decimal degrees (latitude first, east positive),
// and the screens' echo of a point ("42.40N, 71.10W"). Pure text: no console, no files.
//
//   form                      legal                                  refused
//   ------------------------  -------------------------------------  ---------------------------------
//   screens' form             41.93N  0.5s  180e  " 9.5S"  4.19E1N   90.5N  41.9N_  41.9 N  .18N  -41.9N
//   degrees, minutes and      41°55'48"N  41d55m48sN  41:55:48N      41°60'N (minutes at 60)  41.5:30N
//   seconds                   41°55.8'N  41°N  71°30'W               41:55:60N  41d55m48s (no letter)
//   signed decimal degrees    41.93,-71.10   -33.87, 151.21  0,180   91,0  0,181  41.93;-71.10  ,5
//   a pair of the lettered    41.93N,71.10W   41°55'48"N,71°06'W     91N,0E  41.93W,71.10N  41.93N,
//   forms                                                            41.93N,,71.10W  N41.93,W71.10
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orveltan {

enum class CoordinateKind { Latitude, Longitude };

constexpr double MaxLatitude = 90, MaxLongitude = 180;

// A position in degrees: latitude north positive, longitude WEST positive (as geo/ keeps it).
struct Coordinates {
  double lat = 0;
  double lon = 0;
};

// The signed degrees of a coordinate in the screens' form, or none when it is invalid. The last
// character is the hemisphere letter (N/S for a latitude, E/W for a longitude, either case); before
// it stands a number in the program's number syntax, leading blanks allowed and nothing after it,
// from 0 to 90 (latitude) or 180 (longitude). S and E make the value negative; -0 counts as 0.
std::optional<double> CoordinateValue(std::string_view text, CoordinateKind kind);

// Whether `c` is a hemisphere letter of the kind, in either case.
bool IsHemisphere(char c, CoordinateKind kind);

// One coordinate with its hemisphere letter, in the screens' form or in degrees, minutes and
// seconds; signed degrees (south and east negative). None, with `error` set, when it is neither.
std::optional<double> HemisphereValue(std::string_view text, CoordinateKind kind, std::string& error);

// "LAT,LON": two lettered coordinates, or two signed decimals (latitude first, east positive).
bool ReadCoordinatePair(std::string_view text, Coordinates& point, std::string& error);

// Signed degrees, latitude first, east positive ("41.93" "-71.10", in every decimal form of
// ParseDecimalText: ".5", "-5."); false with `error` set when they are not two numbers within -90
// to 90 and -180 to 180.
bool ReadSignedDegrees(std::string_view latitude, std::string_view longitude, Coordinates& point, std::string& error);
// The same for two numbers read already.
bool SignedDegreesCoordinates(double latitude, double longitude, Coordinates& point, std::string& error);

// "42.40N, 71.10W": each coordinate to two decimals with its hemisphere letter, as the screens
// echo a point (west-positive longitude in, as everywhere inside).
std::string ScreenCoordinatesText(double lat, double lon);

}  // namespace orveltan
