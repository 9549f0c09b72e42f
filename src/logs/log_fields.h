// The pieces of the log reader that read one record's text: no input, no state beyond the record.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "logs/log_reader.h"

namespace orveltan {

// Text helpers of the log readers.
bool SameLetters(std::string_view a, std::string_view b);  // equal but for the case of letters
std::string_view TrimBlanks(std::string_view text);

// The outcome of reading an ADIF record from the bytes held.
struct AdifStep {
  enum Kind { Record, More, End } kind = More;
  std::size_t used = 0;    // bytes taken by the record (with its end tag), or by a broken one
  std::size_t first = 0;   // where its first field starts
  std::size_t broken = 0;  // a broken record: where the fault is
};
// Reads an ADIF record from the start of `data` into `record` (names, values, body, end tag, the
// present bits): More when `data` ends before the record does and `atEnd` is false; End when only
// text without a field is left at the end; a broken record sets `error`.
AdifStep ReadAdifRecord(std::string_view data, bool atEnd, LogRecord& record, std::string& error);
// Where the ADIF header of `start` ends (after its "<eoh>"); 0 when there is none and the first
// text is a field; npos when `start` is no ADIF.
std::size_t AdifHeaderEnd(std::string_view start);

// A Cabrillo QSO line's fields after "QSO:"; false, with `error` set, when it has too few.
bool ReadCabrilloQso(std::string_view fields, LogRecord& record, std::string& error);
// An EDI QSO record's fields; false, with `error` set, when it has too few.
bool ReadEdiRecord(std::string_view line, LogRecord& record, std::string& error);
// The EDI mode code as a mode ("1" SSB, "2" CW, ...); the text itself when it is no code.
std::string_view EdiMode(std::string_view code);

// A date as YYYY-MM-DD from YYYYMMDD, YYMMDD (20YY) or YYYY-MM-DD, into `out`; the text itself
// when it is none of them.
std::string_view IsoDate(std::string_view text, std::string& out);
// A time as HH:MM or HH:MM:SS from HHMM, HHMMSS or the same with colons; the text otherwise.
std::string_view IsoTime(std::string_view text, std::string& out);
// The band of a Cabrillo frequency: kHz ("14025"), or a band's MHz ("144", "432", "1.2G").
std::string_view CabrilloBand(std::string_view frequency);
// The band of an ADIF record: BAND in lower case (into `out`), else the band of FREQ (MHz).
std::string_view AdifBand(std::string_view band, std::string_view frequency, std::string& out);
// The band of an EDI PBand ("144 MHz", "1,3 GHz"); empty when it names none.
std::string_view EdiBand(std::string_view text);

}  // namespace orveltan
