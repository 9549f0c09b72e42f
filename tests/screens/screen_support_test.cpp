// The distance-unit question, the unit names and the range-warning line.
#include <gtest/gtest.h>

#include "screens/screen_support.h"
#include "support/scripted_console.h"

namespace orveltan::testing {
namespace {

// M, N and the blanks before K are bright with it; the echoed answer is not.
TEST(ScreenSupportTest, UnitQuestionRowsBrightLettersAndEmptyRow) {
  ScriptedConsole s("xk");
  Unit unit = Unit::StatuteMiles;
  AskDistanceUnit(s.console, unit);
  EXPECT_EQ(unit, Unit::Kilometres);
  EXPECT_EQ(s.Picture(1, 3), R"(
Will you be entering distances in statute Miles, Nautical miles, or
                                          ^      ^
   Kilometers (M/N/K)? K
^^^^

)");
  EXPECT_EQ(s.screen.CursorColumn(), 1);
  EXPECT_EQ(s.screen.CursorRow(), 4);
  EXPECT_EQ(s.Beeps(), 1);  // the x
}

TEST(ScreenSupportTest, LowerCaseUnitsAreStoredAsCapitals) {
  for (char key : {'m', 'n', 'k', 'M', 'N', 'K'}) {
    ScriptedConsole s(std::string(1, key));
    Unit unit = Unit::NauticalMiles;
    AskDistanceUnit(s.console, unit);
    EXPECT_EQ(FactsOf(unit).letter, UpperCaseChar(key));
    EXPECT_EQ(s.Row(2), std::string("   Kilometers (M/N/K)? ") + UpperCaseChar(key));
  }
}

TEST(ScreenSupportTest, UnitNames) {
  struct Case {
    Unit unit;
    const char* name;
  } cases[] = {
      {Unit::StatuteMiles, "statute miles"}, {Unit::NauticalMiles, "nautical miles"}, {Unit::Kilometres, "kilometers"}};
  for (const Case& c : cases) {
    ScriptedConsole s;
    s.console.WriteText("(");
    WriteUnitName(s.console, c.unit);
    EXPECT_EQ(s.Row(1), std::string("(") + c.name);
  }
}

// Two blanks stand before a positive value (the field's own sign blank), one before a negative.
TEST(ScreenSupportTest, RangeWarningLine) {
  ScriptedConsole s;
  ScreenRangeWarning warning(s.console);
  EXPECT_EQ(ArcCos(1.5, warning), 0);
  EXPECT_EQ(s.Beeps(), 1);
  EXPECT_EQ(ArcSin(-2, warning), -(Pi / 2));
  EXPECT_EQ(s.Beeps(), 2);
  EXPECT_EQ(s.Row(1), "Value  1.5000000000E+00 is out of range for arccosine function");
  EXPECT_EQ(s.Row(2), "Value -2.0000000000E+00 is out of range for arcsine function");
  EXPECT_EQ(s.screen.CursorColumn(), 1);
  EXPECT_EQ(s.screen.CursorRow(), 3);
}

}  // namespace
}  // namespace orveltan::testing
