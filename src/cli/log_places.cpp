// Each end of a log's contacts placed from the record's texts, the log's header, home or the call.
#include "cli/log_places.h"

#include <cerrno>
#include <cstring>

#include "geo/maidenhead.h"
#include "text/ascii.h"
#include "text/number_text.h"

namespace orveltan {
namespace {

// A locator's centre as a place; false when the text is no locator.
bool LocatorPlace(std::string_view text, Point& point) {
  // LocatorPoint and Point share one sign for longitude, so the centre is copied as it stands,
  // unlike in PositionPlace. `point` is written only on success, which lets callers chain several
  // attempts on the same one.
  const std::optional<LocatorPoint> centre = LocatorCentre(text);
  if (!centre) return false;
  point = Point{{centre->lat, centre->lon}, text, {}};
  return true;
}

// A latitude and longitude as ADIF writes them ("N042 24.000") or as signed degrees.
bool PositionPlace(std::string_view lat, std::string_view lon, Point& point) {
  if (lat.empty() || lon.empty()) return false;
  // Both texts must read as ADIF locations; otherwise both are read again as signed degrees.
  std::optional<double> north = AdifLocation(lat), east = AdifLocation(lon);
  if (!north || !east) {
    north = ParseRealText(lat);
    east = ParseRealText(lon);
  }
  if (!north || !east || *north < -90 || *north > 90 || *east < -180 || *east > 180) return false;
  // Point counts longitude positive to the west, while both written forms count it positive to the
  // east, hence the sign change: "-71.5" is stored as 71.5.
  point = Point{{*north, -*east}, lat, {}};
  return true;
}

// The first text of a Cabrillo exchange that is a locator of 4 characters or more.
bool ExchangePlace(std::string_view exchange, Point& point) {
  while (!exchange.empty()) {
    const std::size_t blank = exchange.find(' ');
    const std::string_view text = exchange.substr(0, blank);
    // The length test comes first, so a short report, serial or section is never tried as a
    // locator. In "599 05 FN42" the first two texts are passed over and FN42 is taken. Two blanks
    // in a row give an empty text, which fails the same test.
    if (text.size() >= 4 && LocatorPlace(text, point)) return true;
    if (blank == std::string_view::npos) break;
    exchange.remove_prefix(blank + 1);
  }
  return false;
}

// A zone or continent as the record logs it, where it does.
void RecordZones(const LogRecord& record, CountryPlace& zones) {
  // A zone that is missing, unreadable or out of range leaves the one already in `zones`, which
  // may come from the call. A fraction within the range is cut off: 14.7 becomes 14.
  if (std::optional<double> cq = ParseRealText(record.cqZone); cq && *cq >= 1 && *cq <= 40)
    zones.cq = static_cast<int>(*cq);
  if (std::optional<double> itu = ParseRealText(record.ituZone); itu && *itu >= 1 && *itu <= 90)
    zones.itu = static_cast<int>(*itu);
  if (record.continent.size() == 2)
    for (std::size_t k = 0; k < 2; ++k)
      zones.continent[k] = static_cast<char>(record.continent[k] & ~0x20);  // upper case
}

}  // namespace

const PlacementSources* LogPlacer::Sources() {
  // The flag is set before the attempt, so a failed read is not repeated for each record. The null
  // returned then, with sourcesError_ kept, is how later records learn of it.
  if (!sourcesRead_) {
    sourcesRead_ = true;
    sources_.emplace();
    if (!context_.Placement(*sources_, sourcesError_)) sources_.reset();
  }
  return sources_ ? &*sources_ : nullptr;
}

// The order matters: GivenPlace must run first, since LookUpEntity takes a position from the call
// only when the record gave none. PlaceOurs comes before PlaceTheirs, and its error replaces one
// left by the call lookup, so a log without a position of our own reports that cause first.
void LogPlacer::Place(const LogRecord& record, const LogHeader& header, LogEnds& ends) {
  ends = LogEnds{};
  if (!record.error.empty()) {
    ends.error = record.error;
    return;
  }
  // call_ serves the rest of the placing as lookup text, cache key and name in messages. Upper
  // case makes "w1aw" and "W1AW" one cache entry.
  call_.assign(record.call);
  for (char& c : call_) c = ToUpper(c);
  const bool given = GivenPlace(record, ends);
  LookUpEntity(record, given, ends);
  ends.placed = PlaceOurs(record, header, ends) && PlaceTheirs(record, ends);
}

// Returns the placement of call_, failed ones included, so a bad call is also worked out once. The
// reference holds only until a later call clears the full cache; LookUpEntity copies what it needs
// at once.
const CallPlacement& LogPlacer::Placement(const PlacementSources& sources) {
  // Logs name the same stations again and again; the cache is bounded, so memory stays flat.
  constexpr std::size_t MaxCached = 4096;
  if (auto found = placements_.find(call_); found != placements_.end()) return found->second;
  if (placements_.size() == MaxCached) placements_.clear();
  return placements_.emplace(call_, PlaceCall(call_, sources)).first->second;
}

void LogPlacer::LookUpEntity(const LogRecord& record, bool given, LogEnds& ends) {
  // The country file is read only once a text that looks like a call sign turns up.
  const PlacementSources* sources = IsCallSign(call_) ? Sources() : nullptr;
  if (sources && given) {
    // The record places the station: the call gives its entity and zones only.
    const CallLookup lookup = LookUpCall(*sources->countries, call_);
    ends.entity = lookup.entity;
    if (lookup.entity) ends.zones = lookup.place;
  } else if (sources) {
    const CallPlacement& placement = Placement(*sources);
    if (placement.placed) {
      ends.entity = placement.lookup.entity;
      ends.zones = placement.lookup.place;
      ends.theirs = orveltan::Point{{placement.latitude, placement.longitude}, {}, {}};
      ends.located = LocatedText(placement.located);
    } else {
      ends.error = call_ + ": " + std::string(CallOutcomeText(placement.lookup.outcome));
    }
  } else if (!given && IsCallSign(call_)) {
    // A country file that cannot be read would stop every call in the same way, so the cause is
    // marked as shared. When the record gave a position, its absence costs only the entity and the
    // zones taken from the call.
    ends.error = "calls cannot be placed: " + sourcesError_;
    ends.sharedCause = true;
  } else if (!given) {
    ends.error = "\"" + call_ + "\" is no call sign";
  }
  // Last, so that the record's own zones and continent replace those found from the call.
  RecordZones(record, ends.zones);
}

bool LogPlacer::PlaceOurs(const LogRecord& record, const LogHeader& header, LogEnds& ends) {
  // The short circuit sets the precedence: the record's locator, its latitude and longitude, then
  // the header's locator. Home is read only when all three fail, and then once for the placer's
  // life.
  if (LocatorPlace(record.myGrid, ends.ours) || PositionPlace(record.myLat, record.myLon, ends.ours) ||
      LocatorPlace(header.grid, ends.ours))
    return true;
  if (!homeRead_) {
    homeRead_ = true;
    home_.emplace();
    if (!ReadPoint("home", context_, *home_, homeError_)) home_.reset();
  }
  if (home_) {
    ends.ours = *home_;
    return true;
  }
  ends.error = "no position of our own: neither the record nor the log gives one, and home is not set";
  ends.sharedCause = true;
  return false;
}

bool LogPlacer::GivenPlace(const LogRecord& record, LogEnds& ends) {
  const std::string_view given = record.grid;
  if (!LocatorPlace(given, ends.theirs) && !PositionPlace(record.lat, record.lon, ends.theirs) &&
      !ExchangePlace(record.exchange, ends.theirs))
    return false;
  // A non-empty `located` is what PlaceTheirs takes as proof that the other end has a place. The
  // summary also counts squares only for this value.
  ends.located = LocatedText(Located::Given);
  // The locator is kept as logged, with its own precision. After a latitude and longitude it stays
  // empty, and PlaceTheirs works one out.
  if (LocatorCentre(given))
    ends.locator.assign(given);
  else if (!record.exchange.empty() && LocatorCentre(ends.theirs.text))
    ends.locator.assign(ends.theirs.text);
  return true;
}

bool LogPlacer::PlaceTheirs(const LogRecord& record, LogEnds& ends) {
  if (ends.located.empty()) {
    if (ends.error.empty()) ends.error = call_ + ": no locator or position in the record";
    // GivenPlace would have succeeded had this text been a locator, so reaching here with one
    // logged means that it was not.
    if (!record.grid.empty()) ends.error += " (\"" + std::string(record.grid) + "\" is no locator)";
    return false;
  }
  if (ends.locator.empty()) {
    char locator[MaxLocatorLength];
    // Six characters are worked out for an end placed by its call or by latitude and longitude.
    ends.locator.assign(locator, PointLocator(ends.theirs.lat, ends.theirs.lon, 6, locator));
  }
  return true;
}

bool LogContacts::Open(const std::string& file, std::optional<LogFormat> format, std::string& error) {
  path_ = file == "-" ? "standard input" : file;
  const std::string& path = path_;
  file_ = file == "-" ? std::make_unique<FileBytes>(FileBytes::StandardInputTag{})
                      : std::make_unique<FileBytes>(file.c_str());
  if (!file_->IsOpen()) {
    error = path + (file_->Refused() ? ": not a regular file or a FIFO"
                                     : ": cannot be opened (" + std::string(std::strerror(file_->SystemError())) + ")");
    return false;
  }
  // The reader pulls its bytes through this raw pointer, so file_ must live as long as reader_ is
  // used. The members are declared in that order, so the reader is destroyed first.
  FileBytes* bytes = file_.get();
  reader_ = std::make_unique<LogReader>([bytes](char* buffer, std::size_t size) { return bytes->Read(buffer, size); });
  if (reader_->Open(format)) return true;
  // A failed read or an oversized log also makes Open fail, so both are ruled out before the file
  // is called no log.
  if (reader_->ReadFailed())
    error = path + ": read error (" + std::strerror(file_->SystemError()) + ")";
  else if (reader_->TooLarge())
    error = path + ": larger than " + std::to_string(MaxLogBytes) + " bytes, the most a log may take";
  else if (format)
    error = path + (*format == LogFormat::Adif || *format == LogFormat::Edi ? ": not an " : ": not a ") +
            std::string(LogFormatName(*format)) + " log";
  else
    error = path + ": not an ADIF, Cabrillo, EDI or CSV log";
  return false;
}

// At a clean end `error` is left untouched, so a caller must pass it in empty to tell the end from
// a failure.
bool LogContacts::Next(LogRecord& record, LogEnds& ends, std::string& error) {
  if (reader_->Next(record)) {
    placer_.Place(record, reader_->Header(), ends);
    return true;
  }
  if (reader_->ReadFailed())
    error = path_ + ": read error after record " + std::to_string(record.number) + " (" +
            std::strerror(file_->SystemError()) + ")";
  else if (reader_->TooLarge())
    error = path_ + ": larger than " + std::to_string(MaxLogBytes) + " bytes, the most a log may take";
  return false;
}

bool ForEachLogContact(const std::string& path, std::optional<LogFormat> format, PointContext& context,
                       const LogContactFunction& each, std::string& error) {
  LogPlacer placer(context);
  LogContacts contacts(placer);
  if (!contacts.Open(path, format, error)) return false;
  // One record and one pair of ends serve the whole loop, so `each` must copy whatever it keeps
  // after returning.
  LogRecord record;
  LogEnds ends;
  while (contacts.Next(record, ends, error)) each(record, ends);
  // Open does not clear `error` on success and neither does Next, so text already in it on entry
  // would make a complete read count as failed.
  return error.empty();
}

}  // namespace orveltan
