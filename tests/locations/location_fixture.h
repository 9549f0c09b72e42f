// Test helpers for the location data: lines in the file's columns, and a location file in a
// temporary directory that is the current directory while the helper lives.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <initializer_list>
#include <utility>
#include <vector>

#include "console/console.h"
#include "locations/location_search.h"
#include "program_state.h"
#include "support/scripted_console.h"

namespace orveltan::testing {

// A line in the columns of the location file: prefix field 1-7, name 9-47, latitude 49-53 and
// longitude 56-61 right-aligned, then the free columns.
inline std::string LocationLine(std::string_view prefix, std::string_view name, std::string_view lat,
                                std::string_view lon, std::string_view rest = {}) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%-7.7s %-39.39s %5.5s  %6.6s", std::string(prefix).c_str(),
                std::string(name).c_str(), std::string(lat).c_str(), std::string(lon).c_str());
  return std::string(buffer) + std::string(rest);
}

// Makes a fresh temporary directory the current directory; restores the old one and removes the
// temporary one at the end.
class ScopedDirectory {
 public:
  ScopedDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orveltan-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~ScopedDirectory() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScopedDirectory(const ScopedDirectory&) = delete;
  ScopedDirectory& operator=(const ScopedDirectory&) = delete;

  // Writes ORVELTAN.DAT with exactly these bytes.
  void WriteLocationFile(std::string_view bytes) const {
    std::ofstream(path_ / "ORVELTAN.DAT", std::ios::binary) << bytes;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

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

// A search over a small file in a temporary directory, from column 1 of `row`.
struct Searched {
  Searched(const std::string& file, std::string_view keys, char which = 'S', int row = 1) : s(keys) {
    dir.WriteLocationFile(file);
    s.console.MoveCursor(1, row);
    try {
      SearchLocation(s.console, state, which);
    } catch (const ScriptExhausted&) {
      exhausted = true;
    } catch (const ProgramExit& exit) {
      exitCode = exit.code;
    }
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

// Runs `body` and returns the exit code it ended the program with, or -1 when it returned.
template <typename Body>
int ExitCodeOf(Body body) {
  try {
    body();
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  return -1;
}

}  // namespace orveltan::testing
