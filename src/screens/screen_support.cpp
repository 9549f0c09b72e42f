// The distance-unit question, the unit names, the point echo and the range-warning line of the
// calculation screens.
#include "screens/screen_support.h"

#include <cmath>

#include "console/prompts.h"

namespace orveltan {

// Holds the console pieces the calculation screens share: a unit question that stores its answer
// in the caller's variable, and writers for unit names, points and range warnings. Unit names and
// points leave the line open for the caller to continue; a warning ends its own.
void AskDistanceUnit(Console& console, Unit& unit) {
  char key = '\0';
  AskAnswer(console,
            {Low("Will you be entering distances in statute "), High("M"), Low("iles, "), High("N"),
             Low("autical miles, or"), NewLine(), High("   K"), Low("ilometers (M/N/K)? ")},
            "MNK", key);
  // A letter that maps to no unit falls back to statute miles.
  unit = UnitOfLetter(key).value_or(Unit::StatuteMiles);
  console.WriteLineEnd();
}

void WriteUnitName(Console& console, Unit unit) { console.WriteText(FactsOf(unit).screenName); }

void WriteCoordinates(Console& console, double lat, double lon) {
  // The angles arrive in radians; the sign is dropped here because the hemisphere letter carries
  // it.
  console.WriteFixed(std::fabs(RadiansToDegrees(lat)), 0, 2);
  console.WriteText(lat >= 0 ? "N, " : "S, ");
  console.WriteFixed(std::fabs(RadiansToDegrees(lon)), 0, 2);
  console.WriteText(lon >= 0 ? "W" : "E");
}

void ScreenRangeWarning::OutOfRange(double argument, InverseFunction function) {
  Beep(console_);
  console_.WriteText("Value ");
  console_.WriteScientific(argument, 17);
  console_.WriteText(function == InverseFunction::ArcSine ? " is out of range for arcsine function"
                                                          : " is out of range for arccosine function");
  console_.WriteLineEnd();
}

}  // namespace orveltan
