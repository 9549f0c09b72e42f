// The map picture: the title, the labels with bearing and distance, and text made safe for SVG.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "geo/spherical.h"
#include "map/map_svg.h"
#include "map/shipped_land.h"
#include "support/recording_warning.h"

namespace orveltan::testing {
namespace {

TEST(MapSvgTest, LabelsTextSafelyWithBearingAndDistance) {
  LandPolygon square{{UnitVector(Rad(10), Rad(10)), UnitVector(Rad(10), Rad(0)), UnitVector(Rad(0), Rad(0))}};
  MapRequest request;
  request.lat = Rad(42.5);
  request.lon = Rad(71);
  request.position = "42.50N, 71.00W";
  request.locator = "FN42ll";
  request.targets = {{"<JO01> & \"x\"", Rad(51.5), Rad(-1)}};
  request.longPath = true;
  request.unit = Unit::NauticalMiles;
  std::string svg = DrawMapSvg(request, {square});
  EXPECT_NE(svg.find("centred on 42.50N, 71.00W (FN42ll)"), std::string::npos);
  // 42.5N 71W to 51.5N 1E: 52.9 degrees and 2875 nautical miles, the great-circle arithmetic's
  // 52.94 and 2875.1 rounded; the long path 232.9 degrees.
  EXPECT_NE(svg.find("&lt;JO01&gt; &amp; &quot;x&quot;: 52.9\u00b0  2875 nm; long path 232.9\u00b0  18738 nm"),
            std::string::npos);
  EXPECT_NE(svg.find("range rings every 2000 nm"), std::string::npos);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
}

// Maps at the edges of what can be asked: each is drawn (no endless division of edges) with finite
// numbers only, and shows its rim, its rings, and the target's marker where it must stand: a target
// at the centre in the middle, one beyond the rim on the rim, the antipode at the top of the rim
// (from a pole the top is the meridian opposite the centre's longitude, 0E at the foot).
TEST(MapSvgTest, DrawsTinyAndPolarMapsWithFiniteNumbers) {
  const LandFile& land = ShippedLand();
  ASSERT_EQ(land.error, "");
  struct Case {
    const char* what;
    double lat, lon, rimArc;
    MapTarget target;
    std::vector<std::string> shows;
  } cases[] = {
      {"a rim 2 m from the centre",
       42.5,
       71,
       3E-7,
       {"here", Rad(42.5), Rad(71)},
       {"range rings every 0.00025 km; the rim is at 0.00191 km.", "<circle class=\"target\" cx=\"380.0\" cy=\"468.0\"",
        "here: 0.0\u00b0  0 km; long path 180.0\u00b0  40024 km",
        // inland: the land fills the whole disc, from the top of the rim
        "<g class=\"land\">\n<path d=\"M380.0,138.0L"}},
      {"the north pole, 2000 km",
       90,
       0,
       0.3,
       {"JO01", Rad(51.5), Rad(-1)},
       {"range rings every 250 km; the rim is at 1911 km.",
        // 1E, beyond the rim: an arrowhead on the rim just right of the foot; from a pole the
        // figures give the meridian
        "<path class=\"beyond\" d=\"M385.8,797.9L", "JO01: meridian 1.0\u00b0E  4280 km; long path 35744 km"}},
      {"the south pole, a path to the north pole",
       -90,
       0,
       0,
       {"NP", Rad(90), Rad(0)},
       {"range rings every 5000 km; the rim is the antipode, 20012 km.",
        "<circle class=\"target\" cx=\"380.0\" cy=\"138.0\"", "NP: meridian 0.0\u00b0  20012 km; long path 20012 km"}},
      {"a path to the antipode", 42.5, 71, 0, {"antipode", Rad(-42.5), Rad(-109)}, {"  20012 km; long path "}},
  };
  for (const Case& c : cases) {
    MapRequest request;
    request.lat = Rad(c.lat);
    request.lon = Rad(c.lon);
    request.rimArc = c.rimArc;
    request.targets = {c.target};
    request.longPath = true;
    std::string svg = DrawMapSvg(request, land.polygons);
    EXPECT_NE(svg.find("</svg>"), std::string::npos) << c.what;
    EXPECT_EQ(svg.find("nan"), std::string::npos) << c.what;
    EXPECT_EQ(svg.find("inf"), std::string::npos) << c.what;
    for (const std::string& text : c.shows) EXPECT_NE(svg.find(text), std::string::npos) << c.what << ": " << text;
    // The marker: at the centre of the disc, or on its rim (330 pixels out), where one beyond it
    // is an arrowhead.
    std::size_t marker = svg.find("<circle class=\"target\" cx=\"");
    double x = 0, y = 0;
    if (marker == std::string::npos) {
      marker = svg.find("<path class=\"beyond\" d=\"M");
      ASSERT_NE(marker, std::string::npos) << c.what;
      ASSERT_EQ(std::sscanf(svg.c_str() + marker, "<path class=\"beyond\" d=\"M%lf,%lf", &x, &y), 2);
    } else {
      ASSERT_EQ(std::sscanf(svg.c_str() + marker, "<circle class=\"target\" cx=\"%lf\" cy=\"%lf\"", &x, &y), 2);
    }
    EXPECT_NEAR(std::hypot(x - 380, y - 468), c.rimArc == 3E-7 ? 0 : 330, 0.1) << c.what;
  }
}

// The rings' round step and the rim's distance at their boundaries, in each unit; the long path's
// bearing below 360. Reference: echo 42.5 -71 35.5 139 | GeodSolve -i -e 6371000 0 -f gives azi1
// -24.2304 (335.8 degrees) and a12 97.3249 degrees (10820 km; the long path 29204 km).
TEST(MapSvgTest, RingsRimAndLongPathAtTheirBoundaries) {
  struct Case {
    double distance;  // 0: the whole world
    Unit unit;
    const char* shows;
    const char* hides = nullptr;
  } cases[] = {
      {800, Unit::Kilometres, "range rings every 100 km; the rim is at 800 km."},  // 8 rings of 100 exactly
      {801, Unit::Kilometres, "range rings every 200 km; the rim is at 801 km."},
      // A ring within 3 percent of the rim is left out: the rim stands for it.
      {1030, Unit::Kilometres, ">800 km</text>", ">1000 km</text>"},
      {1032, Unit::Kilometres, ">1000 km</text>"},
      {2000, Unit::NauticalMiles, "range rings every 250 nm; the rim is at 2000 nm."},
      {10.4, Unit::StatuteMiles, "range rings every 2 mi; the rim is at 10 mi."},  // whole units from 10
      {9.99, Unit::StatuteMiles, "range rings every 2 mi; the rim is at 9.99 mi."},
      {20011.95, Unit::Kilometres,
       "range rings every 5000 km; the rim is the antipode, 20012 km."},  // the antipode by a hair
      {0, Unit::NauticalMiles, "range rings every 2000 nm; the rim is the antipode, 10806 nm."},
  };
  for (const Case& c : cases) {
    MapRequest request;
    request.lat = Rad(42.5);
    request.lon = Rad(71);
    request.unit = c.unit;
    request.rimArc = c.distance > 0 ? DistanceToArc(c.distance, c.unit) : 0;
    std::string svg = DrawMapSvg(request, {});
    EXPECT_NE(svg.find(c.shows), std::string::npos) << c.shows;
    if (c.hides) {
      EXPECT_EQ(svg.find(c.hides), std::string::npos) << c.hides;
    }
  }
  MapRequest request;
  request.lat = Rad(42.5);
  request.lon = Rad(71);
  request.targets = {{"PM95", Rad(35.5), Rad(-139)}};
  request.longPath = true;
  std::string svg = DrawMapSvg(request, {});
  EXPECT_NE(svg.find("PM95: 335.8\u00b0  10820 km; long path 155.8\u00b0  29204 km"), std::string::npos);
  // Every path gets its line in the list (here in two columns): without a page the picture grows
  // for them, on a page it stays the page.
  request.targets.assign(80, request.targets[0]);
  svg = DrawMapSvg(request, {});
  EXPECT_NE(svg.find("width=\"760\" height=\"1496\" viewBox=\"0 0 760.0 1496.0\""), std::string::npos);
  request.page = MapPage::A4;
  svg = DrawMapSvg(request, {});
  EXPECT_NE(svg.find("width=\"210mm\" height=\"297mm\" viewBox=\"0 0 793.7 1122.5\""), std::string::npos);
}

TEST(MapSvgTest, XmlTextKeepsUtf8AndReplacesWhatSvgCannotHold) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Z\xc3\xbcrich \xe2\x86\x92 \xf0\x9f\x93\xa1", "Z\xc3\xbcrich \xe2\x86\x92 \xf0\x9f\x93\xa1"},
      {"a<b>&'\"", "a&lt;b&gt;&amp;&apos;&quot;"},
      {"tab\there\x7f", "tab\xef\xbf\xbdhere\xef\xbf\xbd"},
      {"\xff", "\xef\xbf\xbd"},                                  // not UTF-8
      {"\xc3", "\xef\xbf\xbd"},                                  // cut short
      {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},                  // overlong
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate
      {"\xc2\x85", "\xef\xbf\xbd"},                              // a C1 control: one character
  };
  for (const Case& c : cases) EXPECT_EQ(XmlText(c.in), c.out) << c.in;
}

