// The map picture: the title, the labels with bearing and distance, and text made safe for SVG.
#include <gtest/gtest.h>

#include "geo/recording_warning.h"
#include "map/map_svg.h"
#include "map/shipped_land.h"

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
// numbers only.
TEST(MapSvgTest, DrawsTinyAndPolarMapsWithFiniteNumbers) {
  const LandFile& land = ShippedLand();
  ASSERT_EQ(land.error, "");
  struct Case {
    const char* what;
    double lat, lon, rimArc;
    MapTarget target;
  } cases[] = {
      {"a rim 2 m from the centre", 42.5, 71, 3E-7, {"here", Rad(42.5), Rad(71)}},
      {"the north pole, 2000 km", 90, 0, 0.3, {"JO01", Rad(51.5), Rad(-1)}},
      {"the south pole, a path to the north pole", -90, 0, 0, {"NP", Rad(90), Rad(0)}},
      {"a path to the antipode", 42.5, 71, 0, {"antipode", Rad(-42.5), Rad(-109)}},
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
  }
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
      {"\xc2\x85", "\xef\xbf\xbd\xef\xbf\xbd"},                  // a C1 control
  };
  for (const Case& c : cases) EXPECT_EQ(XmlText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace orveltan::testing
