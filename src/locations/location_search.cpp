// Searching the location lines by prefix or name.
#include "locations/location_search.h"

#include "console/numeric_entry.h"
#include "console/prompts.h"
#include "locations/location_file.h"
#include "locations/location_line.h"
#include "locations/match_list.h"

namespace orveltan {
namespace {

// Scans the lines in file order. Returns false when the list ran over (the message is written).
bool ScanLines(Console& console, ProgramState& state, bool byPrefix) {
  // Starting from zero for each search keeps matches of an earlier, rejected search out of this
  // list.
  state.MatchCount = 0;
  for (int k = 0; k < state.LineCount; ++k) {
    const std::string& line = state.LocationTable[static_cast<std::size_t>(k)];
    bool match = byPrefix ? MatchesPrefix(line, state.SearchPattern) : MatchesName(line, state.SearchPattern);
    // A true result from AddMatch means the list ran over, so the scan stops and the caller asks
    // again.
    if (match && AddMatch(console, state, line)) return false;
  }
  return true;
}

}  // namespace

void UpperCaseText(std::string& text) {
  for (char& c : text) c = UpperCaseChar(c);
}

bool MatchesPrefix(std::string_view line, std::string_view pattern) {
  std::string_view field = CutField(line, PrefixField);
  if (field == HeadingPrefix) return false;
  // Only the first occurrence counts: in a field "VK  K  ", the pattern "K" is found at offset 1,
  // so the line fails although column 5 also holds a K. An empty pattern is found at 0 and matches
  // every line but the heading.
  std::size_t found = field.find(pattern);
  return found == 0 || found == SecondPrefixColumn - PrefixField.column;
}

bool MatchesName(std::string_view line, std::string_view pattern) {
  // A line shorter than 9 columns has an empty name field, which only an empty pattern matches.
  return CutField(line, NameField).find(pattern) != std::string_view::npos;
}

void SearchLocation(Console& console, ProgramState& state, Endpoint point) {
  for (;;) {
    AskAnswer(console,
              {Low("Find location by call "), High("P"), Low("refix or "), High("N"), Low("ame, or "), High("A"),
               Low("bort file search (P/N/A)? ")},
              "PNA", state.AnswerKey);
    if (state.AnswerKey == 'A') return;
    const bool byPrefix = state.AnswerKey == 'P';
    if (byPrefix) {
      console.WriteText("Prefix of location? ");
      // Reading up to MaxSearchText characters, not MaxPrefixText, lets a long entry be refused
      // and echoed rather than silently cut to a different prefix.
      state.SearchPattern = ReadTypedText(console, MaxSearchText);
      if (state.SearchPattern.size() > MaxPrefixText) {
        Beep(console);
        console.WriteLineEnd();
        console.WriteText(state.SearchPattern);
        console.WriteText(" is an invalid prefix.  Try again.");
        console.WriteLineEnd();
        continue;
      }
      UpperCaseText(state.SearchPattern);
    } else {
      console.WriteText("Name of location (use upper and lower case)? ");
      state.SearchPattern = ReadTypedText(console, MaxSearchText);
    }
    console.WriteLineEnd();
    // Loading ends the program on failure, so the scan below runs only with the lines in memory.
    if (!state.DataLoaded) LoadDataFile(console, state);

    if (!ScanLines(console, state, byPrefix)) continue;
    if (state.MatchCount == 0) {
      Beep(console);
      console.WriteText(state.SearchPattern);
      console.WriteText(" not found.  Try another search pattern.");
      console.WriteLineEnd();
      continue;
    }
    // When no line is accepted, the loop returns to the P/N/A question.
    if (SelectMatch(console, state, point)) return;
  }
}

}  // namespace orveltan
