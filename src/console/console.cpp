// Console operations and the typed-line buffer.
#include "console/console.h"

#include "console/key_codes.h"
#include "text/ascii.h"
#include "text/number_text.h"

namespace orveltan {
namespace {

// Drives the screen, keyboard and speaker it is given by reference, and feeds all typed input
// through one buffer. CollectLine fills line_ and marks its end pending; ReadRealToken then moves
// linePos_ along it token by token, and ReadLineText takes from what is left and empties the
// buffer. Ending the program is a thrown ProgramExit, so the stack unwinds first.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

Console::Console(Screen& screen, Keyboard& keyboard, Speaker& speaker)
    : screen_(screen), keyboard_(keyboard), speaker_(speaker) {}

void Console::SetLowIntensity() {
  screen_.SetAttribute(static_cast<unsigned char>(screen_.Attribute() & ~Screen::IntensityBit));
}

void Console::SetHighIntensity() { screen_.SetAttribute(screen_.Attribute() | Screen::IntensityBit); }

void Console::SetForeground(int color) {
  // All four low bits are replaced, so colour 7 on attribute 0x1F gives 0x17 and bit 3 is lost.
  screen_.SetAttribute(static_cast<unsigned char>((screen_.Attribute() & 0xF0) | (color & 0x0F)));
}

void Console::SetBackground(int color) {
  screen_.SetAttribute(static_cast<unsigned char>((screen_.Attribute() & 0x8F) | ((color & 0x07) << 4)));
}

void Console::WriteText(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) == KeyBell)
      speaker_.Bell();
    else
      screen_.Put(static_cast<unsigned char>(c));
  }
}

// w is a minimum, never a cut: 123.456 with w 4 and d 1 still writes "123.5".
void Console::WriteFixed(double x, int w, int d) { WriteText(FormatFixed(x, w, d)); }

void Console::WriteScientific(double x, int w) { WriteText(FormatScientific(x, w)); }

void Console::WriteInteger(long long n, int w) { WriteText(FormatInteger(n, w)); }

void Console::EraseLastEchoed() {
  int column = screen_.CursorColumn() - 1;
  int row = screen_.CursorRow();
  // An echo that wrapped left the cursor in column 1, so its character is in the last column of
  // the row above.
  if (column < 1) {
    column = Screen::Columns;
    --row;
  }
  screen_.MoveCursor(column, row);
  screen_.Put(' ');
  screen_.MoveCursor(column, row);
}

void Console::CollectLine() {
  line_.clear();
  linePos_ = 0;
  for (;;) {
    int key = keyboard_.GetKey();
    if (key == KeyExtended) {
      // Left unread, the scan code would pass for a typed character: Up's 72 is 'H'.
      keyboard_.GetKey();  // an extended key edits nothing; drop its code
    } else if (key == KeyEnter) {
      screen_.LineEnd();
      linePending_ = true;
      return;
    } else if (key == KeyBackspace) {
      // With nothing typed, erasing would eat into the text before the input.
      if (!line_.empty()) {
        line_.pop_back();
        EraseLastEchoed();
      }
    } else if (key == KeyEsc) {
      while (!line_.empty()) {
        line_.pop_back();
        EraseLastEchoed();
      }
    } else if (key < 32) {
      // other control keys are not part of a typed line
    } else if (line_.size() >= MaxTypedLine) {
      speaker_.Bell();
    } else {
      line_.push_back(static_cast<char>(key));
      screen_.Put(static_cast<unsigned char>(key));
    }
  }
}

std::string Console::ReadLineText(std::size_t n) {
  // After a number is read from "12 abc" the line is still pending, so this returns " abc" without
  // waiting for keys.
  if (!linePending_) CollectLine();
  std::string text = line_.substr(linePos_, n);
  linePending_ = false;
  line_.clear();
  linePos_ = 0;
  return text;
}

double Console::ReadRealToken() {
  for (;;) {
    while (linePos_ < line_.size() && IsBlank(line_[linePos_])) ++linePos_;
    if (linePos_ < line_.size()) break;
    // The first pass gives up the spent line; only the next one collects another.
    if (linePending_)
      linePending_ = false;  // skip the line end
    else
      CollectLine();
  }
  std::size_t start = linePos_;
  while (linePos_ < line_.size() && !IsBlank(line_[linePos_])) ++linePos_;
  std::optional<double> value = ParseRealText(std::string_view(line_).substr(start, linePos_ - start));
  // Each read overwrites the code, so take it before the next one. "12x" gives 0 with code 106 and
  // is consumed all the same.
  resultCode_ = value ? 0 : InvalidNumericFormat;
  return value.value_or(0.0);
}

int Console::TakeResultCode() {
  int code = resultCode_;
  resultCode_ = 0;
  return code;
}

void Console::EndProgram(int code) { throw ProgramExit{code}; }

void Console::EndProgram(int code, std::string_view note) {
  // Stored first, because the throw skips whatever follows.
  exitNote_ = note;
  EndProgram(code);
}

void Console::RuntimeError(int number) {
  WriteText("Runtime error ");
  WriteInteger(number, 0);
  WriteLineEnd();
  EndProgram(number);
}

char UpperCaseChar(char ch) { return ToUpper(ch); }

}  // namespace orveltan
