// orveltan locate [FROM] BEARING DISTANCE: the point reached along a bearing over a distance.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"

namespace orveltan {

// The entry of the command table.
extern const Command LocateCommand;

std::span<const Column> LocateColumns();

// The L screen's arithmetic (or the ellipsoid's): the destination from `from`, bearing in degrees.
Point ComputeLocate(const Point& from, double bearing, const Length& distance, Earth earth);

// One case: an optional FROM (home when left out), the bearing in degrees and the distance.
int LocateCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
               std::string& error);

}  // namespace orveltan
