// The location file ORVELTAN.DAT and its loader: read into LocationTable once per run, at the
// first search, with the reading notice, the overflow warning and the missing-file stop.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/console.h"
#include "locations/byte_source.h"
#include "locations/data_paths.h"
#include "locations/program_state.h"

namespace orveltan {

// Finds ORVELTAN.DAT with FindDataFile and reads it with ReadDataFile. When none is found or it
// cannot be opened, writes the "Unable to find file" lines and ends the program with status 1,
// with a note naming the places looked in (or the file that would not open). One that is no
// regular file or FIFO ends it with "Runtime error 100" before anything is read. "READING DATA
// FILE" is shown once the file is found, before it is opened (the open of a FIFO waits for its
// writer). A signal to end ends the program during the open and the read too.
void LoadDataFile(Console& console, ProgramState& state);

// What reading the lines of a location file found besides the lines.
struct LocationLinesRead {
  bool moreData;  // data follow the last line held
  bool failed;    // a read error ended the data
  bool utf8;      // the file was judged UTF-8 (else code page 437)
};
// Reads at most MaxDataLines lines of an opened location file into `table` (entry k of the file is
// table[k - 1]), each as StoredLineText keeps it, the byte order mark dropped; `count` is set to
// the number of lines held. No console is involved, so the command line reads the file the same way.
// With `lengths`, the whole length of each line held, in characters (in UTF-8 characters when the
// file is UTF-8), the part beyond what is kept included.
LocationLinesRead ReadLocationLines(ByteSource& file, std::array<std::string, MaxDataLines>& table, int& count,
                                    std::vector<std::size_t>* lengths = nullptr);

// Reads the lines of an opened location file into LocationTable and LineCount, at most
// MaxDataLines of them, each as StoredLineText keeps it, and sets DataLoaded. The rest of the file
// is read too, so that the choice between UTF-8 and code page 437 is made for the whole file. Shows
// "READING DATA FILE" at the cursor meanwhile and, when more data follow the last line held, the
// overflow warning. Returns with the cursor at column 1 of the notice's row (or below the
// warning), light grey on black. A read error ends the program with "Runtime error 100".
void ReadDataFile(Console& console, ProgramState& state, ByteSource& file);

}  // namespace orveltan
