// Hamlib's simulated rotator (model 1) in the process: the range read from Hamlib, the azimuth
// it is sent within that range and the turn to it, a stop, and what Hamlib refuses. The
// simulated rotator turns 6 degrees a second, so the turns here are short.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "rotator/rotator.h"
#include "rotator/turn.h"

namespace orveltan::testing {
namespace {

// A failed open is only an EXPECT failure here and null is returned, so each caller must ASSERT
// the pointer before using it. `extra` holds comma-separated name=value settings, such as
// "min_az=0,max_az=450".
std::unique_ptr<Rotator> Dummy(const std::string& extra = {}) {
  std::string error;
  std::unique_ptr<Rotator> rotator = OpenRotator({DummyRotatorModel, {}, extra}, error);
  EXPECT_TRUE(rotator) << error;
  return rotator;
}

// The steady clock never jumps when the system time is set, so differences between two readings
// can time a turn.
double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Real time and real sleeps, since the simulated rotator moves in real time. The signal source
// always gives 0, so no turn here ends as interrupted.
TurnWatch RealWatch() {
  return {Seconds, [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }, [] { return 0; },
          [](const RotatorPosition&) {}};
}

// A failed reading marks the test failed but still returns, so the position is then not to be
// relied on.
RotatorPosition PositionAfter(Rotator& rotator, double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  RotatorPosition position;
  std::string error;
  EXPECT_TRUE(rotator.GetPosition(position, error)) << error;
  return position;
}

TEST(HamlibRotatorTest, RangeFromHamlibAndTheTurnSentWithinIt) {
  struct Case {
    std::string extra;
    double min, max, bearing, sent;
  } cases[] = {
      {"", -180, 450, 357, -3},                          // the model's own range, with overlap
      {"min_az=-180,max_az=180", -180, 180, 183, -177},  // past 180 is below 0
      {"min_az=0,max_az=450", 0, 450, 357, 357},         // no turn of it below 0
      {"min_az=0,max_az=450", 0, 450, 4, 4},             // 364 is the longer turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra + " " + std::to_string(c.bearing));
    std::unique_ptr<Rotator> rotator = Dummy(c.extra);
    ASSERT_TRUE(rotator);
    const RotatorRange range = rotator->Range();
    EXPECT_DOUBLE_EQ(range.minAzimuth, c.min);
    EXPECT_DOUBLE_EQ(range.maxAzimuth, c.max);
    // The current azimuth is given as 0, so the candidate nearest 0 wins: in -180..450 a bearing
    // of 357 could be 357 or 357 - 360 = -3, and -3 is the shorter turn.
    std::optional<double> sent = AzimuthInRange(c.bearing, range, 0);
    ASSERT_TRUE(sent);
    EXPECT_DOUBLE_EQ(*sent, c.sent);
    std::string error;
    ASSERT_TRUE(rotator->SetPosition({*sent, 0}, error)) << error;
    // At 6 degrees a second, 177 degrees would take about half a minute. The product is positive
    // only if the azimuth has the same sign as the one sent.
    if (std::abs(c.sent) > 10) {
      // A long turn: it sets off the right way.
      EXPECT_GT(PositionAfter(*rotator, 0.3).azimuth * c.sent, 0);
      continue;
    }
    TurnResult turn = WaitForTurn(*rotator, {*sent, 0}, RealWatch());
    EXPECT_EQ(turn.end, TurnEnd::Reached) << turn.error;
    EXPECT_NEAR(turn.position.azimuth, c.sent, 1e-5);
  }
}

TEST(HamlibRotatorTest, StopLeavesItWhereItIs) {
  std::unique_ptr<Rotator> rotator = Dummy();
  ASSERT_TRUE(rotator);
  std::string error;
  ASSERT_TRUE(rotator->SetPosition({90, 10}, error)) << error;
  // About 1.8 degrees of turning; the bounds below leave room for a late wake-up yet stay far from
  // the target of 90.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(rotator->Stop(error)) << error;
  const RotatorPosition stopped = PositionAfter(*rotator, 0);
  EXPECT_GT(stopped.azimuth, 0.5);
  EXPECT_LT(stopped.azimuth, 10);
  // Had it kept turning, another 0.3 seconds would have added about 1.8 degrees.
  EXPECT_DOUBLE_EQ(PositionAfter(*rotator, 0.3).azimuth, stopped.azimuth);
}

TEST(HamlibRotatorTest, RefusalsCarryHamlibsReason) {
  std::unique_ptr<Rotator> rotator = Dummy("min_az=0,max_az=180");
  ASSERT_TRUE(rotator);
  EXPECT_FALSE(AzimuthInRange(270, rotator->Range(), 0));
  std::string error;
  // Sent without AzimuthInRange, which finds neither 270 nor -90 within 0..180, so that the
  // refusal comes from SetPosition itself.
  EXPECT_FALSE(rotator->SetPosition({270, 0}, error));
  EXPECT_EQ(error, "Invalid parameter");

  EXPECT_FALSE(OpenRotator({99999, {}, {}}, error));
  EXPECT_EQ(error, "Hamlib knows no rotator model 99999 (see --list-models)");
  EXPECT_FALSE(OpenRotator({DummyRotatorModel, {}, "no_such_setting=1"}, error));
  EXPECT_NE(error.find("no_such_setting=1: "), std::string::npos) << error;
  EXPECT_FALSE(OpenRotator({DummyRotatorModel, {}, "min_az"}, error));
  EXPECT_NE(error.find("not name=value"), std::string::npos) << error;
}

TEST(HamlibRotatorTest, ModelsListedByNumber) {
  const std::vector<RotatorModel> models = RotatorModels();
  // An ASSERT, because the indexing below needs at least two entries.
  ASSERT_GT(models.size(), 10u);
  EXPECT_EQ(models[0].number, DummyRotatorModel);
  EXPECT_EQ(models[1].number, NetworkRotatorModel);
  EXPECT_EQ(models[0].name, "Dummy");
}

}  // namespace
}  // namespace orveltan::testing
