// Maidenhead locators: centres of every length against values worked out by hand from the grid's
// sizes, and the locator of points on edges, at the poles and at the antimeridian.
#include <gtest/gtest.h>

#include <string>

#include "geo/maidenhead.h"

namespace orveltan::testing {
namespace {

TEST(MaidenheadTest, CentresOfEveryLength) {
  // Field 20 x 10 degrees, square 2 x 1, subsquare 5' x 2.5', extended square 30" x 15",
  // extended subsquare 1.25" x 0.625" (longitude x latitude), counted from 180W, 90S. Every centre
  // agrees to the 6 decimals printed by `rotctl -m 1 loc2lonlat LOCATOR` (Hamlib 4.5.4, Debian
  // libhamlib-utils), which prints "-71.041667 42.437500" for FN42lk.
  struct Case {
    const char* locator;
    double lat, lonEast;
  } cases[] = {
      {"FN", 45, -70},                                   // F=5, N=13: 40..50N, 80..60W
      {"FN42", 42.5, -71},                               // 42..43N, 72..70W
      {"fn42lk", 42.4375, -71.041666666667},             // l=11, k=10
      {"FN42LK", 42.4375, -71.041666666667},             // either case
      {"JO01", 51.5, 1},                                 //
      {"JN58td25", 48.147916666667, 11.604166666667},    // 48 + 3/24 + 5/240 + 1/480
      {"JN58td25xk", 48.147656250000, 11.608159722222},  // + 10/5760 + 1/11520, + 23/2880 + 1/5760
      {"AA00aa00aa", -89.999913194444, -179.999826388889},
      {"RR99xx99xx", 89.999913194444, 179.999826388889},
      {"QF56od", -33.8541666666667, 151.208333333333},  // Sydney's square
  };
  for (const Case& c : cases) {
    std::optional<LocatorPoint> p = LocatorCentre(c.locator);
    ASSERT_TRUE(p) << c.locator;
    EXPECT_NEAR(p->lat, c.lat, 1E-9) << c.locator;
    EXPECT_NEAR(-p->lon, c.lonEast, 1E-9) << c.locator;
  }
}

TEST(MaidenheadTest, RefusedLocators) {
  for (const char* text : {"", "F", "FN4", "FS", "SN", "FN4A", "FNAB", "FN42ly", "FN42yl", "FN42lk2", "FN42lk2a",
                           "FN42lk22aY", "FN42lk22ay1", "F N4", "1N42"}) {
    EXPECT_FALSE(LocatorCentre(text)) << text;
  }
}

std::string Locator(double lat, double lonEast, std::size_t length = 6) {
  char out[MaxLocatorLength];
  return std::string(out, PointLocator(lat, -lonEast, length, out));
}

TEST(MaidenheadTest, LocatorOfAPoint) {
  struct Case {
    double lat, lonEast;
    std::size_t length;
    const char* locator;
  } cases[] = {
      {42.4375, -71.0416667, 6, "FN42lk"},
      {48.14765625, 11.6081597, 10, "JN58td25xk"},
      {42, -72, 4, "FN42"},                  // the south-west corner belongs to the square
      {41.9999999, -72.0000001, 4, "FN31"},  // just south-west of it
      {0, 0, 6, "JJ00aa"},                   // the equator and the prime meridian: north and east
      {90, 0, 6, "JR09ax"},                  // the north pole lies in the top row
      {-90, 0, 6, "JA00aa"},
      {0, 180, 4, "AJ00"},  // 180 east is 180 west
      {0, -180, 4, "AJ00"},
      {0, 179.9999, 4, "RJ90"},
      {-33.87, 151.21, 6, "QF56od"},
      {42.4375, -71.0416667, 3, "FN"},  // an odd length is cut to the even one below
      {42.4375, -71.0416667, 0, "FN"},
  };
  for (const Case& c : cases) EXPECT_EQ(Locator(c.lat, c.lonEast, c.length), c.locator) << c.lat << " " << c.lonEast;
}

TEST(MaidenheadTest, CentreIsInItsOwnArea) {
  for (const char* text : {"FN42lk", "AA00aa", "RR99xx", "JJ00aa", "QF56od"}) {
    std::optional<LocatorPoint> p = LocatorCentre(text);
    ASSERT_TRUE(p);
    char out[MaxLocatorLength];
    EXPECT_EQ(std::string(out, PointLocator(p->lat, p->lon, 6, out)), text);
  }
}

// The shape is the grid's kinds of character, whatever their range; the rule is the same table's.
TEST(MaidenheadTest, ShapeAndRuleFromTheGrid) {
  for (const char* text : {"", "F", "FN4", "fn42LK", "FS42", "ZZ99zz99zz", "JN58td25xk"})
    EXPECT_TRUE(HasLocatorShape(text)) << text;
  for (const char* text : {"4N", "FNA2", "FN42l1", "FN42lk2a", "JN58td25xk0", "W1AW"})
    EXPECT_FALSE(HasLocatorShape(text)) << text;
  EXPECT_EQ(LocatorRule(), "pairs of letters A-R, digits 0-9, letters A-X");
}

}  // namespace
}  // namespace orveltan::testing
