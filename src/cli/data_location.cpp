// The command line's files.
#include "cli/data_location.h"

#include <cstdlib>

#include "locations/location_file.h"

namespace orveltan {

std::string LocationFilePath() { return LocationFileName; }

std::string ConfigFilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return std::string(config) + "/orveltan/config";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config/orveltan/config";
}

}  // namespace orveltan
