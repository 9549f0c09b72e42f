// The wave subcommand: the W screen's digits for the same path and height, the hops, and the rows.
#include <gtest/gtest.h>

#include "cli/cli_fixture.h"
#include "cli/wave.h"
#include "locations/program_state.h"
#include "screens/screens.h"

namespace orveltan::testing {
namespace {

// The W screen's digits for the same path and height; and the angle worked by hand: a ray to a
// layer h above the midpoint of a path of half arc t, on a sphere of radius R = 3958.14 mi, leaves
// at atan((cos t - R / (R + h)) / sin t) (t = pi * path / 360 / the unit's length of a degree, h in
// statute miles): -4.64, 11.81, 17.67, 3.73, 90 and -66.91 degrees.
TEST(WaveCommandTest, SameDigitsAsTheScreen) {
  struct Case {
    char pathUnit, heightUnit;
    const char *path, *height, *pathLength, *heightLength, *worked;
  } cases[] = {
      {'K', 'K', "5000", "300", "5000km", "300km", "-4.6"}, {'K', 'K', "2000", "300", "2000", "300", "11.8"},
      {'M', 'M', "1000", "200", "1000mi", "200mi", "17.7"}, {'N', 'K', "1500", "250", "1500nm", "250km", "3.7"},
      {'K', 'K', "0", "300", "0km", "300km", "90.0"},       {'K', 'K', "30000", "300", "30000km", "300km", "-66.9"},
  };
  for (const Case& c : cases) {
    ScriptedConsole s(std::string(1, c.pathUnit) + c.heightUnit + c.path + "\n" + c.height + "\n");
    ProgramState state;
    RunProcedure([&] { WaveAngleScreen(s.console, state); });
    CommonOptions json;
    json.format = OutputFormat::Json;
    json.minAngle = -90;  // no hops
    CaseRun run = RunCase(WaveCase, WaveColumns(), {c.pathLength, c.heightLength}, json);
    ASSERT_EQ(run.status, SuccessStatus) << run.error;
    EXPECT_EQ(JsonValue(run.output, "", "angle"), ScreenNumber(s, " degrees")) << c.pathLength;
    EXPECT_EQ(JsonValue(run.output, "", "angle"), c.worked) << c.pathLength;
  }
}

TEST(WaveCommandTest, FewestHops) {
  struct Case {
    std::string_view path, height;
    double minAngle;
    const char* text;
  } cases[] = {
      {"5000km", "300km", 0,
       "path 5000.0 km, layer height 300.0 km\n1 hop: radiation angle -4.6 degrees\n"
       "2 hops of 2500.0 km: radiation angle 7.5 degrees\n"},
      {"9000km", "300km", 3,
       "path 9000.0 km, layer height 300.0 km\n1 hop: radiation angle -16.7 degrees\n"
       "3 hops of 3000.0 km: radiation angle 4.3 degrees\n"},
      {"2000km", "300km", 0, "path 2000.0 km, layer height 300.0 km\n1 hop: radiation angle 11.8 degrees\n"},
      {"2000km", "300km", 12,  // a least angle above the one hop's
       "path 2000.0 km, layer height 300.0 km\n1 hop: radiation angle 11.8 degrees\n"
       "2 hops of 1000.0 km: radiation angle 28.1 degrees\n"},
      {"0km", "0km", 0, "path 0.0 km, layer height 0.0 km\n1 hop: radiation angle 0.0 degrees\n"},
      {"1000km", "0km", -5, "path 1000.0 km, layer height 0.0 km\n1 hop: radiation angle -2.2 degrees\n"},
      {"1000mi", "100nm", 0, "path 1000.0 mi, layer height 100.0 nm\n1 hop: radiation angle 9.1 degrees\n"},
  };
  for (const Case& c : cases) {
    CommonOptions options;
    options.minAngle = c.minAngle;
    EXPECT_EQ(RunCase(WaveCase, WaveColumns(), {c.path, c.height}, options).output, c.text);
  }
  // A hop's angle is at least the least angle, and one hop fewer is below it.
  for (double minAngle : {0.0, 5.0, 20.0}) {
    WaveResult r = ComputeWave({12000, Unit::Kilometres}, {250, Unit::Kilometres}, minAngle);
    ASSERT_TRUE(r.hopsWanted);
    EXPECT_GE(SignedAngle(r.hops.angle), minAngle);
    WaveResult fewer = ComputeWave({12000.0 / (r.hops.count - 1), Unit::Kilometres}, {250, Unit::Kilometres}, minAngle);
    EXPECT_LT(SignedAngle(fewer.oneHop), minAngle);
    // The hop's angle is the one-hop angle of a path of the hop's length.
    WaveResult hop = ComputeWave({12000.0 / r.hops.count, Unit::Kilometres}, {250, Unit::Kilometres}, minAngle);
    EXPECT_EQ(AngleText(hop.oneHop), AngleText(r.hops.angle));
  }
  // 12000 km under 250 km, worked by hand: a hop of half arc t (radians) under a layer h above a
  // sphere of radius R leaves at atan((cos t - R / (R + h)) / sin t), R = 3958.14 mi, t = pi * path
  // / n / 360 / 111.1775, h = 250 * 69.0826 / 111.1775 mi: n = 3, 4, 5, 10, 11 give -2.06, 2.50,
  // 6.12, 19.51 and 21.74 degrees.
  struct Hops {
    double minAngle;
    int count;
    double angle;
  } hops[] = {{0, 4, 2.4953}, {5, 5, 6.1179}, {20, 11, 21.7383}};
  for (const Hops& h : hops) {
    WaveResult r = ComputeWave({12000, Unit::Kilometres}, {250, Unit::Kilometres}, h.minAngle);
    ASSERT_TRUE(r.hopsWanted);
    EXPECT_EQ(r.hops.count, h.count) << h.minAngle;
    EXPECT_NEAR(SignedAngle(r.hops.angle), h.angle, 1E-4) << h.minAngle;
  }
  // One hop at the least angle exactly is enough.
  const double oneHop = SignedAngle(ComputeWave({2000, Unit::Kilometres}, {300, Unit::Kilometres}, 0).oneHop);
  EXPECT_FALSE(ComputeWave({2000, Unit::Kilometres}, {300, Unit::Kilometres}, oneHop).hopsWanted);
  EXPECT_TRUE(ComputeWave({2000, Unit::Kilometres}, {300, Unit::Kilometres}, oneHop + 1E-9).hopsWanted);
}

TEST(WaveCommandTest, RowsAndRefusals) {
  CommonOptions options;
  options.format = OutputFormat::Json;
  EXPECT_EQ(RunCase(WaveCase, WaveColumns(), {"2000km", "300km"}, options).output,
            "{\"path\":{\"value\":2000,\"unit\":\"km\"},\"height\":{\"value\":300,\"unit\":\"km\"},\"angle\":11.8,"
            "\"hops\":[]}\n");
  EXPECT_EQ(RunCase(WaveCase, WaveColumns(), {"5000km", "300km"}, options).output,
            "{\"path\":{\"value\":5000,\"unit\":\"km\"},\"height\":{\"value\":300,\"unit\":\"km\"},\"angle\":-4.6,"
            "\"hops\":[{\"count\":2,\"hop\":{\"value\":2500.0,\"unit\":\"km\"},\"angle\":7.5}]}\n");
  options.format = OutputFormat::Csv;
  EXPECT_EQ(RunCase(WaveCase, WaveColumns(), {"2000", "300"}, options).output,
            "path_value,path_unit,height_value,height_unit,angle,hops_count,hops_hop_value,hops_hop_unit,hops_angle\n"
            "2000,km,300,km,11.8,,,,\n");
  for (std::vector<std::string_view> arguments : std::vector<std::vector<std::string_view>>{
           {"5000km"}, {"5000km", "300km", "1"}, {"-5000km", "300km"}, {"5000km", "-1km"}, {"5000 km", "300"}}) {
    CaseRun refused = RunCase(WaveCase, WaveColumns(), arguments);
    EXPECT_EQ(refused.status, CliUsageStatus);
    EXPECT_EQ(refused.output, "");
  }
  // No number of hops reaches the least angle: under a layer at the ground every hop leaves below
  // the horizon, however short; nor does any of 5 km reach 89.9 degrees.
  struct Unreached {
    std::string_view path, height;
    double minAngle;
    const char* error;
  } unreached[] = {{"1000km", "0km", 0, "no number of equal hops up to 1000 reaches 0.0 degrees"},
                   {"5000km", "300km", 89.9, "no number of equal hops up to 1000 reaches 89.9 degrees"}};
  for (const Unreached& u : unreached) {
    options.format = OutputFormat::Text;
    options.minAngle = u.minAngle;
    CaseRun refused = RunCase(WaveCase, WaveColumns(), {u.path, u.height}, options);
    EXPECT_EQ(refused.status, CaseFailedStatus) << u.path;
    EXPECT_EQ(refused.output, "") << u.path;
    EXPECT_EQ(refused.error, u.error);
  }
}

}  // namespace
}  // namespace orveltan::testing
