// The call subcommand: how each call was placed, in words and in the located fields, a bare
// prefix, a position given with the call, and the country file's version in the last line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cli/call.h"
#include "cli/cli_fixture.h"
#include "locations/location_fixture.h"

namespace orveltan::testing {
namespace {

TEST(CallCommandTest, EachCallSaysHowItWasPlaced) {
  ScopedDirectory folder;
  std::ofstream("ORVELTAN.DAT") << LocationLine("VE1 VA1", "Canada - Nova Scotia (Halifax)", "44.7N", "63.6W")
                                << "\r\n";
  std::ofstream("callbook.txt") << "DL1ABC JO54ab Hans, Kiel\n";
  const std::string shipped = std::string(ORVELTAN_SHIPPED_DATA) + "/cty.dat";
  ScopedEnvironment env{{"ORVELTAN_CTY", shipped.c_str()}, {"ORVELTAN_QTH", nullptr}, {"ORVELTAN_CALLS", nullptr}};

  CaseRun text = RunCase(CallCase, CallColumns(), {"VE1AA", "dl1abc", "VP8", "G4XYZ/MM@IO91", "VK6ABC"});
  EXPECT_EQ(text.status, SuccessStatus) << text.error;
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
  EXPECT_EQ(JsonValue(rows.output, "", "located_from").substr(0, 38), "VE1 VA1 Canada - Nova Scotia (Halifax)");
  const std::string second = rows.output.substr(rows.output.find('\n') + 1);
  EXPECT_EQ(JsonValue(second, "", "located"), "call book");
  EXPECT_NE(rows.output.find("\"call\":\"FN4\",\"error\":\"neither a call sign nor a prefix"), std::string::npos)
      << rows.output;
  EXPECT_NE(rows.error.find("*BAD*: not a call sign"), std::string::npos) << rows.error;
}

}  // namespace
}  // namespace orveltan::testing
