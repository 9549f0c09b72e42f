// The find and check subcommands over a small location file.
#include <gtest/gtest.h>

#include <fstream>

#include "cli/check.h"
#include "cli/cli_fixture.h"
#include "cli/find.h"
#include "locations/location_fixture.h"

namespace orveltan::testing {
namespace {

// Writes small location files and runs find and check over them, comparing the line numbers, rows
// and fault messages that come back. Both tests start from the shared Lines, copy them before
// adding their own, and write the result by bare name into a scoped folder, so the folder has to
// be made first. The files are written in binary with CR LF put on by hand, which gives the same
// bytes on every platform.
void WriteFile(const char* name, const std::vector<std::string>& lines) {
  std::ofstream file(name, std::ios::binary);
  for (const std::string& line : lines) file << line << "\r\n";
}

const std::vector<std::string> Lines = {
    LocationLine("Prefix", "LOCATION", "Lat.", "Long."),
    LocationLine("K1  W1", "USA - New England (Boston)", "42.4N", "71.1W"),
    LocationLine("VE1", "Canada - Nova Scotia (Halifax)", "44.6N", "63.6W"),
    LocationLine("W5", "USA - Texas (Boston Mountains)", "30.3N", "97.7W"),
    LocationLine("KP4", "Puerto Rico", "18.4N", "66.1W"),
};

TEST(FindCommandTest, PrefixAndNameSearches) {
  ScopedDirectory folder;
  std::vector<std::string> lines = Lines;
  lines.push_back(LocationLine("4U1I", "Vienna Intl Ctr", "48.2N", "16.3E"));
  WriteFile("ORVELTAN.DAT", lines);
  struct Case {
    const char* text;
    SearchKind search;
    // Kept as text, because JsonValue returns text; an empty list also means that the run must
    // fail.
    std::vector<std::string> lineNumbers;
  } cases[] = {
      {"w1", SearchKind::Both, {"2"}},           // the prefix upper-cased, at column 5
      {"K", SearchKind::Both, {"2", "5"}},       // at column 1
      {"P4", SearchKind::Both, {}},              // not at column 1 or 5
      {"Boston", SearchKind::Both, {"2", "4"}},  // the name, anywhere, exact case
      {"boston", SearchKind::Both, {}},
      {"VE1", SearchKind::Name, {}},             // the name search only
      {"USA", SearchKind::Prefix, {}},           // the prefix search only
      {"Puerto Rico", SearchKind::Both, {"5"}},  // longer than a prefix: the name alone
      {"Prefix", SearchKind::Both, {}},          // the heading is no prefix
      {"4u1i", SearchKind::Both, {"6"}},         // four characters: still a prefix
      {"4U1I", SearchKind::Prefix, {"6"}},
      {"4U1IA", SearchKind::Both, {}},  // five: the name alone
  };
  for (const Case& c : cases) {
    CommonOptions options;
    options.format = OutputFormat::Json;
    options.search = c.search;
    CaseRun run = RunCase(FindCase, FindColumns(), {c.text}, options);
    std::vector<std::string> found;
    // Each row starts with its line member, so each match is one row. The ++at steps past the
    // match just read; without it the same row would be found for ever.
    for (std::size_t at = 0; (at = run.output.find("{\"line\":", at)) != std::string::npos; ++at)
      found.push_back(JsonValue(run.output.substr(at), "", "line"));
    EXPECT_EQ(found, c.lineNumbers) << c.text;
    EXPECT_EQ(run.status, c.lineNumbers.empty() ? CaseFailedStatus : SuccessStatus) << c.text;
  }
  CommonOptions json;
  json.format = OutputFormat::Json;
  // West is negative in the rows, so 71.1W becomes -71.1000, and the prefix field keeps its inner
  // blanks.
  EXPECT_EQ(
      RunCase(FindCase, FindColumns(), {"W1"}, json).output,
      "{\"line\":2,\"prefix\":\"K1  W1\",\"name\":\"USA - New England (Boston)\",\"lat\":42.4000,\"lon\":-71.1000}\n");
  CaseRun text = RunCase(FindCase, FindColumns(), {"W1"});
  // The text form is the line number, right-aligned, and then the line as it stands in the file,
  // without its CR LF.
  EXPECT_EQ(text.output, "   2  " + Lines[1] + "\n");
  CommonOptions csv;
  csv.format = OutputFormat::Csv;
  EXPECT_EQ(RunCase(FindCase, FindColumns(), {"Vienna"}, csv).output,
            "line,prefix,name,lat,lon\n6,4U1I,Vienna Intl Ctr,48.2000,16.3000\n");
  EXPECT_EQ(RunCase(FindCase, FindColumns(), {"Boston"}, csv).output,
            "line,prefix,name,lat,lon\n2,K1  W1,USA - New England (Boston),42.4000,-71.1000\n"
            "4,W5,USA - Texas (Boston Mountains),30.3000,-97.7000\n");
  CommonOptions prefixOnly;
  prefixOnly.search = SearchKind::Prefix;
  // Five characters cannot be a prefix. With both searches allowed the name is still tried, as for
  // 4U1IA above; with the prefix search alone nothing is left to try, so it is a usage error.
  EXPECT_EQ(RunCase(FindCase, FindColumns(), {"ABCDE"}, prefixOnly).status, CliUsageStatus);
}

TEST(CheckCommandTest, FaultsWithTheirPlaces) {
  ScopedDirectory folder;
  std::vector<std::string> lines = Lines;
  lines.push_back(LocationLine("ZZ", "Broken latitude", "99.9N", "71.1W"));
  lines.push_back(LocationLine("ZY", "Broken longitude", "42.4N", "71.1X"));
  // A line without filler is 61 characters long, so 30 dots make 91, over the limit of 80, and the
  // 19 dots further down make exactly 80.
  lines.push_back(LocationLine("ZX", "Too long", "42.4N", "71.1W", std::string(30, '.')));
  // An empty line is no fault, but it counts: five shared lines and five added here make the 10
  // reported.
  lines.push_back("");
  lines.push_back(LocationLine("ZW", "Eighty characters", "42.4N", "71.1W", std::string(19, '.')));  // usable
  WriteFile("bad.dat", lines);
  CaseRun run = RunCase(CheckCase, CheckColumns(), {"bad.dat"});
  EXPECT_EQ(run.status, CaseFailedStatus);
  // Faults come in file order, ahead of the totals. The quoted longitude has a leading blank
  // because all six of its columns, 56 to 61, are shown.
  EXPECT_EQ(
      run.output,
      "line 6, columns 49-53: latitude \"99.9N\" is not a coordinate; expected degrees 0 to 90 and N or S, as 42.4N\n"
      "line 7, columns 56-61: longitude \" 71.1X\" is not a coordinate; expected degrees 0 to 180 and E or W, as "
      "71.1W\n"
      "line 8: 91 characters; the screens keep the first 80\n"
      "bad.dat: 10 lines of at most 600\n"
      "encoding: ASCII (read as code page 437)\n"
      "3 faults\n");

  WriteFile("ORVELTAN.DAT", Lines);
  // Without an argument the check reads ORVELTAN.DAT, just written.
  run = RunCase(CheckCase, CheckColumns(), {});
  EXPECT_EQ(run.status, SuccessStatus);
  EXPECT_NE(run.output.find("5 lines of at most 600\nencoding: ASCII (read as code page 437)\nevery line is usable\n"),
            std::string::npos)
      << run.output;

  // Over the limit, and UTF-8: the line count and the encoding decided.
  std::string french = LocationLine("F", "Francais", "48.9N", "2.3E");
  // The literal is split because a hex escape takes every hex digit after it: the a of "ais" would
  // join \xA7. The extra byte must not shift the coordinate columns, and the single fault expected
  // below shows that they are counted in characters.
  french.replace(french.find("Francais"), 8,
                 "Fran\xC3\xA7"
                 "ais");  // the same characters, one byte more
  // One line more than is used, so the message reports 600 lines and the excess is the only fault.
  std::vector<std::string> many(MaxDataLines + 1, french);
  WriteFile("many.dat", many);
  run = RunCase(CheckCase, CheckColumns(), {"many.dat"});
  EXPECT_EQ(run.status, CaseFailedStatus);
  EXPECT_NE(run.output.find("many.dat: 600 lines of at most 600; more lines follow line 600 and are not used\n"
                            "encoding: UTF-8\n1 fault\n"),
            std::string::npos)
      << run.output;

  // A file that cannot be read is a failed case, not a usage error.
  EXPECT_EQ(RunCase(CheckCase, CheckColumns(), {"missing.dat"}).status, CaseFailedStatus);
}

}  // namespace
}  // namespace orveltan::testing
