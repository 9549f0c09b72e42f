// The Sun: its place, the day's events against an independent reference, the polar days, the
// dates, and the grey-line windows of a path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geo/sun.h"

namespace orveltan::testing {
namespace {

UtcTime Midnight(const CalendarDate& date) { return static_cast<double>(DayNumber(date)) * SecondsPerDay; }
UtcTime At(const CalendarDate& date, int hour, int minute) { return Midnight(date) + hour * 3600.0 + minute * 60.0; }

TEST(SunTest, DatesCountDaysAndRefuseWhatIsNoDay) {
  EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
  EXPECT_EQ(DayNumber({2026, 12, 25}), 20812);
  EXPECT_EQ(DayNumber({1969, 12, 31}), -1);
  for (long day : {-719162L, -1L, 0L, 11016L, 20812L, 2932896L}) {
    CalendarDate d = DateOfDay(day);
    EXPECT_TRUE(IsCalendarDate(d)) << day;
    EXPECT_EQ(DayNumber(d), day);
  }
  struct Case {
    CalendarDate date;
    bool valid;
  } cases[] = {{{2026, 13, 1}, false}, {{2026, 0, 1}, false}, {{2026, 4, 31}, false}, {{2028, 2, 29}, true},
               {{2100, 2, 29}, false}, {{2000, 2, 29}, true}, {{0, 1, 1}, false},     {{9999, 12, 31}, true}};
  for (const Case& c : cases)
    EXPECT_EQ(IsCalendarDate(c.date), c.valid) << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

// Reference: PyEphem 4.1.4 (Debian python3-ephem), apparent geocentric place, declination and
// right ascension against the sidereal time of Greenwich: o = ephem.Observer(); o.lon = o.lat =
// '0'; o.date = ...; s = ephem.Sun(o); g_dec, and the hour angle sidereal_time() - g_ra.
TEST(SunTest, SubSolarPointAgreesWithTheReference) {
  struct Case {
    UtcTime time;
    double lat, lon;  // lon west positive
  } cases[] = {{At({2026, 12, 25}, 18, 0), -23.378440, 89.957670},
               {At({2026, 3, 20}, 12, 0), -0.045442, -1.859172},
               {At({2026, 6, 21}, 6, 0), 23.437901, -90.440636}};
  for (const Case& c : cases) {
    SubSolar s = SubSolarPoint(c.time);
    EXPECT_NEAR(s.lat, c.lat, 0.001);
    EXPECT_NEAR(s.lon, c.lon, 0.001);
  }
}

// Reference: tools/sun-reference.py, PyEphem 4.1.4 with the same definitions (the centre, no
// refraction model, 0.833 and 6 degrees down, the local solar day); seconds from UTC midnight
// of the date. Longitudes west positive.
struct ReferenceDay {
  const char* name;
  double lat, lon;
  CalendarDate date;
  double times[4];  // civil dawn, sunrise, sunset, civil dusk
};
constexpr ReferenceDay ReferenceDays[] = {
    {"equator, March equinox", 0.0, -0.0, {2026, 3, 20}, {20611, 21851, 65441, 66681}},
    {"Quito, June solstice", -0.18, 78.47, {2026, 6, 21}, {38991, 40343, 83947, 85299}},
    {"London, December solstice", 51.51, 0.13, {2026, 12, 21}, {26606, 29027, 57203, 59624}},
    {"London, June solstice", 51.51, 0.13, {2026, 6, 21}, {10519, 13386, 73294, 76161}},
    {"Boston, September equinox", 42.36, 71.06, {2026, 9, 23}, {36283, 37965, 81577, 83255}},
    {"Sydney, December solstice", -33.87, -151.21, {2026, 12, 21}, {-20911, -19161, 32724, 34474}},
    {"Cape Town, June solstice", -33.92, -18.42, {2026, 6, 21}, {19415, 21080, 56695, 58360}},
    {"Helsinki, June solstice", 60.17, -24.94, {2026, 6, 21}, {-3498, 3242, 71403, 78141}},
    {"Reykjavik, December solstice", 64.15, 21.94, {2026, 12, 21}, {36182, 40945, 55757, 60520}},
    {"Anchorage, March equinox", 61.22, 149.9, {2026, 3, 20}, {55008, 57596, 101721, 104323}},
    {"65S 64W, September equinox", -65.0, 64.0, {2026, 9, 23}, {32991, 35950, 80351, 83327}},
    {"Auckland, Christmas (date line)", -36.85, -174.76, {2026, 12, 25}, {-27041, -25194, 27683, 29528}},
    {"Apia, Christmas (date line)", -13.83, 171.76, {2026, 12, 25}, {59729, 61140, 107737, 109148}},
    {"Tokyo, March equinox", 35.68, -139.69, {2026, 3, 20}, {-13189, -11663, 31952, 33481}},
};

TEST(SunTest, EventsWithinAMinuteOfTheReference) {
  double worst = 0;
  for (const ReferenceDay& r : ReferenceDays) {
    SunDay day = SunDayAt(r.lat, r.lon, r.date);
    const SunEvent* events[] = {&day.civilDawn, &day.sunrise, &day.sunset, &day.civilDusk};
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(events[k]->side, SunSide::Crosses) << r.name << " event " << k;
      double difference = std::fabs(events[k]->time - (Midnight(r.date) + r.times[k]));
      EXPECT_LT(difference, 60) << r.name << " event " << k;
      worst = std::max(worst, difference);
    }
    EXPECT_NEAR(day.dayLength, r.times[2] - r.times[1], 60) << r.name;
  }
  std::printf("worst difference from the reference: %.1f s\n", worst);
}

// The Sun's altitude at local midnight and noon: 70N at the solstices has the midnight sun in
// June and a noon at -3.4 degrees in December (civil twilight, no sunrise); 80S has no twilight
// at all in June; 65S in December sets for a short night that stays in civil twilight.
TEST(SunTest, PolarDaysSayWhichSideTheSunKeeps) {
  constexpr SunSide X = SunSide::Crosses, A = SunSide::Above, B = SunSide::Below;
  struct Case {
    double lat, lon;
    CalendarDate date;
    SunSide dawn, rise, set, dusk;
    double dayLength;  // hours, when not 0 or 24
  } cases[] = {
      {70, -20, {2026, 6, 21}, A, A, A, A, 24},     {70, -20, {2026, 12, 21}, X, B, B, X, 0},
      {-80, 0, {2026, 6, 21}, B, B, B, B, 0},       {-80, 0, {2026, 12, 21}, A, A, A, A, 24},
      {-65, 64, {2026, 12, 21}, A, X, X, A, 22.04},
  };
  for (const Case& c : cases) {
    SunDay day = SunDayAt(c.lat, c.lon, c.date);
    EXPECT_EQ(day.civilDawn.side, c.dawn) << c.lat << " " << c.date.month;
    EXPECT_EQ(day.sunrise.side, c.rise) << c.lat << " " << c.date.month;
    EXPECT_EQ(day.sunset.side, c.set) << c.lat << " " << c.date.month;
    EXPECT_EQ(day.civilDusk.side, c.dusk) << c.lat << " " << c.date.month;
    EXPECT_NEAR(day.dayLength / 3600, c.dayLength, 0.1) << c.lat << " " << c.date.month;
  }
}

// A path of one point: its grey-line band and its civil night, as the day's events give them.
TEST(SunTest, WindowsOfOnePointAreItsBandAndItsNight) {
  const CalendarDate date{2026, 12, 21};
  SunDay day = SunDayAt(51.51, 0.13, date);
  PathWindows w = PathSunWindows(51.51, 0.13, 51.51, 0.13, Midnight(date), Midnight(date) + SecondsPerDay);
  ASSERT_EQ(w.greyLine.size(), 2U);
  EXPECT_NEAR(w.greyLine[0].from, day.civilDawn.time, 1);
  EXPECT_NEAR(w.greyLine[0].to, day.sunrise.time + GreyLineDaySide, 1);
  EXPECT_NEAR(w.greyLine[1].from, day.sunset.time - GreyLineDaySide, 1);
  EXPECT_NEAR(w.greyLine[1].to, day.civilDusk.time, 1);
  ASSERT_EQ(w.darkness.size(), 2U);  // from midnight to dawn, and from dusk to midnight
  EXPECT_EQ(w.darkness[0].from, Midnight(date));
  EXPECT_NEAR(w.darkness[0].to, day.civilDawn.time, 1);
  EXPECT_NEAR(w.darkness[1].from, day.civilDusk.time, 1);
  EXPECT_EQ(w.darkness[1].to, Midnight(date) + SecondsPerDay);
}

// London to Wellington at the December solstice: London's dawn meets Wellington's dusk for about
// an hour (and London's dusk Wellington's dawn for half as long). Boston to London at the June
// solstice: Boston's bands never meet London's, but the short night of the path has two hours
// all dark.
TEST(SunTest, GreyLineOfAPath) {
  const CalendarDate december{2026, 12, 21}, june{2026, 6, 21};
  PathWindows england =
      PathSunWindows(51.51, 0.13, -41.29, -174.78, Midnight(december), Midnight(december) + SecondsPerDay);
  ASSERT_EQ(england.greyLine.size(), 2U);
  EXPECT_NEAR(england.greyLine[0].from, At(december, 7, 23), 60);
  EXPECT_NEAR(england.greyLine[0].to, At(december, 8, 28), 60);
  EXPECT_NEAR(england.greyLine[1].from, At(december, 16, 10), 60);
  EXPECT_NEAR(england.greyLine[1].to, At(december, 16, 34), 60);
  EXPECT_TRUE(england.darkness.empty());
  PathWindows boston = PathSunWindows(42.36, 71.06, 51.51, 0.13, Midnight(june), Midnight(june) + SecondsPerDay);
  EXPECT_TRUE(boston.greyLine.empty());
  ASSERT_EQ(boston.darkness.size(), 1U);
  EXPECT_NEAR(boston.darkness[0].from, At(june, 0, 59), 60);
  EXPECT_NEAR(boston.darkness[0].to, At(june, 2, 55), 60);
}

}  // namespace
}  // namespace orveltan::testing
