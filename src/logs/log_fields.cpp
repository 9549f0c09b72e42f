// One record's text read: ADIF fields by their byte lengths, Cabrillo QSO lines by their blanks,
// EDI records by their semicolons; dates, times and bands in one form.
#include "logs/log_fields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "text/number_text.h"

namespace orveltan {
namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// Empty text gives false, so callers need no separate test for a missing number.
bool AllDigits(std::string_view text) {
  for (char c : text)
    if (!Digit(c)) return false;
  return !text.empty();
}
bool NameChar(char c) { return Digit(c) || (Upper(c) >= 'A' && Upper(c) <= 'Z') || c == '_'; }

// The ADIF fields the reader keeps, and where each goes in a record.
struct AdifName {
  std::string_view name;
  // A pointer to a member, so that one table drives both storing and clearing. Null for a field of
  // which only the presence bit is kept.
  std::string_view LogRecord::*field;
  unsigned bit;  // set in LogRecord::present when the record names the field
};
const AdifName AdifNames[] = {
    {"CALL", &LogRecord::call, 0},
    {"QSO_DATE", &LogRecord::date, 0},
    {"TIME_ON", &LogRecord::time, 0},
    {"BAND", &LogRecord::band, 0},
    {"FREQ", &LogRecord::frequency, 0},
    {"MODE", &LogRecord::mode, 0},
    {"GRIDSQUARE", &LogRecord::grid, 0},
    {"LAT", &LogRecord::lat, 0},
    {"LON", &LogRecord::lon, 0},
    {"MY_GRIDSQUARE", &LogRecord::myGrid, 0},
    {"MY_LAT", &LogRecord::myLat, 0},
    {"MY_LON", &LogRecord::myLon, 0},
    {"CQZ", &LogRecord::cqZone, HasCqz},
    {"ITUZ", &LogRecord::ituZone, HasItuz},
    {"CONT", &LogRecord::continent, HasCont},
    {"DISTANCE", nullptr, HasDistance},
    {"ANT_AZ", nullptr, HasAntAz},
};

// A tag "<NAME>" or "<NAME:LENGTH[:TYPE]>" at the start of `text` (which starts with '<').
struct AdifTag {
  // Field carries a length, Bare has none (as <EOR>), and Cut means the text ends before a '>'
  // that more bytes could still bring. The other members may be partly filled for NotATag, so look
  // at the kind first.
  enum Kind { Field, Bare, NotATag, Cut } kind = NotATag;
  std::string_view name;
  std::size_t length = 0;
  std::size_t size = 0;  // of the tag itself
};
// The furthest a '>' may stand from its '<'. The limit keeps a stray '<' in free text from being
// held as an unfinished tag however much data follows.
constexpr std::size_t MaxTagSize = 96;

// For "<CALL:4>X1YZ" the '>' is at 7, so the name is CALL, the size 8 and the length 4. The kind
// stays NotATag until every check has passed, which is why the early returns give back the tag as
// it is.
AdifTag ReadTag(std::string_view text) {
  AdifTag tag;
  const std::size_t close = text.find('>', 1);
  if (close == std::string_view::npos || close > MaxTagSize) {
    tag.kind = close == std::string_view::npos && text.size() <= MaxTagSize ? AdifTag::Cut : AdifTag::NotATag;
    return tag;
  }
  const std::string_view inside = text.substr(1, close - 1);
  const std::size_t colon = inside.find(':');
  tag.name = inside.substr(0, colon);
  tag.size = close + 1;
  for (char c : tag.name)
    if (!NameChar(c)) return tag;
  if (tag.name.empty()) return tag;
  if (colon == std::string_view::npos) {
    tag.kind = AdifTag::Bare;
    return tag;
  }
  std::string_view length = inside.substr(colon + 1);
  // Drops the optional type: "8:D" leaves "8".
  length = length.substr(0, length.find(':'));
  // Seven digits at most keep the sum below from overflowing. An empty length, as in "<CALL:>",
  // fails AllDigits and is no tag.
  if (!AllDigits(length) || length.size() > 7) return tag;
  for (char c : length) tag.length = tag.length * 10 + static_cast<std::size_t>(c - '0');
  tag.kind = AdifTag::Field;
  return tag;
}

// Near the end of the text substr gives fewer than five characters, which SameLetters refuses by
// size, so a partial "<eor" does not count.
bool FindsEndTag(std::string_view text) {
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1))
    if (SameLetters(text.substr(at, 5), "<eor>")) return true;
  return false;
}

