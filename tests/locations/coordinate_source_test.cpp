// The coordinate source dialog: keyboard entry for either point, the file search, and the abort
// that leads to the keyboard questions.
#include <gtest/gtest.h>

#include <numbers>

#include "locations/coordinate_source.h"
#include "locations/location_fixture.h"

namespace orveltan::testing {
namespace {

// Plays scripted keys through GetCoordinates, then checks the screen, the cursor and the
// ProgramState it leaves. A Dialog runs the whole exchange in its constructor, so a test body
// looks at finished state, and its key string must answer all the questions that come up. Angles
// are stored in radians, with north and west positive.
constexpr double Pi = std::numbers::pi;
const std::string Toronto = LocationLine("VE3 VA3", "Toronto", "43.7N", "79.4W");

struct Dialog {
  Dialog(const char* keys, Endpoint point) : s(keys) {
    dir.WriteLocationFile(File({Toronto}));
    // 9 radians is about 516 degrees, which no latitude or longitude reaches, so a field still at
    // 9 was not written.
    state.SrcLat = state.SrcLon = state.DstLat = state.DstLon = 9;
    GetCoordinates(s.console, state, point);
  }
  ScopedDirectory dir;
  ScriptedConsole s;
  ProgramState state;
};

TEST(CoordinateSourceTest, KeyboardEntryFillsOnlyItsPoint) {
  Dialog source("K42.4N\n71.1W\n", Endpoint::Source);
  EXPECT_EQ(source.s.Picture(1, 4), R"(
Get source coordinates from data File or Keyboard (F/K)? K
                                 ^       ^
Source latitude? 42.4N
Source longitude? 71.1W

)");
  EXPECT_EQ(source.s.screen.CursorRow(), 5);
  EXPECT_EQ(source.s.screen.CursorColumn(), 1);
  EXPECT_EQ(source.state.SrcLat, 42.4 * Pi / 180);
  EXPECT_EQ(source.state.SrcLon, 71.1 * Pi / 180);
  EXPECT_EQ(source.state.DstLat, 9);
  EXPECT_EQ(source.state.DstLon, 9);
  EXPECT_EQ(source.state.AnswerKey, 'K');
  EXPECT_FALSE(source.state.DataLoaded);

  // x is refused with the one beep; k is taken without a line end and shown as K, so 33.9S already
  // answers the next question.
  Dialog destination("xk33.9S\n18.4E\n", Endpoint::Destination);
  EXPECT_EQ(destination.s.Beeps(), 1);
  EXPECT_EQ(destination.s.Row(1), "Get destination coordinates from data File or Keyboard (F/K)? K");
  EXPECT_EQ(destination.s.Row(2), "Destination latitude? 33.9S");
  EXPECT_EQ(destination.s.Row(3), "Destination longitude? 18.4E");
  EXPECT_EQ(destination.state.DstLat, -33.9 * Pi / 180);
  EXPECT_EQ(destination.state.DstLon, -18.4 * Pi / 180);
  EXPECT_EQ(destination.state.SrcLat, 9);
  EXPECT_EQ(destination.state.SrcLon, 9);
}

TEST(CoordinateSourceTest, FromTheFile) {
  // After f and P, va3 is the search text: it finds the line by its second prefix, VA3, whatever
  // the case. The final \r accepts the line shown and stays in AnswerKey.
  Dialog d("fPva3\n\r", Endpoint::Destination);
  EXPECT_EQ(d.s.Row(1), "Get destination coordinates from data File or Keyboard (F/K)? F");
  EXPECT_EQ(d.s.Row(2), "Find location by call Prefix or Name, or Abort file search (P/N/A)? P");
  EXPECT_EQ(d.s.Row(3), Toronto);
  EXPECT_EQ(d.s.Row(4), "");
  EXPECT_EQ(d.s.screen.CursorRow(), 5);
  EXPECT_EQ(d.state.AnswerKey, '\r');
  EXPECT_EQ(d.state.DstLat, 43.7 * Pi / 180);
  EXPECT_EQ(d.state.DstLon, 79.4 * Pi / 180);
  EXPECT_EQ(d.state.SrcLat, 9);
}

TEST(CoordinateSourceTest, AnAbortedSearchGoesOnAtTheKeyboard) {
  Dialog d("FA0N\n0W\n", Endpoint::Source);
  EXPECT_EQ(d.s.Row(2), "Find location by call Prefix or Name, or Abort file search (P/N/A)? A");
  EXPECT_EQ(d.s.Row(3), "");
  EXPECT_EQ(d.s.Row(4), "You have aborted the file search.  Please enter data at the keyboard.");
  EXPECT_EQ(d.s.Row(5), "Source latitude? 0N");
  EXPECT_EQ(d.s.Row(6), "Source longitude? 0W");
  EXPECT_EQ(d.s.Row(7), "");
  // K was not typed: the abort leaves it here, so the state ends as after a keyboard choice.
  EXPECT_EQ(d.state.AnswerKey, 'K');
  EXPECT_EQ(d.state.SrcLat, 0);
  EXPECT_EQ(d.state.SrcLon, 0);
  EXPECT_FALSE(d.state.DataLoaded);
}

}  // namespace
}  // namespace orveltan::testing
