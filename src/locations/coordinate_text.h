// Coordinate text: decimal degrees followed at once by a hemisphere letter ("41.93N", "0.18E"),
// typed at the keyboard or cut from a line of the location file.
#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"
#include "program_state.h"

namespace orveltan {

enum class CoordinateKind { Latitude, Longitude };

// Where a coordinate's text comes from: typed at the keyboard or cut from a location file line.
enum class Origin : char { Keyboard = 'K', File = 'F' };

// The most characters of a coordinate text that are read; the rest of a typed line is dropped.
constexpr std::size_t MaxCoordinateText = 7;

// The signed degrees of a coordinate text, or none when it is invalid. The last character is the
// hemisphere letter (N/S for a latitude, E/W for a longitude, either case); before it stands a
// number in the program's number syntax, leading blanks allowed and nothing after it, from 0 to 90
// (latitude) or 180 (longitude). S and E make the value negative; -0 counts as 0.
std::optional<double> CoordinateValue(std::string_view text, CoordinateKind kind);

// Reads one coordinate into `value`, in signed degrees. From the keyboard: typed at the cursor,
// just after the caller's prompt; refused text beeps, is wiped and typed again in place. From the
// file: the first 7 characters of state.CoordinateField; refused text beeps, writes the format
// message and ends the program with status 1.
void ParseCoordinate(Console& console, ProgramState& state, double& value, CoordinateKind kind, Origin origin);

}  // namespace orveltan