// The record gets a view into the data, not a copy, so the data must outlive the record's use. A
// name given twice keeps its last value, an unknown name is ignored, and an empty value still sets
// the presence bit.
void KeepAdifField(std::string_view name, std::string_view value, LogRecord& record) {
  for (const AdifName& known : AdifNames) {
    if (known.name.size() != name.size() || !SameLetters(known.name, name)) continue;
    if (known.field) record.*known.field = value;
    record.present |= known.bit;
    return;
  }
}

// Works from AdifNames, so a field added to the table is cleared here too and cannot carry over
// from the record before.
void ClearFields(LogRecord& record) {
  for (const AdifName& known : AdifNames)
    if (known.field) record.*known.field = {};
  record.present = 0;
}

}  // namespace

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (Upper(a[k]) != Upper(b[k])) return false;
  return true;
}

// A '\r' is dropped only at the end, where a CR LF line leaves it. The result is a view of the
// same text.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Returns the offset just after <eoh>, 0 when there is no header and the text opens with a field,
// or npos when neither is found.
std::size_t AdifHeaderEnd(std::string_view start) {
  // The end tag is looked for first, because a header may itself open with a field:
  // "<ADIF_VER:5>3.1.0<EOH>" gives 22, not 0.
  for (std::size_t at = start.find('<'); at != std::string_view::npos; at = start.find('<', at + 1))
    if (SameLetters(start.substr(at, 5), "<eoh>")) return at + 5;
  std::size_t first = 0;
  while (first < start.size() &&
         (start[first] == ' ' || start[first] == '\t' || start[first] == '\r' || start[first] == '\n'))
    ++first;
  if (first < start.size() && start[first] == '<' && ReadTag(start.substr(first)).kind == AdifTag::Field) return 0;
  return std::string_view::npos;
}

namespace {

// The broken-field step: the record is taken up to the end tag the value ran into, or whole.
AdifStep BrokenField(std::string_view data, std::size_t at, std::string_view name, std::size_t length,
                     std::string& error, bool pastFile) {
  AdifStep step{AdifStep::Record, data.size(), 0, at};
  error = "the length of " + std::string(name) + " (" + std::to_string(length) + ") runs past the end of the " +
          (pastFile ? "file" : "record");
  // Picks up again after the end tag inside the value, so one wrong length does not swallow the
  // following records. In "<CALL:11>X1YZ<eor><C" the end tag is at 13 and `used` becomes 18.
  if (!pastFile) {
    for (std::size_t k = data.find('<', at + 1); k != std::string_view::npos; k = data.find('<', k + 1))
      if (SameLetters(data.substr(k, 5), "<eor>")) {
        step.used = k + 5;
        break;
      }
  }
  return step;
}

}  // namespace

// Keeps no position between calls: each starts at the front of `data` with cleared fields. When
// the data runs out before `atEnd`, the unfinished step is returned, and the record has to be read
// again from its start with more bytes. In "<CALL:4>X1YZ<EOR>" the value covers 8 to 11, the end
// tag starts at 12 and 17 bytes are used.
AdifStep ReadAdifRecord(std::string_view data, bool atEnd, LogRecord& record, std::string& error) {
  ClearFields(record);
  record.lowerCaseNames = false;
  bool anyField = false;
  AdifStep step;
  // The loop does not advance `at` itself, so each branch that goes on must move it past the '<'
  // just read, or the same tag would be found forever.
  for (std::size_t at = data.find('<'); at != std::string_view::npos; at = data.find('<', at)) {
    const AdifTag tag = ReadTag(data.substr(at));
    if (tag.kind == AdifTag::Cut) return atEnd ? AdifStep{AdifStep::End, data.size()} : step;
    if (tag.kind == AdifTag::NotATag) {
      ++at;
      continue;
    }
    if (!anyField) {
      step.first = at;
      // front() is valid here: ReadTag gives Field or Bare only to a tag with a name.
      record.lowerCaseNames = tag.name.front() >= 'a' && tag.name.front() <= 'z';
    }
    anyField = true;
    if (tag.kind == AdifTag::Bare) {
      if (SameLetters(tag.name, "EOR")) {
        // The body runs from the start of `data`, so it includes any text before the first tag.
        // The end tag is kept as it was spelled.
        record.body = data.substr(0, at);
        record.endTag = data.substr(at, tag.size);
        return {AdifStep::Record, at + tag.size, step.first, 0};
      }
      at += tag.size;
      continue;
    }
    const std::size_t valueAt = at + tag.size;
    // Compared by subtraction: the tag was found inside `data`, so valueAt is at most data.size()
    // and the difference cannot wrap.
    if (data.size() - valueAt < tag.length) {
      if (!atEnd) return step;
      return BrokenField(data, at, tag.name, tag.length, error, true);
    }
    const std::string_view value = data.substr(valueAt, tag.length);
    // An end tag inside the value is taken as proof that the length is too large, and the value is
    // not stored.
    if (FindsEndTag(value)) return BrokenField(data, at, tag.name, tag.length, error, false);
    KeepAdifField(tag.name, value, record);
    // Jumps over the value, so a '<' within it is not read as a tag.
    at = valueAt + tag.length;
  }
  if (!atEnd) return step;
  if (!anyField) return {AdifStep::End, data.size()};
  // The fields read so far stay in the record; the error comes with a Record step, not with End.
  error = "the record has no <eor> before the end of the file";
  return {AdifStep::Record, data.size(), step.first, step.first};
}

