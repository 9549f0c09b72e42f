// The data file search over the file system (POSIX calls and the environment), and the
// configuration file.
#include "locations/data_paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "locations/byte_source.h"
#include "text/ascii.h"

namespace orveltan {
namespace {

// Added to the base folders that programs share, as in /usr/share/orveltan; the current folder and
// InstalledDataFolder() are searched without it.
constexpr std::string_view ProgramFolder = "orveltan";
constexpr std::string_view DefaultDataHome = ".local/share";
constexpr std::string_view DefaultDataDirs = "/usr/local/share:/usr/share";

// The value of an environment variable, or empty when it is unset.
std::string_view Environment(const char* variable) {
  // The view points into the environment itself, without a copy. A variable set to nothing looks
  // the same as an unset one to callers.
  const char* value = std::getenv(variable);
  return value ? std::string_view(value) : std::string_view();
}

bool IsAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

// An empty folder gives the bare name, not "/name", which would point at the root.
std::string Join(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

// The absolute folders of a colon-separated list; relative ones are no places to look in.
std::vector<std::string> AbsoluteFolders(std::string_view list) {
  std::vector<std::string> folders;
  while (!list.empty()) {
    std::string_view folder = list.substr(0, list.find(':'));
    // The 1 skips the colon; the last folder has none, so the minimum keeps the removal within the
    // list. "/a:b:/c" yields /a and /c.
    list.remove_prefix(std::min(list.size(), folder.size() + 1));
    if (IsAbsolute(folder)) folders.emplace_back(folder);
  }
  return folders;
}

// The folders to look in, in order, each once.
std::vector<std::string> SearchFolders() {
  // The order is the precedence. "." leads, giving "./cty.dat", the "./" by which ReadCountries in
  // data_files.cpp knows a file of the current folder.
  std::vector<std::string> folders{"."};
  if (std::string user = UserDataFolder(); !user.empty()) folders.push_back(std::move(user));
  std::vector<std::string> dataDirs = AbsoluteFolders(Environment("XDG_DATA_DIRS"));
  // The defaults also step in when the variable is set but names no absolute folder.
  if (dataDirs.empty()) dataDirs = AbsoluteFolders(DefaultDataDirs);
  for (const std::string& folder : dataDirs) folders.push_back(Join(folder, ProgramFolder));
  folders.emplace_back(InstalledDataFolder());
  std::vector<std::string> unique;
  // Trailing slashes go before the comparison, so "/x/" and "/x" count as one; the size test keeps
  // "/" itself from becoming empty.
  for (std::string& folder : folders) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (std::find(unique.begin(), unique.end(), folder) == unique.end()) unique.push_back(folder);
  }
  return unique;
}

// True when something of that name is there. Whether it can be read is the reader's to say, with
// its own message, so a file that is there is never passed over for one further on.
bool Exists(const std::string& path) {
  struct stat info;
  // stat follows links, so a dangling link counts as absent, while a folder of that name counts as
  // there.
  return ::stat(path.c_str(), &info) == 0;
}

bool SameButCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // The sizes must be compared first: std::equal reads as many characters of b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The path of `name` in `folder` in another case, the first such name in byte order; empty when
// the folder holds none.
std::string OtherCase(const std::string& folder, std::string_view name) {
  DIR* directory = ::opendir(folder.c_str());
  if (!directory) return {};
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(directory)) {
    if (SameButCase(entry->d_name, name)) matches.emplace_back(entry->d_name);
  }
  ::closedir(directory);
  // readdir promises no order, so sorting makes the choice repeatable: CTY.DAT comes before
  // Cty.dat.
  std::sort(matches.begin(), matches.end());
  for (const std::string& match : matches) {
    std::string path = Join(folder, match);
    if (Exists(path)) return path;
  }
  return {};
}

}  // namespace

std::string UserDataFolder() {
  std::string_view dataHome = Environment("XDG_DATA_HOME");
  if (IsAbsolute(dataHome)) return Join(dataHome, ProgramFolder);
  if (std::string_view home = Environment("HOME"); IsAbsolute(home))
    return Join(Join(home, DefaultDataHome), ProgramFolder);
  return {};
}

DataFileLookup FindDataFile(std::string_view name, const char* overrideVariable) {
  DataFileLookup lookup;
  if (overrideVariable) {
    // A file named by the variable is the only place looked in: if it is missing, the path stays
    // empty and the folders are not searched.
    if (std::string_view named = Environment(overrideVariable); !named.empty()) {
      lookup.places.emplace_back(named);
      if (Exists(lookup.places.back())) lookup.path = lookup.places.back();
      return lookup;
    }
  }
  for (const std::string& folder : SearchFolders()) {
    std::string exact = Join(folder, name);
    // Recorded before the test, so the places include the folder that had the file, under the
    // exact name even if another case matched.
    lookup.places.push_back(exact);
    if (Exists(exact)) {
      lookup.path = exact;
      return lookup;
    }
    // Tried before the next folder, so ./CTY.DAT wins over a cty.dat in /usr/share/orveltan.
    if (std::string other = OtherCase(folder, name); !other.empty()) {
      lookup.path = other;
      return lookup;
    }
  }
  return lookup;
}

std::string NotFoundNote(std::string_view name, const DataFileLookup& lookup) {
  std::string note(name);
  note += " not found; looked for ";
  for (std::size_t i = 0; i < lookup.places.size(); ++i) {
    // Three places read "a, b and c".
    if (i > 0) note += i + 1 == lookup.places.size() ? " and " : ", ";
    note += lookup.places[i];
  }
  return note;
}

std::string ConfigFilePath() {
  if (std::string_view config = Environment("XDG_CONFIG_HOME"); IsAbsolute(config))
    return Join(Join(config, ProgramFolder), "config");
  if (std::string_view home = Environment("HOME"); IsAbsolute(home))
    return Join(Join(Join(home, ".config"), ProgramFolder), "config");
  return {};
}

// The loop runs on after a match, so the last of repeated keys wins. A missing key and an empty
// value both give an empty view.
std::string_view ConfigFile::Value(std::string_view key) const {
  std::string_view value;
  for (const auto& [name, text] : entries)
    if (name == key) value = text;
  return value;
}

bool ReadConfigFile(ConfigFile& config, std::string& error) {
  config.path = ConfigFilePath();
  config.entries.clear();
  std::string bytes;
  // Having no place for a configuration file is no error: the entries are just empty.
  if (config.path.empty()) return true;
  if (!ReadWholeFile(config.path, ConfigFile::MaxConfigBytes, bytes, error, true)) return false;
  std::string_view rest = bytes;
  for (int number = 1; !rest.empty(); ++number) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    // Measured before trimming, so blanks and a '\r' count. On this failure the entries of earlier
    // lines stay in config.
    if (line.size() > ConfigFile::MaxConfigLine) {
      error = config.path + ": line " + std::to_string(number) + " is longer than " +
              std::to_string(ConfigFile::MaxConfigLine) + " bytes, the most a line of the config file may take";
      return false;
    }
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = Trim(line);
    const std::size_t equals = line.find('=');
    // Lines without '=' are passed over silently. '#' starts a comment only at the head of a line;
    // after a value it belongs to the value.
    if (line.starts_with('#') || equals == std::string_view::npos) continue;
    // The split is at the first '=', so "k = a=b" gives k the value "a=b".
    config.entries.emplace_back(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
  }
  return true;
}

}  // namespace orveltan
