// The folder the build installs the data files into, the data file search's last place. It is
// compiled on its own, so the program is linked with the folder it is installed with and the tests
// with a folder of their own that an installed copy of the data never reaches.
#include "locations/data_paths.h"

#ifndef ORVELTAN_INSTALLED_DATA_DIR
#error "ORVELTAN_INSTALLED_DATA_DIR names the folder the build installs its data files into"
#endif

namespace orveltan {

std::string_view InstalledDataFolder() { return ORVELTAN_INSTALLED_DATA_DIR; }

}  // namespace orveltan
