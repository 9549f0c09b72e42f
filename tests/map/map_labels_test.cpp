// The map's labels: in crowded maps no label meets another, a marker, a ring label or the rim's
// text, and every label moved from beside its marker has its leader line; a centre at a pole has
// its rim labelled with longitudes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "geo/spherical.h"
#include "map/map_svg.h"
#include "map/shipped_land.h"
#include "support/recording_warning.h"

namespace orveltan::testing {
namespace {

struct Spot {
  const char* name;
  double lat, lonEast;  // degrees
};

MapRequest Around(double lat, double lonEast, const std::vector<Spot>& spots) {
  MapRequest request;
  request.lat = Rad(lat);
  request.lon = Rad(-lonEast);
  for (const Spot& s : spots) request.targets.push_back({s.name, Rad(s.lat), Rad(-s.lonEast)});
  return request;
}

std::size_t Count(const std::string& svg, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
  return n;
}

TEST(MapLabelsTest, CrowdedLabelsMeetNothingAndMovedOnesHaveLeaders) {
  const std::vector<Spot> twenty = {
      {"VE7ABC", 49.3, -123.1}, {"W1AW", 41.7, -72.7},   {"9M2AA", 3.1, 101.7},   {"VK9XX", -10.5, 105.7},
      {"JA1ABC", 35.7, 139.7},  {"ZL2AB", -41.3, 174.8}, {"PY1AA", -22.9, -43.2}, {"LU1AA", -34.6, -58.4},
      {"ZS6AA", -26.2, 28.0},   {"5Z4AA", -1.3, 36.8},   {"UA9AA", 55.2, 61.4},   {"VU2AA", 28.6, 77.2},
      {"K6ABC", 34.1, -118.2},  {"W5ABC", 29.8, -95.4},  {"VE3ABC", 43.7, -79.4}, {"EA8AA", 28.1, -15.4},
      {"TF3AA", 64.1, -21.9},   {"4X4AA", 32.1, 34.8},   {"HS0AA", 13.8, 100.5},  {"KH6XX", 21.3, -157.9}};
  // A log of 500 contacts round one bearing, 600 to 2300 km east of IO91: the farthest 20 labelled.
  MapRequest log = Around(51.5, -1.0, {});
  for (int i = 0; i < 500; ++i)
    log.contacts.push_back(
        {"DL" + std::to_string(i), Rad(50.0 + (i % 25) * 0.3), Rad(-(8.0 + (i / 25) * 0.9)), Rad(51.5), Rad(-1.0)});
  struct Case {
    const char* what;
    MapRequest request;
  } cases[] = {
      {"KH6XX and W1AW from QF56", Around(-33.9, 151.2, {{"KH6XX", 21.3, -157.9}, {"W1AW", 41.7, -72.7}})},
      {"20 paths from IO91", Around(51.5, -1.0, twenty)},
      {"G4ABC from Fiji, by the 15000 km ring", Around(-18.1, 178.4, {{"G4ABC", 52.5, -1.5}})},
      {"500 contacts round one bearing", log},
  };
  for (Case& c : cases) {
    for (MapPage page : {MapPage::None, MapPage::A4}) {
      c.request.page = page;
      MapFacts facts;
      std::string svg = DrawMapSvg(c.request, {}, &facts);
      EXPECT_EQ(facts.labels.size() + facts.unlabelled,
                c.request.targets.size() + std::min<std::size_t>(c.request.contacts.size(), 20))
          << c.what;
      std::size_t moved = 0;
      for (std::size_t i = 0; i < facts.labels.size(); ++i) {
        const PlacedLabel& label = facts.labels[i];
        for (std::size_t j = i + 1; j < facts.labels.size(); ++j)
          EXPECT_FALSE(label.box.Meets(facts.labels[j].box)) << c.what << ": labels " << i << " and " << j;
        for (const Box& blocked : facts.blocked) EXPECT_FALSE(label.box.Meets(blocked)) << c.what << ": label " << i;
        if (!label.moved) continue;
        ++moved;
        // The leader ends on the label's edge.
        EXPECT_TRUE(label.leaderX >= label.box.left && label.leaderX <= label.box.right &&
                    label.leaderY >= label.box.top && label.leaderY <= label.box.bottom)
            << c.what << ": label " << i;
      }
      EXPECT_EQ(Count(svg, "class=\"leader\""), moved) << c.what;
      // A path with no room is said to be in the list only.
      EXPECT_EQ(Count(svg, "No room on the map for the label"), facts.unlabelled > 0 ? 1U : 0U) << c.what;
    }
  }
  // The crowded cases do need the moves: two labels of the twenty at least left their markers.
  MapFacts facts;
  DrawMapSvg(cases[1].request, {}, &facts);
  EXPECT_GE(std::count_if(facts.labels.begin(), facts.labels.end(), [](const PlacedLabel& l) { return l.moved; }), 2);
  EXPECT_EQ(facts.unlabelled, 0U);
  // Each contact has its small marker; the labels and the list hold the farthest 20 only.
  std::string svg = DrawMapSvg(cases[3].request, {}, &facts);
  EXPECT_EQ(Count(svg, "<circle class=\"contact\""), 500U);
  EXPECT_EQ(Count(svg, "class=\"contact-path\""), 500U);
  EXPECT_EQ(facts.labels.size() + facts.unlabelled, 20U);
  EXPECT_NE(svg.find(">DL499: "), std::string::npos);  // the farthest, in the list
  EXPECT_EQ(svg.find(">DL0: "), std::string::npos);    // the nearest, not
}

// Place names (the prefixes) are set only where they meet nothing: the first of two at one place,
// none over a path's label or marker.
TEST(MapLabelsTest, PlaceNamesAreThinnedFirstComeFirst) {
  MapRequest request = Around(51.5, -1.0, {{"DL1ABC", 52.5, 13.4}});
  request.placeNames = {{"DL", Rad(52.5), Rad(-13.4)}, {"F", Rad(30.0), Rad(-30.0)}, {"TK", Rad(30.05), Rad(-30.0)}};
  MapFacts facts;
  std::string svg = DrawMapSvg(request, {}, &facts);
  EXPECT_EQ(svg.find(">DL</text>"), std::string::npos);  // on the marker
  EXPECT_NE(svg.find(">F</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">TK</text>"), std::string::npos);  // on F
}

// From a pole every bearing is one meridian: the rim reads longitudes (the north pole's top is the
// meridian opposite the centre's longitude; east of the map is 90E from either pole), and the labels give each path's
// meridian.
TEST(MapLabelsTest, APoleCentreHasLongitudesOnItsRim) {
  // Whole degrees, then the degree sign, then E or W but at 0 and 180.
  auto isLongitude = [](const std::string& label) {
    std::size_t digits = label.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string::npos || label.compare(digits, 2, "\u00b0") != 0) return false;
    std::string degrees = label.substr(0, digits), hemisphere = label.substr(digits + 2);
    if (degrees == "0" || degrees == "180") return hemisphere.empty();
    return degrees[0] != '0' && std::stoi(degrees) < 180 && (hemisphere == "E" || hemisphere == "W");
  };

  struct Case {
    double lat;
    std::vector<std::string> first;  // the labels at N, 30 and E
  } cases[] = {{90, {"180\u00b0", "150\u00b0E", "90\u00b0E"}}, {-90, {"0\u00b0", "30\u00b0E", "90\u00b0E"}}};
  for (const Case& c : cases) {
    MapRequest request = Around(c.lat, 0, {{"JO01", 51.5, 1.0}});
    MapFacts facts;
    std::string svg = DrawMapSvg(request, {}, &facts);
    ASSERT_EQ(facts.rimLabels.size(), 12U);
    for (const std::string& label : facts.rimLabels) EXPECT_TRUE(isLongitude(label)) << label;
    EXPECT_EQ(facts.rimLabels[0], c.first[0]) << c.lat;
    EXPECT_EQ(facts.rimLabels[1], c.first[1]) << c.lat;
    EXPECT_EQ(facts.rimLabels[3], c.first[2]) << c.lat;
    EXPECT_NE(svg.find(">meridian 1.0\u00b0E  "), std::string::npos) << c.lat;
  }
}

}  // namespace
}  // namespace orveltan::testing
