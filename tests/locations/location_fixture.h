// Test helpers for the location data: lines in the file's columns, and a location file in a
// temporary directory that is the current directory while the helper lives.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "locations/location_line.h"
#include "locations/location_search.h"
#include "locations/program_state.h"
#include "support/current_folder.h"
#include "support/scripted_console.h"

namespace orveltan::testing {

// A line in the fields of the location file: the prefix and the name left-aligned, the latitude
// and the longitude right-aligned, each cut to its field's width; then the free columns.
inline std::string LocationLine(std::string_view prefix, std::string_view name, std::string_view lat,
                                std::string_view lon, std::string_view rest = {}) {
  std::string line(LongitudeField.column - 1 + LongitudeField.width, ' ');
  auto put = [&](LineField field, std::string_view text, bool right) {
    text = text.substr(0, field.width);
    line.replace(field.column - 1 + (right ? field.width - text.size() : 0), text.size(), text);
  };
  put(PrefixField, prefix, false);
  put(NameField, name, false);
  put(LatitudeField, lat, true);
  put(LongitudeField, lon, true);
  return line + std::string(rest);
}

// Sets environment variables (a null value unsets one) and restores them at the end.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old != nullptr, old ? old : ""});
      if (value) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    }
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->set) {
        setenv(it->name, it->value.c_str(), 1);
      } else {
        unsetenv(it->name);
      }
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  struct Saved {
    const char* name;
    bool set;
    std::string value;
  };
  std::vector<Saved> saved_;
};

// A fresh temporary folder, made the current folder; the old one is current again and the
// temporary one removed at the end. Meanwhile HOME is that folder and the XDG data folders lie in
// it, and the data files' variables are unset, so the data file search looks in that folder.
class ScopedDirectory {
 public:
  ScopedDirectory()
      : current_(folder_.path),
        environment_({{"HOME", folder_.path.c_str()},
                      {"XDG_DATA_HOME", nullptr},
                      {"XDG_DATA_DIRS", (folder_.path / "share").c_str()},
                      {"ORVELTAN_DAT", nullptr},
                      {"ORVELTAN_CTY", nullptr},
                      {"ORVELTAN_LAND", nullptr},
                      {"ORVELTAN_CALLS", nullptr}}) {}
  ScopedDirectory(const ScopedDirectory&) = delete;
  ScopedDirectory& operator=(const ScopedDirectory&) = delete;

  // Writes ORVELTAN.DAT with exactly these bytes.
  void WriteLocationFile(std::string_view bytes) const {
    std::ofstream(folder_.path / "ORVELTAN.DAT", std::ios::binary) << bytes;
  }
  const std::filesystem::path& path() const { return folder_.path; }

 private:
  struct TemporaryFolder {
    TemporaryFolder() {
      std::string pattern = (std::filesystem::temp_directory_path() / "orveltan-test-XXXXXX").string();
      if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
      path = pattern;
    }
    ~TemporaryFolder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
  };

  TemporaryFolder folder_;
  CurrentFolder current_;  // undone before the folder is removed
  ScopedEnvironment environment_;
};

// A search over a small file in a temporary directory, from column 1 of `row`.
struct Searched {
  Searched(const std::string& file, std::string_view keys, Endpoint point = Endpoint::Source, int row = 1) : s(keys) {
    dir.WriteLocationFile(file);
    s.console.MoveCursor(1, row);
    const Outcome outcome = RunProcedure([&] { SearchLocation(s.console, state, point); });
    exhausted = outcome.exhausted;
    exitCode = outcome.exitCode;
  }
  ScopedDirectory dir;
  ScriptedConsole s;
  ProgramState state;
  bool exhausted = false;  // the search waits for more keys
  int exitCode = -1;       // the code the program ended with, if it did
};

// A location file of these lines, each ended with CR LF.
inline std::string File(std::initializer_list<std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace orveltan::testing
