// The Sun: where it stands, when it rises and sets, and the grey-line windows of a path (through
// ERFA). Degrees; latitude north positive, longitude WEST positive as everywhere in geo/.
//
// Definitions, used everywhere the program speaks of the Sun:
// - all times are UTC, as seconds since 1970-01-01T00:00:00Z with every day 86400 s long (POSIX
//   time); a leap second is not counted;
// - the Sun's altitude is that of its centre, from its apparent geocentric place, without
//   refraction;
// - sunrise and sunset: the centre 0.833 degrees below the horizon (34' of refraction and the
//   Sun's half-diameter of 16'); civil twilight: the centre down to 6 degrees below it; nautical
//   twilight: down to 12 degrees;
// - the day of a date, for a point, is its local solar day: the 24 hours from local mean midnight,
//   UTC 00:00 of the date less the longitude east at 15 degrees an hour. So the events of one
//   day come in their order (dawn, sunrise, sunset, dusk); near the 180th meridian they fall on
//   the UTC date before or after;
// - the grey-line band of a point: from civil dawn to half an hour after sunrise, and from half an
//   hour before sunset to civil dusk (where the Sun does not rise, all of the twilight; where it
//   does not sink to 6 degrees, all the time it is down and the half hours round it);
// - a path is in darkness when every point of its short great circle, taken every 100 km from one
//   end to the other, has the Sun below civil twilight (6 degrees down).
#pragma once

#include <vector>

namespace orveltan {

inline constexpr double SunriseAltitude = -0.833;
inline constexpr double CivilAltitude = -6;
inline constexpr double NauticalAltitude = -12;
// How far after sunrise and before sunset the grey-line band reaches, seconds.
inline constexpr double GreyLineDaySide = 30 * 60;
// The step along a path at which its darkness is judged, km.
inline constexpr double DarkPathStepKm = 100;

inline constexpr double SecondsPerDay = 86400;

using UtcTime = double;  // seconds since 1970-01-01T00:00:00Z

struct CalendarDate {
  int year, month, day;
};
// True for a day of the proleptic Gregorian calendar between the years 1 and 9999.
bool IsCalendarDate(const CalendarDate& date);
// Days since 1970-01-01 (negative before), and back.
long DayNumber(const CalendarDate& date);
CalendarDate DateOfDay(long day);

struct SubSolar {
  double lat, lon;  // the point with the Sun at its zenith; lon west positive, -180..180
};
SubSolar SubSolarPoint(UtcTime time);

// The Sun's altitude (degrees) at a point and time.
double SunAltitude(double lat, double lon, UtcTime time);

// An event of a day: the instant, or the side of the event's altitude the Sun stays on through the
// half of the day it would fall in (the morning for dawn and sunrise, the evening for sunset and
// dusk).
enum class SunSide { Crosses, Above, Below };
struct SunEvent {
  SunSide side;
  UtcTime time;  // when side is Crosses
};
struct SunDay {
  UtcTime start, end;  // the local solar day
  SunEvent civilDawn, sunrise, sunset, civilDusk;
  double dayLength;  // seconds of the day with the centre above SunriseAltitude
};
// The events of the local solar day of `date` at a point, and of `days` days from `first`.
SunDay SunDayAt(double lat, double lon, const CalendarDate& date);
std::vector<SunDay> SunDaysAt(double lat, double lon, const CalendarDate& first, int days);

struct TimeWindow {
  UtcTime from, to;
};
struct PathWindows {
  std::vector<TimeWindow> greyLine;  // both ends in their grey-line band
  std::vector<TimeWindow> darkness;  // the whole short path in darkness
};
// The windows of the path between two points within [from, to), each to the second; a window
// open at `from` or `to` is cut there.
PathWindows PathSunWindows(double lat1, double lon1, double lat2, double lon2, UtcTime from, UtcTime to);

}  // namespace orveltan