namespace {

// The blank-separated texts of `text`, at most N; `count` is how many there are in all.
template <std::size_t N>
std::size_t SplitBlanks(std::string_view text, std::array<std::string_view, N>& parts) {
  std::size_t count = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    if (end > at) {
      // Texts beyond N are counted but not stored, so the caller can tell an overfull line from
      // one that just fits.
      if (count < N) parts[count] = text.substr(at, end - at);
      ++count;
    }
    at = end;
  }
  return count;
}

}  // namespace

bool ReadCabrilloQso(std::string_view fields, LogRecord& record, std::string& error) {
  std::array<std::string_view, 32> parts;
  std::size_t count = SplitBlanks(fields, parts);
  if (count < 6 || count > parts.size()) {
    error = count < 6 ? "a QSO line needs a frequency, mode, date, time and both calls"
                      : "a QSO line of more than 32 fields";
    return false;
  }
  record.frequency = parts[0];
  record.mode = parts[1];
  record.date = parts[2];
  record.time = parts[3];
  // The sent call and exchange, then the received ones of as many fields, then a transmitter number
  // when the count is odd.
  std::size_t rest = count - 4;
  if (rest % 2 == 1) --rest;
  // With 10 fields `rest` is 6 and `received` 7: parts 4 to 6 are the sent side, 7 to 9 the
  // received one. With 11 fields `rest` drops from 7 to 6, the split is the same and the last part
  // is left out.
  const std::size_t received = 4 + rest / 2;
  record.call = parts[received];
  // A call must hold both a letter and a digit. When the two exchanges differ in length the middle
  // falls on another field, and a plain number such as 599 is refused here.
  const bool letter =
      std::any_of(record.call.begin(), record.call.end(), [](char c) { return Upper(c) >= 'A' && Upper(c) <= 'Z'; });
  const bool digit = std::any_of(record.call.begin(), record.call.end(), Digit);
  if (rest < 2 || !letter || !digit) {
    error = "a QSO line needs a frequency, mode, date, time and both calls";
    return false;
  }
  if (received + 1 < 4 + rest) {
    const std::string_view first = parts[received + 1], last = parts[4 + rest - 1];
    // One view from the first received part to the end of the last, with the blanks between them.
    // This works because all parts point into the same `fields`.
    record.exchange =
        std::string_view(first.data(), static_cast<std::size_t>(last.data() + last.size() - first.data()));
  }
  return true;
}

bool ReadEdiRecord(std::string_view line, LogRecord& record, std::string& error) {
  constexpr std::size_t FieldCount = 15;
  std::array<std::string_view, FieldCount> f;
  std::size_t count = 0;
  // Unlike SplitBlanks, an empty text between two semicolons counts as a field, so the positions
  // stay fixed. Whatever follows the fifteenth field is ignored.
  for (std::size_t at = 0; count < FieldCount; ++count) {
    const std::size_t semicolon = line.find(';', at);
    f[count] = line.substr(at, semicolon == std::string_view::npos ? std::string_view::npos : semicolon - at);
    if (semicolon == std::string_view::npos) {
      // The break skips the loop's own increment; without this one a line ending with its
      // fifteenth field would count as 14.
      ++count;
      break;
    }
    at = semicolon + 1;
  }
  if (count < FieldCount) {
    error = "an EDI record has 15 fields separated by ';', this one " + std::to_string(count);
    return false;
  }
  record.date = f[0];
  record.time = f[1];
  record.call = TrimBlanks(f[2]);
  record.mode = EdiMode(TrimBlanks(f[3]));
  record.grid = TrimBlanks(f[9]);
  record.claimedPoints = TrimBlanks(f[10]);
  // Any text but blanks in the last field marks a duplicate.
  record.duplicate = !TrimBlanks(f[14]).empty();
  return true;
}

