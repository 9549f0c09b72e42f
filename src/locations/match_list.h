// The match list: the lines a search found, written as they are found, then offered with a
// highlight that Home, End, Up and Down move; RETURN accepts a line, ESC rejects the list.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "locations/program_state.h"

namespace orveltan {

// A listed line as it is shown: cut to 79 characters, so that it takes one row without the wrap.
std::string_view ListedText(std::string_view line);

// Counts one more match. Beyond MaxMatches writes the "too broad" message and returns true (the
// line is neither written nor stored); otherwise writes the line on its own row, stores it in
// MatchList and returns false.
bool AddMatch(Console& console, ProgramState& state, const std::string& line);

// Offers the listed lines, starting with the cursor at column 1 of the row after the last one.
// Returns true when a line was accepted: it is written again on the first cleared row and its
// coordinates are stored in radians for `point`. Returns false when the list was rejected and
// cleared. A malformed accepted line ends the program.
bool SelectMatch(Console& console, ProgramState& state, Endpoint point);

// Clears from two rows above the first listed line (the row of the search text) to the bottom
// row, and leaves the cursor at column 1 of the first cleared row.
void ClearMatchList(Console& console, ProgramState& state);

}  // namespace orveltan
