// The map subcommand's options: each read or refused with its status, the picture they ask for,
// and the file written whole with the usual permissions.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cli/command.h"
#include "cli/map_command.h"
#include "locations/location_fixture.h"

namespace orveltan::testing {
namespace {

// Runs the map command in process, without starting the program, and checks the status, the SVG
// text and the error message it hands back. The first test calls DrawMap, which leaves the picture
// in a string; the second calls RunMap, which writes it to the path in the options. Both point
// ORVELTAN_LAND at the land file named here before drawing, since a land file that is not found
// ends in CaseFailedStatus rather than a usage error.
const std::string ShippedLandFile = std::string(ORVELTAN_SHIPPED_DATA) + "/land-110m.dat";

TEST(MapCommandTest, OptionsReadOrRefused) {
  ScopedEnvironment env{{"ORVELTAN_LAND", ShippedLandFile.c_str()}};
  // An empty radius is accepted, as in the first row, while zero and negative lengths are refused.
  struct Case {
    std::vector<std::string> center;
    std::string radius, units;
    int status;
    const char* says;  // in the picture, or in the error
  } cases[] = {
      {{"FN42"}, "", "km", SuccessStatus, "centred on 42.50N, 71.00W (FN42mm)"},
      {{"42.5N", "71W"},
       "3000mi",
       "mi",
       SuccessStatus,
       "Distances in statute miles (mi): range rings every 500 mi; "
       "the rim is at 3000 mi."},
      {{"FN42"}, "2700nm", "nm", SuccessStatus, "the rim is at 2700 nm."},
      {{"FN42"}, "20011.95km", "km", SuccessStatus, "the rim is the antipode, 20012 km."},
      {{"0N", "0E"}, "", "km", SuccessStatus, "centred on 0.00N, 0.00W (JJ00aa)"},
      {{"FN42"}, "", "nm,km", CliUsageStatus, "--units takes one of nm, km and mi: nm,km"},
      {{"FN42"}, "", "KM", CliUsageStatus, "--units takes one of nm, km and mi"},
      {{"FN42"}, "", "ft", CliUsageStatus, "--units takes one of nm, km and mi"},
      {{"FN42"}, "0km", "km", CliUsageStatus, "must be more than 0"},
      {{"FN42"}, "-5km", "km", CliUsageStatus, "must be more than 0"},
      {{"FN42"}, "5000parsec", "km", CliUsageStatus, "--radius \"5000parsec\" is not a length"},
      {{"FN42", "JO01"}, "", "km", CliUsageStatus, "map takes one CENTER"},
      {{"XX99"}, "", "km", CliUsageStatus, "CENTER \"XX99\""},
  };
  for (const Case& c : cases) {
    MapOptions options;
    options.center = c.center;
    options.radius = c.radius;
    options.units = c.units;
    std::string svg, error;
    EXPECT_EQ(DrawMap(options, svg, error), c.status) << c.says;
    // The expected status picks which text is searched, so a refusal must explain itself in error,
    // not in the picture.
    EXPECT_NE((c.status == SuccessStatus ? svg : error).find(c.says), std::string::npos) << c.says << ": " << error;
  }
  MapOptions options;
  options.center = {"FN42"};
  // The first target is good and the second bad, so the message has to name the one at fault.
  options.to = {"JO01", "bogus!"};
  std::string svg, error;
  EXPECT_EQ(DrawMap(options, svg, error), CliUsageStatus);
  EXPECT_NE(error.find("--to \"bogus!\""), std::string::npos) << error;
  ScopedEnvironment missing{{"ORVELTAN_LAND", "/nonexistent/land-110m.dat"}};
  // Without this the bad target would still be there, and could be refused before the missing land
  // file is reported.
  options.to.clear();
  EXPECT_EQ(DrawMap(options, svg, error), CaseFailedStatus);
  EXPECT_EQ(error, "land-110m.dat not found; looked for /nonexistent/land-110m.dat");
}

TEST(MapCommandTest, TheFileIsWrittenWholeAsANewFile) {
  ScopedDirectory folder;
  ScopedEnvironment env{{"ORVELTAN_LAND", ShippedLandFile.c_str()}};
  // Fixes the mask so the result does not depend on the caller's: 0666 without 022 gives the 0644
  // expected below. A file left at 0600 would fail.
  const mode_t mask = ::umask(022);
  MapOptions options;
  options.center = {"FN42"};
  options.output = "map.svg";
  std::string error;
  EXPECT_EQ(RunMap(options, error), SuccessStatus) << error;
  struct stat written {};
  ASSERT_EQ(::stat("map.svg", &written), 0);
  EXPECT_EQ(written.st_mode & 0777, 0644u);
  std::ifstream in("map.svg");
  std::ostringstream text;
  text << in.rdbuf();
  // The closing tag and its newline come last, so a file cut short fails here.
  EXPECT_TRUE(text.str().ends_with("</svg>\n"));
  options.output = "no/such/folder/map.svg";
  EXPECT_EQ(RunMap(options, error), CaseFailedStatus);
  EXPECT_EQ(error, "no/such/folder/map.svg: No such file or directory");
  ::umask(mask);
}

}  // namespace
}  // namespace orveltan::testing
