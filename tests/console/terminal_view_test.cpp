// The terminal face's view decisions, without a terminal: the rows shown in a short window, the
// colour pairs, blank cells and the prompt's row after the end.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "console/terminal_view.h"

namespace orveltan {
namespace {

// A screen whose rows are given by a mask, row 1 first: '#' a row with text, '<' and '>' a row
// whose only character is in column 1 or 80 ('>' not on row 25, where it would scroll), '.' a
// blank row; the cursor on row `cursor`.
Screen Rows(std::string_view mask, int cursor) {
  Screen screen;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] == '.') continue;
    screen.MoveCursor(mask[i] == '<' ? 1 : mask[i] == '>' ? Screen::Columns : 40, static_cast<int>(i) + 1);
    screen.Put('x');
  }
  screen.MoveCursor(1, cursor);
  return screen;
}

TEST(TerminalViewTest, RowsShownInAShortWindow) {
  struct Case {
    const char* what;
    std::string_view mask;  // rows 1-25
    int cursor;
    int shown;
    int top;
  } cases[] = {
      {"all fits", "#########################", 25, 25, 1},
      {"title page: blank row 25 goes first", "########################.", 24, 24, 1},
      {"full screen, cursor on the last row", "#########################", 25, 24, 2},
      {"full screen, cursor on row 1", "#########################", 1, 24, 1},
      {"menu: blank rows below the cursor go", "#########................", 8, 24, 1},
      {"blank top row goes before text below", ".########################", 12, 24, 2},
      {"both ends text: the farther one goes", "#########################", 20, 23, 3},
      {"both ends blank: the farther one goes", "...#################.....", 6, 20, 1},
      {"blank ends first, then text far from the cursor", "..######################.", 24, 20, 5},
      {"cursor's row stays even when blank", "#########################", 13, 1, 13},
      {"one row, blank screen", ".........................", 25, 1, 25},
      {"blank cursor row at the top stays", ".########################", 1, 5, 1},
      {"blank cursor row at the bottom stays", "########.................", 9, 8, 2},
      {"text in column 80 only is text", ">#######################<", 12, 24, 1},
      {"text in column 1 only is text", ">#######################<", 14, 24, 2},
      // A name search (heading, questions, seven matches, the instructions) in 80x12, the cursor
      // on the third match: the search questions, the whole list and the first instruction line.
      {"name search in 12 rows, cursor midway", "#.###..###.#######.##....", 14, 12, 9},
  };
  for (const Case& c : cases) EXPECT_EQ(ViewTop(Rows(c.mask, c.cursor), c.shown), c.top) << c.what;
}

TEST(TerminalViewTest, BlankCellsAndColourPairs) {
  struct CellCase {
    Cell cell;
    bool blank;
  } cells[] = {
      {{' ', 0x07}, true},  {{0x00, 0x0F}, true}, {{0xFF, 0x01}, true},
      {{' ', 0x70}, false}, {{'x', 0x07}, false}, {{0xDB, 0x00}, false},
  };
  for (const CellCase& c : cells) EXPECT_EQ(IsBlankCell(c.cell), c.blank) << int(c.cell.ch) << "/" << int(c.cell.attr);

  // The colours by name: DOS numbers them black, blue, green, cyan, red, magenta, brown, light
  // grey (8-15 the bright ones); ANSI terminals black, red, green, yellow, blue, magenta, cyan,
  // white (SGR 30-37), showing DOS brown as their yellow.
  enum : short { AnsiBlack, AnsiRed, AnsiGreen, AnsiYellow, AnsiBlue, AnsiMagenta, AnsiCyan, AnsiWhite };
  struct ColourCase {
    const char* name;
    int dos;
    short ansi;
  } colours[] = {
      {"black", 0, AnsiBlack},     {"blue", 1, AnsiBlue},        {"green", 2, AnsiGreen},
      {"cyan", 3, AnsiCyan},       {"red", 4, AnsiRed},          {"magenta", 5, AnsiMagenta},
      {"brown", 6, AnsiYellow},    {"light grey", 7, AnsiWhite}, {"dark grey", 8, AnsiBlack},
      {"light blue", 9, AnsiBlue}, {"light red", 12, AnsiRed},   {"yellow", 14, AnsiYellow},
      {"white", 15, AnsiWhite},
  };
  for (const ColourCase& c : colours) EXPECT_EQ(AnsiColour(c.dos), c.ansi) << c.name;

  struct PairCase {
    int fg, bg;
    bool sixteen;
    short pair;
  } pairs[] = {
      {7, 0, true, 0},   {7, 0, false, 0},  {15, 0, true, 8},  {15, 0, false, 0},
      {0, 7, true, 119}, {0, 7, false, 63}, {14, 1, true, 25}, {14, 1, false, 9},
  };
  for (const PairCase& c : pairs) EXPECT_EQ(ColourPair(c.fg, c.bg, c.sixteen), c.pair) << c.fg << "/" << c.bg;
  // Every combination has its own pair, within what the terminal offers.
  for (bool sixteen : {false, true}) {
    std::set<short> seen;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < (sixteen ? 16 : 8); ++fg) seen.insert(ColourPair(fg, bg, sixteen));
    EXPECT_EQ(seen.size(), sixteen ? 128u : 64u);
    EXPECT_EQ(*seen.rbegin(), sixteen ? 127 : 63);
  }
}

TEST(TerminalViewTest, PromptRowAfterTheEnd) {
  struct Case {
    const char* what;
    std::string_view mask;
    int cursor, top, shown, lines;
    PromptPlace place;
  } cases[] = {
      {"below the cursor's row", "#######..................", 8, 1, 25, 25, {7, false}},
      {"below the last row with text", "################.........", 3, 1, 25, 25, {16, false}},
      {"full screen: a line end below the last row", "#########################", 25, 1, 25, 25, {24, true}},
      {"larger terminal: the row below", "#########################", 25, 1, 25, 40, {25, false}},
      {"short window, view from row 2", "#########################", 25, 2, 24, 24, {23, true}},
      {"short window, blank rows hidden", "######...................", 7, 1, 24, 24, {6, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlacePrompt(PromptRow(Rows(c.mask, c.cursor), c.top, c.shown), c.lines), c.place) << c.what;
}

}  // namespace
}  // namespace orveltan
