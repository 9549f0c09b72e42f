// The coordinate dialogue: retry in place from the keyboard, and the fatal stop for a bad file
// field.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "console/numeric_entry.h"
#include "locations/coordinate_text.h"
#include "locations/location_fixture.h"
#include "support/scripted_console.h"

namespace orveltan::testing {
namespace {

using Kind = CoordinateKind;

// Types `keys` after the prompt "Source latitude? " written at column 1 of `row`.
struct TypedLatitude {
  TypedLatitude(std::string_view keys, int row = 1) : s(keys) {
    s.console.MoveCursor(1, row);
    s.console.WriteText("Source latitude? ");
    ParseCoordinate(s.console, state, value, Kind::Latitude, Origin::Keyboard);
  }
  ScriptedConsole s;
  ProgramState state;
  double value = -1;
};

TEST(CoordinateDialogueTest, TypedTextIsRefusedWipedAndTypedAgainInPlace) {
  struct Case {
    const char* keys;
    double value;
    int beeps;
  } cases[] = {
      {"41.93N\n", 41.93, 0},
      {"41.9 N\n41.9N\n", 41.9, 1},
      {"41.9E\n.5N\n0.5N\n", 0.5, 2},
      {"41.93001N\n41.93N\n", 41.93, 1},  // only 7 characters are read: "41.9300" has no letter
      {"41.935NXYZ\n", 41.935, 0},        // the rest of the line is dropped
      {"N\n12N\n", 12, 1},
  };
  for (const Case& c : cases) {
    TypedLatitude t(c.keys);
    EXPECT_EQ(t.value, c.value) << c.keys;
    EXPECT_EQ(t.s.Beeps(), c.beeps) << c.keys;
    EXPECT_EQ(t.s.Row(2), "") << c.keys;
    EXPECT_EQ(t.s.screen.CursorColumn(), 1);
    EXPECT_EQ(t.s.screen.CursorRow(), 2) << c.keys;
  }
  TypedLatitude t("41.9 N\n41.9N\n");
  EXPECT_EQ(t.s.Row(1), "Source latitude? 41.9N");
}

TEST(CoordinateDialogueTest, AnEmptyFirstLineIsReadOnceMore) {
  TypedLatitude once("\n42N\n");
  EXPECT_EQ(once.value, 42);
  EXPECT_EQ(once.s.Beeps(), 0);
  EXPECT_EQ(once.s.Row(1), "Source latitude?");
  EXPECT_EQ(once.s.Row(2), "42N");

  // A second empty line is refused; the answer is then typed after the prompt again.
  TypedLatitude twice("\n\n42N\n");
  EXPECT_EQ(twice.value, 42);
  EXPECT_EQ(twice.s.Beeps(), 1);
  EXPECT_EQ(twice.s.Row(1), "Source latitude? 42N");
}

TEST(CoordinateDialogueTest, TheLineEndLeftByNumericEntryCostsNothing) {
  ScriptedConsole s("5\n42N\n");
  ProgramState state;
  double number = 0, value = 0;
  ReadNumber(s.console, number);
  s.console.WriteText("Source latitude? ");
  ParseCoordinate(s.console, state, value, Kind::Latitude, Origin::Keyboard);
  EXPECT_EQ(number, 5);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(s.Beeps(), 0);
  EXPECT_EQ(s.Row(2), "Source latitude? 42N");
}

TEST(CoordinateDialogueTest, APromptOnTheBottomRowIsAnsweredAgainOnRow24) {
  TypedLatitude t("x\n42N\n", 25);
  EXPECT_EQ(t.value, 42);
  EXPECT_EQ(t.s.Beeps(), 1);
  // The refused line end scrolled the prompt up to row 24, where the answer is typed again.
  EXPECT_EQ(t.s.Row(24), "Source latitude? 42N");
  EXPECT_EQ(t.s.Row(25), "");
  EXPECT_EQ(t.s.screen.CursorRow(), 25);
}

TEST(CoordinateDialogueTest, ARefusedAnswerIsWipedWithTheRowsItWentOnTo) {
  // A long answer wraps onto the next row; the retry wipes that row too.
  TypedLatitude wrapped(std::string(100, '9') + "\n42N\n");
  EXPECT_EQ(wrapped.value, 42);
  EXPECT_EQ(wrapped.s.Row(1), "Source latitude? 42N");
  EXPECT_EQ(wrapped.s.Row(2), "");
  EXPECT_EQ(wrapped.s.Row(3), "");

  // On the bottom row an empty first line and the refused second one scroll twice: the answer is
  // typed again after the prompt, two rows up, and the refused text is gone.
  TypedLatitude bottom("\nx\n42N\n", 25);
  EXPECT_EQ(bottom.value, 42);
  EXPECT_EQ(bottom.s.Row(23), "Source latitude? 42N");
  EXPECT_EQ(bottom.s.Row(24), "");
  EXPECT_EQ(bottom.s.screen.CursorRow(), 24);
}

TEST(CoordinateDialogueTest, FileFields) {
  struct Case {
    const char* field;
    Kind kind;
    double value;
  } good[] = {{" 9.5S", Kind::Latitude, -9.5},
              {"42.4N", Kind::Latitude, 42.4},
              {" 71.1W", Kind::Longitude, 71.1},
              {"179.9E", Kind::Longitude, -179.9},
              {"179.99E", Kind::Longitude, -179.99}};  // seven characters are read
  for (const Case& c : good) {
    ScriptedConsole s;
    ProgramState state;
    state.CoordinateField = c.field;
    double value = 0;
    ParseCoordinate(s.console, state, value, c.kind, Origin::File);
    EXPECT_EQ(value, c.value) << c.field;
    EXPECT_EQ(s.Beeps(), 0);
  }
}

TEST(CoordinateDialogueTest, ABadFileFieldEndsTheProgramWithStatus1) {
  for (const char* field : {"42.4N ", "", "42.4", "  42.4X"}) {
    ScriptedConsole s;
    ProgramState state;
    state.CoordinateField = field;
    s.console.MoveCursor(1, 5);
    s.console.WriteText("accepted line");
    double value = 7;
    EXPECT_EQ(RunProcedure([&] { ParseCoordinate(s.console, state, value, Kind::Latitude, Origin::File); }).exitCode, 1)
        << field;
    EXPECT_EQ(value, 7);
    EXPECT_EQ(s.Beeps(), 1);
    EXPECT_EQ(s.Row(6), "");
    EXPECT_EQ(s.Row(7), "The data line you selected is not in the correct format");
    EXPECT_EQ(s.Row(8), "Returning you to DOS");
    EXPECT_EQ(s.Row(9), "");
    EXPECT_EQ(s.screen.CursorRow(), 10);
  }
}

}  // namespace
}  // namespace orveltan::testing
