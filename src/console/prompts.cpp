// Beep, lines, centred and highlighted text, and answer prompts.
#include "console/prompts.h"

namespace orveltan {

namespace {
// Everything here works through Console calls and keeps no state of its own. AskAnswer draws its
// question with WriteFragments, then loops on GetKey, with Beep for each refused key. Colours and
// intensity go back to fixed values afterwards, not to what the caller had set.
constexpr int BeepHighHertz = 700;
constexpr int BeepLowHertz = 475;
constexpr int BeepStepMs = 25;
constexpr int BeepRepeats = 5;
}  // namespace

void Beep(Console& console) {
  for (int i = 0; i < BeepRepeats; ++i) {
    console.ToneOn(BeepHighHertz);
    console.Pause(BeepStepMs);
    console.ToneOn(BeepLowHertz);
    console.Pause(BeepStepMs);
  }
  console.ToneOff();
}

void WriteLine(Console& console, std::string_view text) {
  console.WriteText(text);
  console.WriteLineEnd();
}

void WriteHighlighted(Console& console, std::string_view text) {
  console.SetForeground(Black);
  console.SetBackground(LightGrey);
  console.WriteText(text);
  console.SetForeground(LightGrey);
  console.SetBackground(Black);
}

void WriteCentered(Console& console, std::string_view text) {
  // The cast keeps the subtraction signed, so a text over 80 characters cannot wrap to a huge
  // column. Ten characters give (80 - 10) / 2 = 35 and fill columns 35 to 44.
  int column = (Screen::Columns - static_cast<int>(text.size())) / 2;
  console.MoveCursor(column, console.CursorRow());
  console.WriteText(text);
}

void WriteFragments(Console& console, std::initializer_list<Fragment> prompt) {
  for (const Fragment& f : prompt) {
    switch (f.kind) {
      case Fragment::Low: console.WriteText(f.text); break;
      case Fragment::High:
        console.SetHighIntensity();
        console.WriteText(f.text);
        console.SetLowIntensity();
        break;
      case Fragment::LineEnd: console.WriteLineEnd(); break;
    }
  }
}

void AskAnswer(Console& console, std::initializer_list<Fragment> prompt, std::string_view letters, char& answer) {
  WriteFragments(console, prompt);
  for (;;) {
    answer = UpperCaseChar(static_cast<char>(console.GetKey()));
    // The key is already upper-cased, so `letters` must hold capitals. A zero, which comes first
    // for an extended key, is refused before the search.
    if (answer != '\0' && letters.find(answer) != std::string_view::npos) break;
    Beep(console);
  }
  console.WriteChar(answer);
  console.WriteLineEnd();
}

}  // namespace orveltan
