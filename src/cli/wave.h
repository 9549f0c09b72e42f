// orveltan wave PATH HEIGHT: the one-hop radiation angle, and the fewest equal hops that reach
// the least angle wanted when one hop does not.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "geo/spherical.h"

namespace orveltan {

// The entry of the command table.
extern const Command WaveCommand;

std::span<const Column> WaveColumns();

struct WaveResult {
  WaveAngleResult oneHop;
  bool hopsWanted;  // the one-hop angle is below the least angle
  HopsResult hops;  // when hopsWanted
};
// The W screen's arithmetic for the path and the layer height, then the hops.
WaveResult ComputeWave(const Length& path, const Length& height, double minAngle);

// "-2.3" as the W screen writes an angle: the magnitude to 0.1 with a minus below the horizon.
std::string AngleText(const WaveAngleResult& angle);

// One case: PATH and HEIGHT, each a length.
int WaveCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
             std::string& error);

}  // namespace orveltan
