// The start sequence, the title and help page, and the main menu, through the scripted console.
#include <gtest/gtest.h>

#include "app/program.h"
#include "support/scripted_console.h"

namespace orveltan::testing {
namespace {

TEST(ProgramTest, TitleAndHelpPageRowByRow) {
  ScriptedConsole s;
  EXPECT_THROW(RunScript(s), ScriptExhausted);
  const std::string top = "\xC9" + std::string(50, '\xCD') + "\xBB";
  const std::string side = "\xBA" + std::string(50, ' ') + "\xBA";
  const std::string bottom = "\xC8" + std::string(50, '\xCD') + "\xBC";
  const std::string pad(13, ' ');
  EXPECT_EQ(s.Row(1), pad + top);
  EXPECT_EQ(s.Row(2), pad + side);
  EXPECT_EQ(s.Row(3), pad + "\xBA" + std::string(17, ' ') + "O R V E L T A N" + std::string(18, ' ') + "\xBA");
  EXPECT_EQ(s.Row(5), pad + "\xC7" + std::string(50, '\xC4') + "\xB6");
  EXPECT_EQ(s.screen.RowText(7).substr(19, 40), "Great Circle and Wave Angle Calculations");
  EXPECT_EQ(s.screen.RowText(8).substr(24, 29), "Rev. 0.9  (Beta Test Version)");
  EXPECT_EQ(s.Row(13), pad + bottom);
  EXPECT_EQ(s.Row(14), "");
  EXPECT_EQ(s.Row(15), "Coordinates may either be read from the data file ORVELTAN.DAT or entered");
  EXPECT_EQ(s.Row(18), "      >>>> Example: 41.93N <<<<");
  EXPECT_EQ(s.Row(19), "");
  EXPECT_EQ(s.Row(22), "      >>>> Example: 0.18E <<<<");
  EXPECT_EQ(s.Row(24), std::string(27, ' ') + "Press a key to continue");
  EXPECT_EQ(s.screen.CursorColumn(), 52);
  EXPECT_EQ(s.screen.CursorRow(), 24);
  EXPECT_EQ(s.screen.At(1, 1).attr, 0x07);
}

TEST(ProgramTest, MenuRowsHighlightAndCursor) {
  ScriptedConsole s("{Enter}");
  EXPECT_THROW(RunScript(s), ScriptExhausted);
  const std::string rule(23, '\xCD');
  EXPECT_EQ(s.Row(1), rule + "\xB5 ORVELTAN MAIN MENU \xC6" + rule);
  EXPECT_EQ(s.Row(2), "   B -- Calculate Bearings and distance");
  EXPECT_EQ(s.Row(3), "   L -- Locate distant coordinates for a known bearing and distance");
  EXPECT_EQ(s.Row(4), "   W -- Calculate propagation Wave angle");
  EXPECT_EQ(s.Row(5), "   X -- EXit to DOS");
  EXPECT_EQ(s.Row(6), std::string(68, '\xCD'));
  EXPECT_EQ(s.Row(7), "");
  EXPECT_EQ(s.Row(8), "Your selection?");
  EXPECT_EQ(s.screen.CursorColumn(), 17);
  EXPECT_EQ(s.screen.CursorRow(), 8);
  // Only the letter that begins each word is bright.
  struct Bright { int column, row; } bright[] = {{19, 2}, {9, 3}, {31, 4}, {10, 5}};
  for (auto b : bright) EXPECT_EQ(s.screen.At(b.column, b.row).attr, 0x0F) << b.column << "," << b.row;
  EXPECT_EQ(s.screen.At(4, 2).attr, 0x07);
  EXPECT_EQ(s.screen.At(20, 2).attr, 0x07);
  EXPECT_EQ(s.screen.At(9, 5).attr, 0x07);
}

TEST(ProgramTest, XEndsWithStatusZeroAndLeavesTheMenu) {
  for (const char* keys : {" X", " x", "{Esc}X", "{Enter}x"}) {
    ScriptedConsole s(keys);
    EXPECT_EQ(RunScript(s), 0) << keys;
    EXPECT_EQ(s.Row(8), "Your selection? X") << keys;
    EXPECT_EQ(s.screen.CursorColumn(), 1);
    EXPECT_EQ(s.screen.CursorRow(), 9);
    EXPECT_EQ(s.Beeps(), 0);
  }
}

TEST(ProgramTest, RefusedMenuKeysBeepAndAreErased) {
  ScriptedConsole s(" 7q{Enter}{Esc}");
  EXPECT_THROW(RunScript(s), ScriptExhausted);
  EXPECT_EQ(s.Beeps(), 4);
  EXPECT_EQ(s.Row(8), "Your selection?");
  EXPECT_EQ(s.Row(9), "");
  EXPECT_EQ(s.screen.CursorColumn(), 17);
  EXPECT_EQ(s.screen.CursorRow(), 8);
}

TEST(ProgramTest, RefusedKeyIsVisibleUntilTheBeepEnds) {
  // The beep's first tone comes after the key was written at 17,8.
  struct Probe : RecordingSpeaker {
    const Screen* screen = nullptr;
    std::string seen;
    void ToneOn(int hz) override {
      if (seen.empty()) seen = screen->TrimmedRow(8);
      RecordingSpeaker::ToneOn(hz);
    }
  } probe;
  Screen screen;
  probe.screen = &screen;
  ScriptedKeyboard keys;
  keys.Add(" 5X");
  Console console(screen, keys, probe);
  EXPECT_EQ(RunProgram(console), 0);
  EXPECT_EQ(probe.seen, "Your selection? 5");
}

TEST(ProgramTest, ExtendedKeysArriveAsTwoKeys) {
  // F8 at the help page: 0 continues, 66 ('B') is the menu's first key.
  ScriptedConsole f8("{F8}");
  EXPECT_THROW(RunScript(f8), ScriptExhausted);
  EXPECT_EQ(f8.Beeps(), 0);
  // Up at the menu: 0 and 72 ('H') are both refused.
  ScriptedConsole up(" {Up}X");
  EXPECT_EQ(RunScript(up), 0);
  EXPECT_EQ(up.Beeps(), 2);
  // Up at the help page: 0 continues, H is refused once.
  ScriptedConsole help("{Up}X");
  EXPECT_EQ(RunScript(help), 0);
  EXPECT_EQ(help.Beeps(), 1);
  // Shift+F5 (88, 'X') at the menu ends the program.
  ScriptedConsole sf5(" {S-F5}");
  EXPECT_EQ(RunScript(sf5), 0);
  EXPECT_EQ(sf5.Beeps(), 1);
}

}  // namespace
}  // namespace orveltan::testing
