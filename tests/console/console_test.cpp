// The screen model, the typed-line buffer and the number token, through the scripted console.
#include <gtest/gtest.h>

#include "console/numeric_entry.h"
#include "console/prompts.h"
#include "support/scripted_console.h"

namespace orveltan::testing {
namespace {

TEST(ScreenTest, WrapScrollClearAndMoves) {
  Screen screen;
  screen.MoveCursor(79, 1);
  for (char c : std::string("abc")) screen.Put(static_cast<unsigned char>(c));
  EXPECT_EQ(screen.At(80, 1).ch, 'b');
  EXPECT_EQ(screen.At(1, 2).ch, 'c');
  EXPECT_EQ(screen.CursorColumn(), 2);
  EXPECT_EQ(screen.CursorRow(), 2);

  // A write in the bottom right corner scrolls at once.
  screen.MoveCursor(80, 25);
  screen.Put('z');
  EXPECT_EQ(screen.At(80, 24).ch, 'z');
  EXPECT_EQ(screen.At(1, 1).ch, 'c');
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 25);

  screen.LineEnd();  // on the bottom row: scrolls again
  EXPECT_EQ(screen.At(80, 23).ch, 'z');
  EXPECT_EQ(screen.CursorRow(), 25);

  for (auto [column, row] : {std::pair{0, 5}, {81, 5}, {5, 0}, {5, 26}}) {
    screen.MoveCursor(column, row);
    EXPECT_EQ(screen.CursorColumn(), 1);
    EXPECT_EQ(screen.CursorRow(), 25);
  }

