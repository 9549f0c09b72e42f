// The program's start sequence and main loop, run over any console face.
#pragma once

#include "console/console.h"
#include "locations/program_state.h"

namespace orveltan {

// Runs the program from the title screen to its end and returns the exit code.
int RunProgram(Console& console);

// The frame-line builder of the title screen and the menu: left, fill `count` times, right.
void MakeFrameLine(ProgramState& state, char left, int count, char fill, char right);

// Clears the screen and draws the framed title on rows 1 to 14; the cursor ends at 1,15.
void TitleScreen(Console& console, ProgramState& state);

// Draws the menu on a cleared screen and reads B, L, W or X into AnswerKey.
void MainMenu(Console& console, ProgramState& state);

}  // namespace orveltan
