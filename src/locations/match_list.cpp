// Listing the matches and choosing one.
#include "locations/match_list.h"

#include "console/key_codes.h"
#include "console/prompts.h"
#include "geo/spherical.h"
#include "locations/coordinate_text.h"
#include "locations/location_line.h"

namespace orveltan {
namespace {

// What a key does in the list: nothing, accept or reject it, or move the highlight.
enum class ListAction { None, Accept, Reject, First, Previous, Last, Next };

ListAction ReadListAction(Console& console) {
  const int key = console.GetKey();
  if (key == KeyEnter) return ListAction::Accept;
  if (key == KeyEsc) return ListAction::Reject;
  if (key != KeyExtended) return ListAction::None;
  switch (console.GetKey()) {
    case scan::Home: return ListAction::First;
    case scan::Up: return ListAction::Previous;
    case scan::End: return ListAction::Last;
    case scan::Down: return ListAction::Next;
  }
  return ListAction::None;
}

const std::string& SelectedLine(const ProgramState& state) {
  return state.MatchList[static_cast<std::size_t>(state.SelectedMatch - 1)];
}

// Writes the instructions below the list and sets ListTop. Counted from the row of the
// instructions, both give the row of the first listed line, also when writing them has scrolled
// the screen.
void WriteInstructions(Console& console, ProgramState& state) {
  console.WriteLineEnd();
  if (state.MatchCount == 1) {
    console.WriteText("Press RETURN to accept above data, ESC to reject it.");
    state.ListTop = console.CursorRow() - state.MatchCount - 1;
  } else {
    WriteLine(console, "Press ESC to accept none of the above data, or use home/end/up-down");
    console.WriteText("   arrow keys to highlight the desired data, then RETURN.");
    state.ListTop = console.CursorRow() - state.MatchCount - 2;
  }
}

// Moves the highlight over the listed lines until RETURN (true) or ESC (false). Up from the first
// line goes to the last, Down from the last to the first.
bool ChooseMatch(Console& console, ProgramState& state) {
  state.SelectedMatch = 1;
  for (;;) {
    console.MoveCursor(1, state.ListTop + state.SelectedMatch - 1);
    WriteHighlighted(console, ListedText(SelectedLine(state)));
    const ListAction action = ReadListAction(console);
    if (action == ListAction::Reject) return false;
    console.MoveCursor(1, console.CursorRow());
    console.WriteText(ListedText(SelectedLine(state)));
    switch (action) {
      case ListAction::Accept: return true;
      case ListAction::First: state.SelectedMatch = 1; break;
      case ListAction::Previous:
        state.SelectedMatch = state.SelectedMatch == 1 ? state.MatchCount : state.SelectedMatch - 1;
        break;
      case ListAction::Last: state.SelectedMatch = state.MatchCount; break;
      case ListAction::Next:
        state.SelectedMatch = state.SelectedMatch == state.MatchCount ? 1 : state.SelectedMatch + 1;
        break;
      case ListAction::None:
      case ListAction::Reject: break;
    }
  }
}

// Reads one coordinate field of the accepted line into `value`, in radians.
void StoreField(Console& console, ProgramState& state, std::string_view line, LineField field, CoordinateKind kind,
                double& value) {
  state.CoordinateField = std::string(CutField(line, field));
  ParseCoordinate(console, state, value, kind, Origin::File);
  value = DegreesToRadians(value);
}

// Clears the list, writes the accepted line on the first cleared row and stores its coordinates.
void AcceptMatch(Console& console, ProgramState& state, Endpoint point) {
  ClearMatchList(console, state);
  const std::string line = SelectedLine(state);
  WriteLine(console, line);
  const bool source = point == Endpoint::Source;
  StoreField(console, state, line, LatitudeField, CoordinateKind::Latitude, source ? state.SrcLat : state.DstLat);
  StoreField(console, state, line, LongitudeField, CoordinateKind::Longitude, source ? state.SrcLon : state.DstLon);
}

}  // namespace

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
  WriteLine(console, ListedText(line));
  state.MatchList[static_cast<std::size_t>(state.MatchCount - 1)] = line;
  return false;
}

bool SelectMatch(Console& console, ProgramState& state, Endpoint point) {
  WriteInstructions(console, state);
  if (!ChooseMatch(console, state)) {
    state.AnswerKey = static_cast<char>(KeyEsc);
    ClearMatchList(console, state);
    return false;
  }
  state.AnswerKey = static_cast<char>(KeyEnter);
  AcceptMatch(console, state, point);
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
