// The call subcommand: each call's block of text (one blank line between blocks), its rows in CSV
// and JSON, the paths from home when it is set, the calls of no entity, and how each call was
// placed (in words and in the located fields), a bare prefix and a position given with the call.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cli/call.h"
#include "cli/cli_fixture.h"
#include "locations/location_fixture.h"

namespace orveltan::testing {
namespace {

// Runs the call subcommand through RunCase and compares its output, status and error text with
// literals, so a changed blank or digit in the shipped country file's answers shows up here. Each
// test pins the environment first, because the country file, the home and the call book are chosen
// there and not by arguments. With no home the blocks carry no path table; with one, each placed
// call gets its short and long path. The last test adds a location file and a call book to show
// which source places each call.
const std::string ShippedCty = std::string(ORVELTAN_SHIPPED_DATA) + "/cty.dat";

TEST(CallCommandTest, OneBlockACallWithTheOffsetSigned) {
  // With no home set, no path rows may appear in the text below; a home taken from the machine
  // that runs the test would add them.
  ScopedEnvironment env{
      {"ORVELTAN_CTY", ShippedCty.c_str()}, {"ORVELTAN_QTH", nullptr}, {"XDG_CONFIG_HOME", "/nonexistent"}};
  // Lower case read as upper; an offset of 0 is UTC+0.
  CaseRun run = RunCase(CallCase, CallColumns(), {"W1AW", "g4abc"});
  EXPECT_EQ(run.status, SuccessStatus) << run.error;
  // The country file line comes once, after the last block. The locator follows from the position:
  // 91.87W is 88.13 degrees east of 180W, which gives E, 4 and b, and 37.60N is 127.60 from the
  // south pole, which gives M, 7 and o, so EM47bo.
  EXPECT_EQ(run.output,
            "call   W1AW\n"
            "entity United States of America (K), NA, CQ 5, ITU 8, UTC-5\n"
            "at     37.60N, 91.87W   EM47bo\n"
            "       placed at the centre of United States of America: give the locator for a true heading\n"
            "\n"
            "call   G4ABC\n"
            "entity England (G), EU, CQ 14, ITU 27, UTC+0\n"
            "at     52.77N, 1.47W    IO92gs\n"
            "       placed at the centre of England: give the locator for a true heading\n"
            "\n"
            "country file of 2023-05-02: " +
                ShippedCty + "\n");
  CommonOptions json;
  json.format = OutputFormat::Json;
  // JSON has no country file line and, with no home, no path members. The offset is a bare number
  // here, 9 and not UTC+9.
  EXPECT_EQ(
      RunCase(CallCase, CallColumns(), {"ja1xyz"}, json).output,
      "{\"call\":\"JA1XYZ\",\"entity\":\"Japan\",\"prefix\":\"JA\",\"continent\":\"AS\",\"cq\":25,\"itu\":45,"
      "\"lat\":36.4000,\"lon\":138.3800,\"utc_offset\":9,\"located\":\"entity centre\",\"located_from\":\"Japan\"}\n");
}

TEST(CallCommandTest, PathsFromHomeAndCallsOfNoEntity) {
  ScopedEnvironment env{{"ORVELTAN_CTY", ShippedCty.c_str()}, {"ORVELTAN_QTH", "FN42"}};
  CommonOptions options;
  // This picks the distance column of the text table only: the CSV below uses the same options and
  // still has nautical miles, kilometres and statute miles.
  options.units = {Unit::Kilometres};
  CaseRun text = RunCase(CallCase, CallColumns(), {"G4ABC", "VP8/G4XYZ"}, options);
  EXPECT_EQ(text.status, SuccessStatus) << text.error;
  // The two paths run in opposite directions round one circle: 51.92 + 180 = 231.92, and 5120.8 +
  // 34903.1 = 40023.9 km, the same sum as 10532.0 + 29491.9 for the second call. The part before
  // the slash, VP8, decides the entity, not G4XYZ.
  EXPECT_EQ(text.output,
            "call   G4ABC\n"
            "entity England (G), EU, CQ 14, ITU 27, UTC+0\n"
            "at     52.77N, 1.47W    IO92gs\n"
            "       placed at the centre of England: give the locator for a true heading\n"
            "\n"
            "path   bearing (deg)    kilometers\n"
            "short          51.92        5120.8\n"
            "long          231.92       34903.1\n"
            "\n"
            "call   VP8/G4XYZ\n"
            "entity Falkland Islands (VP8), SA, CQ 13, ITU 16, UTC-4\n"
            "at     51.63S, 58.72W   GD08pi\n"
            "       placed at the centre of Falkland Islands: give the locator for a true heading\n"
            "\n"
            "path   bearing (deg)    kilometers\n"
            "short         172.39       10532.0\n"
            "long          352.39       29491.9\n"
            "\n"
            "country file of 2023-05-02: " +
                ShippedCty + "\n");

  options.format = OutputFormat::Csv;
  CaseRun csv = RunCase(CallCase, CallColumns(), {"G4ABC", "G4XYZ/MM"}, options);
  // One refused call fails the whole run, although the row of G4ABC is complete.
  EXPECT_EQ(csv.status, CaseFailedStatus);
  // A refused call keeps its row, with blank cells up to the reason in the last column. A good row
  // ends in a comma because its error cell is empty.
  EXPECT_EQ(csv.output,
            "call,entity,prefix,continent,cq,itu,lat,lon,utc_offset,located,located_from,short_path_bearing,"
            "short_path_nm,short_path_km,short_path_mi,long_path_bearing,long_path_nm,long_path_km,long_path_mi,"
            "error\n"
            "G4ABC,England,G,EU,14,27,52.7700,-1.4700,0,entity centre,England,51.92,2765.2,5120.8,3181.9,231.92,"
            "18847.7,34903.1,21687.8,\n"
            "G4XYZ/MM,,,,,,,,,,,,,,,,,,,maritime mobile (/MM) belongs to no entity\n");
  EXPECT_EQ(csv.error, "G4XYZ/MM: maritime mobile (/MM) belongs to no entity");

  // In text a call of no entity writes nothing and is named on standard error; the others go on.
  options.format = OutputFormat::Text;
  CaseRun refused = RunCase(CallCase, CallColumns(), {"Q1ABC", "G4XYZ/AM"}, options);
  EXPECT_EQ(refused.status, CaseFailedStatus);
  // With no call placed, the country file line is left out too.
  EXPECT_EQ(refused.output, "");
  EXPECT_EQ(refused.error,
            "Q1ABC: no entity of the country file has its prefix\nG4XYZ/AM: aeronautical mobile (/AM) belongs to no "
            "entity");
  // No calls at all is a usage error, a status apart from that of a call that fails.
  EXPECT_EQ(RunCase(CallCase, CallColumns(), {}, options).status, CliUsageStatus);
}

TEST(CallCommandTest, EachCallSaysHowItWasPlaced) {
  // Must come before the two files, which are written by bare name.
  ScopedDirectory folder;
  // One line with two prefixes: VE1AA below matches the first and VA1XY the second.
  std::ofstream("ORVELTAN.DAT") << LocationLine("VE1 VA1", "Canada - Nova Scotia (Halifax)", "44.7N", "63.6W")
                                << "\r\n";
  std::ofstream("callbook.txt") << "DL1ABC JO54ab Hans, Kiel\n";
  const std::string shipped = std::string(ORVELTAN_SHIPPED_DATA) + "/cty.dat";
  ScopedEnvironment env{{"ORVELTAN_CTY", shipped.c_str()}, {"ORVELTAN_QTH", nullptr}, {"ORVELTAN_CALLS", nullptr}};

  // Each call is placed in its own way: by the location file, by the call book, as a bare prefix,
  // by the position after the @, and by the entity's centre, since no line covers VK6.
  CaseRun text = RunCase(CallCase, CallColumns(), {"VE1AA", "dl1abc", "VP8", "G4XYZ/MM@IO91", "VK6ABC"});
  // A maritime mobile call succeeds once a position is given with it; without one it fails, as in
  // the test above.
  EXPECT_EQ(text.status, SuccessStatus) << text.error;
  // A locator stands for the middle of its square. IO91 gives 51.50N, 1.00W, written back as
  // IO91mm; JO54ab gives 54 + 1.5/24 = 54.06N and 10 + 0.5/12 = 10.04E.
  EXPECT_EQ(text.output,
            "call   VE1AA\n"
            "entity Canada (VE), NA, CQ 5, ITU 9, UTC-5\n"
            "at     44.70N, 63.60W   FN84eq\n"
            "       placed at the call area VE1 Nova Scotia (Halifax)\n\n"
            "call   DL1ABC\n"
            "entity Fed. Rep. of Germany (DL), EU, CQ 14, ITU 28, UTC+1\n"
            "at     54.06N, 10.04E   JO54ab\n"
            "       placed by the call book: DL1ABC JO54ab Hans, Kiel\n\n"
            "call   VP8 (a prefix, not a whole call)\n"
            "entity Falkland Islands (VP8), SA, CQ 13, ITU 16, UTC-4\n"
            "at     51.63S, 58.72W   GD08pi\n"
            "       placed at the centre of Falkland Islands: give the locator for a true heading\n\n"
            "call   G4XYZ/MM\n"
            "entity none: maritime mobile (/MM) belongs to no entity\n"
            "at     51.50N, 1.00W    IO91mm\n"
            "       placed where given\n\n"
            "call   VK6ABC\n"
            "entity Australia (VK), OC, CQ 29, ITU 58, UTC+10\n"
            "at     23.70S, 132.33E  PG66dh\n"
            "       placed at the centre of Australia: give the locator for a true heading\n\n"
            "country file of 2023-05-02: " +
                shipped + "\n");

  CommonOptions json;
  json.format = OutputFormat::Json;
  CaseRun rows = RunCase(CallCase, CallColumns(), {"VA1XY", "DL1ABC", "*bad*", "FN4"}, json);
  EXPECT_EQ(rows.status, CaseFailedStatus);
  EXPECT_EQ(JsonValue(rows.output, "", "located"), "call area");
  // The first 38 characters are the two prefixes and the whole name. JSON gives the source line
  // with its country, where the text form shortens it to the matched prefix and the area.
  EXPECT_EQ(JsonValue(rows.output, "", "located_from").substr(0, 38), "VE1 VA1 Canada - Nova Scotia (Halifax)");
  // JsonValue returns the first match in its string, so the first row is cut off before the second
  // is read.
  const std::string second = rows.output.substr(rows.output.find('\n') + 1);
  EXPECT_EQ(JsonValue(second, "", "located"), "call book");
  EXPECT_NE(rows.output.find("\"call\":\"FN4\",\"error\":\"neither a call sign nor a prefix"), std::string::npos)
      << rows.output;
  // The message names the call in upper case, as it was read, not as it was typed.
  EXPECT_NE(rows.error.find("*BAD*: not a call sign"), std::string::npos) << rows.error;
}

}  // namespace
}  // namespace orveltan::testing
