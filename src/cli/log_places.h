// Where the two ends of each contact of a log are: ours from the record's own fields (MY_GRIDSQUARE,
// MY_LAT/MY_LON), else the log header's (PWWLo, GRID-LOCATOR), else home; the other station from its
// locator or position in the record (GRIDSQUARE, LAT/LON, the received WWL, a locator in a Cabrillo
// exchange), else from its call sign. The log command and the map both read logs through here.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "cli/point_text.h"
#include "locations/byte_source.h"
#include "locations/call_placement.h"
#include "locations/country_file.h"
#include "logs/log_reader.h"

namespace orveltan {

// The two ends of one record.
struct LogEnds {
  bool placed = false;       // both ends known; else `error` says why
  bool sharedCause = false;  // not placed for a reason all records share: no home, no country file
  std::string error;
  Point ours, theirs;
  std::string_view located;               // how the other end was placed: LocatedText
  std::string locator;                    // the other end's, as the record gives it or of its place
  const CountryEntity* entity = nullptr;  // the call's entity, when the country file has one
  CountryPlace zones;                     // its zones and continent, the record's own where given
};

// Places the records of logs, the home position and the country file read once for a run.
class LogPlacer {
 public:
  explicit LogPlacer(PointContext& context) : context_(context) {}
  // The two ends of `record`, from a log with `header`.
  void Place(const LogRecord& record, const LogHeader& header, LogEnds& ends);

 private:
  bool PlaceOurs(const LogRecord& record, const LogHeader& header, LogEnds& ends);
  // The other end from the record's locator or position; false when it gives none.
  bool GivenPlace(const LogRecord& record, LogEnds& ends);
  bool PlaceTheirs(const LogRecord& record, LogEnds& ends);
  void LookUpEntity(const LogRecord& record, bool given, LogEnds& ends);
  const CallPlacement& Placement(const PlacementSources& sources);
  const PlacementSources* Sources();

  PointContext& context_;
  bool homeRead_ = false;
  std::optional<orveltan::Point> home_;
  std::string homeError_;
  bool sourcesRead_ = false;
  std::optional<PlacementSources> sources_;
  std::string sourcesError_;
  std::string call_;                                           // the record's call in upper case
  std::unordered_map<std::string, CallPlacement> placements_;  // of the calls placed lately
};

// A log file opened and read a record at a time, each with its two ends.
class LogContacts {
 public:
  explicit LogContacts(LogPlacer& placer) : placer_(placer) {}
  // Opens the log at `path` ("-" for standard input) and decides its format (`format` when given).
  // False, with `error` set, when it cannot be opened or read or is no log:
  // "PATH: not an ADIF, Cabrillo, EDI or CSV log", "PATH: the system's reason".
  bool Open(const std::string& path, std::optional<LogFormat> format, std::string& error);
  const LogReader& Reader() const { return *reader_; }
  // The log's name in messages: its path, or "standard input".
  const std::string& Name() const { return path_; }
  // The next record with its ends; false at the end of the log, with `error` set when the log could
  // not be read to its end.
  bool Next(LogRecord& record, LogEnds& ends, std::string& error);

 private:
  LogPlacer& placer_;
  std::string path_;
  std::unique_ptr<FileBytes> file_;
  std::unique_ptr<LogReader> reader_;
};

// Every record of the log at `path` with its two ends, handed to `each` (for drawing a log's
// paths); false with `error` set as LogContacts says.
using LogContactFunction = std::function<void(const LogRecord&, const LogEnds&)>;
bool ForEachLogContact(const std::string& path, std::optional<LogFormat> format, PointContext& context,
                       const LogContactFunction& each, std::string& error);

}  // namespace orveltan
