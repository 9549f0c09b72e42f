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

void LoadDataFile(Console& console, ProgramState& state) {
  // Opening may wait (a FIFO waits for its writer): the screen is shown first, and a signal to end
  // ends the program there.
  console.ShowNow();
  FileBytes file(LocationFileName, [&console] { console.EndIfSignalled(); });
  // What is not a regular file or a FIFO gets the read-error stop (Runtime error 100), unread.
  if (file.Refused()) ReadErrorStop(console);
  if (!file.IsOpen()) MissingFileStop(console);
  ReadDataFile(console, state, file);
}

void ReadDataFile(Console& console, ProgramState& state, ByteSource& file) {
  console.SetBackground(LightGrey);
  console.SetForeground(Black);
  console.WriteText("READING DATA FILE");
  console.SetBackground(Black);
  console.SetForeground(LightGrey);
  console.ShowNow();

  LineReader reader(file);
  state.LineCount = 0;
  while (!reader.AtEnd() && state.LineCount < MaxDataLines) {
    std::string bytes = reader.ReadLine();
    // A byte order mark is no character of the first line.
    if (state.LineCount == 0 && bytes.starts_with(ByteOrderMark)) bytes.erase(0, ByteOrderMark.size());
    state.LocationTable[static_cast<std::size_t>(state.LineCount)] = StoredLineText(bytes);
    ++state.LineCount;
  }
  const bool moreData = !reader.AtEnd();
  if (reader.Failed()) ReadErrorStop(console);

  console.MoveCursor(1, console.CursorRow());
  console.ClearToLineEnd();
  if (moreData) WriteOverflowWarning(console, state);
  state.DataLoaded = true;
}

}  // namespace orveltan
