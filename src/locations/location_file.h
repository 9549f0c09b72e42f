// The location file ORVELTAN.DAT and its loader: read into LocationTable once per run, at the
// first search, with the reading notice, the overflow warning and the missing-file stop.
#pragma once

#include "console/console.h"
#include "locations/byte_source.h"
#include "program_state.h"

namespace orveltan {

constexpr char LocationFileName[] = "ORVELTAN.DAT";

// Opens ORVELTAN.DAT in the current directory and reads it with ReadDataFile. A file that cannot
// be opened writes the "Unable to find file" lines and ends the program with status 1; one that is
// no regular file or FIFO ends it with "Runtime error 100" before anything is read. A signal to
// end ends the program during the open and the read too.
void LoadDataFile(Console& console, ProgramState& state);

// Reads the lines of an opened location file into LocationTable and LineCount, at most
// MaxDataLines of them, each as StoredLineText keeps it, and sets DataLoaded. Shows
// "READING DATA FILE" at the cursor meanwhile and, when more data follow the last line held, the
// overflow warning. Returns with the cursor at column 1 of the notice's row (or below the
// warning), light grey on black. A read error ends the program with "Runtime error 100".
void ReadDataFile(Console& console, ProgramState& state, ByteSource& file);

}  // namespace orveltan
