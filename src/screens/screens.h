// The three calculation screens of the main menu. Each clears the screen once, runs its own repeat
// loop and returns when the user answers Q.
#pragma once

#include "console/console.h"
#include "locations/program_state.h"

namespace orveltan {

void BearingDistanceScreen(Console& console, ProgramState& state);  // menu choice B
void LocateScreen(Console& console, ProgramState& state);           // menu choice L
void WaveAngleScreen(Console& console, ProgramState& state);        // menu choice W

}  // namespace orveltan