  screen.MoveCursor(1, 1);
  for (char c : std::string("abcd")) screen.Put(static_cast<unsigned char>(c));
  screen.MoveCursor(3, 1);
  screen.SetAttribute(0x70);
  screen.ClearToLineEnd();
  EXPECT_EQ(screen.TrimmedRow(1), "ab");
  EXPECT_EQ(screen.At(3, 1).attr, 0x70);
  EXPECT_EQ(screen.At(2, 1).attr, 0x07);
  EXPECT_EQ(screen.CursorColumn(), 3);
}

TEST(ScreenTest, RowsScrolledOffAreKeptForAWhile) {
  Screen screen;
  // Row n of the text holds n in column 1 and an attribute of its own.
  const int rows = Screen::Rows + Screen::HeldScrolledRows + 5;
  for (int n = 1; n <= rows; ++n) {
    screen.SetAttribute(static_cast<unsigned char>(n & 0x7F));
    screen.Put(static_cast<unsigned char>(n));
    screen.LineEnd();
  }
  const std::uint64_t scrolls = screen.Scrolls();
  ASSERT_EQ(scrolls, static_cast<std::uint64_t>(rows - Screen::Rows + 1));
  // Scroll number k took text row k off the top, its cells as they were.
  for (std::uint64_t k = scrolls - Screen::HeldScrolledRows + 1; k <= scrolls; ++k) {
    const Cell* row = screen.ScrolledOffRow(k);
    ASSERT_NE(row, nullptr) << k;
    EXPECT_EQ(row[0], (Cell{static_cast<unsigned char>(k), static_cast<unsigned char>(k & 0x7F)})) << k;
    EXPECT_EQ(row[Screen::Columns - 1].ch, ' ') << k;
  }
  for (std::uint64_t k : {std::uint64_t{0}, scrolls - Screen::HeldScrolledRows, scrolls + 1})
    EXPECT_EQ(screen.ScrolledOffRow(k), nullptr) << k;
  // The screen goes on from the row after the last one scrolled off.
  EXPECT_EQ(screen.At(1, 1).ch, static_cast<unsigned char>(scrolls + 1));
}

TEST(ConsoleTest, AttributesAndBellCharacter) {
  ScriptedConsole s;
  Console& c = s.console;
  c.SetHighIntensity();
  c.WriteText("A\aB");
  c.SetBackground(7);
  c.SetForeground(0);
  c.WriteText("C");
  c.SetLowIntensity();
  EXPECT_EQ(s.Picture(1, 1), R"(
ABC
^^#
)");
  EXPECT_EQ(s.speaker.bells, 1);
  EXPECT_EQ(s.screen.Attribute(), 0x70);
  c.ClearScreen();
  EXPECT_EQ(s.screen.At(80, 25).attr, 0x70);
}

TEST(ConsoleTest, LineEditingEchoBackspaceEsc) {
  ScriptedConsole s("ab{BS}c{Esc}xy{Home}z\n");
  s.console.WriteText("? ");
  EXPECT_EQ(s.console.ReadLineText(48), "xyz");
  EXPECT_EQ(s.Row(1), "? xyz");
  EXPECT_EQ(s.screen.CursorRow(), 2);
  EXPECT_EQ(s.screen.CursorColumn(), 1);
}

TEST(ConsoleTest, BackspaceAcrossAWrappedEcho) {
  ScriptedConsole s(std::string(80, 'x') + "y{BS}{BS}\n");
  EXPECT_EQ(s.console.ReadLineText(200), std::string(79, 'x'));
  EXPECT_EQ(s.Row(1), std::string(79, 'x'));
  EXPECT_EQ(s.Row(2), "");
}

TEST(ConsoleTest, TypedLineHoldsAtMost126Characters) {
  ScriptedConsole s(std::string(130, '7') + "\n");
  EXPECT_EQ(s.console.ReadLineText(200), std::string(126, '7'));
  EXPECT_EQ(s.speaker.bells, 4);
}

TEST(ConsoleTest, ReadLineTextCutsAndDropsTheRest) {
  ScriptedConsole s("41.93123N\nnext\n");
  EXPECT_EQ(s.console.ReadLineText(7), "41.9312");
  EXPECT_EQ(s.console.ReadLineText(7), "next");
}

TEST(ConsoleTest, TokensShareALineAndLeaveItsEndPending) {
  ScriptedConsole s("  12.5 -3e2\n\n7\nrest\n");
  Console& c = s.console;
  EXPECT_DOUBLE_EQ(c.ReadRealToken(), 12.5);
  EXPECT_EQ(c.TakeResultCode(), 0);
  EXPECT_DOUBLE_EQ(c.ReadRealToken(), -300);
  EXPECT_EQ(c.TakeResultCode(), 0);
  // Line ends and an empty line are skipped on the way to the next token.
  EXPECT_DOUBLE_EQ(c.ReadRealToken(), 7);
  // The line end after 7 is still pending: the text read gets the empty rest of that line.
  EXPECT_EQ(c.ReadLineText(48), "");
  EXPECT_EQ(c.ReadLineText(48), "rest");
}

TEST(ConsoleTest, RefusedTokenGivesZeroAndACodeThatReadingClears) {
  ScriptedConsole s("12abc\n");
  EXPECT_EQ(s.console.ReadRealToken(), 0.0);
  EXPECT_NE(s.console.TakeResultCode(), 0);
  EXPECT_EQ(s.console.TakeResultCode(), 0);
}

TEST(ConsoleTest, RuntimeErrorWritesItsNumberAndEnds) {
  ScriptedConsole s;
  try {
    s.console.RuntimeError(DiskReadError);
    FAIL();
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 100);
  }
  EXPECT_EQ(s.Row(1), "Runtime error 100");
}

TEST(PromptsTest, WriteCenteredColumns) {
  struct Case {
    std::size_t length;
    int column;  // where the text starts; 0 means where the cursor stood
  } cases[] = {{52, 14}, {15, 32}, {24, 28}, {40, 20}, {29, 25}, {1, 39}, {78, 1}, {79, 0}, {80, 0}};
  for (const Case& c : cases) {
    ScriptedConsole s;
    s.console.MoveCursor(5, 3);
    WriteCentered(s.console, std::string(c.length, '#'));
    int start = c.column == 0 ? 5 : c.column;
    EXPECT_EQ(s.screen.RowText(3).find('#') + 1, static_cast<std::size_t>(start)) << c.length;
  }
}

