// The terminal face's decisions that need no terminal: which rows of the screen model are shown
// in a terminal of fewer rows, the colour-pair numbering, what counts as a blank cell and where
// the shell's prompt belongs after the end. Curses is left to terminal.cpp.
#pragma once

#include "console/screen.h"

namespace orveltan {

// A cell that shows nothing: a blank, NUL or 255 on a black background.
bool IsBlankCell(const Cell& cell);
// A screen row (1-25) whose every cell is blank.
bool IsBlankRow(const Screen& screen, int row);

// The first screen row shown when only `shown` rows (1-25) fit. The rows shown are one run that
// holds the cursor's row; of the rows at either end of it, a blank one is hidden before one with
// text, and of two alike the one farther from the cursor goes first.
int ViewTop(const Screen& screen, int shown);

// The curses colour (ANSI order) of a DOS colour 0-7: DOS counts blue, green, red; ANSI red,
// green, blue.
short AnsiColour(int dosColour);

// The colour pair of a DOS foreground (0-15) and background (0-7). The numbering puts light grey
// on black, the program's usual colours, on pair 0. With eight colours the intensity bit is left
// out (bold shows it instead).
short ColourPair(int fg, int bg, bool sixteenColours);

// Where the shell's prompt belongs after the end: the terminal row (from 0) below the cursor and
// below every row in view that shows something, for a view of `shown` rows from screen row `top`.
int PromptRow(const Screen& screen, int top, int shown);

// The prompt row as a terminal of `lines` rows can take it: the row to move to, and whether a line
// end must follow because the row lies below the terminal's last one.
struct PromptPlace {
  int row = 0;
  bool lineEnd = false;
  bool operator==(const PromptPlace&) const = default;
};
PromptPlace PlacePrompt(int promptRow, int lines);

}  // namespace orveltan
