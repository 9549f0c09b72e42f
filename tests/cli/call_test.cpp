// The call subcommand: each call's block of text (one blank line between blocks), its rows in CSV
// and JSON, the paths from home when it is set, and the calls of no entity.
#include <gtest/gtest.h>

#include <string>

#include "cli/call.h"
#include "cli/cli_fixture.h"
#include "locations/location_fixture.h"

namespace orveltan::testing {
namespace {

const std::string ShippedCty = std::string(ORVELTAN_SHIPPED_DATA) + "/cty.dat";

TEST(CallCommandTest, OneBlockACallWithTheOffsetSigned) {
  ScopedEnvironment env{
      {"ORVELTAN_CTY", ShippedCty.c_str()}, {"ORVELTAN_QTH", nullptr}, {"XDG_CONFIG_HOME", "/nonexistent"}};
  // Lower case read as upper; an offset of 0 is UTC+0.
  CaseRun run = RunCase(CallCase, CallColumns(), {"W1AW", "g4abc"});
  EXPECT_EQ(run.status, SuccessStatus) << run.error;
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
  EXPECT_EQ(
      RunCase(CallCase, CallColumns(), {"ja1xyz"}, json).output,
      "{\"call\":\"JA1XYZ\",\"entity\":\"Japan\",\"prefix\":\"JA\",\"continent\":\"AS\",\"cq\":25,\"itu\":45,"
      "\"lat\":36.4000,\"lon\":138.3800,\"utc_offset\":9,\"located\":\"entity centre\",\"located_from\":\"Japan\"}\n");
}

TEST(CallCommandTest, PathsFromHomeAndCallsOfNoEntity) {
  ScopedEnvironment env{{"ORVELTAN_CTY", ShippedCty.c_str()}, {"ORVELTAN_QTH", "FN42"}};
  CommonOptions options;
  options.units = {Unit::Kilometres};
  CaseRun text = RunCase(CallCase, CallColumns(), {"G4ABC", "VP8/G4XYZ"}, options);
  EXPECT_EQ(text.status, SuccessStatus) << text.error;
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
  EXPECT_EQ(csv.status, CaseFailedStatus);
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
  EXPECT_EQ(refused.output, "");
  EXPECT_EQ(refused.error,
            "Q1ABC: no entity of the country file has its prefix\nG4XYZ/AM: aeronautical mobile (/AM) belongs to no "
            "entity");
  EXPECT_EQ(RunCase(CallCase, CallColumns(), {}, options).status, CliUsageStatus);
}

}  // namespace
}  // namespace orveltan::testing
