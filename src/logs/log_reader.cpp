// The log reader's input: one buffer of fixed size that holds the record being read; a record cut
// by the end of what is held is read again once more is read after it.
#include "logs/log_reader.h"

#include <algorithm>
#include <cstring>

#include "logs/log_fields.h"

namespace orveltan {
namespace {

// Bytes from the read function go into one buffer; Open gathers the start of the log, settles the
// format and takes the header, and each Next then yields one record through that format's own
// step. A step that finds its record incomplete returns More, upon which Next calls Fill and runs
// the step again from the same place. Record texts are mostly views into this buffer or into
// members such as cells_, date_ and error_, so the next call of Next may overwrite them. Open must
// have succeeded before Next is called.
constexpr std::size_t ChunkBytes = std::size_t{64} * 1024;
// Open keeps reading until this much is held or the input ends, since one read may return fewer
// bytes than asked.
constexpr std::size_t DetectBytes = std::size_t{64} * 1024;

struct FormatName {
  LogFormat format;
  std::string_view name, option;
};
// Both name lookups below search this table, so a format without a row has no printed name and
// cannot be asked for by option.
constexpr FormatName FormatNames[] = {{LogFormat::Adif, "ADIF", "adif"},
                                      {LogFormat::Cabrillo, "Cabrillo", "cabrillo"},
                                      {LogFormat::Edi, "EDI", "edi"},
                                      {LogFormat::Csv, "CSV", "csv"}};

std::string_view FirstLine(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// Only the front is cut, so the result still points into the same memory; Open relies on this to
// work out how many bytes were skipped.
std::string_view WithoutStart(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
    text.remove_prefix(1);
  return text;
}

// The separator of a CSV header line: the most frequent of ',', ';' and tab.
char CsvSeparator(std::string_view line) {
  char best = ',';
  std::ptrdiff_t most = 0;
  for (char c : {',', ';', '\t'}) {
    const std::ptrdiff_t n = std::count(line.begin(), line.end(), c);
    // The strict comparison keeps the earlier candidate on a tie, and a line with none of the
    // three gives a comma.
    if (n > most) {
      most = n;
      best = c;
    }
  }
  return best;
}

// A CSV line's values into `cells` (quotes removed, "" as one quote); false when a quote is left
// open.
bool SplitCsv(std::string_view line, char separator, std::vector<std::string>& cells) {
  cells.clear();
  cells.emplace_back();
  bool quoted = false;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const char c = line[k];
    if (quoted && c == '"' && k + 1 < line.size() && line[k + 1] == '"') {
      cells.back() += '"';
      ++k;
    } else if (c == '"' && (quoted || TrimBlanks(cells.back()).empty())) {
      quoted = !quoted;
      if (quoted) cells.back().clear();
    } else if (c == separator && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return !quoted;
}

// The CSV columns the reader knows, by their names in any case.
struct CsvName {
  std::string_view name;
  std::string_view LogRecord::*field;
};
// The position of a row is the column number that CsvField returns and csvColumns_ stores. Several
// names may fill the same field.
const CsvName CsvNames[] = {
    {"call", &LogRecord::call},         {"callsign", &LogRecord::call},
    {"locator", &LogRecord::grid},      {"gridsquare", &LogRecord::grid},
    {"grid", &LogRecord::grid},         {"wwl", &LogRecord::grid},
    {"lat", &LogRecord::lat},           {"latitude", &LogRecord::lat},
    {"lon", &LogRecord::lon},           {"longitude", &LogRecord::lon},
    {"date", &LogRecord::date},         {"qso_date", &LogRecord::date},
    {"time", &LogRecord::time},         {"time_on", &LogRecord::time},
    {"band", &LogRecord::band},         {"mode", &LogRecord::mode},
    {"freq", &LogRecord::frequency},    {"frequency", &LogRecord::frequency},
    {"my_locator", &LogRecord::myGrid}, {"my_gridsquare", &LogRecord::myGrid},
    {"my_lat", &LogRecord::myLat},      {"my_lon", &LogRecord::myLon},
};
int CsvField(std::string_view name) {
  for (std::size_t k = 0; k < std::size(CsvNames); ++k)
    if (SameLetters(CsvNames[k].name, TrimBlanks(name))) return static_cast<int>(k);
  return -1;
}

// Any name that maps to the call field will do, so "callsign" passes as well as "call".
bool IsCsvHeader(std::string_view line) {
  std::vector<std::string> cells;
  if (!SplitCsv(line, CsvSeparator(line), cells)) return false;
  for (const std::string& cell : cells)
    if (CsvField(cell) >= 0 && CsvNames[CsvField(cell)].field == &LogRecord::call) return true;
  return false;
}

std::optional<LogFormat> DetectFormat(std::string_view start) {
  start = WithoutStart(start);
  const std::string_view line = FirstLine(start);
  // Asking for at most 9 characters lets "[REG1TEST;1]" match whatever follows the name, while a
  // shorter line simply compares unequal.
  if (SameLetters(line.substr(0, 9), "[REG1TEST")) return LogFormat::Edi;
  if (SameLetters(TrimBlanks(line).substr(0, 13), "START-OF-LOG:")) return LogFormat::Cabrillo;
  if (AdifHeaderEnd(start) != std::string_view::npos) return LogFormat::Adif;
  if (IsCsvHeader(line)) return LogFormat::Csv;
  return std::nullopt;
}

// "KEY=value" of an EDI header line, or "TAG: value" of a Cabrillo one.
bool HeaderValue(std::string_view line, std::string_view key, char mark, std::string& value) {
  if (line.size() <= key.size() || line[key.size()] != mark || !SameLetters(line.substr(0, key.size()), key))
    return false;
  value.assign(TrimBlanks(line.substr(key.size() + 1)));
  return true;
}

}  // namespace

std::string_view LogFormatName(LogFormat format) {
  for (const FormatName& f : FormatNames)
    if (f.format == format) return f.name;
  return {};
}

// The match is exact: "adif" is found, "ADIF" is not.
std::optional<LogFormat> LogFormatNamed(std::string_view name) {
  for (const FormatName& f : FormatNames)
    if (f.option == name) return f.format;
  return std::nullopt;
}

// Moves the untaken bytes to the front of the buffer, which invalidates every view into it, so no
// view may be kept across this call.
bool LogReader::Fill() {
  if (ended_) return false;
  // With fewer than MaxRecordBytes (1048576) untaken bytes held, this size of 1114112 always
  // leaves room for a full chunk. The readers stop waiting for more at that same limit, so a long
  // record does not run into a full buffer.
  if (buffer_.empty()) buffer_.resize(MaxRecordBytes + ChunkBytes);
  std::memmove(buffer_.data(), buffer_.data() + start_, filled_ - start_);
  filled_ -= start_;
  start_ = 0;
  const std::size_t room = std::min(ChunkBytes, buffer_.size() - filled_);
  if (room == 0) return false;
  const long count = read_(buffer_.data() + filled_, room);
  if (count <= 0) {
    ended_ = true;
    failed_ = count < 0;
    return false;
  }
  filled_ += static_cast<std::size_t>(count);
  readBytes_ += static_cast<unsigned long long>(count);
  if (readBytes_ > MaxLogBytes) {
    tooLarge_ = ended_ = true;
    // The bytes held are dropped too, so no record is made from the part of the log that was cut
    // off.
    filled_ = start_;
    return false;
  }
  return true;
}

// All progress through the input goes through here, which keeps the line number and byte offset in
// step with start_. The bytes stay in place until the next Fill, so views of them remain usable;
// `count` must not exceed what is held.
void LogReader::Take(std::size_t count) {
  const char* from = buffer_.data() + start_;
  lines_ += static_cast<long>(std::count(from, from + count, '\n'));
  start_ += count;
  taken_ += count;
}

bool LogReader::TakeLine(std::string_view& line, bool& whole) {
  for (;;) {
    const std::string_view rest = Rest();
    const std::size_t feed = rest.find('\n');
    if (feed != std::string_view::npos || ended_ || rest.size() >= MaxRecordBytes) {
      whole = feed != std::string_view::npos || ended_;
      const std::size_t size = feed == std::string_view::npos ? rest.size() : feed;
      // Nothing is left and the input has ended. An empty line that has its line feed is still
      // returned as a line.
      if (size == 0 && feed == std::string_view::npos) return false;
      line = rest.substr(0, size);
      if (line.ends_with('\r')) line.remove_suffix(1);
      Take(feed == std::string_view::npos ? size : size + 1);
      return true;
    }
    // When this call reaches the end of the input the loop goes round once more, so a last line
    // without a line feed is still handed out.
    if (!Fill() && !ended_) return false;
  }
}

bool LogReader::Open(std::optional<LogFormat> forced) {
  while (filled_ < DetectBytes && Fill()) {
  }
  if (failed_ || tooLarge_) return false;
  std::optional<LogFormat> format = forced ? forced : DetectFormat(Rest());
  if (!format) return false;
  format_ = *format;
  // A byte-order mark and blank lines before the first line are read past.
  if (format_ != LogFormat::Adif) {
    const std::string_view rest = Rest();
    // Skipping through Take counts the blank lines: after two of them the first line is number 3.
    // ADIF is left out because its prologue keeps the bytes as they stand.
    Take(static_cast<std::size_t>(WithoutStart(rest).data() - rest.data()));
  }
  switch (format_) {
    case LogFormat::Adif: return OpenAdif();
    case LogFormat::Cabrillo: return OpenCabrillo();
    case LogFormat::Edi: return OpenEdi();
    case LogFormat::Csv: return OpenCsv();
  }
  return false;
}

bool LogReader::OpenAdif() {
  const std::size_t end = AdifHeaderEnd(Rest());
  if (end == std::string_view::npos) return false;
  prologue_.assign(Rest().substr(0, end));
  Take(end);
  return true;
}

bool LogReader::OpenCabrillo() {
  std::string_view line;
  bool whole = false;
  // The first line is checked again here because a forced format skips the detection.
  return TakeLine(line, whole) && SameLetters(TrimBlanks(line).substr(0, 13), "START-OF-LOG:");
}

bool LogReader::OpenEdi() {
  std::string_view line;
  bool whole = false;
  return TakeLine(line, whole) && SameLetters(line.substr(0, 9), "[REG1TEST");
}

bool LogReader::OpenCsv() {
  std::string_view line;
  bool whole = false;
  if (!TakeLine(line, whole)) return false;
  separator_ = CsvSeparator(line);
  if (!SplitCsv(line, separator_, cells_)) return false;
  bool call = false;
  for (const std::string& cell : cells_) {
    const int field = CsvField(cell);
    const bool taken = field >= 0 && std::find(csvColumns_.begin(), csvColumns_.end(), field) != csvColumns_.end();
    // A known name seen before gets -2, so the first such column keeps the field. The header
    // "Call,Name,CALL" gives 0, -1, -2, with "Name" as the one extra column.
    csvColumns_.push_back(taken ? -2 : field);
    call = call || (field >= 0 && CsvNames[field].field == &LogRecord::call);
    if (field < 0) extraNames_.emplace_back(TrimBlanks(cell));
  }
  return call;
}

// Clears whatever the previous record left and counts the new one before its fields are read, so
// broken records take a number too.
void LogReader::StartRecord(LogRecord& record) {
  record = LogRecord{};
  record.number = ++records_;
  record.line = lines_;
  record.byte = taken_;
  error_.clear();
}

// Keeps only the record's position and drops fields filled before the fault was found. The message
// moves into error_ because record.error is just a view of it.
void LogReader::Broken(LogRecord& record, std::string message) {
  const long number = record.number, line = record.line;
  const unsigned long long byte = record.byte;
  record = LogRecord{};
  record.number = number;
  record.line = line;
  record.byte = byte;
  error_ = std::move(message);
  record.error = error_;
}

bool LogReader::Next(LogRecord& record) {
  for (;;) {
    Step step = Step::End;
    switch (format_) {
      case LogFormat::Adif: step = NextAdif(record); break;
      case LogFormat::Cabrillo: step = NextCabrillo(record); break;
      case LogFormat::Edi: step = NextEdi(record); break;
      case LogFormat::Csv: step = NextCsv(record); break;
    }
    if (step == Step::Done) {
      if (record.error.empty()) {
        // The rewritten text lives in date_ and time_, members that outlast this call. Broken
        // records are skipped, their fields being empty.
        record.date = IsoDate(record.date, date_);
        record.time = IsoTime(record.time, time_);
      }
      return true;
    }
    if (step == Step::End) return false;
    // The first Fill that meets the end sets ended_, and the step then runs once more to deal with
    // the tail. ReadFailed and TooLarge tell those endings from a normal one.
    if (!Fill() && !ended_) return false;
  }
}

LogReader::Step LogReader::NextAdif(LogRecord& record) {
  const std::string_view rest = Rest();
  // The number is stored in records_ only once the record is complete, so a retry after More does
  // not count it twice.
  const long number = records_ + 1;
  std::string error;
  // Next takes a record with an error text for a broken one, so the text of an earlier broken
  // record must not linger.
  record.error = {};
  const AdifStep step = ReadAdifRecord(rest, ended_ || rest.size() >= MaxRecordBytes, record, error);
  if (step.kind == AdifStep::More) return Step::More;
  if (step.kind == AdifStep::End) {
    epilogue_.assign(rest);
    Take(rest.size());
    return Step::End;
  }
  const std::string_view before = rest.substr(0, step.first);
  record.number = records_ = number;
  // The record starts at its first field, so line feeds between the previous record and that field
  // are added to the line number.
  record.line = lines_ + static_cast<long>(std::count(before.begin(), before.end(), '\n'));
  record.byte = taken_ + step.first;
  if (!error.empty()) {
    const unsigned long long at = taken_ + step.broken;
    Broken(record, "record " + std::to_string(number) + " (byte " + std::to_string(at) + "): " + error);
    // This has to follow Broken, which resets the whole record.
    record.body = rest.substr(0, step.used);  // written back as it was
  } else {
    record.band = AdifBand(record.band, record.frequency, band_);
  }
  Take(step.used);
  return Step::Done;
}

LogReader::Step LogReader::NextCabrillo(LogRecord& record) {
  std::string_view line;
  bool whole = false;
  while (!logEnded_ && LineReady()) {
    // Taken before TakeLine, which moves lines_ on to the following line.
    const long lineNumber = lines_;
    if (!TakeLine(line, whole)) break;
    const std::string_view text = TrimBlanks(line);
    if (SameLetters(text.substr(0, 11), "END-OF-LOG:")) logEnded_ = true;
    // Header tags are accepted wherever they stand before the end of the log, even between QSO
    // lines; a line that is neither tag nor QSO is passed over.
    if (HeaderValue(text, "CALLSIGN", ':', header_.stationCall) ||
        HeaderValue(text, "GRID-LOCATOR", ':', header_.grid) || HeaderValue(text, "CONTEST", ':', header_.contest) ||
        !SameLetters(text.substr(0, 4), "QSO:"))
      continue;
    StartRecord(record);
    record.line = lineNumber;
    if (!ReadCabrilloQso(text.substr(4), record, error_))
      Broken(record,
             "record " + std::to_string(record.number) + " (line " + std::to_string(lineNumber) + "): " + error_);
    else
      record.band = CabrilloBand(record.frequency);
    return Step::Done;
  }
  // After END-OF-LOG the rest of the input is neither read nor examined.
  return logEnded_ || ended_ ? Step::End : Step::More;
}

void LogReader::ReadEdiHeader(std::string_view line) {
  if (HeaderValue(line, "PBand", '=', band_)) {
    // An EDI log gives its band once in the header, as "144 MHz" for example; text that names no
    // known band is kept as written. band_ serves only as scratch space here.
    header_.band = EdiBand(band_).empty() ? band_ : std::string(EdiBand(band_));
    return;
  }
  if (HeaderValue(line, "PCall", '=', header_.stationCall) || HeaderValue(line, "PWWLo", '=', header_.grid)) return;
  if (!HeaderValue(line, "TName", '=', header_.contest)) HeaderValue(line, "CQSOP", '=', header_.claimedTotal);
}

LogReader::Step LogReader::NextEdi(LogRecord& record) {
  std::string_view line;
  bool whole = false;
  while (LineReady()) {
    const long lineNumber = lines_;
    if (!TakeLine(line, whole)) break;
    const std::string_view text = TrimBlanks(line);
    if (text.starts_with('[')) {
      // Each section line switches the state: "[QSORecords;12]" turns record reading on and any
      // other section turns it off.
      inRecords_ = SameLetters(text.substr(0, 11), "[QSORecords");
      continue;
    }
    if (!inRecords_) {
      ReadEdiHeader(text);
      continue;
    }
    if (text.empty()) continue;
    StartRecord(record);
    record.line = lineNumber;
    if (!ReadEdiRecord(text, record, error_)) {
      Broken(record,
             "record " + std::to_string(record.number) + " (line " + std::to_string(lineNumber) + "): " + error_);
      return Step::Done;
    }
    record.band = header_.band;
    std::string call(record.call);
    for (char& c : call)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Calls are compared in upper case over the whole log, so a second record with the same call
    // in other letters is a duplicate. The flag is only raised here, never cleared.
    if (!ediCalls_.insert(call).second) record.duplicate = true;
    return Step::Done;
  }
  return ended_ ? Step::End : Step::More;
}

LogReader::Step LogReader::NextCsv(LogRecord& record) {
  std::string_view line;
  bool whole = false;
  while (LineReady()) {
    const long lineNumber = lines_;
    if (!TakeLine(line, whole)) break;
    if (TrimBlanks(line).empty()) continue;
    StartRecord(record);
    record.line = lineNumber;
    if (!SplitCsv(line, separator_, cells_)) {
      Broken(record, "record " + std::to_string(record.number) + " (line " + std::to_string(lineNumber) +
                         "): a quote is not closed on its line");
      return Step::Done;
    }
    // Sized from the header, so a row with too few cells leaves its last extras empty; cells
    // beyond the header's columns are ignored.
    record.extra.assign(extraNames_.size(), {});
    std::size_t extra = 0;
    for (std::size_t k = 0; k < cells_.size() && k < csvColumns_.size(); ++k) {
      const std::string_view value = TrimBlanks(cells_[k]);
      if (csvColumns_[k] >= 0) record.*CsvNames[csvColumns_[k]].field = value;
      // Extra columns are met in header order, so each value lands at the index of its name in
      // extraNames_. The views point into cells_, which the next line overwrites.
      if (csvColumns_[k] == -1 && extra < record.extra.size()) record.extra[extra++] = value;
    }
    return Step::Done;
  }
  return ended_ ? Step::End : Step::More;
}

}  // namespace orveltan
