// The framed title screen and the help page on typing coordinates.
#include <string_view>

#include "app/program.h"
#include "console/prompts.h"

namespace orveltan {
namespace {

constexpr int FrameWidth = 50;  // blanks or rule characters between the frame's two sides

struct FrameKind {
  char left, fill, right;
};
// One byte is one screen column in these box characters, so the length of a frame line is also its
// width.
constexpr FrameKind Top{'\xC9', '\xCD', '\xBB'};
constexpr FrameKind Side{'\xBA', ' ', '\xBA'};
constexpr FrameKind Divider{'\xC7', '\xC4', '\xB6'};
constexpr FrameKind Bottom{'\xC8', '\xCD', '\xBC'};

struct TitleRow {
  FrameKind frame;
  std::string_view text;
};
// Thirteen rows, and TitleScreen adds a blank one to make 14. A text must fit in FrameWidth or it
// overwrites the sides; the longest here has 40 characters.
constexpr TitleRow TitleRows[] = {
    {Top, ""},
    {Side, ""},
    {Side, "O R V E L T A N"},
    {Side, ""},
    {Divider, ""},
    {Side, ""},
    {Side, "Great Circle and Wave Angle Calculations"},
    {Side, "Rev. 0.9  (Beta Test Version)"},
    {Side, ""},
    {Side, ""},
    {Side, ""},
    {Side, ""},
    {Bottom, ""},
};

}  // namespace

void MakeFrameLine(ProgramState& state, char left, int count, char fill, char right) {
  state.FrameLine.assign(1, left);
  // A zero or negative count gives just the two sides; cast unchecked, a negative one would become
  // a huge length.
  if (count > 0) state.FrameLine.append(static_cast<std::size_t>(count), fill);
  state.FrameLine.push_back(right);
  // Cut to 80 characters from the right: a count of 78 just fits, while 79 makes 81 and loses the
  // right side.
  if (state.FrameLine.size() > 80) state.FrameLine.resize(80);
}

void TitleScreen(Console& console, ProgramState& state) {
  console.SetLowIntensity();
  console.ClearScreen();
  for (const TitleRow& row : TitleRows) {
    MakeFrameLine(state, row.frame.left, FrameWidth, row.frame.fill, row.frame.right);
    WriteCentered(console, state.FrameLine);
    // Centred over the frame line already on this row, so it replaces only blanks in the middle;
    // written first, it would be covered by the frame.
    if (!row.text.empty()) WriteCentered(console, row.text);
    console.WriteLineEnd();
  }
  console.WriteLineEnd();
}

}  // namespace orveltan
