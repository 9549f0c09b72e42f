// The location file ORVELTAN.DAT and its loader: read into LocationTable once per run, at the
// first search, with the reading notice, the overflow warning and the missing-file stop.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/console.h"
#include "locations/byte_source.h"
#include "program_state.h"

namespace orveltan {

constexpr char LocationFileName[] = "ORVELTAN.DAT";

// Opens ORVELTAN.DAT in the current directory and reads it with ReadDataFile. A file that cannot
// be opened writes the "Unable to find file" lines and ends the program with status 1.
void LoadDataFile(Console& console, ProgramState& state);

// What reading the lines of a location file found besides the lines.
struct LocationLinesRead {
  bool moreData;  // data follow the last line held
  bool failed;    // a read error ended the data
};
// Reads at most MaxDataLines lines of an opened location file into `table` (entry k of the file is
// table[k - 1]), each as StoredLineText keeps it, the byte order mark dropped; `count` is set to
// the number of lines held. No console is involved, so the command line reads the file the same way.
// With `facts`, one entry a line held tells its length and whether it was read as UTF-8.
struct LineFacts {
  std::size_t characters;  // the whole line's characters (UTF-8 characters when read as UTF-8)
  bool utf8;
};
LocationLinesRead ReadLocationLines(ByteSource& file, std::array<std::string, MaxDataLines>& table, int& count,
                                    std::vector<LineFacts>* facts = nullptr);

// Reads the lines of an opened location file into LocationTable and LineCount, at most
// MaxDataLines of them, each as StoredLineText keeps it, and sets DataLoaded. Shows
// "READING DATA FILE" at the cursor meanwhile and, when more data follow the last line held, the
// overflow warning. Returns with the cursor at column 1 of the notice's row (or below the
// warning), light grey on black. A read error ends the program with "Runtime error 100".
void ReadDataFile(Console& console, ProgramState& state, ByteSource& file);

}  // namespace orveltan
