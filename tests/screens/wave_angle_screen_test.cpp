// Menu choice W through the scripted console: the questions, the result line and where each answer
// of the repeat question comes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locations/program_state.h"
#include "screens/screens.h"
#include "support/scripted_console.h"

namespace orveltan::testing {
namespace {

const std::string Heading = "PROCEDURE TO CALCULATE WAVE ANGLES FOR 1-HOP PATHS";
const std::string Repeat1 = "Change distance/height units, repeat with new height for Same path length,";
// The trailing blank belongs to the constant, so Repeat2 + "S" is the row with that key echoed
// after the question.
const std::string Repeat2 = "   Different length, or Quit to main menu (C/S/D/Q)? ";

// Runs the screen alone; false when it waited for a key the script lacks.
bool RunWave(ScriptedConsole& s, ProgramState& state) {
  return RunProcedure([&] { WaveAngleScreen(s.console, state); }).Returned();
}

TEST(WaveAngleScreenTest, FullPassRowByRow) {
  // The first M answers the unit question for the path and the second the one for the height. Each
  // number needs its Enter, while Q acts as a single key.
  ScriptedConsole s("MM900\n250\nQ");
  ProgramState state;
  ASSERT_TRUE(RunWave(s, state));
  // Only the answer letters of the repeat question are bright, "   D" with its blanks.
  EXPECT_EQ(s.Picture(1, 17), R"(
PROCEDURE TO CALCULATE WAVE ANGLES FOR 1-HOP PATHS

For the path length:
Will you be entering distances in statute Miles, Nautical miles, or
                                          ^      ^
   Kilometers (M/N/K)? M
^^^^

For the layer height:
Will you be entering distances in statute Miles, Nautical miles, or
                                          ^      ^
   Kilometers (M/N/K)? M
^^^^

Great-circle distance (statute miles)? 900
Layer height (statute miles)? 250
Radiation angle is 25.0 degrees

Change distance/height units, repeat with new height for Same path length,
^                                                        ^
   Different length, or Quit to main menu (C/S/D/Q)? Q
^^^^                    ^

)");
  // Row 17 stays empty after the answer, so the screen returns with the cursor at the start of row
  // 18 and the dialogue still displayed.
  EXPECT_EQ(s.screen.CursorColumn(), 1);
  EXPECT_EQ(s.screen.CursorRow(), 18);
  EXPECT_EQ(state.AnswerKey, 'Q');
  EXPECT_EQ(state.DistanceUnit, Unit::StatuteMiles);
  EXPECT_EQ(state.Distance, 900);
  EXPECT_EQ(s.Beeps(), 0);
}

TEST(WaveAngleScreenTest, AnswerSAsksOnlyTheHeightThreeTimes) {
  // K for the path and M for the height must survive each S. The last S has no number after it, so
  // the run stops at the height question and RunWave gives false.
  ScriptedConsole s("KM1448.41\n250\nS20\nS0\nS");
  ProgramState state;
  // With height 0 the ray follows the chord, which dips below level by a quarter of the path's
  // arc: 900 / 69.0826 is 13.03 degrees, a quarter of that is 3.26, shown as -3.3.
  ASSERT_FALSE(RunWave(s, state));
  // 1448.41 km is 900 statute miles: the path and its unit stay.
  EXPECT_EQ(s.TextUpToCursor(13), R"(
Layer height (statute miles)? 20
Radiation angle is -0.7 degrees

Change distance/height units, repeat with new height for Same path length,
   Different length, or Quit to main menu (C/S/D/Q)? S

Layer height (statute miles)? 0
Radiation angle is -3.3 degrees

Change distance/height units, repeat with new height for Same path length,
   Different length, or Quit to main menu (C/S/D/Q)? S

Layer height (statute miles)?
)");
  // The question and its blank fill 30 columns, so typing starts in column 31.
  EXPECT_EQ(s.screen.CursorColumn(), 31);
  std::string dump = s.screen.Dump();
  // Five rows have scrolled off by now, which moves the first question from row 11 to row 6, still
  // inside the dump. A second asking would make find and rfind differ.
  EXPECT_EQ(dump.find("Great-circle"), dump.rfind("Great-circle"));  // asked on the first pass only
}

TEST(WaveAngleScreenTest, AnswerDAsksLengthAndHeightWithTheSameUnits) {
  // After D the numbers follow at once, still in kilometres for the path and statute miles for the
  // height. Taken as miles, 500 would give about 19.7 degrees instead of 31.3.
  ScriptedConsole s("KM900\n250\nD500\n100\nQ");
  ProgramState state;
  ASSERT_TRUE(RunWave(s, state));
  EXPECT_EQ(s.TextUpToCursor(10), R"(
   Different length, or Quit to main menu (C/S/D/Q)? D

Great-circle distance (kilometers)? 500
Layer height (statute miles)? 100
Radiation angle is 31.3 degrees

Change distance/height units, repeat with new height for Same path length,
   Different length, or Quit to main menu (C/S/D/Q)? Q


)");
}

TEST(WaveAngleScreenTest, AnswerCAsksBothUnitsAgainWithoutTheHeading) {
  ScriptedConsole s("MM900\n250\nCKM800\n200\nQ");
  ProgramState state;
  ASSERT_TRUE(RunWave(s, state));
  EXPECT_EQ(s.TextUpToCursor(18), R"(
   Different length, or Quit to main menu (C/S/D/Q)? C

For the path length:
Will you be entering distances in statute Miles, Nautical miles, or
   Kilometers (M/N/K)? K

For the layer height:
Will you be entering distances in statute Miles, Nautical miles, or
   Kilometers (M/N/K)? M

Great-circle distance (kilometers)? 800
Layer height (statute miles)? 200
Radiation angle is 36.3 degrees

Change distance/height units, repeat with new height for Same path length,
   Different length, or Quit to main menu (C/S/D/Q)? Q


)");
  // The state holds the unit of the path, K, although the height's M was answered after it.
  EXPECT_EQ(state.DistanceUnit, Unit::Kilometres);
  // Eight rows have scrolled off, the first heading among them, so a heading found here could only
  // have been written after C.
  EXPECT_EQ(s.screen.Dump().find(Heading), std::string::npos);
}

TEST(WaveAngleScreenTest, RefusedNumberIsWipedAndTypedAgainInPlace) {
  ScriptedConsole s("MM9x0\n");
  ProgramState state;
  ASSERT_FALSE(RunWave(s, state));
  // The x refuses the whole line: the 9 and the 0 are not kept as 90.
  EXPECT_EQ(s.Beeps(), 1);
  EXPECT_EQ(s.Row(11), "Great-circle distance (statute miles)?");
  EXPECT_EQ(s.Row(12), "");
  // The question takes 39 columns with its blank. The cursor is back behind it on row 11, although
  // Enter was pressed.
  EXPECT_EQ(s.screen.CursorColumn(), 40);
  EXPECT_EQ(s.screen.CursorRow(), 11);

  ScriptedConsole again("MM9x0\n900\n250\nQ");
  ProgramState state2;
  ASSERT_TRUE(RunWave(again, state2));
  // The rows are those of a pass without a refusal, so the refused line used up none.
  EXPECT_EQ(again.Row(11), "Great-circle distance (statute miles)? 900");
  EXPECT_EQ(again.Row(13), "Radiation angle is 25.0 degrees");
}

// The height question is written and answered at once from the rest of the typed line.
TEST(WaveAngleScreenTest, TwoNumbersOnOneLineAnswerBothQuestions) {
  ScriptedConsole s("NN486.02 135\nQ");
  ProgramState state;
  ASSERT_TRUE(RunWave(s, state));
  EXPECT_EQ(s.Row(11), "Great-circle distance (nautical miles)? 486.02 135");
  // No Enter is typed at the height question, so the result shares its row and the repeat question
  // starts on row 14 instead of 15.
  EXPECT_EQ(s.Row(12), "Layer height (nautical miles)? Radiation angle is 26.5 degrees");
  EXPECT_EQ(s.Row(14), Repeat1);
}

TEST(WaveAngleScreenTest, LowerCaseAnswersAndRefusedKeys) {
  ScriptedConsole s("mm179\n1\nls500\nq");
  ProgramState state;
  ASSERT_TRUE(RunWave(s, state));
  EXPECT_EQ(s.Beeps(), 1);  // the l
  // The angle is about -0.008 degrees, and the minus sign survives rounding to one decimal.
  EXPECT_EQ(s.Row(13), "Radiation angle is -0.0 degrees");
  // The refused l leaves no mark before the S.
  EXPECT_EQ(s.Row(16), Repeat2 + "S");
  EXPECT_EQ(s.Row(18), "Layer height (statute miles)? 500");
  EXPECT_EQ(s.Row(19), "Radiation angle is 78.6 degrees");
  EXPECT_EQ(s.Row(22), Repeat2 + "Q");
  EXPECT_EQ(state.AnswerKey, 'Q');
}

// Path 0 under a layer of height 0 is level; numbers at the edge of the real range and a path of
// half the earth print as numbers, without a warning.
TEST(WaveAngleScreenTest, DegenerateInputsPrintNumbers) {
  ScriptedConsole nothing("MM0\n0\nQ");
  ProgramState state;
  ASSERT_TRUE(RunWave(nothing, state));
  EXPECT_EQ(nothing.Row(13), "Radiation angle is 0.0 degrees");

  ScriptedConsole s("MM1.7E308\n-1.7E308\nD12434.868\n250\nD-5\n1E300\nQ");
  ASSERT_TRUE(RunWave(s, state));
  std::string dump = s.screen.Dump();
  // "Value" opens the range-warning line, and "?\n" would be a row ending in a question with no
  // answer.
  for (const char* bad : {"nan", "inf", "?\n", "Value"}) EXPECT_EQ(dump.find(bad), std::string::npos) << bad;
  // Later passes scroll the screen, so the dump is searched instead of fixed rows. Each text spans
  // two rows to tie the angle to the height typed just above it.
  EXPECT_NE(dump.find("? -1.7E308\nRadiation angle is -65.1 degrees"), std::string::npos);
  // 12434.868 / 69.0826 is 180 degrees of arc.
  EXPECT_NE(dump.find("? 250\nRadiation angle is -43.2 degrees"), std::string::npos);  // half the earth
  // The negative path of -5 is accepted without a beep, and against so great a height the ray
  // points straight up.
  EXPECT_NE(dump.find("? 1E300\nRadiation angle is 90.0 degrees"), std::string::npos);
  EXPECT_EQ(s.Beeps(), 0);
}

}  // namespace
}  // namespace orveltan::testing
