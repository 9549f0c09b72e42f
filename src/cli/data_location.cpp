// The command line's files.
#include "cli/data_location.h"

#include <cstdlib>

#include "locations/country_file.h"
#include "locations/location_file.h"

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

}  // namespace orveltan
