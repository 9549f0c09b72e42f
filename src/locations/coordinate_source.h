// The one way the calculation screens obtain a point: from the location file or the keyboard.
#pragma once

#include "console/console.h"
#include "locations/program_state.h"

namespace orveltan {

// Fills SrcLat and SrcLon or DstLat and DstLon, in radians.
void GetCoordinates(Console& console, ProgramState& state, Endpoint point);

}  // namespace orveltan
