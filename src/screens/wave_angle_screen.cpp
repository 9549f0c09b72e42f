// Menu choice W: the radiation angle of a one-hop path from its length and the layer height, with
// the repeat loop that re-enters at the units, the path length or the height.
#include <string_view>

#include "console/numeric_entry.h"
#include "console/prompts.h"
#include "geo/spherical.h"
#include "screens/screen_support.h"
#include "screens/screens.h"

namespace orveltan {
namespace {

// Writes the question "<what> (<unit name>)? " and reads the answer.
void AskLength(Console& console, std::string_view what, Unit unit, double& value) {
  console.WriteText(what);
  console.WriteText(" (");
  WriteUnitName(console, unit);
  console.WriteText(")? ");
  ReadNumber(console, value);
}

}  // namespace

void WaveAngleScreen(Console& console, ProgramState& state) {
  ScreenRangeWarning warning(console);
  Unit heightUnit = Unit::StatuteMiles;
  double halfArc = 0;
  console.ClearScreen();
  WriteLine(console, "PROCEDURE TO CALCULATE WAVE ANGLES FOR 1-HOP PATHS");
  console.WriteLineEnd();

  char block = 'C';  // where the loop re-enters: C the units, D the path length, S the height
  for (;;) {
    if (block == 'C') {
      WriteLine(console, "For the path length:");
      AskDistanceUnit(console, state.DistanceUnit);
      WriteLine(console, "For the layer height:");
      AskDistanceUnit(console, heightUnit);
    }
    if (block == 'C' || block == 'D') {
      AskLength(console, "Great-circle distance", state.DistanceUnit, state.Distance);
      halfArc = PathToHalfArc(state.Distance, state.DistanceUnit);
    }
    double height = 0;
    AskLength(console, "Layer height", heightUnit, height);
    WaveAngleResult angle = WaveAngle(halfArc, HeightToStatuteMiles(height, heightUnit), warning);

    console.WriteText("Radiation angle is ");
    if (angle.BelowHorizon) console.WriteText("-");
    console.WriteFixed(angle.RadiationAngle, 0, 1);
    WriteLine(console, " degrees");
    console.WriteLineEnd();

    AskAnswer(
        console,
        {High("C"), Low("hange distance/height units, repeat with new height for "), High("S"), Low("ame path length,"),
         NewLine(), High("   D"), Low("ifferent length, or "), High("Q"), Low("uit to main menu (C/S/D/Q)? ")},
        "CSDQ", state.AnswerKey);
    console.WriteLineEnd();
    if (state.AnswerKey == 'Q') return;
    block = state.AnswerKey;
  }
}

}  // namespace orveltan
