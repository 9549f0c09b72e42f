// The data file search: its order over a scratch tree, the override, a name in another case, and
// the places it names when nothing is found.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "locations/data_paths.h"
#include "locations/location_fixture.h"

namespace orveltan::testing {
namespace {

// A name no machine holds in its shared folders, so the installed folder never answers.
constexpr char Name[] = "ZZ.DAT";

TEST(DataPathsTest, SearchOrder) {
  ScopedDirectory dir;  // the current folder
  // A table: one case a line or two.
  // clang-format off
  struct Case {
    std::vector<std::string> files;  // made under the scratch root ("x/" ending: a folder)
    const char* dataHome;
    const char* dataDirs;
    const char* override;
    std::string found;  // relative to the root, "./" for the current folder; empty: none
  } cases[] = {
      // The current folder first, then the data home, then the data dirs in their order.
      {{"ZZ.DAT", "h/orveltan/ZZ.DAT"}, "h", nullptr, nullptr, "./ZZ.DAT"},
      {{"h/orveltan/ZZ.DAT", "d1/orveltan/ZZ.DAT"}, "h", "d1:d2", nullptr, "h/orveltan/ZZ.DAT"},
      {{"d1/orveltan/ZZ.DAT", "d2/orveltan/ZZ.DAT"}, "h", "d1:d2", nullptr, "d1/orveltan/ZZ.DAT"},
      {{"d2/orveltan/ZZ.DAT"}, "h", "d1:d2", nullptr, "d2/orveltan/ZZ.DAT"},
      // The data home by default under HOME, also when the variable is relative.
      {{"home/.local/share/orveltan/ZZ.DAT"}, nullptr, "d1", nullptr, "home/.local/share/orveltan/ZZ.DAT"},
      {{"home/.local/share/orveltan/ZZ.DAT"}, "=r", "d1", nullptr, "home/.local/share/orveltan/ZZ.DAT"},
      // Another case in a folder before the exact name in a later one; the exact name first in one.
      {{"zz.dat", "h/orveltan/ZZ.DAT"}, "h", nullptr, nullptr, "./zz.dat"},
      {{"d1/orveltan/Zz.dat", "d1/orveltan/ZZ.DAT"}, "h", "d1", nullptr, "d1/orveltan/ZZ.DAT"},
      // Whatever holds the name is found, and its reader says what is wrong with it.
      {{"ZZ.DAT/", "h/orveltan/ZZ.DAT"}, "h", nullptr, nullptr, "./ZZ.DAT"},
      // The override wins and ends the search, found or not; an empty one is none.
      {{"ZZ.DAT", "mine.dat"}, "h", nullptr, "mine.dat", "mine.dat"},
      {{"ZZ.DAT"}, "h", nullptr, "none.dat", ""},
      {{"ZZ.DAT"}, "h", nullptr, "", "./ZZ.DAT"},
      // Nothing anywhere: names that are not the file's.
      {{"ZZ.DAT.bak", "h/ZZ.DAT"}, "h", "d1:d2", nullptr, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.files) + " found " + c.found);
    std::filesystem::path scratch = dir.path() / "case";
    std::filesystem::create_directory(scratch);
    std::filesystem::current_path(scratch);
    const std::string base = scratch.string() + "/";
    for (const std::string& file : c.files) {
      std::filesystem::create_directories((scratch / file).parent_path());
      if (!file.ends_with('/')) std::ofstream(scratch / file) << "data\r\n";
    }
    // Values starting with "=" are taken as they are; others are folders of the scratch tree.
    auto absolute = [&](const char* value, std::string& out) -> const char* {
      if (!value) return nullptr;
      std::string text = value;
      if (text.empty() || text.starts_with('=')) {
        out = text.empty() ? text : text.substr(1);
      } else {
        for (std::size_t start = 0; start <= text.size();) {
          std::size_t end = std::min(text.find(':', start), text.size());
          if (!out.empty()) out += ':';
          out += base + text.substr(start, end - start);
          start = end + 1;
        }
      }
      return out.c_str();
    };
    std::string dataHome, dataDirs, override;
    ScopedEnvironment environment{{"HOME", (base + "home").c_str()},
                                  {"XDG_DATA_HOME", absolute(c.dataHome, dataHome)},
                                  {"XDG_DATA_DIRS", absolute(c.dataDirs, dataDirs)},
                                  {"ORVTEST_DAT", absolute(c.override, override)}};
    DataFileLookup lookup = FindDataFile(Name, "ORVTEST_DAT");
    std::string expected = c.found.empty() || c.found.starts_with("./") ? c.found : base + c.found;
    EXPECT_EQ(lookup.path, expected);
    std::filesystem::current_path(dir.path());
    std::filesystem::remove_all(scratch);
  }
}

TEST(DataPathsTest, PlacesNamedWhenNothingIsFound) {
  ScopedDirectory dir;
  const std::string root = dir.path().string();
  const std::string installed = std::string(InstalledDataFolder()) + "/" + Name;
  struct Case {
    const char* dataHome;
    const char* dataDirs;
    std::vector<std::string> places;
  } cases[] = {
      {"/x/h",
       "/x/d1:rel:/x/d2/",
       {"./ZZ.DAT", "/x/h/orveltan/ZZ.DAT", "/x/d1/orveltan/ZZ.DAT", "/x/d2/orveltan/ZZ.DAT", installed}},
      // Unset or relative variables take their defaults; each place is named once.
      {nullptr,
       "rel",
       {"./ZZ.DAT", root + "/.local/share/orveltan/ZZ.DAT", "/usr/local/share/orveltan/ZZ.DAT",
        "/usr/share/orveltan/ZZ.DAT", installed}},
  };
  for (const Case& c : cases) {
    ScopedEnvironment environment{{"HOME", root.c_str()}, {"XDG_DATA_HOME", c.dataHome}, {"XDG_DATA_DIRS", c.dataDirs}};
    DataFileLookup lookup = FindDataFile(Name);
    EXPECT_EQ(lookup.path, "");
    std::vector<std::string> places = c.places;
    if (std::count(places.begin(), places.end(), installed) > 1) places.pop_back();
    EXPECT_EQ(lookup.places, places);
  }
}

}  // namespace
}  // namespace orveltan::testing
