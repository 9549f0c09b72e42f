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
constexpr char Name[] = "ORVTEST.DAT";

TEST(DataPathsTest, SearchOrder) {
  ScopedDirectory dir;  // the current folder
  // A table: one case a line or two.
  // clang-format off
  struct Case {
    const char* what;
    std::vector<std::string> files;  // made under the scratch root ("x/" ending: a folder)
    const char* dataHome;
    const char* dataDirs;
    const char* override;
    std::string found;  // relative to the root, "./" for the current folder; empty: none
  } cases[] = {
      {"current folder first", {"ORVTEST.DAT", "h/orveltan/ORVTEST.DAT"}, "h", nullptr, nullptr, "./ORVTEST.DAT"},
      {"data home", {"h/orveltan/ORVTEST.DAT", "d1/orveltan/ORVTEST.DAT"}, "h", "d1:d2", nullptr,
       "h/orveltan/ORVTEST.DAT"},
      {"data home by default under HOME", {"home/.local/share/orveltan/ORVTEST.DAT"}, nullptr, "d1", nullptr,
       "home/.local/share/orveltan/ORVTEST.DAT"},
      {"a relative data home is ignored", {"rel/orveltan/ORVTEST.DAT", "home/.local/share/orveltan/ORVTEST.DAT"},
       "=rel", "d1", nullptr, "home/.local/share/orveltan/ORVTEST.DAT"},
      {"data dirs in their order", {"d1/orveltan/ORVTEST.DAT", "d2/orveltan/ORVTEST.DAT"}, "h", "d1:d2", nullptr,
       "d1/orveltan/ORVTEST.DAT"},
      {"the second data dir", {"d2/orveltan/ORVTEST.DAT"}, "h", "d1:d2", nullptr, "d2/orveltan/ORVTEST.DAT"},
      {"another case in the current folder", {"orvtest.dat", "h/orveltan/ORVTEST.DAT"}, "h", nullptr, nullptr,
       "./orvtest.dat"},
      {"exact name before another case", {"d1/orveltan/OrvTest.dat", "d1/orveltan/ORVTEST.DAT"}, "h", "d1",
       nullptr, "d1/orveltan/ORVTEST.DAT"},
      // Whatever holds the name is found, and its reader says what is wrong with it.
      {"a folder of that name", {"ORVTEST.DAT/", "h/orveltan/ORVTEST.DAT"}, "h", nullptr, nullptr,
       "./ORVTEST.DAT"},
      {"the override wins", {"ORVTEST.DAT", "mine.dat"}, "h", nullptr, "mine.dat", "mine.dat"},
      {"a missing override ends the search", {"ORVTEST.DAT"}, "h", nullptr, "none.dat", ""},
      {"an empty override is none", {"ORVTEST.DAT"}, "h", nullptr, "", "./ORVTEST.DAT"},
      {"nothing anywhere", {"ORVTEST.DAT.bak", "h/ORVTEST.DAT"}, "h", "d1:d2", nullptr, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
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
      {"/x/h", "/x/d1:rel:/x/d2/",
       {"./ORVTEST.DAT", "/x/h/orveltan/ORVTEST.DAT", "/x/d1/orveltan/ORVTEST.DAT", "/x/d2/orveltan/ORVTEST.DAT",
        installed}},
      // Unset or relative variables take their defaults; each place is named once.
      {nullptr, "rel", {"./ORVTEST.DAT", root + "/.local/share/orveltan/ORVTEST.DAT",
                        "/usr/local/share/orveltan/ORVTEST.DAT", "/usr/share/orveltan/ORVTEST.DAT", installed}},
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
