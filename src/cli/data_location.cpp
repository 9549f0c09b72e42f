// The command line's files.
#include "cli/data_location.h"

#include <algorithm>
#include <cstdlib>

#include "locations/byte_source.h"
#include "locations/country_file.h"
#include "locations/location_file.h"
#include "text/ascii.h"

namespace orveltan {
namespace {

// The configuration file is a few short lines: at most MaxConfigBytes in all, each line at most
// MaxConfigLine bytes; a longer line is refused rather than cut, so no part of it is taken for a
// line of its own.
constexpr std::size_t MaxConfigBytes = std::size_t{64} * 1024;
constexpr std::size_t MaxConfigLine = 1024;

}  // namespace

DataFileLookup FindLocationFile() { return FindDataFile(LocationFileName, LocationFileVariable); }

DataFileLookup FindCountryFile() { return FindDataFile(CountryFileName, CountryFileVariable); }

std::string MissingFileText(const DataFileLookup& lookup, std::string_view name) {
  std::string text = "cannot find " + std::string(name) + "; looked in:";
  for (const std::string& place : lookup.places) text += "\n  " + place;
  return text;
}

std::string ConfigFilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return std::string(config) + "/orveltan/config";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config/orveltan/config";
}

bool ConfigValue(const std::string& path, std::string_view key, std::string& value, std::string& error) {
  std::string bytes;
  if (!ReadWholeFile(path, MaxConfigBytes, bytes, error, true)) return false;
  std::string_view rest = bytes, found;
  for (int number = 1; !rest.empty(); ++number) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line.size() > MaxConfigLine) {
      error = path + ": line " + std::to_string(number) + " is longer than " + std::to_string(MaxConfigLine) +
              " bytes, the most a line of the config file may take";
      return false;
    }
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = Trim(line);
    const std::size_t equals = line.find('=');
    if (line.starts_with('#') || equals == std::string_view::npos) continue;
    if (Trim(line.substr(0, equals)) == key) found = Trim(line.substr(equals + 1));
  }
  value = found;
  return true;
}

}  // namespace orveltan
