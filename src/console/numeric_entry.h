// Typing one real number at the cursor, with the beep and a fresh entry in place until it reads.
#pragma once

#include "console/console.h"

namespace orveltan {

// Reads one number into `value`. The entry position is taken once (row 24 when the cursor is on
// row 25, since ending the line there scrolls); a refused token beeps, is wiped and typed again
// there. Whatever follows the number on its line stays pending for the next read.
void ReadNumber(Console& console, double& value);

}  // namespace orveltan
