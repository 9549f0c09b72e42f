// Menu choice B through the scripted console: the layout of a first pass, the results against
// GeographicLib on our sphere, the echo of the points, and the S and D repeats.
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "locations/program_state.h"
#include "screens/screens.h"
#include "support/scripted_console.h"

namespace orveltan::testing {
namespace {

const std::string Prompt = "Repeat from Same location, Different location, or Quit to main menu (S/D/Q)? ";

// Runs the screen alone; false when it waited for a key the script lacks.
bool RunBearing(ScriptedConsole& s, ProgramState& state) {
  return RunProcedure([&] { BearingDistanceScreen(s.console, state); }).Returned();
}

// The keys that type both points at the keyboard.
std::string Points(const std::string& srcLat, const std::string& srcLon, const std::string& dstLat,
                   const std::string& dstLon) {
  return "K" + srcLat + "\n" + srcLon + "\nK" + dstLat + "\n" + dstLon + "\n";
}

int RowOf(const ScriptedConsole& s, const std::string& text) {
  for (int row = 1; row <= Screen::Rows; ++row)
    if (s.Row(row) == text) return row;
  return 0;
}

TEST(BearingDistanceScreenTest, FirstPassRowByRow) {
  ScriptedConsole s(Points("42N", "71W", "52N", "0.18E"));
  ProgramState state;
  EXPECT_FALSE(RunBearing(s, state));  // waits at the repeat prompt
  EXPECT_EQ(s.Picture(1, 25), R"(
PROCEDURE TO CALCULATE BEARINGS AND DISTANCE

From one known point on the earth's surface (source latitude and
longitude) to another known point (destination latitude and longitude),
this procedure calculates the great-circle bearing and distance.


Get source coordinates from data File or Keyboard (F/K)? K
                                 ^       ^
Source latitude? 42N
Source longitude? 71W

Get destination coordinates from data File or Keyboard (F/K)? K
                                      ^       ^
Destination latitude? 52N
Destination longitude? 0.18E

Source coordinates: 42.00N, 71.00W
Destination coordinates: 52.00N, 0.18E

BEARING            GREAT CIRCLE DISTANCE
-------            ---------------------
52.16 degrees      2855.0 naut. mi.
                   5287.1 kilometers
                   3285.2 statute mi.

Repeat from Same location, Different location, or Quit to main menu (S/D/Q)?
            ^              ^                      ^
)");
  EXPECT_EQ(s.screen.CursorColumn(), static_cast<int>(Prompt.size()) + 1);
  EXPECT_EQ(s.Beeps(), 0);
}

TEST(BearingDistanceScreenTest, ResultsAgreeWithGeographicLib) {
  // GeodSolve -i -e 57.29577951308232 0 -p 12 (a sphere of radius 180/pi, so s12 is the arc in
  // degrees), fed "lat1 lon1 lat2 lon2" with east longitudes positive; azi1 + 360 where negative.
  struct Case {
    const char *srcLat, *srcLon, *dstLat, *dstLon;
    double azimuth, arcDegrees;
    const char *bearing, *nautical, *kilometers, *statute;
  } cases[] = {
      {"42N", "71W", "52N", "0.18E", 52.157925321932673, 47.5553146278, "52.16", "2855.0", "5287.1", "3285.2"},
      {"33.9S", "18.4E", "42.4N", "71.1W", 307.336445921977607, 111.7612702158, "307.34", "6709.7", "12425.3",
       "7720.8"},
      {"35.7N", "139.7E", "33.9S", "151.2E", 169.884764509650978, 70.4249986940, "169.88", "4228.0", "7829.7",
       "4865.1"},
      {"0N", "0W", "0N", "90E", 90.0, 90.0, "90.00", "5403.2", "10006.0", "6217.4"},
      {"51.5N", "0.1W", "40.7N", "74W", 288.336063554653293, 50.1174388692, "288.34", "3008.8", "5571.9", "3462.2"},
      {"45S", "170E", "45N", "10.5W", 89.823222743772490, 179.6464471703, "89.82", "10785.2", "19972.6", "12410.4"},
  };
  const std::string pad19(19, ' ');
  for (const Case& c : cases) {
    ScriptedConsole s(Points(c.srcLat, c.srcLon, c.dstLat, c.dstLon));
    ProgramState state;
    RunBearing(s, state);
    const std::string label = std::string(c.srcLat) + " " + c.srcLon + " to " + c.dstLat + " " + c.dstLon;
    EXPECT_NEAR(state.Bearing, c.azimuth, 1E-9) << label;
    EXPECT_NEAR(state.ArcAngle * 180 / std::numbers::pi, c.arcDegrees, 1E-9) << label;
    std::string first = std::string(c.bearing) + " degrees";
    first += std::string(19 - first.size(), ' ') + c.nautical + " naut. mi.";
    EXPECT_EQ(s.Row(21), first) << label;
    EXPECT_EQ(s.Row(22), pad19 + c.kilometers + " kilometers") << label;
    EXPECT_EQ(s.Row(23), pad19 + c.statute + " statute mi.") << label;
  }
}

TEST(BearingDistanceScreenTest, EchoOfThePoints) {
  struct Case {
    const char *lat, *lon, *echo;
  } cases[] = {
      {"0N", "0W", "0.00N, 0.00W"},       {"0S", "0E", "0.00N, 0.00W"},          {"0.001S", "0.001E", "0.00S, 0.00E"},
      {"90N", "180E", "90.00N, 180.00E"}, {"41.93n", "71.1w", "41.93N, 71.10W"}, {"33.9s", "18.4e", "33.90S, 18.40E"},
  };
  for (const Case& c : cases) {
    ScriptedConsole s(Points(c.lat, c.lon, "10N", "10W"));
    ProgramState state;
    RunBearing(s, state);
    EXPECT_EQ(s.Row(16), std::string("Source coordinates: ") + c.echo) << c.lat << " " << c.lon;
    EXPECT_EQ(s.Row(17), "Destination coordinates: 10.00N, 10.00W");
  }
  // Just west of due north: the bearing rounds up to 360.00.
  ScriptedConsole s(Points("0N", "0W", "10N", "0.0001W"));
  ProgramState state;
  RunBearing(s, state);
  EXPECT_LT(state.Bearing, 360);
  EXPECT_EQ(s.Row(21).substr(0, 14), "360.00 degrees");
  // 1E-5 degrees (about a metre) is an arc the arithmetic resolves: the bearing is the formula's.
  ScriptedConsole metre(Points("0N", "0W", "0N", "1E-5E"));
  RunBearing(metre, state);
  EXPECT_EQ(metre.Row(21), "90.00 degrees      0.0 naut. mi.");
}

TEST(BearingDistanceScreenTest, RepeatsWithTheSameAndADifferentSource) {
  const std::string first = Points("42N", "71W", "52N", "0.18E");
  // S asks only for a new destination and keeps the source; a refused key only beeps.
  ScriptedConsole same(first + "xs" + "K10N\n20W\n");
  ProgramState state;
  EXPECT_FALSE(RunBearing(same, state));
  EXPECT_EQ(same.Beeps(), 1);
  EXPECT_NE(same.screen.Dump().find(Prompt + "S\nGet destination coordinates from data File or Keyboard (F/K)? K\n"
                                             "Destination latitude? 10N\nDestination longitude? 20W\n\n"
                                             "Source coordinates: 42.00N, 71.00W\n"
                                             "Destination coordinates: 10.00N, 20.00W\n"),
            std::string::npos)
      << same.screen.Dump();
  EXPECT_EQ(same.Row(25), Prompt.substr(0, Prompt.size() - 1));

  // D asks for both points again; the heading is not written again.
  ScriptedConsole different(first + "d" + Points("1S", "2E", "3N", "4W"));
  EXPECT_FALSE(RunBearing(different, state));
  const std::string dump = different.screen.Dump();
  EXPECT_NE(dump.find(Prompt + "D\nGet source coordinates from data File or Keyboard (F/K)? K\n"
                               "Source latitude? 1S\n"),
            std::string::npos)
      << dump;
  EXPECT_EQ(RowOf(different, "Source coordinates: 1.00S, 2.00E") + 1,
            RowOf(different, "Destination coordinates: 3.00N, 4.00W"));
  EXPECT_EQ(dump.find("PROCEDURE", 1), std::string::npos);

  ScriptedConsole done(first + "q");
  EXPECT_TRUE(RunBearing(done, state));
  EXPECT_EQ(state.AnswerKey, 'Q');
  EXPECT_EQ(done.Row(24), Prompt + "Q");
}

}  // namespace
}  // namespace orveltan::testing
