// Where the command line finds its files: the location file and the user's configuration.
#pragma once

#include <string>

namespace orveltan {

// The location file the program would read.
std::string LocationFilePath();
// $XDG_CONFIG_HOME/orveltan/config, or ~/.config/orveltan/config when XDG_CONFIG_HOME is unset.
std::string ConfigFilePath();

}  // namespace orveltan
