// Where the program's data files are found: one search, used for every data file, so a user's own
// copy, the XDG data folders and the installed folder are looked in the same way and order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orveltan {

struct DataFileLookup {
  std::string path;                 // the file found; empty when none was found
  std::vector<std::string> places;  // every place looked in, in order (for an error message)
};

// Finds the data file `name`: `overrideVariable` (when given and set in the environment) names
// the file outright; otherwise the current folder, $XDG_DATA_HOME/orveltan, each of
// $XDG_DATA_DIRS + /orveltan, the installed data folder; exact name first, then another case.
//
// A place holds the file when the name is there (the reader then opens it, or says why not). The places
// are the paths tried for the exact name ("./ORVELTAN.DAT", ".../orveltan/ORVELTAN.DAT"), each
// once; an XDG variable that is unset, empty or not an absolute path takes its default, as the XDG
// base directory rules have it ($HOME/.local/share; /usr/local/share:/usr/share). An override
// names one place and ends the search there, found or not.
DataFileLookup FindDataFile(std::string_view name, const char* overrideVariable = nullptr);

// The user's own data folder, $XDG_DATA_HOME/orveltan (by default ~/.local/share/orveltan); empty
// when neither XDG_DATA_HOME nor HOME is an absolute path.
std::string UserDataFolder();

// The folder the build installs the data files into, the last place FindDataFile looks in.
std::string_view InstalledDataFolder();

// A line for the user when `name` was not found: "NAME not found; looked for A, B and C".
std::string NotFoundNote(std::string_view name, const DataFileLookup& lookup);

}  // namespace orveltan
