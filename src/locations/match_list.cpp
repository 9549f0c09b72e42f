// Listing the matches and choosing one.
#include "locations/match_list.h"

#include "console/key_codes.h"
#include "console/prompts.h"
#include "locations/coordinate_text.h"

namespace orveltan {
namespace {

// The coordinate fields of a location line.
constexpr std::size_t LatitudeColumn = 49, LatitudeWidth = 5;
constexpr std::size_t LongitudeColumn = 56, LongitudeWidth = 6;

void WriteEntry(Console& console, const ProgramState& state) {
  console.WriteText(ListedText(state.MatchList[static_cast<std::size_t>(state.SelectedMatch - 1)]));
}

// Reads one coordinate field of the accepted line into `value`, in radians.
void StoreField(Console& console, ProgramState& state, std::string_view line, std::size_t column,
                std::size_t width, CoordinateKind kind, double& value) {
  state.CoordinateField = std::string(LineColumns(line, column, width));
  ParseCoordinate(console, state, value, kind, 'F');
  value = CoordinateToRadians(value);
}

}  // namespace

std::string_view LineColumns(std::string_view line, std::size_t first, std::size_t count) {
  if (line.size() < first) return {};
  return line.substr(first - 1, count);
}

std::string_view ListedText(std::string_view line) { return line.substr(0, Screen::Columns - 1); }

bool AddMatch(Console& console, ProgramState& state, const std::string& line) {
  ++state.MatchCount;
  if (state.MatchCount > MaxMatches) {
    console.WriteLineEnd();
    Beep(console);
    console.WriteChar('"');
    console.WriteText(state.SearchPattern);
    console.WriteChar('"');
    console.WriteText(" is too broad for a search.  Please be more restrictive.");
    console.WriteLineEnd();
    console.WriteLineEnd();
    return true;
  }
  console.WriteText(ListedText(line));
  console.WriteLineEnd();
  state.MatchList[static_cast<std::size_t>(state.MatchCount - 1)] = line;
  return false;
}

bool SelectMatch(Console& console, ProgramState& state, char which) {
  console.WriteLineEnd();
  // Counted from the row of the instructions, both give the row of the first listed line, also
  // when writing them has scrolled the screen.
  if (state.MatchCount == 1) {
    console.WriteText("Press RETURN to accept above data, ESC to reject it.");
    state.ListTop = console.CursorRow() - state.MatchCount - 1;
  } else {
    console.WriteText("Press ESC to accept none of the above data, or use home/end/up-down");
    console.WriteLineEnd();
    console.WriteText("   arrow keys to highlight the desired data, then RETURN.");
    state.ListTop = console.CursorRow() - state.MatchCount - 2;
  }
  state.SelectedMatch = 1;
  int key;
  do {
    console.MoveCursor(1, state.ListTop + state.SelectedMatch - 1);
    console.SetForeground(Black);
    console.SetBackground(LightGrey);
    WriteEntry(console, state);
    console.SetForeground(LightGrey);
    console.SetBackground(Black);

    key = console.GetKey();
    if (key == KeyExtended) {
      key = console.GetKey();
    } else if (key == KeyEsc) {
      state.AnswerKey = static_cast<char>(key);
      ClearMatchList(console, state);
      return false;
    } else if (key != KeyEnter) {
      key = ' ';  // does nothing
    }
    state.AnswerKey = static_cast<char>(key);

    console.MoveCursor(1, console.CursorRow());
    WriteEntry(console, state);
    switch (key) {
      case scan::Home:
        state.SelectedMatch = 1;
        break;
      case scan::Up:
        state.SelectedMatch = state.SelectedMatch == 1 ? state.MatchCount : state.SelectedMatch - 1;
        break;
      case scan::End:
        state.SelectedMatch = state.MatchCount;
        break;
      case scan::Down:
        state.SelectedMatch = state.SelectedMatch == state.MatchCount ? 1 : state.SelectedMatch + 1;
        break;
    }
  } while (key != KeyEnter);

  ClearMatchList(console, state);
  const std::string line = state.MatchList[static_cast<std::size_t>(state.SelectedMatch - 1)];
  console.WriteText(line);
  console.WriteLineEnd();
  const bool source = which == 'S';
  StoreField(console, state, line, LatitudeColumn, LatitudeWidth, CoordinateKind::Latitude,
             source ? state.SrcLat : state.DstLat);
  StoreField(console, state, line, LongitudeColumn, LongitudeWidth, CoordinateKind::Longitude,
             source ? state.SrcLon : state.DstLon);
  return true;
}

void ClearMatchList(Console& console, ProgramState& state) {
  state.ListTop = state.ListTop - 2 < 1 ? 1 : state.ListTop - 2;
  for (int row = state.ListTop; row <= Screen::Rows; ++row) {
    console.MoveCursor(1, row);
    console.ClearToLineEnd();
  }
  console.MoveCursor(1, state.ListTop);
}

}  // namespace orveltan
