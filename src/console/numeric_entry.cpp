// Numeric entry with retry in place.
#include "console/numeric_entry.h"

#include "console/prompts.h"

namespace orveltan {

void ReadNumber(Console& console, double& value) {
  int column = console.CursorColumn();
  int row = console.CursorRow() == Screen::Rows ? Screen::Rows - 1 : console.CursorRow();
  for (;;) {
    value = console.ReadRealToken();
    if (console.TakeResultCode() == 0) return;
    Beep(console);
    console.MoveCursor(column, row);
    console.ClearToLineEnd();
  }
}

}  // namespace orveltan
