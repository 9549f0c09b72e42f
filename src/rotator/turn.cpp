// The choice of azimuth within a rotator's range and the wait for the turn.
#include "rotator/turn.h"

#include <algorithm>
#include <cmath>

namespace orveltan {
namespace {

// A reading this close to the one before is the rotator standing still.
constexpr double StillDegrees = 0.05;
// Coming nearer to the target by less than this is no progress (noise in the readings).
constexpr double ProgressDegrees = 0.1;
constexpr double ExactDegrees = 0.01;

double Distance(const RotatorPosition& a, const RotatorPosition& b) {
  return std::max(std::fabs(a.azimuth - b.azimuth), std::fabs(a.elevation - b.elevation));
}

// Stops the rotator at the end of a wait that did not reach the target. A stop that fails is tried
// once more after a pause: a reading cut short by a signal leaves its reply on the way, and the
// stop may read that reply for its own; the second stop finds the line clear.
TurnResult Stopped(Rotator& rotator, TurnResult result, const TurnWatch& watch) {
  std::string error;
  bool stopped = rotator.Stop(error);
  if (!stopped) {
    watch.sleep(PollSeconds);
    error.clear();
    stopped = rotator.Stop(error);
  }
  if (!stopped) {
    if (result.end != TurnEnd::Failed) result.error = "stopping it: " + error;
    result.end = TurnEnd::Failed;
  }
  return result;
}

}  // namespace

std::optional<double> AzimuthInRange(double bearing, const RotatorRange& range, double current) {
  const double base = std::fmod(bearing, 360.0);
  std::optional<double> best;
  for (int turns = -2; turns <= 2; ++turns) {
    const double azimuth = base + 360.0 * turns;
    if (azimuth < range.minAzimuth || azimuth > range.maxAzimuth) continue;
    if (!best || std::fabs(azimuth - current) < std::fabs(*best - current)) best = azimuth;
  }
  return best;
}

TurnResult WaitForTurn(Rotator& rotator, RotatorPosition target, const TurnWatch& watch) {
  TurnResult result;
  std::optional<RotatorPosition> previous;
  double nearest = 0, nearestAt = watch.now();
  for (;;) {
    if ((result.signal = watch.stopSignal()) != 0) {
      result.end = TurnEnd::Interrupted;
      return Stopped(rotator, result, watch);
    }
    if (!rotator.GetPosition(result.position, result.error)) {
      // A signal can cut a reading short: then the signal is the end.
      result.signal = watch.stopSignal();
      result.end = result.signal != 0 ? TurnEnd::Interrupted : TurnEnd::Failed;
      if (result.signal == 0) result.error = "reading its position: " + result.error;
      return Stopped(rotator, result, watch);
    }
    watch.progress(result.position);
    const double distance = Distance(result.position, target);
    const bool still = previous && Distance(result.position, *previous) < StillDegrees;
    if (distance < ExactDegrees || (distance <= ArrivalDegrees && still)) return result;
    const double now = watch.now();
    if (!previous || distance < nearest - ProgressDegrees) {
      nearest = distance;
      nearestAt = now;
    } else if (now - nearestAt >= StallSeconds) {
      result.end = TurnEnd::Stalled;
      return Stopped(rotator, result, watch);
    }
    previous = result.position;
    watch.sleep(PollSeconds);
  }
}

}  // namespace orveltan
