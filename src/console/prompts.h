// The conventions every screen shares: the error beep, lines, centred and highlighted text, and the
// answer prompt whose letters are shown bright inside the question.
#pragma once

#include <initializer_list>
#include <string_view>

#include "console/console.h"

namespace orveltan {

// The error sound: five times 700 Hz then 475 Hz for 25 ms each, then silence (250 ms in all).
void Beep(Console& console);

// Writes the text, then a line end.
void WriteLine(Console& console, std::string_view text);

// Writes the text black on light grey, then returns to light grey on black.
void WriteHighlighted(Console& console, std::string_view text);

// Writes the text centred on the cursor's row, without a line end. The column is
// (80 - length) div 2; for 79 or 80 characters that is column 0, the move is not made and the text
// is written from wherever the cursor stands.
void WriteCentered(Console& console, std::string_view text);

// One piece of an answer prompt: plain text in low intensity, a highlighted answer letter, or a
// line end inside the prompt.
struct Fragment {
  enum Kind { Low, High, LineEnd } kind;
  std::string_view text;
};
inline Fragment Low(std::string_view text) { return {Fragment::Low, text}; }
inline Fragment High(std::string_view text) { return {Fragment::High, text}; }
inline Fragment NewLine() { return {Fragment::LineEnd, {}}; }

// Writes the prompt, then reads keys until one of the offered letters (in either case) is typed.
// Every key read is stored upper-cased in `answer` at once; a refused key only beeps. The accepted
// letter is written, then a line end.
void AskAnswer(Console& console, std::initializer_list<Fragment> prompt, std::string_view letters, char& answer);

// Writes the fragments of a prompt, as AskAnswer does before it reads.
void WriteFragments(Console& console, std::initializer_list<Fragment> prompt);

}  // namespace orveltan
