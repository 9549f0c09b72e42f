// The bearing subcommand: the B screen's digits for the same points, the long path, and the rows
// of each output format.
#include <gtest/gtest.h>

#include <cmath>

#include "cli/bearing.h"
#include "cli/cli_fixture.h"
#include "cli/paths.h"
#include "locations/program_state.h"
#include "screens/screens.h"

namespace orveltan::testing {
namespace {

// The point of echo line `k` of a text output ("from   42.40N, 71.10W   FN42kj").
std::string EchoedPoint(const std::string& text, int k) {
  std::size_t at = 0;
  for (int i = 0; i < k; ++i) at = text.find('\n', at) + 1;
  std::string line = text.substr(at, text.find('\n', at) - at);
  line = line.substr(7, line.rfind(' ') - 7);
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

// The B screen's digits for the same typed points, its echo of them included; and, from outside
// the program, the bearing and the arc of GeodSolve on a sphere:
//   echo LAT1 LON1 LAT2 LON2 | GeodSolve -i -e 6371000 0 -f -p 12   (azi1 and a12)
// the distances being the arc times each unit's length of a degree (NaN: no bearing is defined).
TEST(BearingCommandTest, SameDigitsAsTheScreen) {
  struct Case {
    const char *srcLat, *srcLon, *dstLat, *dstLon;
    double bearing, arc;
  } cases[] = {
      {"42.4N", "71.1W", "52N", "0.18E", 52.422685129140433, 47.369255593223286},  // the README's example
      {"42N", "71W", "52N", "0.18E", 52.157925321932673, 47.555314627759671},
      {"33.9S", "18.4E", "35.7N", "139.7E", 70.256948691040577, 132.504146061855494},
      {"0N", "0W", "0N", "179.9E", 90, 179.9},
      {"89.9N", "10W", "89.9S", "170E", NAN, 180},
      {"10S", "60W", "10S", "60W", NAN, 0},
      {"51.5N", "0.1W", "51.5S", "179.9E", NAN, 180},
      {"1.23N", "2.34E", "1.24N", "2.35E", 44.993236778488416, 0.014140493128967},
      {"0N", "0E", "10N", "10E", 44.561451413257686, 14.106044260566367},  // longitude 0 echoed W
  };
  for (const Case& c : cases) {
    ScriptedConsole s(std::string("K") + c.srcLat + "\n" + c.srcLon + "\nK" + c.dstLat + "\n" + c.dstLon + "\n");
    ProgramState state;
    RunProcedure([&] { BearingDistanceScreen(s.console, state); });
    CommonOptions json;
    json.format = OutputFormat::Json;
    std::string from = std::string(c.srcLat) + "," + c.srcLon, to = std::string(c.dstLat) + "," + c.dstLon;
    CaseRun run = RunCase(BearingCase, BearingColumns(), {from, to}, json);
    ASSERT_EQ(run.status, SuccessStatus) << run.error;
    SCOPED_TRACE(from + " " + to);
    EXPECT_EQ(JsonValue(run.output, "short_path", "bearing"), ScreenNumber(s, " degrees"));
    EXPECT_EQ(JsonValue(run.output, "short_path", "nm"), ScreenNumber(s, " naut. mi."));
    EXPECT_EQ(JsonValue(run.output, "short_path", "km"), ScreenNumber(s, " kilometers"));
    EXPECT_EQ(JsonValue(run.output, "short_path", "mi"), ScreenNumber(s, " statute mi."));
    // The text's echo lines are the screen's.
    const std::string text = RunCase(BearingCase, BearingColumns(), {from, to}).output;
    EXPECT_EQ(EchoedPoint(text, 0), ScreenText(s, "Source coordinates: "));
    EXPECT_EQ(EchoedPoint(text, 1), ScreenText(s, "Destination coordinates: "));

    std::string error;
    PointContext context;
    Point a, b;
    ASSERT_TRUE(ReadPoint(from, context, a, error) && ReadPoint(to, context, b, error)) << error;
    const Paths r = ComputePaths(a, b, Earth::Sphere);
    // Within a metre: the screens' arccosine loses digits on short arcs.
    if (!std::isnan(c.bearing)) {
      EXPECT_NEAR(r.shortPath.bearing, c.bearing, 1E-6);
    }
    EXPECT_NEAR(r.shortPath.distance[IndexOf(Unit::Kilometres)], c.arc * 111.1775, 1E-3);
    EXPECT_NEAR(r.shortPath.distance[IndexOf(Unit::NauticalMiles)], c.arc * 60.0359, 1E-3);
    EXPECT_NEAR(r.shortPath.distance[IndexOf(Unit::StatuteMiles)], c.arc * 69.0826, 1E-3);
    EXPECT_NEAR(r.longPath.distance[IndexOf(Unit::Kilometres)], (360 - c.arc) * 111.1775, 1E-3);
  }
}

TEST(BearingCommandTest, LongPathIsTheRestOfTheCircle) {
  const Point from{{42.4, 71.1}, {}, {}}, to{{52, -0.18}, {}, {}};
  Paths r = ComputePaths(from, to, Earth::Sphere);
  EXPECT_DOUBLE_EQ(r.longPath.bearing, r.shortPath.bearing + 180);
  // Each unit's circumference: 360 degrees of arc.
  for (Unit unit : AllUnits)
    EXPECT_NEAR(r.shortPath.distance[IndexOf(unit)] + r.longPath.distance[IndexOf(unit)], 360 * FactsOf(unit).perDegree,
                1E-6)
        << FactsOf(unit).symbol;
  // A bearing past 180 comes round below 180.
  Paths back = ComputePaths(to, from, Earth::Sphere);
  EXPECT_GT(back.shortPath.bearing, 180);
  EXPECT_DOUBLE_EQ(back.longPath.bearing, back.shortPath.bearing - 180);
}

TEST(BearingCommandTest, EllipsoidAgainstGeodSolve) {
  // echo LAT1 LON1 LAT2 LON2 | GeodSolve -i -f -p 9 (WGS84); the long path from
  // echo LAT1 LON1 AZI1 A12-360 | GeodSolve -a -f -p 9 (its distance negative, backwards).
  struct Case {
    Point from, to;
    double bearing, metres, longMetres;
  } cases[] = {
      {{{35.68, -139.69}, {}, {}},
       {{-33.87, -151.21}, {}, {}},
       169.80916102463217,
       7792095.153401716,
       32214378.134479631},
      {{{42.4, 71.1}, {}, {}}, {{52, -0.18}, {}, {}}, 52.44921316085538, 5281888.832494657, 34702885.869175091},
      {{{-33.9, -18.4}, {}, {}}, {{51.5, 0.1}, {}, {}}, 360 - 11.46362239592039, 9631973.173935279, 0},
  };
  const std::size_t km = IndexOf(Unit::Kilometres);
  for (const Case& c : cases) {
    Paths r = ComputePaths(c.from, c.to, Earth::Wgs84);
    EXPECT_NEAR(r.shortPath.bearing, c.bearing, 1E-9);
    EXPECT_NEAR(r.shortPath.distance[km], c.metres / 1000, 1E-9);
    EXPECT_NEAR(r.shortPath.distance[IndexOf(Unit::NauticalMiles)], c.metres / 1852, 1E-9);
    EXPECT_NEAR(r.shortPath.distance[IndexOf(Unit::StatuteMiles)], c.metres / 1609.344, 1E-9);
    EXPECT_NEAR(r.longPath.bearing, std::fmod(c.bearing + 180, 360), 1E-9);
    if (c.longMetres > 0) {
      EXPECT_NEAR(r.longPath.distance[km], c.longMetres / 1000, 1E-6);
      EXPECT_NEAR(r.longPath.distance[IndexOf(Unit::NauticalMiles)], c.longMetres / 1852, 1E-6);
      EXPECT_NEAR(r.longPath.distance[IndexOf(Unit::StatuteMiles)], c.longMetres / 1609.344, 1E-6);
    }
  }
  // Tokyo to Sydney: the sphere and the ellipsoid differ by over 30 km.
  Paths sphere = ComputePaths(cases[0].from, cases[0].to, Earth::Sphere);
  EXPECT_GT(sphere.shortPath.distance[km] - 7792.095, 30);
}

TEST(BearingCommandTest, OutputFormats) {
  std::vector<std::string_view> points = {"42.4N,71.1W", "52N,0.18E"};
  CommonOptions options;
  CaseRun text = RunCase(BearingCase, BearingColumns(), points, options);
  EXPECT_EQ(text.output,
            "from   42.40N, 71.10W   FN42kj\n"
            "to     52.00N, 0.18E    JO02ca\n"
            "\n"
            "path   bearing (deg)     naut. mi.    kilometers   statute mi.\n"
            "short          52.42        2843.9        5266.4        3272.4\n"
            "long          232.42       18769.1       34757.5       21597.3\n");
  options.units = {Unit::Kilometres};
  text = RunCase(BearingCase, BearingColumns(), points, options);
  EXPECT_NE(text.output.find("path   bearing (deg)    kilometers\nshort          52.42        5266.4\n"),
            std::string::npos)
      << text.output;

  options.format = OutputFormat::Json;
  EXPECT_EQ(RunCase(BearingCase, BearingColumns(), points, options).output,
            "{\"from\":{\"lat\":42.4000,\"lon\":-71.1000,\"locator\":\"FN42kj\"},"
            "\"to\":{\"lat\":52.0000,\"lon\":0.1800,\"locator\":\"JO02ca\"},"
            "\"short_path\":{\"bearing\":52.42,\"nm\":2843.9,\"km\":5266.4,\"mi\":3272.4},"
            "\"long_path\":{\"bearing\":232.42,\"nm\":18769.1,\"km\":34757.5,\"mi\":21597.3}}\n");
  options.format = OutputFormat::Csv;
  EXPECT_EQ(
      RunCase(BearingCase, BearingColumns(), points, options).output,
      "from_lat,from_lon,from_locator,to_lat,to_lon,to_locator,short_path_bearing,short_path_nm,"
      "short_path_km,short_path_mi,long_path_bearing,long_path_nm,long_path_km,long_path_mi\n"
      "42.4000,-71.1000,FN42kj,52.0000,0.1800,JO02ca,52.42,2843.9,5266.4,3272.4,232.42,18769.1,34757.5,21597.3\n");
}

TEST(BearingCommandTest, RefusedArguments) {
  for (std::vector<std::string_view> arguments : std::vector<std::vector<std::string_view>>{
           {}, {"FN42", "JO01", "FN20"}, {"FN42", "bogus"}, {"91N,0E", "FN42"}}) {
    CaseRun run = RunCase(BearingCase, BearingColumns(), arguments);
    EXPECT_EQ(run.status, CliUsageStatus);
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(run.error.empty());
  }
}

}  // namespace
}  // namespace orveltan::testing
