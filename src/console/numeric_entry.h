// Typing an answer at the cursor, with the beep and a fresh entry in place until it reads.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"

namespace orveltan {

// Where a typed answer begins, so that a refused answer can be wiped and typed again in place.
class EntryPosition {
 public:
  explicit EntryPosition(const Console& console);
  // Wipes the refused answer, the rest of the entry's row and every row it went on to (a long
  // answer wraps, and lines typed after an empty one follow below), and puts the cursor back at the
  // entry. The rows the screen scrolled meanwhile are counted, so an entry begun on the bottom row
  // is typed again on row 24, where it then stands.
  void Wipe(Console& console) const;

 private:
  int column_;
  int row_;
  std::uint64_t scrolls_;
};

// The typed line's text, at most `count` characters. An empty first line is read once more:
// ReadNumber leaves the end of its line pending, and that end is no answer.
std::string ReadTypedText(Console& console, std::size_t count);

// Reads one number into `value`. A refused token beeps, is wiped and typed again at the entry
// position. Whatever follows the number on its line stays pending for the next read.
void ReadNumber(Console& console, double& value);

}  // namespace orveltan
