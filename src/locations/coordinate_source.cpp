// The coordinate source dialog: a point from the location file or from the keyboard.
#include "locations/coordinate_source.h"

#include "console/prompts.h"
#include "geo/spherical.h"
#include "locations/coordinate_text.h"
#include "locations/location_search.h"

namespace orveltan {
namespace {

// Writes the prompt and reads one typed coordinate into `value`, in radians.
void AskCoordinate(Console& console, ProgramState& state, std::string_view prompt, CoordinateKind kind, double& value) {
  console.WriteText(prompt);
  ParseCoordinate(console, state, value, kind, Origin::Keyboard);
  // ParseCoordinate returns only with an accepted value, in signed degrees, which is turned into
  // radians in place: 41.93 becomes about 0.7318.
  value = DegreesToRadians(value);
}

}  // namespace

void GetCoordinates(Console& console, ProgramState& state, Endpoint point) {
  const bool source = point == Endpoint::Source;
  AskAnswer(console,
            {Low("Get "), Low(source ? "source" : "destination"), Low(" coordinates from data "), High("F"),
             Low("ile or "), High("K"), Low("eyboard (F/K)? ")},
            "FK", state.AnswerKey);
  // AnswerKey carries the choice from here on; the search may overwrite it, so it is tested again
  // after each step.
  if (state.AnswerKey == 'F') {
    SearchLocation(console, state, point);
    if (state.AnswerKey == 'A') {
      // An aborted search goes on as if K had been pressed: the keyboard block below tests
      // AnswerKey afresh, so it must stay a separate if and not become an else.
      state.AnswerKey = 'K';
      console.WriteLineEnd();
      console.WriteText("You have aborted the file search.  Please enter data at the keyboard.");
      console.WriteLineEnd();
    }
  }
  if (state.AnswerKey == 'K') {
    // Each accepted coordinate is written to the state at once, latitude first; the other
    // endpoint's pair is left alone.
    if (source) {
      AskCoordinate(console, state, "Source latitude? ", CoordinateKind::Latitude, state.SrcLat);
      AskCoordinate(console, state, "Source longitude? ", CoordinateKind::Longitude, state.SrcLon);
    } else {
      AskCoordinate(console, state, "Destination latitude? ", CoordinateKind::Latitude, state.DstLat);
      AskCoordinate(console, state, "Destination longitude? ", CoordinateKind::Longitude, state.DstLon);
    }
  }
  console.WriteLineEnd();
}

}  // namespace orveltan
