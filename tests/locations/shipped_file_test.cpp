// The location file shipped with the program: it loads whole, every line but the heading has
// coordinates that read, the prefix and name searches find the lines a user expects, and the call
// areas place their calls.
#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "locations/call_placement.h"
#include "locations/country_file.h"
#include "locations/location_file.h"
#include "locations/location_line.h"
#include "locations/location_search.h"
#include "locations/match_list.h"
#include "support/scripted_console.h"
#include "text/coordinate_text.h"

namespace orveltan::testing {
namespace {

TEST(ShippedFileTest, EveryLineReadsAndLeavesRoomForTheUser) {
  std::ifstream in(std::string(ORVELTAN_SHIPPED_DATA) + "/ORVELTAN.DAT", std::ios::binary);
  ASSERT_TRUE(in);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string bytes = text.str();
  // The file must be plain printable ASCII with line ends: a tab, an accented letter or any other
  // control byte fails. The value is printed as a number because the byte itself might not show.
  // The assertion ends the test at the first such byte, before anything is parsed.
  for (char c : bytes) ASSERT_TRUE(c == '\r' || c == '\n' || (c >= ' ' && c < 127)) << int(c);

  ScriptedConsole s;
  ProgramState state;
  MemoryBytes file(bytes);
  ReadDataFile(s.console, state, file);
  // Both counts include the heading. From 341 to 550 lines pass: the upper bound keeps table
  // entries free for the user's own lines, the lower one catches a load that stopped early.
  EXPECT_LE(state.LineCount, 550);
  EXPECT_GT(state.LineCount, 340);
  EXPECT_EQ(s.speaker.bells, 0);
  // Only the loaded part of the table is viewed, so entries beyond LineCount are not tested as if
  // they were lines.
  const auto lines = std::span(state.LocationTable).first(static_cast<std::size_t>(state.LineCount));
  EXPECT_EQ(lines[0].substr(0, 7), "Prefix ");
  // The heading is left out here, as its column titles would not read as coordinates.
  for (const std::string& line : lines.subspan(1)) {
    EXPECT_LE(line.size(), 79u) << line;
    // The prefixes as a ham types them: no '/', the first within columns 1-4.
    EXPECT_EQ(CutField(line, PrefixField).find('/'), std::string_view::npos) << line;
    EXPECT_LE(PrefixesOf(line).first.size(), 4u) << line;
    EXPECT_TRUE(CoordinateValue(CutField(line, LatitudeField), CoordinateKind::Latitude)) << line;
    EXPECT_TRUE(CoordinateValue(CutField(line, LongitudeField), CoordinateKind::Longitude)) << line;
  }
  struct Expect {
    const char* prefix;
    const char* name;
  } found[] = {{"VE3", "Canada - Ontario"},
               {"VA3", "Canada - Ontario"},
               {"W1", "USA - CT MA ME NH RI VT"},
               {"G", "England"},
               {"JA", "Japan"},
               {"VK", "Australia"}};
  // Both conditions must hold on one line: for VE3 it is not enough that one line has the prefix
  // and another the name. Other lines may match the prefix too, and text may follow the expected
  // name.
  for (const Expect& e : found) {
    bool seen = false;
    for (const std::string& line : lines)
      seen = seen || (MatchesPrefix(line, e.prefix) && CutField(line, NameField).starts_with(e.name));
    EXPECT_TRUE(seen) << e.prefix;
  }
  // The name search lists the city, within the limit of one list.
  struct City {
    // The pattern is what the user types and the name is how the wanted line begins. They differ
    // on purpose: "Moscow" has to find "Russia - Central (Moscow)", so a search of name beginnings
    // alone would fail. The prefix makes sure that the line is the right place of that name.
    const char* pattern;
    const char* name;
    const char* prefix;
  } cities[] = {{"London", "London, Britain (UK)", "G"},        {"Paris", "Paris, France", "F"},
                {"Moscow", "Russia - Central (Moscow)", "UA3"}, {"Berlin", "Berlin, Germany", "DL"},
                {"Tokyo", "Japan - Kanto (Tokyo)", "JA1"},      {"Buenos Aires", "Buenos Aires, Argentina", "LU"}};
  for (const City& c : cities) {
    int matches = 0;
    bool seen = false;
    for (const std::string& line : lines) {
      if (!MatchesName(line, c.pattern)) continue;
      // Every line that matches counts, wanted or not, because all of them take room in the list
      // the user sees.
      ++matches;
      seen = seen || (CutField(line, NameField).starts_with(c.name) && MatchesPrefix(line, c.prefix));
    }
    EXPECT_TRUE(seen) << c.pattern;
    EXPECT_LE(matches, MaxMatches) << c.pattern;
  }
}

// Every call area of the large entities is there, and a call of it is placed at its line, of the
// entity the country file gives for the prefix.
TEST(ShippedFileTest, TheCallAreasOfTheLargeEntities) {
  std::ifstream in(std::string(ORVELTAN_SHIPPED_DATA) + "/ORVELTAN.DAT", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string bytes = text.str();
  ProgramState state;
  MemoryBytes file(bytes);
  ReadLocationLines(file, state.LocationTable, state.LineCount);
  std::string error;
  auto countries = LoadCountryFile(std::string(ORVELTAN_SHIPPED_DATA) + "/" + CountryFileName, error);
  ASSERT_TRUE(countries) << error;
  // The sources point into countries and state, so both must stay alive and unchanged while calls
  // are placed. The third source is null: placement here rests on the country file and the
  // location lines alone.
  const PlacementSources sources{
      &*countries, std::span(state.LocationTable).first(static_cast<std::size_t>(state.LineCount)), nullptr};

  struct Areas {
    const char* entity;
    std::vector<std::string> prefixes;
  };
  // Makes one prefix per digit: numbered("VK", "12345678") gives VK1 to VK8 and leaves VK9 out.
  auto numbered = [](const char* prefix, std::string_view digits) {
    std::vector<std::string> all;
    for (char d : digits) all.push_back(prefix + std::string(1, d));
    return all;
  };
  const Areas areas[] = {
      {"United States of America", numbered("K", "0123456789")},
      {"United States of America", numbered("W", "0123456789")},
      {"Canada", {"VE1", "VE2", "VE3", "VE4", "VE5", "VE6", "VE7", "VE8", "VE9", "VO1", "VO2", "VY1", "VY2"}},
      {"Australia", numbered("VK", "12345678")},
      {"Japan", numbered("JA", "0123456789")},
      {"European Russia", {"UA1", "UA3", "UA4", "UA6"}},
      {"Asiatic Russia", {"UA9", "UA0"}},
      {"Brazil", numbered("PY", "12345678")},
      {"China", numbered("BY", "1234567890")},
      {"New Zealand", numbered("ZL", "1234")},
      {"South Africa", numbered("ZS", "123456")},
  };
  for (const Areas& a : areas) {
    for (const std::string& prefix : a.prefixes) {
      SCOPED_TRACE(prefix);
      // A made-up suffix turns the prefix into a full call, VE3 into VE3ABC. The next check must
      // be fatal, since the entity is dereferenced after it; the trace names the prefix that
      // failed.
      const CallPlacement p = PlaceCall(prefix + "ABC", sources);
      ASSERT_TRUE(p.placed);
      EXPECT_EQ(p.lookup.entity->name, a.entity);
      // The right entity is not enough: the call must be placed by its own call area, with the
      // area's prefix given back whole, such as VE3 for VE3ABC.
      EXPECT_EQ(LocatedText(p.located), "call area") << p.source;
      EXPECT_EQ(p.areaPrefix, prefix);
    }
  }
}

}  // namespace
}  // namespace orveltan::testing
