// The terminal face's view decisions, apart from curses so that a table test can read them.
#include "console/terminal_view.h"

#include <algorithm>
#include <cstdlib>

namespace orveltan {

bool IsBlankCell(const Cell& cell) {
  return (cell.ch == ' ' || cell.ch == 0x00 || cell.ch == 0xFF) && (cell.attr & 0x70) == 0;
}

bool IsBlankRow(const Screen& screen, int row) {
  for (int column = 1; column <= Screen::Columns; ++column)
    if (!IsBlankCell(screen.At(column, row))) return false;
  return true;
}

int ViewTop(const Screen& screen, int shown) {
  const int cursor = screen.CursorRow();
  int top = 1, bottom = Screen::Rows;
  // With at least one row to show, two or more rows remain before each step, so one end is always
  // free of the cursor.
  for (int hide = Screen::Rows - shown; hide > 0; --hide) {
    // The cursor's row stays; otherwise a blank end goes first, then the end farther away.
    const bool topFree = top < cursor;
    const bool bottomFree = bottom > cursor;
    bool dropTop = topFree;
    if (topFree && bottomFree) {
      bool topBlank = IsBlankRow(screen, top), bottomBlank = IsBlankRow(screen, bottom);
      // Equal distances hide the top: with text at both ends, the cursor on row 13 and 24 rows
      // shown, 12 >= 12 holds and the view starts at row 2.
      dropTop = topBlank != bottomBlank ? topBlank : cursor - top >= bottom - cursor;
    }
    if (dropTop)
      ++top;
    else
      --bottom;
  }
  return top;
}

short AnsiColour(int dosColour) {
  constexpr short Ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return Ansi[dosColour & 7];
}

short ColourPair(int fg, int bg, bool sixteenColours) {
  // The XOR swaps 7 with 0: foreground 14 on background 1 gives 16 + 9 = 25, and with eight
  // colours 8 + 1 = 9.
  if (sixteenColours) return static_cast<short>(bg * 16 + (fg ^ 7));
  return static_cast<short>(bg * 8 + ((fg & 7) ^ 7));
}

int PromptRow(const Screen& screen, int top, int shown) {
  int below = screen.CursorRow();
  for (int row = top; row < top + shown; ++row)
    if (!IsBlankRow(screen, row)) below = std::max(below, row + 1);
  // Screen rows count from 1, terminal rows from 0: text on row 25 with top 1 gives 26 - 1 = 25,
  // which PlacePrompt turns into row 24 and a line end on 25 lines.
  return below - top;
}

PromptPlace PlacePrompt(int promptRow, int lines) {
  return PromptPlace{std::min(promptRow, lines - 1), promptRow >= lines};
}

}  // namespace orveltan