// One digit indexes the ten names, so the table must keep ten entries: "2" gives "CW" and "0" an
// empty text. Other codes come back unchanged.
std::string_view EdiMode(std::string_view code) {
  static constexpr std::string_view Modes[] = {"", "SSB", "CW", "SSB/CW", "CW/SSB", "AM", "FM", "RTTY", "SSTV", "ATV"};
  if (code.size() == 1 && Digit(code[0])) return Modes[code[0] - '0'];
  return code;
}

// YYYYMMDD becomes YYYY-MM-DD, and YYMMDD becomes 20YY-MM-DD. Other text comes back as it is; only
// the shape is looked at, not the range of month or day. The result may be a view of `out`, so
// `out` must outlive it, and `text` must not point into `out`.
std::string_view IsoDate(std::string_view text, std::string& out) {
  if (text.size() == 10 && text[4] == '-' && text[7] == '-') return text;
  if (!AllDigits(text) || (text.size() != 8 && text.size() != 6)) return text;
  out.assign(text.size() == 6 ? "20" : "");
  out.append(text.substr(0, text.size() - 4));
  out += '-';
  out.append(text.substr(text.size() - 4, 2));
  out += '-';
  out.append(text.substr(text.size() - 2));
  return out;
}

// "0930" becomes "09:30" and "093015" becomes "09:30:15"; other text is returned unchanged. The
// result may view `out`, as with IsoDate.
std::string_view IsoTime(std::string_view text, std::string& out) {
  if (!AllDigits(text) || (text.size() != 4 && text.size() != 6)) return text;
  out.assign(text.substr(0, 2));
  for (std::size_t at = 2; at < text.size(); at += 2) {
    out += ':';
    out.append(text.substr(at, 2));
  }
  return out;
}

namespace {

struct Band {
  // Both ends belong to the band. The ranges do not overlap, so the first match is the only one.
  double low, high;  // MHz
  std::string_view name;
};
constexpr Band Bands[] = {
    {0.1357, 0.1378, "2190m"},    {0.472, 0.479, "630m"},      {1.8, 2.0, "160m"},        {3.5, 4.0, "80m"},
    {5.06, 5.45, "60m"},          {7.0, 7.3, "40m"},           {10.1, 10.15, "30m"},      {14.0, 14.35, "20m"},
    {18.068, 18.168, "17m"},      {21.0, 21.45, "15m"},        {24.89, 24.99, "12m"},     {28.0, 29.7, "10m"},
    {40.0, 45.0, "8m"},           {50.0, 54.0, "6m"},          {70.0, 71.0, "4m"},        {144.0, 148.0, "2m"},
    {222.0, 225.0, "1.25m"},      {420.0, 450.0, "70cm"},      {902.0, 928.0, "33cm"},    {1240.0, 1300.0, "23cm"},
    {2300.0, 2450.0, "13cm"},     {3300.0, 3500.0, "9cm"},     {5650.0, 5925.0, "6cm"},   {10000.0, 10500.0, "3cm"},
    {24000.0, 24250.0, "1.25cm"}, {47000.0, 47200.0, "6mm"},   {75500.0, 81000.0, "4mm"}, {119980.0, 123000.0, "2.5mm"},
    {134000.0, 149000.0, "2mm"},  {241000.0, 250000.0, "1mm"},
};

// A number with ',' or '.' as its decimal mark.
std::optional<double> Number(std::string_view text) {
  char copy[32];
  // The text is copied because a view cannot be changed in place, and 32 characters or more are
  // refused so that it fits. A comma is never a thousands mark: "1,296" is read as 1.296.
  if (text.empty() || text.size() >= sizeof copy) return std::nullopt;
  std::memcpy(copy, text.data(), text.size());
  for (std::size_t k = 0; k < text.size(); ++k)
    if (copy[k] == ',') copy[k] = '.';
  return ParseRealText(std::string_view(copy, text.size()));
}

}  // namespace

