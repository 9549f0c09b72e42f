// Reporting on the data files: each is found, measured and, for the country file and the call
// book, read as the program reads it.
#include "locations/data_files.h"

#include <sys/stat.h>

#include "locations/byte_source.h"
#include "locations/country_file.h"
#include "locations/line_reader.h"

namespace orveltan {
namespace {

// The lines of the file at `path`, read as the location file is (at most LineReader's limit).
bool CountLines(const std::string& path, long& lines) {
  FileBytes file(path.c_str());
  if (!file.IsOpen()) return false;
  LineReader reader(file);
  for (lines = 0; !reader.AtEnd(); ++lines) reader.ReadLine();
  return !reader.Failed();
}

// Days from the civil date "YYYY-MM-DD" to `today`.
long DaysSince(const std::string& date, std::chrono::sys_days today) {
  using namespace std::chrono;
  const year_month_day ymd{year{std::stoi(date.substr(0, 4))},
                           month{static_cast<unsigned>(std::stoi(date.substr(5, 2)))},
                           day{static_cast<unsigned>(std::stoi(date.substr(8, 2)))}};
  if (!ymd.ok()) return -1;
  return static_cast<long>((today - sys_days{ymd}).count());
}

void ReadCountries(DataFileReport& r, std::chrono::sys_days today) {
  std::string error;
  const std::optional<CountryFile> file = LoadCountryFile(r.lookup.path, error);
  if (!file) {
    r.error = error;
    return;
  }
  r.version = CountryFileVersion(*file);
  if (r.version.empty()) return;
  r.ageDays = DaysSince(r.version, today);
  if (r.ageDays > OldCountryFileDays) {
    // Where a newer copy is found first: in place of one named outright or in the current folder,
    // else the user's own data folder, searched before the installed ones.
    const std::string folder = UserDataFolder();
    const bool replace = r.lookup.places.size() == 1 || r.lookup.path.starts_with("./") || folder.empty();
    r.note = "older than a year: " + (replace ? "replace " + r.lookup.path + " by a newer one"
                                              : "put a newer " + std::string(r.kind.name) + " into " + folder +
                                                    "/ (or name one with " + r.kind.variable + ")");
  }
}

void ReadBook(DataFileReport& r, const CallBookPointReader& readPoint) {
  FileBytes file(r.lookup.path.c_str());
  CallBook book;
  std::string error;
  if (!file.IsOpen() || !ReadCallBook(file, readPoint, book, error)) {
    r.error = r.lookup.path + ": cannot be read";
    return;
  }
  r.faults = std::move(book.faults);
}

}  // namespace

DataFileReport ReportDataFile(const DataFileKind& kind, std::chrono::sys_days today,
                              const CallBookPointReader& readPoint) {
  DataFileReport r;
  r.kind = kind;
  r.lookup = FindDataFile(kind.name, kind.variable);
  if (r.lookup.path.empty()) return r;
  struct stat info {};
  if (::stat(r.lookup.path.c_str(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode))) {
    r.error = r.lookup.path + ": not a regular file";
    return r;
  }
  // A FIFO is read by the command that uses it, not here: its data would be gone.
  if (S_ISFIFO(info.st_mode)) return r;
  r.bytes = static_cast<std::uintmax_t>(info.st_size);
  if (!CountLines(r.lookup.path, r.lines)) {
    r.error = r.lookup.path + ": cannot be read";
    return r;
  }
  if (kind.content == DataContent::CountryFile) ReadCountries(r, today);
  if (kind.content == DataContent::CallBook) ReadBook(r, readPoint);
  r.read = r.error.empty();
  return r;
}

}  // namespace orveltan
