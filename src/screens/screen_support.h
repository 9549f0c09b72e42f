// What the calculation screens share: the distance-unit dialogue, the echo of a point and the
// range-warning line.
#pragma once

#include "console/console.h"
#include "geo/spherical.h"

namespace orveltan {

// Asks for M, N or K into the caller's unit variable; an empty row follows the question.
void AskDistanceUnit(Console& console, Unit& unit);
// "statute miles", "nautical miles" or "kilometers".
void WriteUnitName(Console& console, Unit unit);

// "41.93N, 71.10W": the point's magnitudes in degrees with two decimals and the hemisphere letters
// (0 counts as N or W); no line end.
void WriteCoordinates(Console& console, double lat, double lon);

// Sounds the beep and writes "Value ", the argument and "is out of range for ..." on its own line.
class ScreenRangeWarning : public RangeWarning {
 public:
  explicit ScreenRangeWarning(Console& console) : console_(console) {}
  void OutOfRange(double argument, InverseFunction function) override;

 private:
  Console& console_;
};

}  // namespace orveltan
