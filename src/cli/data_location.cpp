// The command line's files.
#include "cli/data_location.h"

#include <cstdio>
#include <cstdlib>

#include "locations/country_file.h"
#include "locations/location_file.h"

namespace orveltan {
namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view Blanks = " \t\r\n";
  const std::size_t start = text.find_first_not_of(Blanks);
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(Blanks) - start + 1);
}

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

}  // namespace orveltan

namespace orveltan {

std::optional<std::string> ConfigValue(const std::string& path, std::string_view key) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return std::nullopt;
  std::optional<std::string> value;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, file)) {
    const std::string_view line = Trimmed(buffer);
    const std::size_t equals = line.find('=');
    if (line.starts_with('#') || equals == std::string_view::npos) continue;
    if (Trimmed(line.substr(0, equals)) == key) value = std::string(Trimmed(line.substr(equals + 1)));
  }
  std::fclose(file);
  return value;
}

}  // namespace orveltan
