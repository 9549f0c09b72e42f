// The locate subcommand: the L screen's digits for the same source, bearing and distance, the
// ellipsoid against GeodSolve, and the rows.
#include <gtest/gtest.h>

#include "cli/cli_fixture.h"
#include "cli/locate.h"
#include "locations/program_state.h"
#include "screens/screens.h"

namespace orveltan::testing {
namespace {

// The L screen's digits for the same source, bearing and distance; and the point GeodSolve reaches
// on a sphere along the arc of that distance (degrees: the distance over the unit's length of one):
//   echo LAT1 LON1 AZI1 A12 | GeodSolve -e 6371000 0 -a -p 12
TEST(LocateCommandTest, SameDigitsAsTheScreen) {
  // One journey in two notations: unit is the key pressed on the screen, length the same distance
  // as the command takes it. The expected point counts east as positive, the opposite of Point.
  struct Case {
    const char *lat, *lon, *bearing, *distance;
    char unit;
    const char* length;
    double toLat, toLonEast;
  } cases[] = {
      {"33.9S", "18.4E", "300", "500", 'K', "500km", -31.566391828751211, 13.828680908852551},  // the README's
      {"42.4N", "71.1W", "52.42", "2843.9", 'N', "2843.9nm", 52.001649905316576, 0.182130493424864},
      {"0N", "0E", "90", "10000", 'M', "10000mi", 0, 144.754250708572044},
      {"89.5N", "10W", "0", "200", 'K', "200", 88.701074857772483, 170},  // over the pole
      {"10S", "179.9E", "-45", "3000", 'K', "3000km", 9.277966278024591, 160.928643656925999},
      {"60N", "30E", "725", "-100", 'N', "-100nm", 58.340366613955680, 29.723451054597362},
  };
  // The cases include awkward turns. From 89.5N, 200 km is about 1.8 degrees: 91.3 passes the pole
  // and comes down to 88.7 on the opposite meridian, 170E. A bearing of 725 is 5 after two full
  // turns, and a negative distance runs backwards.
  for (const Case& c : cases) {
    // L, the unit, then the source at the keyboard, the bearing and the distance.
    ScriptedConsole s(std::string(1, c.unit) + "K" + c.lat + "\n" + c.lon + "\n" + c.bearing + "\n" + c.distance +
                      "\n");
    ProgramState state;
    // The scripted keys begin with the unit, so the L that selects this screen is put into the
    // state instead of being typed.
    state.AnswerKey = 'L';
    RunProcedure([&] { LocateScreen(s.console, state); });
    std::string screen;
    for (int row = 1; row <= Screen::Rows; ++row) {
      std::string text = s.Row(row);
      std::size_t at = text.find("destination point are ");
      // 22 is the length of the phrase searched for, so what is kept starts at the coordinates.
      if (at != std::string::npos) screen = text.substr(at + 22);
    }
    std::string from = std::string(c.lat) + "," + c.lon;
    CaseRun run = RunCase(LocateCase, LocateColumns(), {from, c.bearing, c.length});
    ASSERT_EQ(run.status, SuccessStatus) << run.error;
    std::size_t to = run.output.find("\nto     ");
    ASSERT_NE(to, std::string::npos) << run.output;
    // The 8 skips the newline, "to" and its five blanks. Only as many characters as the screen
    // shows are compared, since the command's line goes on with a locator.
    EXPECT_EQ(run.output.substr(to + 8, screen.size()), screen) << from;

    PointContext context;
    Point source;
    Length length;
    std::string error;
    ASSERT_TRUE(ReadPoint(from, context, source, error) && ReadLength(c.length, length, error)) << error;
    // The same input goes straight to the computation, whose result is not rounded for display, so
    // an error too small for the printed digits still shows.
    Point p = ComputeLocate(source, std::stod(c.bearing), length, Earth::Sphere);
    EXPECT_NEAR(p.lat, c.toLat, 1E-7) << from;
    // Point counts west as positive, hence the sign. The tolerance of 1E-7 degrees is about a
    // centimetre on the ground.
    EXPECT_NEAR(-p.lon, c.toLonEast, 1E-7) << from;
  }
}

TEST(LocateCommandTest, EllipsoidAgainstGeodSolve) {
  // echo LAT1 LON1 AZI1 S12 | GeodSolve -p 9 (WGS84).
  struct Case {
    // Latitude, then longitude with west positive: 33.9S, 18.4E is {-33.9, -18.4}.
    Point from;
    double bearing;
    // GeodSolve takes metres. The second case turns 10000000 m into nautical miles, about 5399.57,
    // so the conversion back is tested as well.
    Length distance;
    double lat, lonEast;
  } cases[] = {
      {{{-33.9, -18.4}, {}, {}}, 300, {500, Unit::Kilometres}, -31.56074308693894, 13.83898297982044},
      {{{42.4, 71.1}, {}, {}}, 45, {10000000 / 1852.0, Unit::NauticalMiles}, 31.65200192306987, 52.65380338157533},
  };
  for (const Case& c : cases) {
    Point p = ComputeLocate(c.from, c.bearing, c.distance, Earth::Wgs84);
    // A hundred times tighter than the sphere test: 1E-9 degrees is about a tenth of a millimetre.
    EXPECT_NEAR(p.lat, c.lat, 1E-9);
    EXPECT_NEAR(-p.lon, c.lonEast, 1E-9);
  }
}

TEST(LocateCommandTest, RowsAndRefusals) {
  CaseRun text = RunCase(LocateCase, LocateColumns(), {"33.9S,18.4E", "300", "500km"});
  EXPECT_EQ(text.output,
            "from   33.90S, 18.40E   JF96ec\n"
            "to     31.57S, 13.83E   JF68vk\n");
  CommonOptions csv;
  csv.format = OutputFormat::Csv;
  // The bearing is echoed as given, -90 and not 270. The source FN42 is taken at the middle of its
  // square, 42.5, -71, and so is written back as FN42mm.
  EXPECT_EQ(RunCase(LocateCase, LocateColumns(), {"FN42", "-90", "270nm"}, csv).output,
            "from_lat,from_lon,from_locator,bearing,distance_value,distance_unit,to_lat,to_lon,to_locator\n"
            "42.5000,-71.0000,FN42mm,-90,270,nm,42.3386,-77.0894,FN12ki\n");  // GeodSolve: 42.33856, -77.08941
  CommonOptions json;
  json.format = OutputFormat::Json;
  // Latitude and longitude may also be two arguments, which makes four in all.
  CaseRun run = RunCase(LocateCase, LocateColumns(), {"33.9S", "18.4E", "300", "500km"}, json);
  // These are the sphere's digits, -31.56639 rounded to -31.5664; the ellipsoid would give
  // -31.5607. So the sphere is what the command uses when no option says otherwise.
  EXPECT_EQ(run.output,
            "{\"from\":{\"lat\":-33.9000,\"lon\":18.4000,\"locator\":\"JF96ec\"},\"bearing\":300,"
            "\"distance\":{\"value\":500,\"unit\":\"km\"},\"to\":{\"lat\":-31.5664,\"lon\":13.8287,\"locator\":"
            "\"JF68vk\"}}\n");
  // In order: too few arguments, a bearing that is no number, an unknown unit, a unit without a
  // number, and four arguments of which the first is a locator and not a latitude.
  for (std::vector<std::string_view> arguments :
       std::vector<std::vector<std::string_view>>{{"300"},
                                                  {"FN42", "x", "500km"},
                                                  {"FN42", "300", "500parsec"},
                                                  {"FN42", "300", "km"},
                                                  {"FN42", "1", "2", "3"}}) {
    CaseRun refused = RunCase(LocateCase, LocateColumns(), arguments);
    EXPECT_EQ(refused.status, CliUsageStatus);
    // Nothing is written on a usage error, not even part of a row.
    EXPECT_EQ(refused.output, "");
  }
}

// A length is a number and a unit of lower-case letters (kilometres when bare); a unit list names
// units by the same names.
TEST(LocateCommandTest, LengthsAndUnitLists) {
  struct Case {
    const char* text;
    bool read;
    double value = 0;
    Unit unit = Unit::Kilometres;
  } lengths[] = {{"500km", true, 500, Unit::Kilometres},
                 {"300mi", true, 300, Unit::StatuteMiles},
                 {"270nm", true, 270, Unit::NauticalMiles},
                 {"12.5", true, 12.5, Unit::Kilometres},
                 {"-100nm", true, -100, Unit::NauticalMiles},
                 {"1e3km", true, 1000, Unit::Kilometres},
                 {"500KM", false, 0, Unit::Kilometres},
                 {"500 km", false, 0, Unit::Kilometres},
                 {"km", false, 0, Unit::Kilometres},
                 {"500kmi", false, 0, Unit::Kilometres},
                 {"", false, 0, Unit::Kilometres},
                 {"500ft", false, 0, Unit::Kilometres}};
  for (const Case& c : lengths) {
    Length length;
    std::string error;
    EXPECT_EQ(ReadLength(c.text, length, error), c.read) << c.text;
    if (c.read) {
      // Exact equality holds because each of these values is a whole number or 12.5, which a
      // double stores without rounding.
      EXPECT_EQ(length.value, c.value) << c.text;
      EXPECT_EQ(length.unit, c.unit) << c.text;
    } else {
      EXPECT_NE(error.find("is not a length"), std::string::npos) << c.text;
    }
  }
  struct List {
    const char* text;
    std::vector<Unit> units;  // empty: refused
  } lists[] = {{"nm,km,mi", {Unit::NauticalMiles, Unit::Kilometres, Unit::StatuteMiles}},
               {"mi,nm", {Unit::StatuteMiles, Unit::NauticalMiles}},
               {"km", {Unit::Kilometres}},
               {"km,ft", {}},
               {"ft,km", {}},
               {"KM", {}},
               {"", {}},
               {"km,,mi", {}}};
  for (const List& l : lists) {
    std::vector<Unit> units;
    // One bad or empty name refuses the whole list, wherever it stands: "km,ft" fails like
    // "ft,km".
    EXPECT_EQ(ReadUnitList(l.text, units), !l.units.empty()) << l.text;
    if (!l.units.empty()) {
      // The order given is kept, so "mi,nm" must not come back sorted.
      EXPECT_EQ(units, l.units) << l.text;
    }
  }
}

}  // namespace
}  // namespace orveltan::testing
