// The azimuth sent within a rotator's range, and the wait for the turn against a rotator that
// moves, creeps, sticks or fails as told, on a clock that only the pauses move.
#include <gtest/gtest.h>

#include <cmath>

#include "rotator/turn.h"

namespace orveltan::testing {
namespace {

TEST(AzimuthInRangeTest, EachRangeByTheShorterTurn) {
  struct Case {
    double min, max, bearing, current;
    std::optional<double> sent;
  } cases[] = {
      {-180, 180, 270, 0, -90},
      {-180, 180, 90, 0, 90},
      {-180, 180, 180, 10, 180},
      {-180, 180, 180, -10, -180},
      {-180, 180, -90, 0, -90},
      {0, 360, 359, 0, 359},
      {0, 360, 0, 350, 360},
      {0, 360, 720, 10, 0},
      {0, 450, 30, 400, 390},
      {0, 450, 30, 10, 30},
      {0, 450, 80, 300, 440},
      {0, 450, 100, 400, 100},
      {-180, 450, 350, 0, -10},
      {-180, 450, 350, 200, 350},
      {0, 180, 270, 0, std::nullopt},
      {0, 180, 180, 0, 180},
      {90, 270, 45, 180, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bearing) + " in " + std::to_string(c.min) + ".." + std::to_string(c.max) + " from " +
                 std::to_string(c.current));
    std::optional<double> sent = AzimuthInRange(c.bearing, {c.min, c.max, 0, 90}, c.current);
    ASSERT_EQ(sent.has_value(), c.sent.has_value());
    if (sent) {
      EXPECT_DOUBLE_EQ(*sent, *c.sent);
    }
  }
}

// A rotator that moves `step` degrees of azimuth towards its target at each reading, and stops
// `shortOf` degrees before it; failing a reading, or its first stops, on request.
struct FakeRotator : Rotator {
  double step = 1.5, shortOf = 0;
  int readings = 0, failReadingAt = -1, stops = 0, stopsFailing = 0;
  RotatorPosition position, target;
  RotatorRange Range() const override { return {-180, 450, 0, 90}; }
  bool SetPosition(RotatorPosition to, std::string&) override {
    target = to;
    return true;
  }
  bool GetPosition(RotatorPosition& at, std::string& error) override {
    if (readings++ == failReadingAt) {
      error = "Communication timed out";
      return false;
    }
    const double left = target.azimuth - shortOf - position.azimuth;
    if (step < 0)
      position.azimuth -= std::copysign(-step, left);
    else
      position.azimuth += std::fabs(left) <= step ? left : std::copysign(step, left);
    position.elevation = target.elevation;
    at = position;
    return true;
  }
  bool Stop(std::string& error) override {
    const bool fails = stops++ < stopsFailing;
    target = position;
    if (fails) error = "Protocol error";
    return !fails;
  }
};

struct TurnRun {
  TurnResult result;
  double seconds;
};

TurnRun Turn(FakeRotator& rotator, double to, int signalAtReading = -1) {
  double clock = 0;
  TurnWatch watch{[&] { return clock; }, [&](double s) { clock += s; },
                  [&] { return rotator.readings == signalAtReading ? 2 : 0; }, [](const RotatorPosition&) {}};
  std::string error;
  rotator.SetPosition({to, 0}, error);
  TurnResult result = WaitForTurn(rotator, {to, 0}, watch);
  return {result, clock};
}

TEST(WaitForTurnTest, EndsWhereTheRotatorDoes) {
  FakeRotator moving;
  TurnRun run = Turn(moving, 84.2);
  EXPECT_EQ(run.result.end, TurnEnd::Reached);
  EXPECT_DOUBLE_EQ(run.result.position.azimuth, 84.2);
  EXPECT_EQ(moving.stops, 0);

  // One that stops within its own tolerance, half a degree short: there once it stands still.
  FakeRotator coarse;
  coarse.shortOf = 0.5;
  run = Turn(coarse, 84.2);
  EXPECT_EQ(run.result.end, TurnEnd::Reached);
  EXPECT_DOUBLE_EQ(run.result.position.azimuth, 83.7);
  EXPECT_EQ(coarse.stops, 0);
}

TEST(WaitForTurnTest, StuckOrTurningAwayIsStoppedAfterTheStallTime) {
  for (double step : {0.0, -1.0}) {
    SCOPED_TRACE(step);
    FakeRotator rotator;
    rotator.step = step;
    TurnRun run = Turn(rotator, 84.2);
    EXPECT_EQ(run.result.end, TurnEnd::Stalled);
    EXPECT_GE(run.seconds, StallSeconds);
    EXPECT_LE(run.seconds, StallSeconds + PollSeconds);
    EXPECT_EQ(rotator.stops, 1);
  }
  // Stopped a few degrees away: no nearer for the stall time either.
  FakeRotator shortOf;
  shortOf.shortOf = 3;
  EXPECT_EQ(Turn(shortOf, 84.2).result.end, TurnEnd::Stalled);
  // Slow but steady is not stuck: 0.4 degrees a second.
  FakeRotator slow;
  slow.step = 0.1;
  TurnRun run = Turn(slow, 15);
  EXPECT_EQ(run.result.end, TurnEnd::Reached);
  EXPECT_GT(run.seconds, StallSeconds);
}

TEST(WaitForTurnTest, SignalAndFailuresStopTheRotator) {
  FakeRotator interrupted;
  TurnRun run = Turn(interrupted, 84.2, 3);
  EXPECT_EQ(run.result.end, TurnEnd::Interrupted);
  EXPECT_EQ(run.result.signal, 2);
  EXPECT_EQ(interrupted.stops, 1);
  EXPECT_DOUBLE_EQ(run.result.position.azimuth, 4.5);

  FakeRotator silent;
  silent.failReadingAt = 2;
  run = Turn(silent, 84.2);
  EXPECT_EQ(run.result.end, TurnEnd::Failed);
  EXPECT_EQ(run.result.error, "reading its position: Communication timed out");
  EXPECT_EQ(silent.stops, 1);

  // A signal that cuts a reading short ends the turn as the signal does; when the reading's reply
  // is still on the way and the stop reads it for its own, the stop is tried once more.
  for (int failing : {0, 1}) {
    SCOPED_TRACE(failing);
    FakeRotator cut;
    cut.failReadingAt = 2;
    cut.stopsFailing = failing;
    run = Turn(cut, 84.2, 3);
    EXPECT_EQ(run.result.end, TurnEnd::Interrupted);
    EXPECT_EQ(cut.stops, 1 + failing);
  }

  // A stop that fails twice makes any end a failure, with the stop's message.
  FakeRotator stuck;
  stuck.step = 0;
  stuck.stopsFailing = 2;
  run = Turn(stuck, 84.2);
  EXPECT_EQ(run.result.end, TurnEnd::Failed);
  EXPECT_EQ(run.result.error, "stopping it: Protocol error");
  EXPECT_EQ(stuck.stops, 2);
}

}  // namespace
}  // namespace orveltan::testing
