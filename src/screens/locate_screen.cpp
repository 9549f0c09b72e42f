// Menu choice L: the point reached from a known source along a great-circle bearing over a given
// distance, with the repeat loop (other unit, same source, other source, or back to the menu).
#include <cmath>
#include <string_view>

#include "console/numeric_entry.h"
#include "console/prompts.h"
#include "geo/spherical.h"
#include "locations/coordinate_source.h"
#include "screens/screen_support.h"
#include "screens/screens.h"

namespace orveltan {
namespace {

void WriteLine(Console& console, std::string_view text) {
  console.WriteText(text);
  console.WriteLineEnd();
}

// Magnitude in degrees with two decimals, then the hemisphere text for the sign (0 counts as the
// positive side: N or W).
void WriteCoordinate(Console& console, double radians, std::string_view positive, std::string_view negative) {
  console.WriteFixed(std::fabs(RadiansToDegrees(radians)), 0, 2);
  console.WriteText(radians >= 0 ? positive : negative);
}

void AskRepeat(Console& console, ProgramState& state) {
  WriteFragments(console, {High("C"), Low("hange distance units from ")});
  WriteUnitName(console, state.DistanceUnit);
  AskAnswer(console,
            {Low(" to something else, repeat from"), NewLine(), Low("   "), High("S"), Low("ame location, "),
             High("D"), Low("ifferent location, or "), High("Q"), Low("uit to main menu (C/S/D/Q)? ")},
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
    if (state.AnswerKey == 'D' || state.AnswerKey == 'L') GetCoordinates(console, state, 'S');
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
    WriteCoordinate(console, state.DstLat, "N, ", "S, ");
    WriteCoordinate(console, state.DstLon, "W", "E");
    console.WriteLineEnd();
    console.WriteLineEnd();

    AskRepeat(console, state);
    if (state.AnswerKey == 'Q') return;
  }
}

}  // namespace orveltan
