// Loading the location file.
#include "locations/location_file.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "console/key_codes.h"
#include "console/prompts.h"
#include "locations/data_paths.h"
#include "locations/line_reader.h"

namespace orveltan {
namespace {

// The screen's report, and `note` for standard error once the terminal is restored.
[[noreturn]] void MissingFileStop(Console& console, const std::string& note) {
  console.WriteLineEnd();
  Beep(console);
  console.WriteText("Unable to find file ");
  console.WriteText(LocationFileName);
  console.WriteText(" in the current subdirectory.");
  console.WriteLineEnd();
  console.WriteText("Returning you to DOS...");
  console.WriteLineEnd();
  console.WriteLineEnd();
  console.EndProgram(FatalStopStatus, note);
}

constexpr std::string_view ReadingNotice = "READING DATA FILE";

void ShowNotice(Console& console) {
  WriteHighlighted(console, ReadingNotice);
  console.ShowNow();
}

// Wipes the notice; the cursor goes to column 1 of its row.
void ClearNotice(Console& console) {
  console.MoveCursor(1, console.CursorRow());
  console.ClearToLineEnd();
}

// Replaces the notice by the error report and ends the program.
[[noreturn]] void ReadErrorStop(Console& console) {
  ClearNotice(console);
  console.RuntimeError(DiskReadError);
}

void WriteOverflowWarning(Console& console, const ProgramState& state) {
  const std::string stars(71, '*');
  console.WriteChar(static_cast<char>(KeyBell));
  WriteLine(console, "******************************* WARNING *******************************");
  console.WriteText(LocationFileName);
  console.WriteText(" contains more than the ");
  console.WriteInteger(MaxDataLines, 0);
  WriteLine(console, " lines allotted here for memory.");
  WriteLine(console, "The last line read was:");
  WriteLine(console, state.LocationTable[MaxDataLines - 1]);
  WriteLine(console, "File data beyond this line will not be used in these data searches.");
  WriteLine(console, stars);
  console.WriteLineEnd();
}

}  // namespace

LocationLinesRead ReadLocationLines(ByteSource& file, std::array<std::string, MaxDataLines>& table, int& count,
                                    std::vector<std::size_t>* lengths) {
  // The lines are held as bytes until the whole file is read and judged: UTF-8 or code page 437.
  LineReader reader(file);
  std::size_t held = 0;
  if (lengths) lengths->clear();
  while (!reader.AtEnd() && held < table.size()) {
    table[held++] = reader.ReadLine();
    if (lengths) lengths->push_back(reader.LastLineLength());
  }
  count = static_cast<int>(held);
  const bool moreData = !reader.AtEnd();
  reader.SkipRest();
  const bool utf8 = reader.IsUtf8();
  for (std::size_t k = 0; k < held; ++k) {
    std::string& line = table[k];
    // In a UTF-8 file a byte order mark is no character of the first line.
    if (utf8 && k == 0 && line.starts_with(ByteOrderMark)) {
      line.erase(0, ByteOrderMark.size());
      if (lengths) (*lengths)[k] -= ByteOrderMark.size();
    }
    // The bytes past the kept ones count one each: such a line is too long whatever they are.
    if (lengths && utf8)
      for (char c : line) (*lengths)[k] -= (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 1 : 0;
    if (utf8) {
      line = StoredLineText(line, utf8);
    } else if (line.size() > MaxLineText) {
      line.resize(MaxLineText);  // the same as StoredLineText, without a copy
    }
  }
  return {moreData, reader.Failed(), utf8};
}

namespace {

// Reads the opened file under the notice, then wipes the notice.
void ReadUnderNotice(Console& console, ProgramState& state, ByteSource& file) {
  const LocationLinesRead read = ReadLocationLines(file, state.LocationTable, state.LineCount);
  if (read.failed) ReadErrorStop(console);

  ClearNotice(console);
  if (read.moreData) WriteOverflowWarning(console, state);
  state.DataLoaded = true;
}

}  // namespace

void LoadDataFile(Console& console, ProgramState& state) {
  // Looking for the file and opening it may wait (a slow network folder; a FIFO waits for its
  // writer): the screen is shown first, the notice goes up once the file is found and before it
  // is opened, and a signal to end ends the program there.
  console.ShowNow();
  const DataFileLookup lookup = FindDataFile(LocationFileName, LocationFileVariable);
  if (lookup.path.empty()) MissingFileStop(console, NotFoundNote(LocationFileName, lookup));
  ShowNotice(console);
  console.EndIfSignalled();
  FileBytes file(lookup.path.c_str(), [&console] { console.EndIfSignalled(); });
  // What is not a regular file or a FIFO gets the read-error stop (Runtime error 100), unread.
  if (file.Refused()) ReadErrorStop(console);
  if (!file.IsOpen()) {
    const std::string note = "cannot open " + lookup.path + ": " + std::strerror(errno);
    ClearNotice(console);
    MissingFileStop(console, note);
  }
  ReadUnderNotice(console, state, file);
}

void ReadDataFile(Console& console, ProgramState& state, ByteSource& file) {
  ShowNotice(console);
  ReadUnderNotice(console, state, file);
}

}  // namespace orveltan
