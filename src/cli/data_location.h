// Where the command line finds its files: the location file, the country file and the user's
// configuration.
#pragma once

#include <string>
#include <string_view>

#include "locations/data_paths.h"

namespace orveltan {

// The location file the command line reads: ORVELTAN.DAT found as every data file is.
DataFileLookup FindLocationFile();
// The country file the command line reads: cty.dat found as every data file is, so a newer copy
// of the user's takes the place of the shipped one.
DataFileLookup FindCountryFile();
// "cannot find ORVELTAN.DAT; looked in:" and the places, one a line.
std::string MissingFileText(const DataFileLookup& lookup, std::string_view name);
// $XDG_CONFIG_HOME/orveltan/config, or ~/.config/orveltan/config when XDG_CONFIG_HOME is unset.
std::string ConfigFilePath();
// The value of the last "KEY = value" line of the config file `path` in `value` (blanks around
// both trimmed, "#" lines skipped; empty when there is none, or no file); false, with `error` set,
// when the file cannot be used.
bool ConfigValue(const std::string& path, std::string_view key, std::string& value, std::string& error);

}  // namespace orveltan