// The night at an hour: on a whole-world map the twilight and the night are each shaded and the
// terminator drawn, the Sun marked, the hour in the legend; a small map round the sub-solar point
// lies wholly in daylight and has only the Sun's mark.
TEST(MapSvgTest, ShadesTheNightSide) {
  const LandFile& land = ShippedLand();
  MapRequest request;
  request.lat = Rad(42.5);
  request.lon = Rad(71);
  request.night = MapNight{Rad(-23.38), Rad(89.96), Rad(6), "Night at 2026-12-25 18:00 UTC"};
  std::string svg = DrawMapSvg(request, land.polygons);
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("class=\"night\""), 2U);
  EXPECT_EQ(count("class=\"terminator\""), 1U);
  EXPECT_EQ(count("class=\"sub-solar\""), 1U);
  EXPECT_NE(svg.find(">Night at 2026-12-25 18:00 UTC</text>"), std::string::npos);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  request.lat = Rad(-23.38);
  request.lon = Rad(89.96);
  request.rimArc = 0.5;
  svg = DrawMapSvg(request, land.polygons);
  EXPECT_EQ(count("class=\"night\""), 0U);
  EXPECT_EQ(count("class=\"terminator\""), 0U);
  EXPECT_EQ(count("class=\"sub-solar\""), 1U);
}

}  // namespace
}  // namespace orveltan::testing
