// Menu choice B: the great-circle bearing and distance from a source point to a destination
// point, with the distance in nautical miles, kilometres and statute miles.
#include <string_view>

#include "console/prompts.h"
#include "geo/spherical.h"
#include "locations/coordinate_source.h"
#include "screens/screen_support.h"
#include "screens/screens.h"

namespace orveltan {
namespace {

// Asks for two points, works out the arc and bearing between them and prints both as a small
// table, again and again until the user answers Q. The results travel through ProgramState: the
// arc's longitude difference and angle are stored there, feed the bearing, and are read back by
// WriteResults. The answer key then decides whether the next pass asks for a new source.
constexpr int TableColumn = 20;

// "Source coordinates: 42.00N, 71.00W".
void EchoPoint(Console& console, std::string_view label, double lat, double lon) {
  console.WriteText(label);
  WriteCoordinates(console, lat, lon);
  console.WriteLineEnd();
}

// Writes one table row's right-hand cell on the cursor's current row and ends the line, so
// repeated calls stack the distances in one column.
void WriteDistance(Console& console, double arc, Unit unit) {
  console.MoveCursor(TableColumn, console.CursorRow());
  console.WriteFixed(ArcToDistance(arc, UnitsPerDegree(unit)), 1, 1);
  console.WriteText(" ");
  WriteLine(console, FactsOf(unit).shortName);
}

void WriteResults(Console& console, const ProgramState& state) {
  EchoPoint(console, "Source coordinates: ", state.SrcLat, state.SrcLon);
  EchoPoint(console, "Destination coordinates: ", state.DstLat, state.DstLon);
  console.WriteLineEnd();
  console.WriteText("BEARING");
  console.MoveCursor(TableColumn, console.CursorRow());
  WriteLine(console, "GREAT CIRCLE DISTANCE");
  console.WriteText("-------");
  console.MoveCursor(TableColumn, console.CursorRow());
  WriteLine(console, "---------------------");
  console.WriteFixed(state.Bearing, 1, 2);
  console.WriteText(" degrees");
  // The bearing's line is still open here, so the first distance lands beside it and the others go
  // below.
  for (Unit unit : AllUnits) WriteDistance(console, state.ArcAngle, unit);
  console.WriteLineEnd();
}

}  // namespace

void BearingDistanceScreen(Console& console, ProgramState& state) {
  console.ClearScreen();
  WriteLine(console, "PROCEDURE TO CALCULATE BEARINGS AND DISTANCE");
  console.WriteLineEnd();
  WriteLine(console, "From one known point on the earth's surface (source latitude and");
  WriteLine(console, "longitude) to another known point (destination latitude and longitude),");
  WriteLine(console, "this procedure calculates the great-circle bearing and distance.");
  console.WriteLineEnd();
  console.WriteLineEnd();

  // The first pass has no source yet, so it must ask for one.
  bool newSource = true;
  for (;;) {
    if (newSource) GetCoordinates(console, state, Endpoint::Source);
    GetCoordinates(console, state, Endpoint::Destination);

    // Range warnings of the arc, then of the bearing, stand here, above the echo.
    ScreenRangeWarning warning(console);
    GreatCircle circle = GreatCircleArc(state.SrcLat, state.SrcLon, state.DstLat, state.DstLon, warning);
    state.LonDiff = circle.lonDiff;
    state.ArcAngle = circle.arc;
    // Needs the longitude difference and arc of this pass, so it must follow GreatCircleArc.
    state.Bearing = InitialBearing(state.SrcLat, state.DstLat, state.LonDiff, state.ArcAngle, warning);
    WriteResults(console, state);

    AskAnswer(console,
              {Low("Repeat from "), High("S"), Low("ame location, "), High("D"), Low("ifferent location, or "),
               High("Q"), Low("uit to main menu (S/D/Q)? ")},
              "SDQ", state.AnswerKey);
    if (state.AnswerKey == 'Q') return;
    // After S the source already in the state is used again, and only the destination is asked
    // for.
    newSource = state.AnswerKey == 'D';
  }
}

}  // namespace orveltan
