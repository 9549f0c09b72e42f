// Checking coordinate text and reading it from the keyboard or a file field.
#include "locations/coordinate_text.h"

#include <string>

#include "console/number_text.h"
#include "console/numeric_entry.h"
#include "console/prompts.h"

namespace orveltan {
namespace {

constexpr double MaxLatitude = 90;
constexpr double MaxLongitude = 180;

[[noreturn]] void BadDataLineStop(Console& console) {
  console.WriteLineEnd();
  console.WriteLineEnd();
  console.WriteText("The data line you selected is not in the correct format");
  console.WriteLineEnd();
  console.WriteText("Returning you to DOS");
  console.WriteLineEnd();
  console.WriteLineEnd();
  console.EndProgram(FatalStopStatus);
}

}  // namespace

std::optional<double> CoordinateValue(std::string_view text, CoordinateKind kind) {
  if (text.empty()) return std::nullopt;
  char letter = text.back();
  std::string_view number = text.substr(0, text.size() - 1);
  while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
  std::optional<double> value = ParseRealText(number);
  if (!value || *value < 0) return std::nullopt;
  if (kind == CoordinateKind::Latitude) {
    if (*value > MaxLatitude) return std::nullopt;
    if (letter == 'N' || letter == 'n') return *value;
    if (letter == 'S' || letter == 's') return -*value;
  } else {
    if (*value > MaxLongitude) return std::nullopt;
    if (letter == 'W' || letter == 'w') return *value;
    if (letter == 'E' || letter == 'e') return -*value;
  }
  return std::nullopt;
}

void ParseCoordinate(Console& console, ProgramState& state, double& value, CoordinateKind kind, Origin origin) {
  const bool typed = origin == Origin::Keyboard;
  const EntryPosition entry(console);
  for (;;) {
    std::string text;
    if (typed)
      text = ReadTypedText(console, MaxCoordinateText);
    else
      text = state.CoordinateField.substr(0, MaxCoordinateText);
    if (std::optional<double> parsed = CoordinateValue(text, kind)) {
      value = *parsed;
      return;
    }
    Beep(console);
    if (!typed) BadDataLineStop(console);
    entry.Wipe(console);
  }
}

}  // namespace orveltan
