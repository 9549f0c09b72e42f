// Menu choice L: the point reached from a known source along a great-circle bearing over a given
// distance, with the repeat loop (other unit, same source, other source, or back to the menu).
#include "console/numeric_entry.h"
#include "console/prompts.h"
#include "geo/spherical.h"
#include "locations/coordinate_source.h"
#include "screens/screen_support.h"
#include "screens/screens.h"

namespace orveltan {
namespace {

void AskRepeat(Console& console, ProgramState& state) {
  WriteFragments(console, {High("C"), Low("hange distance units from ")});
  WriteUnitName(console, state.DistanceUnit);
  AskAnswer(console,
            {Low(" to something else, repeat from"), NewLine(), Low("   "), High("S"), Low("ame location, "), High("D"),
             Low("ifferent location, or "), High("Q"), Low("uit to main menu (C/S/D/Q)? ")},
            "CSDQ", state.AnswerKey);
  if (state.AnswerKey != 'C') return;
  console.WriteLineEnd();
  AskDistanceUnit(console, state.DistanceUnit);
  AskAnswer(console, {Low("Repeat from "), High("S"), Low("ame or "), High("D"), Low("ifferent location (S/D)? ")},
            "SD", state.AnswerKey);
}

}  // namespace

void LocateScreen(Console& console, ProgramState& state) {
  ScreenRangeWarning warning(console);
  console.ClearScreen();
  WriteLine(console, "PROCEDURE TO LOCATE A DISTANT LATITUDE AND LONGITUDE");
  console.WriteLineEnd();
  WriteLine(console, "From a known point on the earth's surface (source latitude and longitude),");
  WriteLine(console, "this procedure calculates the destination latitude and longitude for a");
  WriteLine(console, "given great-circle bearing and distance.");
  console.WriteLineEnd();
  AskDistanceUnit(console, state.DistanceUnit);

  // AnswerKey is L on entry, so the first pass asks for the source.
  for (;;) {
    if (state.AnswerKey == 'D' || state.AnswerKey == 'L') GetCoordinates(console, state, Endpoint::Source);
    console.WriteText("Bearing (degrees)? ");
    ReadNumber(console, state.Bearing);
    state.Bearing = DegreesToRadians(state.Bearing);
    console.WriteText("Distance (");
    WriteUnitName(console, state.DistanceUnit);
    console.WriteText(")? ");
    ReadNumber(console, state.Distance);

    state.ArcAngle = DistanceToArc(state.Distance, state.DistanceUnit);
    Destination d = DestinationPoint(state.SrcLat, state.SrcLon, state.Bearing, state.ArcAngle, warning);
    state.DstLat = d.dstLat;
    state.DstLon = d.dstLon;
    state.LonDiff = d.lonDiff;

    console.WriteText("Coordinates for the destination point are ");
    WriteCoordinates(console, state.DstLat, state.DstLon);
    console.WriteLineEnd();
    console.WriteLineEnd();

    AskRepeat(console, state);
    if (state.AnswerKey == 'Q') return;
  }
}

}  // namespace orveltan
