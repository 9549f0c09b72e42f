// Numeric entry with retry in place, and the wiping of a refused answer that it shares with
// coordinate entry.
#include "console/numeric_entry.h"

#include <algorithm>

#include "console/prompts.h"

namespace orveltan {

EntryPosition::EntryPosition(const Console& console)
    : column_(console.CursorColumn()), row_(console.CursorRow()), scrolls_(console.ScrollCount()) {}

void EntryPosition::Wipe(Console& console) const {
  const auto scrolled = static_cast<int>(std::min<std::uint64_t>(console.ScrollCount() - scrolls_, Screen::Rows));
  const int row = std::max(1, row_ - scrolled);
  const int lastRow = console.CursorRow() - 1;  // the typed line's end put the cursor below it
  for (int r = row + 1; r <= lastRow; ++r) {
    console.MoveCursor(1, r);
    console.ClearToLineEnd();
  }
  console.MoveCursor(column_, row);
  console.ClearToLineEnd();
}

std::string ReadTypedText(Console& console, std::size_t count) {
  std::string text = console.ReadLineText(count);
  if (text.empty()) text = console.ReadLineText(count);
  return text;
}

void ReadNumber(Console& console, double& value) {
  const EntryPosition entry(console);
  for (;;) {
    value = console.ReadRealToken();
    if (console.TakeResultCode() == 0) return;
    Beep(console);
    entry.Wipe(console);
  }
}

}  // namespace orveltan
