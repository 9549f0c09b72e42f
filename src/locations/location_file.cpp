// Loading the location file.
#include "locations/location_file.h"

#include <string>

#include "console/key_codes.h"
#include "console/prompts.h"
#include "locations/line_reader.h"

namespace orveltan {
namespace {


[[noreturn]] void MissingFileStop(Console& console) {
  console.WriteLineEnd();
  Beep(console);
  console.WriteText("Unable to find file ");
  console.WriteText(LocationFileName);
  console.WriteText(" in the current subdirectory.");
  console.WriteLineEnd();
  console.WriteText("Returning you to DOS...");
  console.WriteLineEnd();
  console.WriteLineEnd();
  console.EndProgram(FatalStopStatus);
}

// Replaces the notice by the error report and ends the program.
[[noreturn]] void ReadErrorStop(Console& console) {
  console.MoveCursor(1, console.CursorRow());
  console.ClearToLineEnd();
  console.RuntimeError(DiskReadError);
}

void WriteLine(Console& console, std::string_view text) {
  console.WriteText(text);
  console.WriteLineEnd();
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
                                    std::vector<LineFacts>* facts) {
  LineReader reader(file);
  count = 0;
  while (!reader.AtEnd() && count < MaxDataLines) {
    std::string bytes = reader.ReadLine();
    std::size_t length = reader.LastLineLength();
    // A byte order mark is no character of the first line.
    if (count == 0 && bytes.starts_with(ByteOrderMark)) {
      bytes.erase(0, ByteOrderMark.size());
      length -= ByteOrderMark.size();
    }
    table[static_cast<std::size_t>(count++)] = StoredLineText(bytes);
    if (facts) {
      bool utf8 = ReadsAsUtf8(bytes);
      std::size_t characters = length;  // the bytes skipped past the kept ones count one each
      if (utf8)
        for (char c : bytes) characters -= (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 1 : 0;
      facts->push_back({characters, utf8});
    }
  }
  const bool moreData = !reader.AtEnd();
  return {moreData, reader.Failed()};
}

void LoadDataFile(Console& console, ProgramState& state) {
  FileBytes file(LocationFileName);
  if (!file.IsOpen()) MissingFileStop(console);
  ReadDataFile(console, state, file);
}

void ReadDataFile(Console& console, ProgramState& state, ByteSource& file) {
  console.SetBackground(LightGrey);
  console.SetForeground(Black);
  console.WriteText("READING DATA FILE");
  console.SetBackground(Black);
  console.SetForeground(LightGrey);

  LocationLinesRead read = ReadLocationLines(file, state.LocationTable, state.LineCount);
  if (read.failed) ReadErrorStop(console);

  console.MoveCursor(1, console.CursorRow());
  console.ClearToLineEnd();
  if (read.moreData) WriteOverflowWarning(console, state);
  state.DataLoaded = true;
}

}  // namespace orveltan
