// The start sequence, the title and help page, and the main menu, through the scripted console.
#include <gtest/gtest.h>

#include "support/program_script.h"

namespace orveltan::testing {
namespace {

TEST(ProgramTest, TitleAndHelpPage) {
  ScriptedConsole s;
  EXPECT_THROW(RunScript(s), ScriptExhausted);
  EXPECT_EQ(s.Picture(1, 25), R"(
             ╔══════════════════════════════════════════════════╗
             ║                                                  ║
             ║                 O R V E L T A N                  ║
             ║                                                  ║
             ╟──────────────────────────────────────────────────╢
             ║                                                  ║
             ║     Great Circle and Wave Angle Calculations     ║
             ║          Rev. 0.9  (Beta Test Version)           ║
             ║                                                  ║
             ║                                                  ║
             ║                                                  ║
             ║                                                  ║
             ╚══════════════════════════════════════════════════╝

Coordinates may either be read from the data file ORVELTAN.DAT or entered
   at the keyboard.  If at the keyboard, enter all values as degrees and
   decimals, followed immediately by N, E, S or W (no space).
      >>>> Example: 41.93N <<<<

   NOTE: If you enter a value less than 1, precede the
   decimal point with a 0.
      >>>> Example: 0.18E <<<<

                           Press a key to continue

)");
  EXPECT_EQ(s.screen.CursorColumn(), 52);
  EXPECT_EQ(s.screen.CursorRow(), 24);
}

// Only the letter that begins each word is bright.
TEST(ProgramTest, MenuRowsBrightLettersAndCursor) {
  ScriptedConsole s("{Enter}");
  EXPECT_THROW(RunScript(s), ScriptExhausted);
  EXPECT_EQ(s.Picture(1, 9), R"(
═══════════════════════╡ ORVELTAN MAIN MENU ╞═══════════════════════
   B -- Calculate Bearings and distance
                  ^
   L -- Locate distant coordinates for a known bearing and distance
        ^
   W -- Calculate propagation Wave angle
                              ^
   X -- EXit to DOS
         ^
════════════════════════════════════════════════════════════════════

Your selection?

)");
  EXPECT_EQ(s.screen.CursorColumn(), 17);
  EXPECT_EQ(s.screen.CursorRow(), 8);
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

// Two screens reached from the menu, left with Q, and the menu ended with X.
TEST(LocateScreenTest, FromTheMenuAndBack) {
  ScriptedConsole s(" LMK0N\n0W\n0\n0\nQX");
  EXPECT_EQ(RunScript(s), 0);
  EXPECT_EQ(s.Row(8), "Your selection? X");
}

TEST(WaveAngleScreenTest, FromTheMenuAndBack) {
  ScriptedConsole s(" WMM900\n250\nQX");
  EXPECT_EQ(RunScript(s), 0);
  EXPECT_EQ(s.Row(8), "Your selection? X");
}

}  // namespace
}  // namespace orveltan::testing
