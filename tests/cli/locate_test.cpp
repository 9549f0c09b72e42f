// The locate subcommand: the L screen's digits for the same source, bearing and distance, the
// ellipsoid against GeodSolve, and the rows.
#include <gtest/gtest.h>

#include "cli/cli_fixture.h"
#include "cli/locate.h"
#include "locations/program_state.h"
#include "screens/screens.h"

namespace orveltan::testing {
namespace {

TEST(LocateCommandTest, SameDigitsAsTheScreen) {
  struct Case {
    const char *lat, *lon, *bearing, *distance;
    char unit;
    const char* length;
  } cases[] = {
      {"33.9S", "18.4E", "300", "500", 'K', "500km"},  // the README's example
      {"42.4N", "71.1W", "52.42", "2843.9", 'N', "2843.9nm"},
      {"0N", "0E", "90", "10000", 'M', "10000mi"},
      {"89.5N", "10W", "0", "200", 'K', "200"},
      {"10S", "179.9E", "-45", "3000", 'K', "3000km"},
      {"60N", "30E", "725", "-100", 'N', "-100nm"},
  };
  for (const Case& c : cases) {
    // L, the unit, then the source at the keyboard, the bearing and the distance.
    ScriptedConsole s(std::string(1, c.unit) + "K" + c.lat + "\n" + c.lon + "\n" + c.bearing + "\n" + c.distance +
                      "\n");
    ProgramState state;
    state.AnswerKey = 'L';
    RunProcedure([&] { LocateScreen(s.console, state); });
    std::string screen;
    for (int row = 1; row <= Screen::Rows; ++row) {
      std::string text = s.Row(row);
      std::size_t at = text.find("destination point are ");
      if (at != std::string::npos) screen = text.substr(at + 22);
    }
    std::string from = std::string(c.lat) + "," + c.lon;
    CaseRun run = RunCase(LocateCase, LocateColumns(), {from, c.bearing, c.length});
    ASSERT_EQ(run.status, SuccessStatus) << run.error;
    std::size_t to = run.output.find("\nto     ");
    ASSERT_NE(to, std::string::npos) << run.output;
    EXPECT_EQ(run.output.substr(to + 8, screen.size()), screen) << from;
  }
}

TEST(LocateCommandTest, EllipsoidAgainstGeodSolve) {
  // echo LAT1 LON1 AZI1 S12 | GeodSolve -p 9 (WGS84).
  struct Case {
    Place from;
    double bearing;
    Length distance;
    double lat, lonEast;
  } cases[] = {
      {{{-33.9, -18.4}, {}}, 300, {500, Unit::Kilometres}, -31.56074308693894, 13.83898297982044},
      {{{42.4, 71.1}, {}}, 45, {10000000 / 1852.0, Unit::NauticalMiles}, 31.65200192306987, 52.65380338157533},
  };
  for (const Case& c : cases) {
    Place p = ComputeLocate(c.from, c.bearing, c.distance, Earth::Wgs84);
    EXPECT_NEAR(p.lat, c.lat, 1E-9);
    EXPECT_NEAR(-p.lon, c.lonEast, 1E-9);
  }
}

TEST(LocateCommandTest, RowsAndRefusals) {
  CommonOptions json;
  json.format = OutputFormat::Json;
  CaseRun run = RunCase(LocateCase, LocateColumns(), {"33.9S", "18.4E", "300", "500km"}, json);
  EXPECT_EQ(run.output,
            "{\"from\":{\"lat\":-33.9000,\"lon\":18.4000,\"locator\":\"JF96ec\"},\"bearing\":300,"
            "\"distance\":{\"value\":500,\"unit\":\"km\"},\"to\":{\"lat\":-31.5664,\"lon\":13.8287,\"locator\":"
            "\"JF68vk\"}}\n");
  for (std::vector<std::string_view> arguments :
       std::vector<std::vector<std::string_view>>{{"300"},
                                                  {"FN42", "x", "500km"},
                                                  {"FN42", "300", "500parsec"},
                                                  {"FN42", "300", "km"},
                                                  {"FN42", "1", "2", "3"}}) {
    CaseRun refused = RunCase(LocateCase, LocateColumns(), arguments);
    EXPECT_EQ(refused.status, CliUsageStatus);
    EXPECT_EQ(refused.output, "");
  }
}

}  // namespace
}  // namespace orveltan::testing
