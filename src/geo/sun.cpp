// The Sun's place from ERFA, the IAU's standard routines: the earth's heliocentric position and
// barycentric velocity (VSOP2000-fitted series), the annual aberration, the IAU 2000B
// precession-nutation to the true equator of date, and the Earth rotation angle, so that the hour
// angle comes from the CIO-based right ascension. UT1 is taken as UTC (they differ by under a
// second); dynamical time is UTC plus the leap seconds and 32.184 s. The day's events are found by a
// search of the altitude.
#include "geo/sun.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>

#include "geo/spherical.h"
#include "geo/sun_track.h"

namespace orveltan {
namespace {

constexpr double UnixEpochJulianDay = 2440587.5;

// An angle brought into -180..180.
double Wrapped(double degrees) { return std::remainder(degrees, 360.0); }

double Radians(double degrees) { return DegreesToRadians(degrees); }

SunVector VectorOf(double lat, double lonEast) {
  double phi = Radians(lat), lambda = Radians(lonEast);
  return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

// The two-part Julian date of an instant (UTC, read as UT1).
struct JulianDate {
  double day, fraction;
};
JulianDate JulianOf(UtcTime time) {
  double days = std::floor(time / SecondsPerDay);
  return {UnixEpochJulianDay + days, time / SecondsPerDay - days};
}

// Dynamical time: the leap seconds of the day (none known before 1960) and 32.184 s.
JulianDate TerrestrialOf(UtcTime time) {
  JulianDate utc = JulianOf(time);
  int year = 0, month = 0, day = 0;
  double fraction = 0, leap = 0;
  if (eraJd2cal(utc.day, utc.fraction, &year, &month, &day, &fraction) != 0 ||
      eraDat(year, month, day, fraction, &leap) < 0)
    leap = 0;
  return {utc.day, utc.fraction + (leap + 32.184) / SecondsPerDay};
}

// The Sun's apparent declination and its right ascension from the CIO (the Greenwich hour angle is
// the Earth rotation angle less it), degrees.
struct SunPlace {
  double raFromCio, dec;
};
SunPlace SunPlaceAt(UtcTime time) {
  JulianDate tt = TerrestrialOf(time), ut = JulianOf(time);
  double heliocentric[2][3], barycentric[2][3];
  eraEpv00(tt.day, tt.fraction, heliocentric, barycentric);
  double towards[3], distance = 0, velocity[3];
  eraPn(heliocentric[0], &distance, towards);
  for (double& x : towards) x = -x;
  eraSxp(1 / ERFA_DC, barycentric[1], velocity);
  double apparent[3], ofDate[3], matrix[3][3];
  eraAb(towards, velocity, distance, std::sqrt(1 - eraPdp(velocity, velocity)), apparent);
  eraPnm00b(tt.day, tt.fraction, matrix);
  eraRxp(matrix, apparent, ofDate);
  double ra = 0, dec = 0;
  eraC2s(ofDate, &ra, &dec);
  double originsEquation = eraEra00(ut.day, ut.fraction) - eraGst00b(ut.day, ut.fraction);
  return {RadiansToDegrees(ra + originsEquation), RadiansToDegrees(dec)};
}

// The Sun's Greenwich hour angle (degrees) for its right ascension from the CIO at a time.
double HourAngle(double raFromCio, UtcTime time) {
  JulianDate ut = JulianOf(time);
  return RadiansToDegrees(eraEra00(ut.day, ut.fraction)) - raFromCio;
}

}  // namespace

bool IsCalendarDate(const CalendarDate& d) {
  if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
  static constexpr int Length[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
  return d.day <= Length[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
}

// The days of the proleptic Gregorian calendar counted in eras of 400 years (146097 days), March
// first, so that the leap day ends a year.
long DayNumber(const CalendarDate& d) {
  long y = d.year - (d.month <= 2 ? 1 : 0);
  long era = (y >= 0 ? y : y - 399) / 400;
  long yearOfEra = y - era * 400;
  long dayOfYear = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CalendarDate DateOfDay(long day) {
  long z = day + 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  long dayOfEra = z - era * 146097;
  long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  long mp = (5 * dayOfYear + 2) / 153;
  long d = dayOfYear - (153 * mp + 2) / 5 + 1;
  long m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(yearOfEra + era * 400 + (m <= 2 ? 1 : 0)), static_cast<int>(m), static_cast<int>(d)};
}

Observer ObserverAt(double lat, double lon) { return {VectorOf(lat, -lon)}; }

double SineOfAltitude(double degrees) { return std::sin(Radians(degrees)); }
double Dot(const SunVector& a, const SunVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

SunTrack::SunTrack(UtcTime from, UtcTime to) : firstDay_(std::lround(std::floor(from / SecondsPerDay)) - 1) {
  long lastDay = std::lround(std::ceil(to / SecondsPerDay)) + 1;
  for (long day = firstDay_; day <= lastDay; ++day) {
    SunPlace place = SunPlaceAt(static_cast<double>(day) * SecondsPerDay);
    nodes_.push_back({place.raFromCio, place.dec});
  }
}

// The quadratic through the nodes of the days before and after the nearest 0h UTC.
SunVector SunTrack::Towards(UtcTime time) const {
  double days = time / SecondsPerDay;
  long middle = std::lround(days);
  auto k = static_cast<std::size_t>(std::clamp(middle - firstDay_, 1L, static_cast<long>(nodes_.size()) - 2));
  double n = days - static_cast<double>(firstDay_ + static_cast<long>(k));
  const Node &a = nodes_[k - 1], &b = nodes_[k], &c = nodes_[k + 1];
  double raBefore = Wrapped(b.ra - a.ra), raAfter = Wrapped(c.ra - b.ra);
  double ra = b.ra + n / 2 * (raBefore + raAfter + n * (raAfter - raBefore));
  double dec = b.dec + n / 2 * ((b.dec - a.dec) + (c.dec - b.dec) + n * ((c.dec - b.dec) - (b.dec - a.dec)));
  return VectorOf(dec, -HourAngle(ra, time));
}

double SunTrack::Altitude(const Observer& at, UtcTime time) const {
  double s = std::clamp(Dot(at.up, Towards(time)), -1.0, 1.0);
  return RadiansToDegrees(std::asin(s));
}

SubSolar SubSolarPoint(UtcTime time) {
  SunPlace place = SunPlaceAt(time);
  return {place.dec, Wrapped(HourAngle(place.raFromCio, time))};
}

double SunAltitude(double lat, double lon, UtcTime time) {
  SubSolar s = SubSolarPoint(time);
  double c = Dot(ObserverAt(lat, lon).up, ObserverAt(s.lat, s.lon).up);
  return RadiansToDegrees(std::asin(std::clamp(c, -1.0, 1.0)));
}

namespace {

// The day is searched in steps short enough that no rising and setting of one altitude fall into
// one step; each crossing is then narrowed down by halving to well under a second.
constexpr int DaySteps = 144;
constexpr int Halvings = 16;

struct DaySearch {
  const SunTrack& track;
  Observer at;
  UtcTime start;
  double altitudes[DaySteps + 1];

  UtcTime TimeOf(int step) const { return start + SecondsPerDay * step / DaySteps; }

  // The instant in step `step` when the altitude passes `level`.
  UtcTime Narrow(int step, double level) const {
    UtcTime low = TimeOf(step), high = TimeOf(step + 1);
    bool risingLow = altitudes[step] >= level;
    for (int i = 0; i < Halvings; ++i) {
      UtcTime middle = (low + high) / 2;
      ((track.Altitude(at, middle) >= level) == risingLow ? low : high) = middle;
    }
    return (low + high) / 2;
  }

  // The first rise through `level` of the day, or the last setting; else the side the Sun keeps
  // at the day's start (a rise) or end (a setting).
  SunEvent Event(double level, bool rising) const {
    for (int k = 0; k < DaySteps; ++k) {
      int step = rising ? k : DaySteps - 1 - k;
      bool before = altitudes[step] >= level, after = altitudes[step + 1] >= level;
      if (before != after && after == rising) return {SunSide::Crosses, Narrow(step, level)};
    }
    double kept = altitudes[rising ? 0 : DaySteps];
    return {kept >= level ? SunSide::Above : SunSide::Below, 0};
  }
};

// Where the Sun is up from and to within the day, for its length.
UtcTime UpFrom(const SunEvent& rise, UtcTime start, UtcTime end) {
  if (rise.side == SunSide::Crosses) return rise.time;
  return rise.side == SunSide::Above ? start : end;
}

// Local mean midnight of a date: UTC midnight less the longitude east at 15 degrees an hour.
UtcTime LocalMidnight(double lon, long day) {
  return static_cast<double>(day) * SecondsPerDay + lon / 360 * SecondsPerDay;
}

SunDay DayOnTrack(const SunTrack& track, const Observer& at, UtcTime start) {
  UtcTime end = start + SecondsPerDay;
  DaySearch search{track, at, start, {}};
  for (int step = 0; step <= DaySteps; ++step) search.altitudes[step] = track.Altitude(at, search.TimeOf(step));
  SunDay day{start,
             end,
             search.Event(CivilAltitude, true),
             search.Event(SunriseAltitude, true),
             search.Event(SunriseAltitude, false),
             search.Event(CivilAltitude, false),
             0};
  UtcTime upFrom = UpFrom(day.sunrise, start, end);
  UtcTime upTo =
      day.sunset.side == SunSide::Crosses ? day.sunset.time : (day.sunset.side == SunSide::Above ? end : start);
  day.dayLength = std::max(0.0, upTo - upFrom);
  return day;
}

}  // namespace

SunDay SunDayAt(double lat, double lon, const CalendarDate& date) { return SunDaysAt(lat, lon, date, 1).front(); }

std::vector<SunDay> SunDaysAt(double lat, double lon, const CalendarDate& first, int days) {
  long day = DayNumber(first);
  UtcTime start = LocalMidnight(lon, day);
  SunTrack track(start, start + SecondsPerDay * std::max(days, 1));
  Observer at = ObserverAt(lat, lon);
  std::vector<SunDay> result;
  for (int k = 0; k < std::max(days, 1); ++k) result.push_back(DayOnTrack(track, at, LocalMidnight(lon, day + k)));
  return result;
}

}  // namespace orveltan
