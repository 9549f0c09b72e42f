// Log files read record by record: ADIF, Cabrillo 3.0, EDI (REG1TEST) and CSV with a header row. The
// reader holds the record being read and nothing else, so a log of any length streams. It yields the
// fields as the log writes them (texts only: no position is computed here); dates and times are
// given in one form whatever the log's own.
//
//   format    decided by (after blanks and a UTF-8 byte-order mark)
//   EDI       a first line "[REG1TEST;1]" (any case)
//   Cabrillo  a first line "START-OF-LOG:"
//   ADIF      "<eoh>" (any case) within the first 64 KiB, or a first text "<NAME:N>"
//   CSV       a first line of comma-separated names, one of them "call"
//
// ADX, the XML form of ADIF, is not read.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace orveltan {

enum class LogFormat { Adif, Cabrillo, Edi, Csv };

// "ADIF", "Cabrillo", "EDI", "CSV".
std::string_view LogFormatName(LogFormat format);
// The format named on the command line: adif, cabrillo, edi or csv.
std::optional<LogFormat> LogFormatNamed(std::string_view name);

// Reads up to `size` bytes into `buffer`: the count, 0 at the end, -1 on a read error.
using LogReadFunction = std::function<long(char*, std::size_t)>;

// The largest log read (a million ADIF records take about 300 MB), and the largest record.
constexpr unsigned long long MaxLogBytes = 4ULL << 30;
constexpr std::size_t MaxRecordBytes = std::size_t{1} << 20;

// What a log's header says of every record.
struct LogHeader {
  std::string stationCall;   // EDI PCall, Cabrillo CALLSIGN
  std::string grid;          // EDI PWWLo, Cabrillo GRID-LOCATOR
  std::string band;          // EDI PBand as a band name ("2m"), or as written when it is none
  std::string contest;       // EDI TName, Cabrillo CONTEST
  std::string claimedTotal;  // EDI CQSOP
};

// The ADIF fields the writer adds where they are missing, as bits of LogRecord::present.
enum AdifFieldBit : unsigned { HasDistance = 1, HasAntAz = 2, HasCqz = 4, HasItuz = 8, HasCont = 16 };

// One record, its texts valid until the next record is read. An absent field is empty.
struct LogRecord {
  long number = 0;              // its number in the file, from 1
  long line = 0;                // the line it starts on, from 1
  unsigned long long byte = 0;  // the offset it starts at, from 0
  std::string_view error;       // a broken record: what is wrong (its fields are then empty)

  std::string_view call, date, time, band, frequency, mode;
  std::string_view grid, lat, lon;              // the other station, as the log writes them
  std::string_view myGrid, myLat, myLon;        // our station, when the record says
  std::string_view exchange;                    // Cabrillo: the received exchange after the call
  std::string_view cqZone, ituZone, continent;  // ADIF CQZ, ITUZ, CONT as logged
  std::string_view claimedPoints;               // EDI: the QSO points the log claims
  bool duplicate = false;                       // EDI: marked a duplicate by the log

  // ADIF: the bytes from the end of the previous record up to this record's end tag (a broken
  // record's bytes whole), and the tag as written; which of the fields a writer may add it names
  // (with a value or empty: AdifFieldBit), and whether its field names are written in lower case.
  std::string_view body, endTag;
  unsigned present = 0;
  bool lowerCaseNames = false;

  // CSV: the values of the columns the reader does not know, in the order of ExtraColumns().
  std::vector<std::string_view> extra;
};

class LogReader {
 public:
  explicit LogReader(LogReadFunction read) : read_(std::move(read)) {}

  // Reads the start of the log and decides its format (`forced` when given); false when the log is
  // of no format (or cannot be read: ReadFailed).
  bool Open(std::optional<LogFormat> forced);
  LogFormat Format() const { return format_; }
  const LogHeader& Header() const { return header_; }
  // ADIF: the bytes before the first record (the header with its end tag), valid until Next.
  std::string_view Prologue() const { return prologue_; }
  // CSV: the names of the columns passed through.
  const std::vector<std::string>& ExtraColumns() const { return extraNames_; }

  // The next record; false at the end of the log (or at a read error, or past MaxLogBytes).
  bool Next(LogRecord& record);
  // ADIF: the bytes after the last record, once Next has returned false.
  std::string_view Epilogue() const { return epilogue_; }
  bool ReadFailed() const { return failed_; }
  bool TooLarge() const { return tooLarge_; }

 private:
  enum class Step { Done, More, End };
  // The bytes not yet taken.
  std::string_view Rest() const { return {buffer_.data() + start_, filled_ - start_}; }
  // Reads more after what is held, the bytes taken dropped first; false at the end.
  bool Fill();
  void Take(std::size_t count);
  // The next line without its end, taken; false when it is not whole and the end is not reached.
  bool TakeLine(std::string_view& line, bool& whole);
  // A whole line is held (or the end of the input, or a line too long to wait for).
  bool LineReady() const {
    return ended_ || Rest().size() >= MaxRecordBytes || Rest().find('\n') != std::string_view::npos;
  }
  void ReadEdiHeader(std::string_view line);

  bool OpenAdif();
  bool OpenCabrillo();
  bool OpenEdi();
  bool OpenCsv();
  Step NextAdif(LogRecord& record);
  Step NextCabrillo(LogRecord& record);
  Step NextEdi(LogRecord& record);
  Step NextCsv(LogRecord& record);
  void StartRecord(LogRecord& record);
  void Broken(LogRecord& record, std::string message);

  LogReadFunction read_;
  std::vector<char> buffer_;
  std::size_t start_ = 0, filled_ = 0;
  unsigned long long taken_ = 0, readBytes_ = 0;  // bytes taken and read since the start
  long lines_ = 1;                                // the line at start_
  bool ended_ = false, failed_ = false, tooLarge_ = false;

  LogFormat format_ = LogFormat::Adif;
  LogHeader header_;
  std::string prologue_, epilogue_;
  long records_ = 0;
  bool inRecords_ = false, logEnded_ = false;  // EDI: in [QSORecords]; Cabrillo: END-OF-LOG seen
  std::string error_, date_, time_, mode_, band_;
  char separator_ = ',';
  std::vector<int> csvColumns_;  // the field each CSV column fills (-1 extra, -2 none)
  std::vector<std::string> extraNames_;
  std::vector<std::string> cells_;  // CSV: a line's unquoted values
  std::unordered_set<std::string> ediCalls_;
};

// The QSO points of an EDI record by the Region 1 rule for a distance in kilometres (from the
// centres of the two 6-character locators at 111.2 km to the degree of arc): one point per
// commenced kilometre, the whole kilometres plus one (0 km is 1 point, 1.01 km 2).
long EdiPoints(double km);

// An ADIF location, "XDDD MM.MMM" (X one of N, S, E, W; degrees 0-180, minutes below 60): signed
// degrees, north and east positive; none for any other text.
std::optional<double> AdifLocation(std::string_view text);

// The band of a frequency in MHz ("20m", "2m", "70cm"); empty outside the amateur bands.
std::string_view BandOfFrequency(double megahertz);

// An ADIF field written as "<NAME:LENGTH>value " after `out`.
void AppendAdifField(std::string& out, std::string_view name, std::string_view value);

}  // namespace orveltan
