// The program's data files and its configuration file: every data file the program knows, with the
// variable that names it outright; one search, used for every data file, so a user's own copy, the
// XDG data folders and the installed folder are looked in the same way and order; one wording for
// a file not found; and the configuration file, found and read by the XDG rules.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orveltan {

// Each data file's name where data files are found, and the variable that names one outright.
constexpr char LocationFileName[] = "ORVELTAN.DAT";
constexpr char LocationFileVariable[] = "ORVELTAN_DAT";
constexpr char CountryFileName[] = "cty.dat";
constexpr char CountryFileVariable[] = "ORVELTAN_CTY";
constexpr char LandFileName[] = "land-110m.dat";
constexpr char LandFileVariable[] = "ORVELTAN_LAND";
constexpr char FineLandFileName[] = "land-50m.dat";
constexpr char FineLandFileVariable[] = "ORVELTAN_LAND_50M";
constexpr char BorderFileName[] = "borders-110m.dat";
constexpr char BorderFileVariable[] = "ORVELTAN_BORDERS";
constexpr char FineBorderFileName[] = "borders-50m.dat";
constexpr char FineBorderFileVariable[] = "ORVELTAN_BORDERS_50M";
constexpr char CallBookFileName[] = "callbook.txt";
constexpr char CallBookVariable[] = "ORVELTAN_CALLS";

struct DataFile {
  const char* name;
  const char* variable;
  const char* what;  // for the help: "the location file"
};
constexpr DataFile DataFiles[] = {{LocationFileName, LocationFileVariable, "the location file"},
                                  {CountryFileName, CountryFileVariable, "the country file"},
                                  {LandFileName, LandFileVariable, "the map's land"},
                                  {FineLandFileName, FineLandFileVariable, "the map's finer land"},
                                  {BorderFileName, BorderFileVariable, "the map's borders"},
                                  {FineBorderFileName, FineBorderFileVariable, "the map's finer borders"},
                                  {CallBookFileName, CallBookVariable, "your call book"}};

// The variable that holds the home position outright, before the configuration file's qth line.
constexpr char HomeVariable[] = "ORVELTAN_QTH";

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

// The folder the build installs the data files into, the last place FindDataFile looks in
// (installed_data_folder.cpp, linked apart from this layer: the program and the tests each link
// their own).
std::string_view InstalledDataFolder();

// The one wording of a data file not found, for every face: "NAME not found; looked for A, B and C".
std::string NotFoundNote(std::string_view name, const DataFileLookup& lookup);

// The configuration file: $XDG_CONFIG_HOME/orveltan/config, or $HOME/.config/orveltan/config when
// XDG_CONFIG_HOME is unset, empty or not an absolute path; empty when HOME is not an absolute path
// either, so no file is looked for.
std::string ConfigFilePath();

// The configuration file's lines "key = value" (blanks around either ignored; '#' starts a comment
// line), in file order. It is read whole through FileBytes: at most MaxConfigBytes, each line at
// most MaxConfigLine bytes; a longer line is refused rather than cut, so no part of it is taken for
// a line of its own.
struct ConfigFile {
  static constexpr std::size_t MaxConfigBytes = std::size_t{64} * 1024;
  static constexpr std::size_t MaxConfigLine = 1024;
  std::string path;  // empty when there is no place for it
  std::vector<std::pair<std::string, std::string>> entries;
  // The value of the last line of `key`; empty when there is none.
  std::string_view Value(std::string_view key) const;
};
// Reads the configuration file into `config`; a file that is not there has no entries. False, with
// `error` set ("PATH: what went wrong"), when it cannot be used.
bool ReadConfigFile(ConfigFile& config, std::string& error);

}  // namespace orveltan