std::string_view BandOfFrequency(double megahertz) {
  for (const Band& band : Bands)
    if (megahertz >= band.low && megahertz <= band.high) return band.name;
  return {};
}

std::string_view CabrilloBand(std::string_view frequency) {
  // The bands above 30 MHz by their designators; below, the frequency in kHz.
  struct Designator {
    std::string_view text, band;
  };
  static constexpr Designator Designators[] = {
      {"50", "6m"},     {"70", "4m"},     {"144", "2m"},     {"222", "1.25m"}, {"432", "70cm"}, {"902", "33cm"},
      {"1.2G", "23cm"}, {"2.3G", "13cm"}, {"3.4G", "9cm"},   {"5.7G", "6cm"},  {"10G", "3cm"},  {"24G", "1.25cm"},
      {"47G", "6mm"},   {"75G", "4mm"},   {"122G", "2.5mm"}, {"134G", "2mm"},  {"241G", "1mm"}};
  // Designators go before the number: "144" read as kHz would be 0.144 MHz, which is in no band. A
  // frequency such as "14025" matches none of them and becomes 14.025 MHz, "20m".
  for (const Designator& d : Designators)
    if (SameLetters(frequency, d.text)) return d.band;
  std::optional<double> kilohertz = Number(frequency);
  return kilohertz ? BandOfFrequency(*kilohertz / 1000) : std::string_view();
}

// A band that is given wins over the frequency and is only put in lower case, not checked against
// Bands. Without one the frequency, in MHz, decides. `out` is written only in the first case and
// must then outlive the result.
std::string_view AdifBand(std::string_view band, std::string_view frequency, std::string& out) {
  if (band.empty()) {
    std::optional<double> megahertz = Number(TrimBlanks(frequency));
    return megahertz ? BandOfFrequency(*megahertz) : std::string_view();
  }
  out.assign(band);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Splits the leading number from its unit: "5,7 GHz" gives 5.7 and "GHz", so 5700 MHz and "6cm".
// Without a unit the number is in MHz; an unknown unit or a missing number gives an empty band.
std::string_view EdiBand(std::string_view text) {
  text = TrimBlanks(text);
  std::size_t end = 0;
  while (end < text.size() && (Digit(text[end]) || text[end] == ',' || text[end] == '.')) ++end;
  std::optional<double> value = Number(text.substr(0, end));
  if (!value) return {};
  const std::string_view unit = TrimBlanks(text.substr(end));
  if (SameLetters(unit, "GHz")) return BandOfFrequency(*value * 1000);
  if (SameLetters(unit, "MHz") || unit.empty()) return BandOfFrequency(*value);
  return {};
}

long EdiPoints(double km) {
  // Written as a negation so that NaN gives 0 too, like a negative distance.
  if (!(km >= 0)) return 0;
  // Each started kilometre counts, and a whole one adds the next: 0 km gives 1, 12.3 km gives 13,
  // and exactly 12 km also 13.
  return static_cast<long>(std::floor(km)) + 1;
}

// Degrees from a letter, three digits, a blank and minutes: "W122 30.0" gives -(122 + 30 / 60) =
// -122.5. East is positive here, while the longitudes in ProgramState count west as positive, so a
// value passed between them needs its sign changed.
std::optional<double> AdifLocation(std::string_view text) {
  if (text.size() < 6 || text[4] != ' ' || !AllDigits(text.substr(1, 3))) return std::nullopt;
  const char hemisphere = Upper(text[0]);
  const double degrees = (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
  std::optional<double> minutes = ParseRealText(text.substr(5));
  const double most = hemisphere == 'N' || hemisphere == 'S' ? 90 : 180;
  if (!minutes || *minutes < 0 || *minutes >= 60 || std::string_view("NSEW").find(hemisphere) == std::string_view::npos)
    return std::nullopt;
  const double value = degrees + *minutes / 60;
  // Checked after the minutes are added, so "N090 00.000" passes and "N090 00.001" does not.
  if (value > most) return std::nullopt;
  return hemisphere == 'S' || hemisphere == 'W' ? -value : value;
}

// The length counts the bytes of the value alone: CALL with X1YZ gives "<CALL:4>X1YZ ". The
// closing blank lies outside it, and ReadAdifRecord passes over it on the way to the next '<'.
void AppendAdifField(std::string& out, std::string_view name, std::string_view value) {
  out += '<';
  out += name;
  out += ':';
  out += std::to_string(value.size());
  out += '>';
  out += value;
  out += ' ';
}

}  // namespace orveltan
