// The location search: prefix and name matching, the three messages, the abort, and the file
// loaded once at the first search.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "locations/location_fixture.h"
#include "locations/location_search.h"
#include "support/scripted_console.h"

namespace orveltan::testing {
namespace {

// Checks the matching functions directly and SearchLocation through scripted keys. A script
// answers the question with P or N, types a pattern ended by a line feed, and may close with A to
// leave the search. If the keys run out first, the search is cut off where it waits, which
// Searched reports as exhausted, and the screen and ProgramState can be examined at that point.
// The pattern decides the path: lines that match lead to the list, while an invalid, unmatched or
// too broad pattern leads to a message and the question again.
const std::string Heading = "Prefix  Location                                 Lat.   Long.";
// Two prefixes share one field, separated by a space, so tests can look for the second as well as
// the first.
const std::string Ontario = LocationLine("VE3 VA3", "Canada - Ontario", "43.7N", "79.4W");
const std::string Boston = LocationLine("AB1 B1", "Boston", "42.4N", "71.1W");

// A pattern matches where a prefix begins: at the start of the field or after a space. The first
// place where the text occurs decides. "VA3" first occurs after the space and matches, but "B1"
// first occurs inside AB1, so "AB1 B1" is refused although B1 also stands there as a prefix. An
// empty pattern matches lines other than the heading, which a prefix search leaves out.
TEST(LocationSearchTest, PrefixMatching) {
  struct Case {
    const std::string& line;
    const char* pattern;
    bool match;
  } cases[] = {
      {Ontario, "VE3", true}, {Ontario, "V", true},  {Ontario, "VE", true},    {Ontario, "VA3", true},
      {Ontario, "VA", true},  {Ontario, "3", false}, {Ontario, "A3", false},   {Ontario, "VE3 ", true},
      {Ontario, "", true},    {Boston, "AB1", true}, {Boston, "B1", false},    {Boston, "1", false},
      {Heading, "P", false},  {Heading, "", false},  {Heading, "PREF", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesPrefix(c.line, c.pattern), c.match) << c.line << " / " << c.pattern;
  // Short lines: the field is what there is.
  EXPECT_TRUE(MatchesPrefix("VE", "VE"));
  EXPECT_TRUE(MatchesPrefix("", ""));
  EXPECT_TRUE(MatchesPrefix("Prefix", "P"));  // six characters: not the heading
}

// A name matches anywhere inside its field, with upper and lower case told apart. Text in the
// prefix or latitude columns does not count. Unlike the prefix search, this one does find the
// heading line.
TEST(LocationSearchTest, NameMatching) {
  struct Case {
    const std::string& line;
    const char* pattern;
    bool match;
  } cases[] = {
      {Boston, "Boston", true}, {Boston, "ost", true}, {Boston, "boston", false},   {Boston, "AB1", false},
      {Boston, "42.4N", false}, {Boston, "", true},    {Heading, "Location", true}, {Ontario, "Canada - Ontario", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesName(c.line, c.pattern), c.match) << c.line << " / " << c.pattern;
  // A name of 39 characters fits the field whole, and a pattern one longer can't be found in it.
  const std::string full = LocationLine("X", std::string(39, 'n'), "1N", "1W");
  EXPECT_TRUE(MatchesName(full, std::string(39, 'n')));
  EXPECT_FALSE(MatchesName(full, std::string(40, 'n')));
  // The line ends before the name's columns, so its name is empty and just the empty pattern fits.
  EXPECT_TRUE(MatchesName("VE3", ""));
  EXPECT_FALSE(MatchesName("VE3", "V"));
  // K1 and six blanks fill columns 1 to 8, which makes Q a name of one character.
  EXPECT_TRUE(MatchesName("K1      Q", "Q"));  // a line that ends with the name's first column
}

TEST(LocationSearchTest, UpperCaseTextChangesOnlyLetters) {
  // The brace directly follows z in ASCII and would change if the range were one too wide. The two
  // bytes above 7F are letters in code page 437 and must stay as they are.
  std::string text = "ve3/az 09\x84\xE1{}";
  UpperCaseText(text);
  EXPECT_EQ(text, "VE3/AZ 09\x84\xE1{}");
}

TEST(LocationSearchTest, APrefixSearchListsTheMatchesInFileOrder) {
  // The lower-case p is taken and shown as P. The pattern stays on screen as typed, "ve3", while
  // SearchPattern holds it in upper case.
  Searched r(File({Heading, Ontario, Boston}), "pve3\n");
  EXPECT_TRUE(r.exhausted);  // waits in the list
  // The answer letters of the question are bright; the one line found is highlighted.
  EXPECT_EQ(r.s.Picture(1, 6), R"(
Find location by call Prefix or Name, or Abort file search (P/N/A)? P
                      ^         ^        ^
Prefix of location? ve3

VE3 VA3 Canada - Ontario                        43.7N   79.4W
#############################################################

Press RETURN to accept above data, ESC to reject it.
)");
  EXPECT_EQ(r.state.SearchPattern, "VE3");
  EXPECT_EQ(r.state.MatchCount, 1);
  EXPECT_TRUE(r.state.DataLoaded);
  // The heading counts as a line of the file although it is not a match.
  EXPECT_EQ(r.state.LineCount, 3);
}

// Four characters is the longest prefix: it is searched, not refused.
TEST(LocationSearchTest, AFourCharacterPrefixIsSearched) {
  const std::string anguilla = LocationLine("VP2E", "Anguilla", "18.2N", "63.1W");
  Searched r(File({Heading, Ontario, anguilla}), "Pvp2e\n");
  EXPECT_TRUE(r.exhausted);  // waits in the list
  EXPECT_EQ(r.s.Text(2, 4), "\nPrefix of location? vp2e\n\n" + anguilla + "\n");
  EXPECT_EQ(r.state.MatchCount, 1);
  EXPECT_EQ(r.s.Beeps(), 0);
}

TEST(LocationSearchTest, TheMessagesAndTheQuestionAgain) {
  std::string many = Heading + "\r\n";
  // All 25 prefixes start with K, so one letter already finds more than the 20 lines a list can
  // show.
  for (int k = 1; k <= 25; ++k)
    many += LocationLine("K" + std::to_string(k % 10), "Place " + std::to_string(k), "1N", "1W") + "\r\n";
  // The invalid prefix is quoted as typed, but one that was not found appears in upper case, the
  // form searched for. Names are quoted unchanged. The last case needs two line feeds, because a
  // first empty line is read once more before an empty pattern is accepted.
  struct Case {
    std::string file;
    std::string keys;
    std::string message;
    int gap;  // rows between the message and the question that follows it
  } cases[] = {
      {File({Ontario}), "Pve3xx\nA", "ve3xx is an invalid prefix.  Try again.", 0},
      {File({Ontario}), "Pzz\nA", "ZZ not found.  Try another search pattern.", 0},
      {File({Ontario}), "Nontario\nA", "ontario not found.  Try another search pattern.", 0},
      {File({Ontario}), "N" + std::string(40, 'x') + "\nA",
       std::string(40, 'x') + " not found.  Try another search pattern.",
       1},  // 80 characters: the wrap and the line end make an empty row
      {many, "PK\nA", "\"K\" is too broad for a search.  Please be more restrictive.", 1},
      {many, "N\n\nA", "\"\" is too broad for a search.  Please be more restrictive.", 1},
  };
  const std::string question = "Find location by call Prefix or Name, or Abort file search (P/N/A)? A";
  for (const Case& c : cases) {
    Searched r(c.file, c.keys.c_str());
    // The final A was reached, so the question was asked again after the message.
    EXPECT_FALSE(r.exhausted) << c.keys;
    EXPECT_EQ(r.state.AnswerKey, 'A');
    EXPECT_EQ(r.s.Beeps(), 1) << c.keys;
    // The screen may have scrolled: find the message, then the question after it.
    int row = 1;
    while (row <= 25 && r.s.Row(row) != c.message) ++row;
    // Stops here if the message is missing, since the checks below would use a row off the screen.
    ASSERT_LE(row, 25) << c.keys << "\n" << r.s.screen.Dump();
    EXPECT_EQ(r.s.Row(row - 1), "") << r.s.screen.Dump();
    if (c.gap) {
      EXPECT_EQ(r.s.Row(row + 1), "");
    }
    EXPECT_EQ(r.s.Row(row + 1 + c.gap), question) << r.s.screen.Dump();
  }
}

TEST(LocationSearchTest, TwentyMatchesAreListedTheTwentyFirstIsTooBroad) {
  std::string file;
  for (int k = 1; k <= 21; ++k)
    file += LocationLine("W" + std::to_string(k % 10), "Town " + std::to_string(k), "1N", "1W") + "\r\n";
  Searched twenty(file, "NTown 1\n");  // Town 1 and Town 10 to 19
  EXPECT_EQ(twenty.state.MatchCount, 11);
  Searched broad(file, "NTown\nA");
  // The count reaches 21 to mark the pattern as too broad, while the list shows 20 lines; entry 19
  // is the last of them.
  EXPECT_EQ(broad.state.MatchCount, 21);
  EXPECT_EQ(broad.state.MatchList[19], LocationLine("W0", "Town 20", "1N", "1W"));
  const std::string dump = broad.s.screen.Dump();
  // The message follows the twentieth line after one blank row, so the listing ends before Town
  // 21.
  EXPECT_NE(dump.find(LocationLine("W0", "Town 20", "1N", "1W") + "\n\n\"Town\" is too broad"), std::string::npos)
      << dump;
  EXPECT_EQ(dump.find("Town 21"), std::string::npos);
  // Without scrolling, the list would fill rows 4 to 23, the message row 25 and the question row
  // 27. The screen has moved up by three rows.
  EXPECT_EQ(broad.s.Row(24), "Find location by call Prefix or Name, or Abort file search (P/N/A)? A");
}

TEST(LocationSearchTest, AbortBeforeAnySearchDoesNotLoadTheFile) {
  ScopedDirectory dir;  // no file here
  // The x is no answer: it is refused with a beep and not shown, and the A then ends the search.
  ScriptedConsole s("xA");
  ProgramState state;
  SearchLocation(s.console, state, Endpoint::Source);
  EXPECT_EQ(state.AnswerKey, 'A');
  // A load would have ended the program here, because the folder holds no file.
  EXPECT_FALSE(state.DataLoaded);
  EXPECT_EQ(s.Beeps(), 1);
  EXPECT_EQ(s.Row(1), "Find location by call Prefix or Name, or Abort file search (P/N/A)? A");
}

TEST(LocationSearchTest, TheFirstSearchOfAMissingFileEndsTheProgram) {
  ScopedDirectory dir;
  ScriptedConsole s("PVE3\n");
  ProgramState state;
  EXPECT_EQ(RunProcedure([&] { SearchLocation(s.console, state, Endpoint::Source); }).exitCode, 1);
  // The pattern is typed before the file is looked for, so the message comes below the prompt on
  // row 2.
  EXPECT_EQ(s.Row(4), "");
  EXPECT_EQ(s.Row(5), "Unable to find file ORVELTAN.DAT in the current subdirectory.");
}

TEST(LocationSearchTest, TheFileIsReadOnce) {
  ScopedDirectory dir;
  dir.WriteLocationFile(File({Ontario, Boston}));
  ScriptedConsole s("PZZ\n");
  ProgramState state;
  // ZZ is not found, and the search stops at the repeated question when the keys run out. The file
  // has been loaded by then.
  EXPECT_THROW(SearchLocation(s.console, state, Endpoint::Source), ScriptExhausted);
  std::filesystem::remove(dir.path() / "ORVELTAN.DAT");
  s.keys.Add("PAB1\n");
  // The same state goes into a second search with the file gone. A second load would end the
  // program instead of running out of keys.
  EXPECT_THROW(SearchLocation(s.console, state, Endpoint::Source), ScriptExhausted);
  EXPECT_EQ(state.MatchCount, 1);
  EXPECT_EQ(state.MatchList[0], Boston);
}

TEST(LocationSearchTest, AnEmptyFirstLineIsReadOnceMore) {
  Searched r(File({Ontario, Boston}), "P\nb1\n");
  // The second line is read on the row below without a new prompt.
  EXPECT_EQ(r.s.Row(2), "Prefix of location?");
  EXPECT_EQ(r.s.Row(3), "b1");
  // The second line became the pattern. It is not found because B1 first occurs inside AB1 in the
  // Boston line.
  EXPECT_EQ(r.s.Row(5), "B1 not found.  Try another search pattern.");
}

}  // namespace
}  // namespace orveltan::testing
