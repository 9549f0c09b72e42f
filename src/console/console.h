// The console every screen writes to and reads from: the operations over the screen model, the
// keyboard and the speaker, the typed-line buffer, number formats and the program's end.
#pragma once

#include <string>
#include <string_view>

#include "console/devices.h"
#include "console/screen.h"

namespace orveltan {

// Thrown by EndProgram and caught by RunProgram, which returns the code.
struct ProgramExit {
  int code;
};

// The two colours the program uses besides the intensity: SetForeground(Black) and
// SetBackground(LightGrey) give the highlight, the reverse the normal text.
constexpr int Black = 0;
constexpr int LightGrey = 7;

// The exit status of a stop on bad or missing data: a failure, never reported as success.
constexpr int FatalStopStatus = 1;

// Fixed numbers of the failures that end the program with "Runtime error N".
enum RuntimeErrorNumber {
  DiskReadError = 100,
  InvalidNumericFormat = 106,
};

class Console {
 public:
  static constexpr std::size_t MaxTypedLine = 126;

  Console(Screen& screen, Keyboard& keyboard, Speaker& speaker);

  void ClearScreen() { screen_.Clear(); }
  void ClearToLineEnd() { screen_.ClearToLineEnd(); }
  void MoveCursor(int column, int row) { screen_.MoveCursor(column, row); }
  int CursorColumn() const { return screen_.CursorColumn(); }
  int CursorRow() const { return screen_.CursorRow(); }
  std::uint64_t ScrollCount() const { return screen_.Scrolls(); }

  void SetLowIntensity();
  void SetHighIntensity();
  void SetForeground(int color);  // 0-15
  void SetBackground(int color);  // 0-7

  // Character 7 sounds the bell instead of being written.
  void WriteText(std::string_view text);
  void WriteChar(char ch) { WriteText(std::string_view(&ch, 1)); }
  void WriteLineEnd() { screen_.LineEnd(); }
  void WriteFixed(double x, int w, int d);
  void WriteScientific(double x, int w);
  void WriteInteger(long long n, int w);

  // One key straight from the keyboard, not echoed; pending typed input is left alone.
  int GetKey() { return keyboard_.GetKey(); }
  // See Keyboard: the screen shown now, before a wait other than for a key, and the end on a
  // signal during such a wait.
  void ShowNow() { keyboard_.ShowNow(); }
  void EndIfSignalled() { keyboard_.EndIfSignalled(); }

  // The rest of the current input line, at most n characters; the remainder and the line end are
  // dropped. A new line is collected when none is pending.
  std::string ReadLineText(std::size_t n);
  // One number from the input line: skips blanks and line ends (collecting lines as needed), takes
  // the characters up to the next blank or line end and leaves the rest pending. A refused token
  // gives 0 and sets the result code.
  double ReadRealToken();
  // The result code of the last ReadRealToken: 0 when it was a number. Reading clears it.
  int TakeResultCode();

  void ToneOn(int hertz) { speaker_.ToneOn(hertz); }
  void ToneOff() { speaker_.ToneOff(); }
  void Pause(int milliseconds) { speaker_.Pause(milliseconds); }

  [[noreturn]] void EndProgram(int code);
  // Ends the program as EndProgram does and keeps `note`, a line for standard error that the
  // program's entry prints once the terminal is restored.
  [[noreturn]] void EndProgram(int code, std::string_view note);
  const std::string& ExitNote() const { return exitNote_; }
  // Writes "Runtime error " and the number, then ends the program with that number.
  [[noreturn]] void RuntimeError(int number);

 private:
  // Collects one typed line with echo: Backspace erases a character, Esc the whole line, at most
  // MaxTypedLine characters; Enter ends it and is echoed as a line end.
  void CollectLine();
  void EraseLastEchoed();

  Screen& screen_;
  Keyboard& keyboard_;
  Speaker& speaker_;
  std::string line_;          // the typed line, without its end
  std::size_t linePos_ = 0;   // next unread character of line_
  bool linePending_ = false;  // line_ has been typed and its end is not yet read
  int resultCode_ = 0;
  std::string exitNote_;
};

// a-z to A-Z, all else unchanged.
char UpperCaseChar(char ch);

}  // namespace orveltan
