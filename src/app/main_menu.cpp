// The main menu: four choices, read with an echo of every key before it is judged.
#include "app/program.h"
#include "console/prompts.h"

namespace orveltan {
namespace {

constexpr int MenuWidth = 68;
// The title with its two end pieces is 22 characters, so 23 + 22 + 23 gives the 68 of MenuWidth. A
// title of another length needs another count here, or the upper and lower rules differ in length.
constexpr int TitleRule = 23;  // ═ on each side of the menu title

}  // namespace

void MainMenu(Console& console, ProgramState& state) {
  console.ClearScreen();
  state.FrameLine.assign(TitleRule, '\xCD');
  state.FrameLine += "\xB5 ORVELTAN MAIN MENU \xC6";
  state.FrameLine.append(TitleRule, '\xCD');
  WriteLine(console, state.FrameLine);

  WriteFragments(console,
                 {Low("   B -- Calculate "), High("B"), Low("earings and distance"), NewLine(), Low("   L -- "),
                  High("L"), Low("ocate distant coordinates for a known bearing and distance"), NewLine(),
                  Low("   W -- Calculate propagation "), High("W"), Low("ave angle"), NewLine(), Low("   X -- E"),
                  High("X"), Low("it to DOS"), NewLine()});

  state.FrameLine.assign(MenuWidth, '\xCD');
  WriteLine(console, state.FrameLine);
  console.WriteLineEnd();
  console.WriteText("Your selection? ");

  // Taken right after the prompt, so that a rejected key can be wiped and the next one echoed in
  // the same place.
  const int column = console.CursorColumn();
  const int row = console.CursorRow();
  for (;;) {
    // Upper case comes before both the echo and the test, so 'b' shows as B and is accepted.
    state.AnswerKey = UpperCaseChar(static_cast<char>(console.GetKey()));
    console.WriteChar(state.AnswerKey);
    console.WriteLineEnd();
    if (state.AnswerKey == 'B' || state.AnswerKey == 'L' || state.AnswerKey == 'W' || state.AnswerKey == 'X') return;
    Beep(console);
    // The echo's line end has moved the cursor down a row; without going back, each wrong key
    // would leave its echo on the screen.
    console.MoveCursor(column, row);
    console.ClearToLineEnd();
  }
}

}  // namespace orveltan
