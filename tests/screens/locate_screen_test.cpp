// Menu choice L through the scripted console, with the source typed at the keyboard: the questions,
// the result line and what each answer of the repeat question asks again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locations/program_state.h"
#include "screens/screens.h"
#include "support/scripted_console.h"

namespace orveltan::testing {
namespace {

const std::string Result = "Coordinates for the destination point are ";
const std::string Repeat2 = "   Same location, Different location, or Quit to main menu (C/S/D/Q)? ";

std::string Repeat1(const std::string& unitName) {
  return "Change distance units from " + unitName + " to something else, repeat from";
}

// Runs the screen alone; false when it waited for a key the script lacks.
bool RunLocate(ScriptedConsole& s, ProgramState& state) {
  state.AnswerKey = 'L';
  return RunProcedure([&] { LocateScreen(s.console, state); }).Returned();
}

TEST(LocateScreenTest, FirstPassAsksUnitThenSource) {
  ScriptedConsole s("KK33.9S\n18.4E\n300\n500\nQ");
  ProgramState state;
  ASSERT_TRUE(RunLocate(s, state));
  // The answer letters are bright, the unit name and the three blanks before S are not. GeodSolve
  // gives -31.566391828751211 13.828680908852551.
  EXPECT_EQ(s.Picture(1, 20), R"(
PROCEDURE TO LOCATE A DISTANT LATITUDE AND LONGITUDE

From a known point on the earth's surface (source latitude and longitude),
this procedure calculates the destination latitude and longitude for a
given great-circle bearing and distance.

Will you be entering distances in statute Miles, Nautical miles, or
                                          ^      ^
   Kilometers (M/N/K)? K
^^^^

Get source coordinates from data File or Keyboard (F/K)? K
                                 ^       ^
Source latitude? 33.9S
Source longitude? 18.4E

Bearing (degrees)? 300
Distance (kilometers)? 500
Coordinates for the destination point are 31.57S, 13.83E

Change distance units from kilometers to something else, repeat from
^
   Same location, Different location, or Quit to main menu (C/S/D/Q)? Q
   ^              ^                      ^

)");
  EXPECT_EQ(s.screen.CursorColumn(), 1);
  EXPECT_EQ(s.screen.CursorRow(), 20);
  EXPECT_EQ(state.AnswerKey, 'Q');
  EXPECT_NEAR(state.DstLat * 180 / 3.141592653589793, -31.566391828751211, 1E-9);
  EXPECT_NEAR(state.DstLon * 180 / 3.141592653589793, -13.828680908852551, 1E-9);
  EXPECT_EQ(s.Beeps(), 0);
}

TEST(LocateScreenTest, AnswerSTwiceKeepsTheSource) {
  ScriptedConsole s("MK0N\n0W\n0\n69.0826\nS90\n69.0826\nS180\n69.0826\nQ");
  ProgramState state;
  ASSERT_TRUE(RunLocate(s, state));
  EXPECT_EQ(s.TextUpToCursor(17), R"(
Coordinates for the destination point are 1.00N, 0.00W

Change distance units from statute miles to something else, repeat from
   Same location, Different location, or Quit to main menu (C/S/D/Q)? S
Bearing (degrees)? 90
Distance (statute miles)? 69.0826
Coordinates for the destination point are 0.00N, 1.00E

Change distance units from statute miles to something else, repeat from
   Same location, Different location, or Quit to main menu (C/S/D/Q)? S
Bearing (degrees)? 180
Distance (statute miles)? 69.0826
Coordinates for the destination point are 1.00S, 0.00W

Change distance units from statute miles to something else, repeat from
   Same location, Different location, or Quit to main menu (C/S/D/Q)? Q

)");
  EXPECT_EQ(state.SrcLat, 0);
  EXPECT_EQ(state.SrcLon, 0);
}

TEST(LocateScreenTest, AnswerDAsksTheSourceAgain) {
  ScriptedConsole s("NK0N\n0W\n0\n0\nDK5.81S\n1.41E\n0\n0\nQ");
  ProgramState state;
  ASSERT_TRUE(RunLocate(s, state));
  EXPECT_EQ(s.TextUpToCursor(12), R"(
   Same location, Different location, or Quit to main menu (C/S/D/Q)? D
Get source coordinates from data File or Keyboard (F/K)? K
Source latitude? 5.81S
Source longitude? 1.41E

Bearing (degrees)? 0
Distance (nautical miles)? 0
Coordinates for the destination point are 5.81S, 1.41E

Change distance units from nautical miles to something else, repeat from
   Same location, Different location, or Quit to main menu (C/S/D/Q)? Q

)");
}

// C, then K and S: the source stays and the kilometre length of a degree is used.
TEST(LocateScreenTest, AnswerCThenSChangesTheUnitOnly) {
  ScriptedConsole s("MK10N\n20W\n0\n69.0826\nCKCQS0\n111.1775\nQ");
  ProgramState state;
  ASSERT_TRUE(RunLocate(s, state));
  EXPECT_EQ(s.TextUpToCursor(14), R"(
Change distance units from statute miles to something else, repeat from
   Same location, Different location, or Quit to main menu (C/S/D/Q)? C

Will you be entering distances in statute Miles, Nautical miles, or
   Kilometers (M/N/K)? K

Repeat from Same or Different location (S/D)? S
Bearing (degrees)? 0
Distance (kilometers)? 111.1775
Coordinates for the destination point are 11.00N, 20.00W

Change distance units from kilometers to something else, repeat from
   Same location, Different location, or Quit to main menu (C/S/D/Q)? Q

)");
  EXPECT_EQ(s.Beeps(), 2);  // C and Q at the S/D question
  EXPECT_EQ(state.DistanceUnit, Unit::Kilometres);
}

TEST(LocateScreenTest, AnswerCThenDAsksUnitAndSource) {
  ScriptedConsole s("MK10N\n20W\n0\n1\nCNDK");
  ProgramState state;
  ASSERT_FALSE(RunLocate(s, state));
  EXPECT_EQ(s.TextUpToCursor(3), R"(
Repeat from Same or Different location (S/D)? D
Get source coordinates from data File or Keyboard (F/K)? K
Source latitude?
)");
}

TEST(LocateScreenTest, LAtTheRepeatQuestionOnlyBeeps) {
  ScriptedConsole s("MK10N\n20W\n0\n1\nL");
  ProgramState state;
  ASSERT_FALSE(RunLocate(s, state));
  EXPECT_EQ(s.Beeps(), 1);
  EXPECT_EQ(s.Row(s.screen.CursorRow()), Repeat2.substr(0, Repeat2.size() - 1));
  EXPECT_EQ(s.screen.CursorColumn(), static_cast<int>(Repeat2.size()) + 1);
}

// Lower-case answers, and a bearing and a distance on one line: the distance question is written
// and answered at once.
TEST(LocateScreenTest, LowerCaseAnswersAndBearingAndDistanceOnOneLine) {
  ScriptedConsole s(
      "kk10n\n20w\n-90 1111.775\nc"
      "ns"
      "90\n10\nq");
  ProgramState state;
  ASSERT_TRUE(RunLocate(s, state));
  EXPECT_EQ(s.TextUpToCursor(19), R"(
Source longitude? 20w

Bearing (degrees)? -90 1111.775
Distance (kilometers)? Coordinates for the destination point are 9.85N, 30.15W

Change distance units from kilometers to something else, repeat from
   Same location, Different location, or Quit to main menu (C/S/D/Q)? C

Will you be entering distances in statute Miles, Nautical miles, or
   Kilometers (M/N/K)? N

Repeat from Same or Different location (S/D)? S
Bearing (degrees)? 90
Distance (nautical miles)? 10
Coordinates for the destination point are 10.00N, 19.83W

Change distance units from nautical miles to something else, repeat from
   Same location, Different location, or Quit to main menu (C/S/D/Q)? Q

)");
  EXPECT_EQ(s.Beeps(), 0);
  EXPECT_EQ(state.AnswerKey, 'Q');
}

TEST(LocateScreenTest, HemisphereLettersAtZero) {
  // From 0N 0W a zero distance gives exactly 0 and 0: N and W.
  ScriptedConsole s("MK0N\n0E\n123\n0\nQ");
  ProgramState state;
  ASSERT_TRUE(RunLocate(s, state));
  EXPECT_EQ(s.Row(16), Result + "0.00N, 0.00W");
}

// Poles, the meridian 180 and numbers at the edge of the real range: the result line always shows
// two numbers.
TEST(LocateScreenTest, PolesAndHugeNumbersPrintNumbers) {
  struct Case {
    char unit;
    const char* keys;
    const char* shown;
  } cases[] = {
      // Distances in statute miles: 690.826 is 10 degrees of arc, 1381.652 is 20.
      {'M', "90N\n0W\n180\n690.826\n", "80.00N, 0.00W"},    // from the north pole along its own meridian
      {'M', "90N\n0W\n90\n690.826\n", "80.00N, 90.00E"},    // bearing 90 reaches the meridian 90 degrees east
      {'M', "90S\n10W\n0\n690.826\n", "80.00S, 10.00W"},    // from the south pole along its own meridian
      {'M', "80N\n10W\n0\n690.826\n", "90.00N, 10.00W"},    // up a meridian to the pole: its longitude stays
      {'M', "80N\n10W\n0\n1381.652\n", "80.00N, 170.00E"},  // over the pole
      {'K', "1N\n0W\n0\n10006\n", "89.00N, 180.00E"},       // over the pole onto the meridian 180, east
      {'K', "0N\n0W\n90\n1E15\n", "0.00S, 62.40W"},         // round the equator many times
      {'M', "42.4N\n71.1W\n1E308\n1E308\n", nullptr},       // only finite numbers
      {'M', "42.4N\n71.1W\n-1.7E308\n-1.7E308\n", nullptr},
  };
  for (const Case& c : cases) {
    ScriptedConsole s(std::string(1, c.unit) + "K" + c.keys + "Q");
    ProgramState state;
    ASSERT_TRUE(RunLocate(s, state)) << c.keys;
    std::string row = s.Row(16);
    SCOPED_TRACE(c.keys);
    if (c.shown) {
      EXPECT_EQ(row, Result + c.shown);
    }
    EXPECT_EQ(row.substr(0, Result.size()), Result);
    for (const char* bad : {"nan", "inf", "?"}) EXPECT_EQ(row.find(bad), std::string::npos) << row;
    EXPECT_EQ(s.Row(18), Repeat1(c.unit == 'M' ? "statute miles" : "kilometers"));
    EXPECT_EQ(s.Beeps(), 0);
  }
}

}  // namespace
}  // namespace orveltan::testing
