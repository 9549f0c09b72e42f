// Where a call is placed: the order of the sources over a small country file, location file and
// call book, and the call book's reading.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "geo/maidenhead.h"
#include "locations/call_placement.h"
#include "locations/location_fixture.h"

namespace orveltan::testing {
namespace {

constexpr std::string_view Countries =
    "Vee Land:     05:  09:  NA:   45.00:    80.00:     5.0:  VE:\n"
    "    VE,VA,VE1,VE3,VO;\n"
    "Kay States:   05:  08:  NA:   37.00:    91.00:     5.0:  K:\n"
    "    K,W,K4,K6(3)[6],W6(3)[6];\n"
    "Guantanamo:   08:  11:  NA:   20.00:    75.00:     5.0:  KG4:\n"
    "    KG4,=K6ZZ;\n"
    "Dee Land:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    DL,=DL1XX<52.5/-13.5>;\n"
    "Vee Reef:     32:  56:  OC:  -21.70:  -174.60:   -12.0:  VE1/r:\n"
    "    =VE1RR;\n";

// The entity lines at their entities' positions, and the call areas.
const std::vector<std::string> Lines = {
    "Prefix  LOCATION",
    LocationLine("VE  VA", "Vee Land", "45.0N", "80.0W"),
    LocationLine("VE1", "Vee Reef", "21.7S", "174.6E"),  // another entity's line under VE1
    LocationLine("VE1 VA1", "Vee - Nova (Halifax)", "44.6N", "63.6W"),
    LocationLine("VE3", "Vee - Ont (Toronto)", "43.7N", "79.4W"),
    LocationLine("K   W", "Kay States", "37.0N", "91.0W"),
    LocationLine("K4  W4", "Kay - GA (Atlanta)", "33.8N", "84.4W"),
    LocationLine("K6  W6", "Kay - CA (Los Angeles)", "34.1N", "118.2W"),
    LocationLine("KG4", "Guantanamo", "20.0N", "75.0W"),
    LocationLine("DL", "Dee Land", "51.0N", "10.0E"),
};

// A point of the book: a locator's centre or signed degrees "lat,lon" (east positive).
bool ReadTestPoint(std::string_view text, double& latitude, double& longitude, std::string& error) {
  if (auto centre = LocatorCentre(text)) {
    latitude = centre->lat;
    longitude = centre->lon;
    return true;
  }
  const std::size_t comma = text.find(',');
  double lat = 0, lon = 0;
  auto first = std::from_chars(text.data(), text.data() + comma, lat);
  auto second = std::from_chars(text.data() + comma + 1, text.data() + text.size(), lon);
  if (comma == std::string_view::npos || first.ec != std::errc() || second.ec != std::errc()) {
    error = "no point";
    return false;
  }
  latitude = lat;
  longitude = -lon;
  return true;
}

CallBook ReadBook(std::string_view text, std::string& error) {
  MemoryBytes bytes(text);
  CallBook book;
  EXPECT_TRUE(ReadCallBook(bytes, ReadTestPoint, book, error)) << error;
  return book;
}

TEST(CallPlacementTest, EachCallIsPlacedByTheMostExactSource) {
  std::string error;
  const CountryFile countries = *ParseCountryFile(Countries, error);
  const CallBook book = ReadBook("# regulars\nDL1ABC JO54ab Hans, Kiel\nVE1AA/P  44.0,-64.0\n", error);
  const PlacementSources sources{&countries, Lines, &book};
  struct Case {
    const char* call;
    Located located;
    const char* entity;
    double lat, lon;     // west positive
    const char* source;  // a piece of it
  };
  const Case cases[] = {
      {"DL1ABC", Located::CallBook, "Dee Land", 54.0625, -10 - 1.0 / 24, "Hans, Kiel"},
      {"dl1abc", Located::CallBook, "Dee Land", 54.0625, -10 - 1.0 / 24, "DL1ABC JO54ab"},
      {"VE1AA/P", Located::CallBook, "Vee Land", 44.0, 64.0, "VE1AA/P"},             // the whole call, as listed
      {"VE1AB", Located::CallArea, "Vee Land", 44.6, 63.6, "Vee - Nova (Halifax)"},  // not Vee Reef's line
      {"VE1RR", Located::EntityCentre, "Vee Reef", -21.7, -174.6, "Vee Reef"},
      {"VA1AB", Located::CallArea, "Vee Land", 44.6, 63.6, "Vee - Nova"},   // the second prefix
      {"VE1AB/3", Located::CallArea, "Vee Land", 43.7, 79.4, "Ont"},        // a digit after the call
      {"VE3/DL1ABC", Located::CallArea, "Vee Land", 43.7, 79.4, "Ont"},     // a prefix part
      {"W1AW/6", Located::CallArea, "Kay States", 34.1, 118.2, "Angeles"},  // W6 of "K6  W6"
      {"KG4ABC", Located::CallArea, "Kay States", 33.8, 84.4, "Atlanta"},   // KG4: the 4 land
      {"KG4AB", Located::EntityCentre, "Guantanamo", 20, 75, "Guantanamo"},
      {"K6ZZ", Located::EntityCentre, "Guantanamo", 20, 75, "Guantanamo"},  // K6 is another entity's
      {"VO1AB", Located::EntityCentre, "Vee Land", 45, 80, "Vee Land"},     // no line holds VO1
      {"DL1XX", Located::Alias, "Dee Land", 52.5, -13.5, "DL1XX"},          // a whole call: lookup.wholeCall
      {"DL2ABC", Located::EntityCentre, "Dee Land", 51, -10, "Dee Land"},   // the DL line is no area
      {"K1ABC", Located::EntityCentre, "Kay States", 37, 91, "Kay States"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    const CallPlacement p = PlaceCall(c.call, sources);
    ASSERT_TRUE(p.placed);
    EXPECT_EQ(LocatedText(p.located), LocatedText(c.located));
    EXPECT_EQ(p.lookup.entity->name, c.entity);
    EXPECT_NEAR(p.latitude, c.lat, 1e-9);
    EXPECT_NEAR(p.longitude, c.lon, 1e-9);
    EXPECT_NE(p.source.find(c.source), std::string::npos) << p.source;
  }

  EXPECT_TRUE(PlaceCall("DL1XX", sources).lookup.wholeCall);
  EXPECT_FALSE(PlaceCall("DL2ABC", sources).lookup.wholeCall);
  const CallPlacement given = PlaceCall("DL1ABC", sources, GivenPosition{10, 20});
  EXPECT_EQ(given.located, Located::Given);
  EXPECT_EQ(given.latitude, 10);
  EXPECT_EQ(given.lookup.entity->name, "Dee Land");
  // Maritime mobile has no entity, but a position given with it places it.
  EXPECT_FALSE(PlaceCall("DL1ABC/MM", sources).placed);
  const CallPlacement ship = PlaceCall("DL1ABC/MM", sources, GivenPosition{1, 2});
  EXPECT_TRUE(ship.placed);
  EXPECT_EQ(ship.lookup.outcome, CallOutcome::MaritimeMobile);
  // Without a call book or location lines the country file alone places the call.
  EXPECT_EQ(PlaceCall("VE1AB", {&countries, {}, nullptr}).located, Located::EntityCentre);
}

TEST(CallPlacementTest, TheTextSaysHowInWords) {
  std::string error;
  const CountryFile countries = *ParseCountryFile(Countries, error);
  const PlacementSources sources{&countries, Lines, nullptr};
  EXPECT_EQ(PlacementWords(PlaceCall("VE1AB", sources)), "placed at the call area VE1 Nova (Halifax)");
  EXPECT_EQ(PlacementWords(PlaceCall("W1AW/6", sources)), "placed at the call area W6 CA (Los Angeles)");
  EXPECT_EQ(PlacementWords(PlaceCall("K1ABC", sources)),
            "placed at the centre of Kay States: give the locator for a true heading");
  EXPECT_EQ(PlacementWords(PlaceCall("DL1XX", sources)), "placed at the country file's position of =DL1XX");
  EXPECT_EQ(PlacementWords(PlaceCall("DL1XX", sources, GivenPosition{})), "placed where given");
}

TEST(CallPlacementTest, TheLinePrefixesAreReadFromColumnsOneAndFive) {
  struct Case {
    std::string line;
    const char* first;
    const char* second;
  } cases[] = {
      {LocationLine("K6  W6", "x", "1N", "1W"), "K6", "W6"},
      {LocationLine("FT5Z", "x", "1N", "1W"), "FT5Z", ""},
      {LocationLine("VP8/G", "x", "1N", "1W"), "VP8/G", ""},  // a first prefix run into column 5
      {"Prefix  LOCATION", "", ""},
      {"UA", "UA", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrefixesOf(c.line).first, c.first) << c.line;
    EXPECT_EQ(PrefixesOf(c.line).second, c.second) << c.line;
  }
}

TEST(CallPlacementTest, ACallBookLineThatDoesNotReadIsNamedAndSkipped) {
  std::string error;
  const CallBook book = ReadBook(
      "DL1ABC JO54ab Hans\r\n"
      "FN4 JO54ab\r\n"         // 2: no call
      "DL2ABC\r\n"             // 3: no point
      "DL3ABC W1AW\r\n"        // 4: a call is no point
      "\r\n  # a comment\r\n"  // 5, 6
      "dl1abc JO01\r\n"        // 7: listed already
      "DL4ABC 51.5,-0.1 # the club\r\n",
      error);
  EXPECT_EQ(book.lines, 8);
  EXPECT_EQ(book.stations.size(), 2u);
  ASSERT_NE(book.Find("DL4ABC"), nullptr);
  EXPECT_EQ(book.Find("DL4ABC")->text, "DL4ABC 51.5,-0.1");
  EXPECT_EQ(book.Find("DL4ABC")->line, 8);
  const std::vector<std::pair<int, std::string>> expected = {
      {2, "\"FN4\" is not a call sign"},
      {3, "a point follows the call (JO54ab, 54.3N,10.1E, 54.3,10.1)"},
      {4, "the point \"W1AW\": no point"},
      {7, "DL1ABC is listed already on line 1"}};
  ASSERT_EQ(book.faults.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(book.faults[k].line, expected[k].first);
    EXPECT_EQ(book.faults[k].message, expected[k].second);
  }
}

}  // namespace
}  // namespace orveltan::testing
