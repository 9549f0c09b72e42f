// The coordinate dialogue: a coordinate in the screens' form ("41.93N", "0.18E") typed at the
// keyboard or cut from a line of the location file (the text itself is read by text/coordinate_text).
#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"
#include "locations/program_state.h"
#include "text/coordinate_text.h"

namespace orveltan {

// Where a coordinate's text comes from: typed at the keyboard or cut from a location file line.
enum class Origin : char { Keyboard = 'K', File = 'F' };

// The most characters of a coordinate text that are read; the rest of a typed line is dropped.
constexpr std::size_t MaxCoordinateText = 7;

// Reads one coordinate into `value`, in signed degrees. From the keyboard: typed at the cursor,
// just after the caller's prompt; refused text beeps, is wiped and typed again in place. From the
// file: the first 7 characters of state.CoordinateField; refused text beeps, writes the format
// message and ends the program with status 1.
void ParseCoordinate(Console& console, ProgramState& state, double& value, CoordinateKind kind, Origin origin);

}  // namespace orveltan