TEST(PromptsTest, BeepSoundsFiveTonePairs) {
  ScriptedConsole s;
  Beep(s.console);
  std::vector<std::string> expected;
  for (int i = 0; i < 5; ++i) expected.insert(expected.end(), {"tone 700", "pause 25", "tone 475", "pause 25"});
  expected.push_back("off");
  EXPECT_EQ(s.speaker.events, expected);
}

TEST(PromptsTest, AskAnswerHighlightsRefusesAndEchoesTheCapital) {
  ScriptedConsole s("x{Enter}7{Up}q");
  char answer = '\0';
  WriteFragments(s.console, {Low("First line"), NewLine()});
  AskAnswer(s.console, {Low("Repeat from "), High("S"), Low("ame, or "), High("Q"), Low("uit (S/Q)? ")}, "SQ", answer);
  EXPECT_EQ(answer, 'Q');
  EXPECT_EQ(s.Picture(1, 2), R"(
First line
Repeat from Same, or Quit (S/Q)? Q
            ^        ^
)");
  EXPECT_EQ(s.Beeps(), 5);  // x, Enter, 7, and both halves of Up
  EXPECT_EQ(s.screen.CursorRow(), 3);
}

TEST(PromptsTest, ExtendedKeyCodeCanAnswer) {
  ScriptedConsole s("{PgDn}");  // 0 then 81, the letter Q
  char answer = '\0';
  AskAnswer(s.console, {Low("? ")}, "SDQ", answer);
  EXPECT_EQ(answer, 'Q');
  EXPECT_EQ(s.Beeps(), 1);
}

TEST(NumericEntryTest, RetryInPlaceAndTwoNumbersOnALine) {
  ScriptedConsole s(".5\n12abc\n1E2 250\n");
  s.console.WriteText("Length? ");
  double length = -1, height = -1;
  ReadNumber(s.console, length);
  EXPECT_EQ(length, 100);
  EXPECT_EQ(s.Beeps(), 2);
  EXPECT_EQ(s.Row(1), "Length? 1E2 250");
  s.console.WriteText("Height? ");
  ReadNumber(s.console, height);  // answered by the rest of the line, without a key
  EXPECT_EQ(height, 250);
  EXPECT_EQ(s.keys.Remaining(), 0u);
}

TEST(NumericEntryTest, ARefusedEntryIsWipedWithTheRowsItWrappedOnto) {
  ScriptedConsole s(std::string(120, 'x') + "\n7\n");
  s.console.WriteText("Length? ");
  double length = 0;
  ReadNumber(s.console, length);
  EXPECT_EQ(length, 7);
  EXPECT_EQ(s.Beeps(), 1);
  EXPECT_EQ(s.Row(1), "Length? 7");
  EXPECT_EQ(s.Row(2), "");
  EXPECT_EQ(s.Row(3), "");
}

TEST(NumericEntryTest, EmptyLineMovesOnWithoutABeep) {
  ScriptedConsole s("\n42\n");
  s.console.WriteText("Bearing (degrees)? ");
  double bearing = 0;
  ReadNumber(s.console, bearing);
  EXPECT_EQ(bearing, 42);
  EXPECT_EQ(s.Beeps(), 0);
  EXPECT_EQ(s.Row(1), "Bearing (degrees)?");
  EXPECT_EQ(s.Row(2), "42");
}

TEST(NumericEntryTest, RefusedEntryOnTheBottomRowIsRetypedOnRow24) {
  ScriptedConsole s("x\n42\n");
  s.console.MoveCursor(1, 25);
  s.console.WriteText("Bearing (degrees)? ");
  double bearing = 0;
  ReadNumber(s.console, bearing);
  EXPECT_EQ(bearing, 42);
  EXPECT_EQ(s.Beeps(), 1);
  // The line end of the refused entry scrolled the prompt to row 24, where 42 was typed.
  EXPECT_EQ(s.Row(24), "Bearing (degrees)? 42");
  EXPECT_EQ(s.Row(25), "");
}

}  // namespace
}  // namespace orveltan::testing
