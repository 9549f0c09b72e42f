// What `orveltan data` reports of each file: a fixture world with each file in another place, the
// country file's version and age, the call book's malformed lines, a file that does not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "locations/data_files.h"
#include "locations/location_fixture.h"

namespace orveltan::testing {
namespace {

// Lays out four data files in a scratch tree, each found by another step of the search, and checks
// what ReportDataFile says of them. Files and environment must be ready before a report is made,
// since it depends on both. The day is passed in, so ages do not depend on the clock. The alias
// =VER20230502 is what gives this country file its version.
constexpr std::string_view Countries =
    "Vee Land:     05:  09:  NA:   45.00:    80.00:     5.0:  VE:\n"
    "    VE,=VER20230502;\n";

// Refuses any place text, yet the call book row expects the fault about FN4: the first fault
// reported is the bad call, not this message.
bool NoPoint(std::string_view, double&, double&, std::string& error) {
  error = "no point";
  return false;
}

TEST(DataFilesTest, EachFileWhereItIsWithItsSizeLinesVersionAndFaults) {
  ScopedDirectory dir;
  const std::filesystem::path root = dir.path();
  std::filesystem::create_directories(root / "home/orveltan");
  std::filesystem::create_directories(root / "share/orveltan");
  std::ofstream("ORVELTAN.DAT", std::ios::binary) << "Prefix  LOCATION\r\nVE1 Halifax\r\n";
  std::ofstream(root / "home/orveltan/cty.dat", std::ios::binary) << Countries;
  std::ofstream(root / "share/orveltan/callbook.txt", std::ios::binary) << "# mine\nFN4 JO54\n";
  std::ofstream(root / "land.dat", std::ios::binary) << "1 2\n3 4";
  const std::string dataHome = (root / "home").string(), land = (root / "land.dat").string();
  // nullptr clears a variable, so that one set on the machine cannot redirect the search.
  // ORVELTAN_ZZ names its file outright, which is why one place is listed for it.
  ScopedEnvironment environment{{"XDG_DATA_HOME", dataHome.c_str()},
                                {"ORVELTAN_CTY", nullptr},
                                {"ORVELTAN_CALLS", nullptr},
                                {"ORVELTAN_ZZ", land.c_str()}};
  using namespace std::chrono;
  const sys_days today{year{2024} / month{5} / day{3}};
  struct Case {
    DataFileKind kind;
    std::string path;  // found
    std::size_t places;
    std::uintmax_t bytes;
    // A last line without a line end counts too: the land file's 7 bytes hold 2 lines.
    long lines;
    std::string version;
    // -1 when there is no version to count from. From 2023-05-02 to 2024-05-03 is 367 days, as
    // February 2024 has 29.
    long age;
    std::string note, fault;
  } cases[] = {
      {{"location file", "ORVELTAN.DAT", "ORVELTAN_DAT"}, "./ORVELTAN.DAT", 1, 31, 2, "", -1, "", ""},
      {{"country file", "cty.dat", "ORVELTAN_CTY", DataContent::CountryFile},
       dataHome + "/orveltan/cty.dat",
       2,
       Countries.size(),
       2,
       "2023-05-02",
       367,
       "older than a year: put a newer cty.dat into " + dataHome + "/orveltan/ (or name one with ORVELTAN_CTY)",
       ""},
      {{"call book", "callbook.txt", "ORVELTAN_CALLS", DataContent::CallBook},
       (root / "share/orveltan/callbook.txt").string(),
       3,
       16,
       2,
       "",
       -1,
       "",
       "\"FN4\" is not a call sign"},
      {{"land file", "land-110m.dat", "ORVELTAN_ZZ"}, land, 1, 7, 2, "", -1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind.kind);
    const DataFileReport r = ReportDataFile(c.kind, today, NoPoint);
    EXPECT_EQ(r.lookup.path, c.path);
    EXPECT_EQ(r.lookup.places.size(), c.places);
    EXPECT_TRUE(r.read);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.bytes, c.bytes);
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_EQ(r.version, c.version);
    EXPECT_EQ(r.ageDays, c.age);
    EXPECT_EQ(r.note, c.note);
    // A malformed line is a fault, not a failed read: the call book row still has read true and an
    // empty error.
    EXPECT_EQ(r.faults.empty() ? std::string() : r.faults[0].message, c.fault);
  }
  // A year old at most: no note. A country file that does not read says why, with its line.
  EXPECT_EQ(ReportDataFile(cases[1].kind, today - days{2}, NoPoint).note, "");
  // Overwrites the same file, so the search ends at the same place and the error can be matched by
  // its path.
  std::ofstream(root / "home/orveltan/cty.dat", std::ios::binary) << "Broken: 5:\n";
  const DataFileReport broken = ReportDataFile(cases[1].kind, today, NoPoint);
  EXPECT_FALSE(broken.read);
  EXPECT_EQ(broken.error.find(dataHome + "/orveltan/cty.dat: line 1: "), 0u) << broken.error;
}

}  // namespace
}  // namespace orveltan::testing
