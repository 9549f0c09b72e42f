// The location file shipped with the program: it loads whole, every line but the heading has
// coordinates that read, and the prefix and name searches find the lines a user expects.
#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <sstream>
#include <string>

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
  for (char c : bytes) ASSERT_TRUE(c == '\r' || c == '\n' || (c >= ' ' && c < 127)) << int(c);

  ScriptedConsole s;
  ProgramState state;
  MemoryBytes file(bytes);
  ReadDataFile(s.console, state, file);
  EXPECT_LE(state.LineCount, 550);
  EXPECT_GT(state.LineCount, 340);
  EXPECT_EQ(s.speaker.bells, 0);
  const auto lines = std::span(state.LocationTable).first(static_cast<std::size_t>(state.LineCount));
  EXPECT_EQ(lines[0].substr(0, 7), "Prefix ");
  for (const std::string& line : lines.subspan(1)) {
    EXPECT_LE(line.size(), 79u) << line;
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
  for (const Expect& e : found) {
    bool seen = false;
    for (const std::string& line : lines)
      seen = seen || (MatchesPrefix(line, e.prefix) && CutField(line, NameField).starts_with(e.name));
    EXPECT_TRUE(seen) << e.prefix;
  }
  // The name search lists the city, within the limit of one list.
  struct City {
    const char* pattern;
    const char* name;
    const char* prefix;
  } cities[] = {{"London", "London, Britain (UK)", "G"},   {"Paris", "Paris, France", "F"},
                {"Moscow", "Moscow, Russia", "UA"},        {"Berlin", "Berlin, Germany", "DL"},
                {"Tokyo", "Japan - Kanto (Tokyo)", "JA1"}, {"Buenos Aires", "Buenos Aires, Argentina", "LU"}};
  for (const City& c : cities) {
    int matches = 0;
    bool seen = false;
    for (const std::string& line : lines) {
      if (!MatchesName(line, c.pattern)) continue;
      ++matches;
      seen = seen || (CutField(line, NameField).starts_with(c.name) && MatchesPrefix(line, c.prefix));
    }
    EXPECT_TRUE(seen) << c.pattern;
    EXPECT_LE(matches, MaxMatches) << c.pattern;
  }
}

}  // namespace
}  // namespace orveltan::testing
