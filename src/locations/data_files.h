// What `orveltan data` says of each data file: where it was looked for and found, its size and
// lines, and what its content says of itself (the country file's version and age, the call book's
// malformed lines).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "locations/call_book.h"
#include "locations/data_paths.h"

namespace orveltan {

// How much of a file's content is looked at besides its lines.
enum class DataContent { Lines, CountryFile, CallBook };

struct DataFileKind {
  std::string_view kind;  // "country file"
  const char* name;       // "cty.dat"
  const char* variable;   // "ORVELTAN_CTY"
  DataContent content = DataContent::Lines;
};

// A country file older than this many days gets a note saying where a newer one goes.
constexpr long OldCountryFileDays = 365;

struct DataFileReport {
  DataFileKind kind;
  DataFileLookup lookup;              // the path found (empty when none) and the places looked in
  bool read = false;                  // found and read whole
  std::uintmax_t bytes = 0;           // the file's size
  long lines = 0;                     // its lines (a last line without its end counted)
  std::string version;                // the country file's VER entry, "2023-05-02"; empty when none
  long ageDays = -1;                  // days since the version's date; -1 without a version
  std::string note;                   // advice for the user (an old country file); empty when none
  std::string error;                  // why a file found could not be used; empty when it could
  std::vector<CallBookFault> faults;  // the call book's malformed lines
};

// Finds the file of `kind` as every data file is found and reads it; `today` gives the country
// file's age, `readPoint` reads the call book's points.
DataFileReport ReportDataFile(const DataFileKind& kind, std::chrono::sys_days today,
                              const CallBookPointReader& readPoint);

}  // namespace orveltan
