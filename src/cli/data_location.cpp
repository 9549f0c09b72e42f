// The command line's files.
#include "cli/data_location.h"

#include <cstdio>
#include <cstdlib>

#include "locations/country_file.h"
#include "locations/location_file.h"
#include "text/ascii.h"

namespace orveltan {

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

std::optional<std::string> ConfigValue(const std::string& path, std::string_view key) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return std::nullopt;
  std::optional<std::string> value;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, file)) {
    std::string_view line = Trim(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    const std::size_t equals = line.find('=');
    if (line.starts_with('#') || equals == std::string_view::npos) continue;
    if (Trim(line.substr(0, equals)) == key) value = std::string(Trim(line.substr(equals + 1)));
  }
  std::fclose(file);
  return value;
}

}  // namespace orveltan
