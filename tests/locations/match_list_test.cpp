// The match list: the highlight and its keys, RETURN and ESC, the rows that are cleared, a list
// that scrolls the screen, lines of 80 characters, and a malformed accepted line.
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "locations/location_fixture.h"

namespace orveltan::testing {
namespace {

// Drives the list of matches with scripted keys and checks the selected entry, the highlight, the
// rows left on screen and the coordinates stored. A prefix or name search brings up the list.
// Arrow keys, Home and End move the highlight, RETURN takes the line and stores its coordinates
// for the endpoint asked for, and ESC goes back to the question. Scripts that stop inside the list
// leave it on screen for inspection, and Searched then reports exhausted.
constexpr double Pi = std::numbers::pi;
constexpr unsigned char Highlight = 0x70;
// The trailing blank is part of the text, so a test can append the answer letter directly.
const std::string Question = "Find location by call Prefix or Name, or Abort file search (P/N/A)? ";

const std::string Boston = LocationLine("W1  K1", "Boston", "42.4N", "71.1W");
const std::string Hartford = LocationLine("W1  K1", "Hartford", "41.8N", "72.7W");
const std::string Portland = LocationLine("W1  K1", "Portland", "43.7N", "70.3W");
const std::string Toronto = LocationLine("VE3 VA3", "Toronto", "43.7N", "79.4W");
// Three lines share the prefix W1 and one has VE3, giving a list of three and a list of one. The
// strings it uses must be defined above it, since they are initialised in this order.
const std::string Towns = File({Boston, Hartford, Portland, Toronto});

// Rows 1-25 with the highlighted one marked.
int HighlightedRow(const ScriptedConsole& s) {
  // 0 means that no row is highlighted and -1 that more than one is, so a stale highlight fails a
  // comparison with a row number.
  int found = 0;
  for (int row = 1; row <= Screen::Rows; ++row)
    if (s.screen.At(1, row).attr == Highlight) found = found ? -1 : row;
  return found;
}

TEST(MatchListTest, OneLineIsHighlightedAndStaysSo) {
  // With a single entry, Home, End, Up and Down all lead back to it. Other keys are ignored
  // without a beep.
  Searched waiting(Towns, "PVE3\n{Home}{End}{Up}{Down}x{F1}");
  EXPECT_TRUE(waiting.exhausted);
  EXPECT_EQ(waiting.s.Picture(1, 7), R"(
Find location by call Prefix or Name, or Abort file search (P/N/A)? P
                      ^         ^        ^
Prefix of location? VE3

VE3 VA3 Toronto                                 43.7N   79.4W
#############################################################

Press RETURN to accept above data, ESC to reject it.

)");
  // The question, the prompt and a blank row come first, so the list starts on row 4.
  EXPECT_EQ(waiting.state.ListTop, 4);
  EXPECT_EQ(waiting.s.Beeps(), 0);

  Searched accepted(Towns, "PVE3\n{Down}{Enter}");
  EXPECT_EQ(accepted.state.AnswerKey, '\r');
  // Stored in radians, with west positive. EXPECT_EQ compares doubles exactly, so the expected
  // value multiplies before it divides; another order could differ in the last bit.
  EXPECT_EQ(accepted.state.SrcLat, 43.7 * Pi / 180);
  EXPECT_EQ(accepted.state.SrcLon, 79.4 * Pi / 180);
  EXPECT_EQ(accepted.s.Row(1), Question + "P");
  EXPECT_EQ(accepted.s.Row(2), Toronto);  // on the row of the search text
  for (int row = 3; row <= 25; ++row) EXPECT_EQ(accepted.s.Row(row), "") << row;
  EXPECT_EQ(HighlightedRow(accepted.s), 0);
  // The cursor waits directly below the accepted line, ready for whatever is asked next.
  EXPECT_EQ(accepted.s.screen.CursorColumn(), 1);
  EXPECT_EQ(accepted.s.screen.CursorRow(), 3);
}

// Entries count from 1 to 3. Up from entry 1 gives 3 and Down from 3 gives 1; keys that are not
// for the list leave the entry as it is.
TEST(MatchListTest, KeysMoveTheHighlightAndWrapAround) {
  struct Case {
    const char* keys;
    int entry;
  } cases[] = {
      {"", 1},
      {"{Up}", 3},
      {"{Up}{Up}", 2},
      {"{Down}", 2},
      {"{Down}{Down}{Down}", 1},
      {"{End}", 3},
      {"{End}{Home}", 1},
      {"{End}{Down}", 1},
      {"{Down}x7 ", 2},
      {"{Down}{PgDn}{Left}{Right}{F1}{Del}", 2},
      {"{Down}{Tab}{BS}", 2},
      // The codes of G, H, O and P are the scan codes of Home, Up, End and Down: as plain keys they
      // move nothing.
      {"{Down}GHOP", 2},
      // A plain key is one key: the Down after it still moves.
      {"x{Down}", 2},
  };
  for (const Case& c : cases) {
    Searched r(Towns, std::string("PW1\n") + c.keys);
    ASSERT_TRUE(r.exhausted) << c.keys;
    EXPECT_EQ(r.s.Row(3), "");
    EXPECT_EQ(r.s.Row(4), Boston);
    EXPECT_EQ(r.s.Row(6), Portland);
    EXPECT_EQ(r.s.Row(7), "");
    EXPECT_EQ(r.s.Row(8), "Press ESC to accept none of the above data, or use home/end/up-down");
    EXPECT_EQ(r.s.Row(9), "   arrow keys to highlight the desired data, then RETURN.");
    EXPECT_EQ(r.state.ListTop, 4);
    EXPECT_EQ(r.state.SelectedMatch, c.entry) << c.keys;
    // The list starts on row 4 and entries count from 1, so entry 3 is on row 6. The screen and
    // SelectedMatch have to agree.
    EXPECT_EQ(HighlightedRow(r.s), 3 + c.entry) << c.keys;
  }
}

TEST(MatchListTest, ReturnStoresTheCoordinatesOfTheHighlightedLine) {
  // Two steps up from entry 1 go by way of 3 to 2, the Hartford line.
  Searched r(Towns, "PW1\n{Up}{Up}\r", Endpoint::Destination);
  EXPECT_EQ(r.state.DstLat, 41.8 * Pi / 180);
  EXPECT_EQ(r.state.DstLon, 72.7 * Pi / 180);
  // The source stays untouched when the destination is being asked for.
  EXPECT_EQ(r.state.SrcLat, 0);
  EXPECT_EQ(r.state.SrcLon, 0);
  // The longitude is the field handled last. Its text still has the blank that right-aligns it in
  // the column.
  EXPECT_EQ(r.state.CoordinateField, " 72.7W");
  EXPECT_EQ(r.s.Row(2), Hartford);
  EXPECT_EQ(r.s.Row(8), "");
}

TEST(MatchListTest, EscClearsThePromptAndTheListAndAsksAgain) {
  Searched r(Towns, "PW1\n{Down}{Esc}A");
  EXPECT_FALSE(r.exhausted);
  EXPECT_EQ(r.state.AnswerKey, 'A');
  EXPECT_EQ(r.state.SrcLat, 0);
  EXPECT_EQ(r.s.Row(1), Question + "P");
  // The new question takes the row of the old prompt, while the first question and its answer stay
  // above it.
  EXPECT_EQ(r.s.Row(2), Question + "A");
  for (int row = 3; row <= 25; ++row) EXPECT_EQ(r.s.Row(row), "") << row;
}

TEST(MatchListTest, AListThatScrollsTheScreenKeepsItsRows) {
  std::string file;
  std::vector<std::string> lines;
  for (int k = 1; k <= 20; ++k) {
    lines.push_back(LocationLine("K" + std::to_string(k % 10), "Town " + std::to_string(k), "1N", "1W"));
    file += lines.back() + "\r\n";
  }
  // Question on row 20: the prompt, the list and the instructions need 24 more rows.
  Searched r(file, "NTown\n{End}", Endpoint::Source, 20);
  ASSERT_TRUE(r.exhausted);
  EXPECT_EQ(r.s.Row(1), "Name of location (use upper and lower case)? Town");
  EXPECT_EQ(r.s.Row(3), lines[0]);
  EXPECT_EQ(r.s.Row(22), lines[19]);
  EXPECT_EQ(r.s.Row(25), "   arrow keys to highlight the desired data, then RETURN.");
  // ListTop follows the scroll. The row where the list was begun, 23, would put the highlight in
  // the wrong place.
  EXPECT_EQ(r.state.ListTop, 3);
  EXPECT_EQ(HighlightedRow(r.s), 22);

  Searched up(file, "NTown\n{End}{Up}", Endpoint::Source, 20);
  EXPECT_EQ(HighlightedRow(up.s), 21);

  // ESC clears from the row of the search text, here row 1, to the bottom.
  Searched esc(file, "NTown\n{Esc}A", Endpoint::Source, 20);
  EXPECT_EQ(esc.s.Row(1), Question + "A");
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(esc.s.Row(row), "") << row;
}

TEST(MatchListTest, LinesOfEightyCharactersTakeOneRowEach) {
  // The fields take 61 columns; 18 dashes and a digit bring the line to 80.
  const std::string wide1 = LocationLine("W1  K1", "Boston", "42.4N", "71.1W", std::string(18, '-') + "1");
  const std::string wide2 = LocationLine("W1  K1", "Salem", "42.5N", "70.9W", std::string(18, '-') + "2");
  ASSERT_EQ(wide1.size(), 80u);
  Searched r(File({wide1, wide2}), "PW1\n{Down}");
  // Only 79 characters are listed, since a character in column 80 would wrap the cursor and push
  // the next entry down. Entry 2 must stay on row 5 for the highlight to find it.
  EXPECT_EQ(r.s.Row(4), wide1.substr(0, 79));
  EXPECT_EQ(r.s.Row(5), wide2.substr(0, 79));
  EXPECT_EQ(r.s.Row(6), "");
  EXPECT_EQ(r.s.Row(7), "Press ESC to accept none of the above data, or use home/end/up-down");
  EXPECT_EQ(HighlightedRow(r.s), 5);
  EXPECT_EQ(r.state.MatchList[1], wide2);  // kept whole

  Searched accepted(File({wide1, wide2}), "PW1\n{Down}\r");
  EXPECT_EQ(accepted.state.SrcLat, 42.5 * Pi / 180);
  EXPECT_EQ(accepted.state.SrcLon, 70.9 * Pi / 180);
  EXPECT_EQ(accepted.s.Row(2), wide2);  // the accepted line is written whole
}

// The latitude is handled and stored before the longitude. In the second case 42.4 degrees is
// therefore already in SrcLat when the longitude's letter proves wrong, while the other two fail
// at the latitude and leave it 0.
TEST(MatchListTest, AMalformedAcceptedLineEndsTheProgramWithStatus1) {
  // The text is right-aligned, so its blank fills the last column of the field, where the letter
  // has to be.
  const std::string badLat = LocationLine("X1", "Blank after the letter", "42N ", "71.1W");
  const std::string badLon = LocationLine("X2", "Longitude east of nowhere", "42.4N", "71.1Q");
  const std::string shortLine = "X3      Too short";
  struct Case {
    const std::string& line;
    const char* keys;
    double srcLat;
  } cases[] = {{badLat, "PX1\n\r", 0}, {badLon, "PX2\n\r", 42.4 * Pi / 180}, {shortLine, "PX3\n\r", 0}};
  for (const Case& c : cases) {
    Searched r(File({c.line}), c.keys);
    EXPECT_EQ(r.exitCode, 1) << c.line;
    EXPECT_EQ(r.state.SrcLat, c.srcLat) << c.line;
    // The chosen line is written before it is checked, so the user sees which one was refused.
    EXPECT_EQ(r.s.Row(2), c.line);
    EXPECT_EQ(r.s.Row(3), "");
    EXPECT_EQ(r.s.Row(4), "");
    EXPECT_EQ(r.s.Row(5), "The data line you selected is not in the correct format");
    EXPECT_EQ(r.s.Row(6), "Returning you to DOS");
    EXPECT_EQ(r.s.Beeps(), 1);
  }
}

TEST(MatchListTest, AfterTheOverflowWarningTheClearStartsInsideIt) {
  std::string file = Boston + "\r\n";
  // Boston and 600 fillers make 601 lines, one more than are held.
  for (int k = 2; k <= 601; ++k) file += "filler\r\n";
  Searched r(file, "NBoston\n{Esc}A");
  EXPECT_EQ(r.s.Row(4), "******************************* WARNING *******************************");
  EXPECT_EQ(r.s.Row(7), "filler");
  EXPECT_EQ(r.s.Row(8), "File data beyond this line will not be used in these data searches.");
  // ESC clears from two rows above the list: normally 4 - 2 = 2, the prompt. Here the warning
  // pushed the list down, and 11 - 2 = 9 is the warning's closing row of asterisks, so the
  // question replaces that and the rows above it stay.
  EXPECT_EQ(r.s.Row(9), Question + "A");  // the list stood on row 11
  EXPECT_EQ(r.s.Row(10), "");
}

}  // namespace
}  // namespace orveltan::testing
