// Checking coordinate text and reading it from the keyboard or a file field.
#include "locations/coordinate_text.h"

#include <string>

#include "console/numeric_entry.h"
#include "console/prompts.h"

namespace orveltan {
namespace {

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

void ParseCoordinate(Console& console, ProgramState& state, double& value, CoordinateKind kind, Origin origin) {
  const bool typed = origin == Origin::Keyboard;
  // Taken before any typing, so that Wipe can clear refused text and the next try starts at the
  // same place after the prompt.
  const EntryPosition entry(console);
  for (;;) {
    std::string text;
    if (typed)
      text = ReadTypedText(console, MaxCoordinateText);
    else
      text = state.CoordinateField.substr(0, MaxCoordinateText);
    // The caller's value stays untouched until a text is accepted.
    if (std::optional<double> parsed = CoordinateValue(text, kind)) {
      value = *parsed;
      return;
    }
    Beep(console);
    // A file field would read the same on every pass, so it gets no second try; BadDataLineStop
    // does not return, which ends the loop here.
    if (!typed) BadDataLineStop(console);
    entry.Wipe(console);
  }
}

}  // namespace orveltan
