// Start sequence and main loop.
#include "app/program.h"

#include <string_view>

#include "console/prompts.h"
#include "screens/screens.h"

namespace orveltan {
namespace {

// Nine lines, written from row 15 where TitleScreen leaves the cursor: they take rows 15 to 23,
// and the key prompt lands on row 24.
constexpr std::string_view HelpPage[] = {
    "Coordinates may either be read from the data file ORVELTAN.DAT or entered",
    "   at the keyboard.  If at the keyboard, enter all values as degrees and",
    "   decimals, followed immediately by N, E, S or W (no space).",
    "      >>>> Example: 41.93N <<<<",
    "",
    "   NOTE: If you enter a value less than 1, precede the",
    "   decimal point with a 0.",
    "      >>>> Example: 0.18E <<<<",
    "",
};

void RunMainLoop(Console& console, ProgramState& state) {
  do {
    MainMenu(console, state);
    switch (state.AnswerKey) {
      case 'B': BearingDistanceScreen(console, state); break;
      case 'L': LocateScreen(console, state); break;
      case 'W': WaveAngleScreen(console, state); break;
    }
  } while (state.AnswerKey != 'X');
}

}  // namespace

int RunProgram(Console& console) {
  ProgramState state;
  try {
    console.ClearScreen();
    console.SetLowIntensity();
    TitleScreen(console, state);
    for (std::string_view line : HelpPage) WriteLine(console, line);
    state.DataLoaded = false;
    WriteCentered(console, "Press a key to continue ");
    // This key is not a choice: MainMenu overwrites AnswerKey before the loop looks at it, so X
    // here does not quit.
    state.AnswerKey = static_cast<char>(console.GetKey());
    RunMainLoop(console, state);
    // The exit code is returned only by the handler below, so the normal end also has to leave as
    // a ProgramExit.
    console.EndProgram(0);
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
}

}  // namespace orveltan
