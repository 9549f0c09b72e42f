// Turning a rotator to a bearing: where in its range to send it, and the wait until it is there,
// stopped on request, or found stuck. No Hamlib here; the rotator is the interface of rotator.h.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "rotator/rotator.h"

namespace orveltan {

// The azimuth to send for `bearing` (degrees, any value): the bearing itself or a turn of it
// (bearing +- 360, +- 720) that lies within the range, the one nearest to `current` when the
// range's overlap holds two. None when no turn of it lies within the range.
std::optional<double> AzimuthInRange(double bearing, const RotatorRange& range, double current);

// The wait polls the position every PollSeconds. The rotator is there when it is within
// ArrivalDegrees of the target on both axes and no longer moves (it stops where its own
// tolerance puts it), or is within a hundredth of a degree. It is stuck when it has come no
// nearer to the target for StallSeconds.
constexpr double PollSeconds = 0.25;
constexpr double ArrivalDegrees = 1.0;
constexpr double StallSeconds = 30;

// What the wait needs from outside: a clock, a pause, the stop signal (0 when none came) and the
// position as it moves.
struct TurnWatch {
  std::function<double()> now;  // seconds, monotonic
  std::function<void(double)> sleep;
  std::function<int()> stopSignal;
  std::function<void(const RotatorPosition&)> progress;
};

enum class TurnEnd { Reached, Interrupted, Stalled, Failed };

struct TurnResult {
  TurnEnd end = TurnEnd::Reached;
  RotatorPosition position;  // the last position read
  int signal = 0;            // Interrupted: the signal that came
  std::string error;         // Failed: what failed and Hamlib's message ("reading its position: IO error")
};

// Waits for the rotator, sent to `target` already, to get there. Every end but Reached stops it
// (a failed stop is reported in `error`, and makes the end Failed).
TurnResult WaitForTurn(Rotator& rotator, RotatorPosition target, const TurnWatch& watch);

}  // namespace orveltan
