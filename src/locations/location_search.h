// The location search: by call-sign prefix or by part of the name, over the lines in memory,
// with the answers for an invalid prefix, a search that is too broad and one that finds nothing.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "locations/program_state.h"

namespace orveltan {

// The longest text a prefix search takes; a longer one is refused.
constexpr std::size_t MaxPrefixText = 4;
// The most characters of a typed search text that are read.
constexpr std::size_t MaxSearchText = 48;

// Upper-cases a-z in place; every other character is left as it is.
void UpperCaseText(std::string& text);

// The prefix search: the first occurrence of `pattern` in the prefix field starts at its first
// column or at the second prefix's. The heading line never matches.
bool MatchesPrefix(std::string_view line, std::string_view pattern);
// The name search: `pattern` occurs in the name field, case-sensitively.
bool MatchesName(std::string_view line, std::string_view pattern);

// Asks for the kind of search and the search text, loads the file on the first search of the run,
// lists the matches and lets the user pick one, until a line is accepted (its coordinates are then
// stored for `point` and AnswerKey holds carriage return) or the search is aborted (AnswerKey 'A',
// nothing changed).
void SearchLocation(Console& console, ProgramState& state, Endpoint point);

}  // namespace orveltan
