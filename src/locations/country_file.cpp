// Reading the country file, and the call to entity rule stated in the header.
#include "locations/country_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "locations/line_reader.h"
#include "text/ascii.h"

namespace orveltan {
namespace {

// A country file is a few hundred kilobytes; a file far beyond that is not one.
constexpr std::size_t MaxCountryFileBytes = 16u << 20;
// The bytes an alias takes on average in a real file, its comma and blanks included, at the least
// (the shipped file has about 12).
constexpr std::size_t MinAliasBytes = 8;

// Blanks, tabs and line ends: what separates the file's fields and aliases.
constexpr std::string_view Blanks = " \t\r\n";
bool IsBlank(char c) { return Blanks.find(c) != std::string_view::npos; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsCallCharacter(char c) { return IsLetter(c) || IsDigit(c) || c == '/'; }

// A piece of the file for a message: quoted, at most 40 characters, anything unprintable as '?'.
std::string Quoted(std::string_view s) {
  std::string out = "'";
  for (std::size_t k = 0; k < s.size() && k < 40; ++k) out += PrintableOrQuestion(s[k]);
  if (s.size() > 40) out += "...";
  return out + "'";
}

std::optional<double> Number(std::string_view s) {
  s = Trim(s, Blanks);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> Whole(std::string_view s, int low, int high) {
  s = Trim(s, Blanks);
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<std::array<char, 2>> ContinentCode(std::string_view s) {
  static constexpr std::string_view known[] = {"EU", "NA", "SA", "AS", "AF", "OC", "AN"};
  s = Trim(s, Blanks);
  for (std::string_view k : known)
    if (s == k) return std::array<char, 2>{k[0], k[1]};
  return std::nullopt;
}

// Walks the text, counting lines: a line ends at CR LF, at CR or at LF.
struct Cursor {
  std::string_view text;
  std::size_t at = 0;
  int line = 1;

  bool AtEnd() const { return at >= text.size(); }
  char Peek() const { return text[at]; }
  void Advance() {
    char c = text[at++];
    if (c == '\n' || (c == '\r' && (AtEnd() || text[at] != '\n'))) ++line;
  }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(Peek())) Advance();
  }
};

struct ParseError {
  int line;
  std::string message;
};

// The line from the cursor on, leaving the cursor at its end.
std::string_view RestOfLine(Cursor& in) {
  const std::size_t start = in.at;
  while (!in.AtEnd() && !IsLineEnd(in.Peek())) in.Advance();
  return in.text.substr(start, in.at - start);
}

// The eight fields of a header on line `line`, each ended by ':'.
void SplitHeader(std::string_view header, int line, std::string_view (&fields)[8]) {
  std::string_view rest = header;
  for (auto& field : fields) {
    std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos)
      throw ParseError{line, Quoted(header) + " is not an entity header: eight fields, each ended by ':'"};
    field = Trim(rest.substr(0, colon), Blanks);
    rest.remove_prefix(colon + 1);
  }
  if (!Trim(rest, Blanks).empty()) throw ParseError{line, Quoted(header) + " has text after the eighth field"};
}

// A header's figures, each empty when its field does not read.
struct HeaderFigures {
  std::optional<int> cq, itu;
  std::optional<std::array<char, 2>> continent;
  std::optional<double> latitude, longitude, offset;
};

// What is wrong with a header of these name, figures and primary prefix; nullptr when nothing is.
const char* HeaderFault(std::string_view name, const HeaderFigures& f, std::string_view prefix) {
  if (name.empty()) return "the name is empty";
  if (!f.cq) return "the CQ zone is not a whole number 1-40";
  if (!f.itu) return "the ITU zone is not a whole number 1-90";
  if (!f.continent) return "the continent is not EU, NA, SA, AS, AF, OC or AN";
  if (!f.latitude || std::fabs(*f.latitude) > 90) return "the latitude is not a number -90 to 90";
  if (!f.longitude || std::fabs(*f.longitude) > 180) return "the longitude is not a number -180 to 180";
  if (!f.offset || std::fabs(*f.offset) > 24) return "the UTC offset is not a number of hours -24 to 24";
  if (prefix.empty()) return "the primary prefix is empty";
  return nullptr;
}

// The eight header fields of an entity; the cursor is at the header's first character.
CountryEntity ReadHeader(Cursor& in) {
  const int line = in.line;
  std::string_view fields[8];
  SplitHeader(RestOfLine(in), line, fields);

  CountryEntity entity;
  entity.name = std::string(fields[0]);
  const HeaderFigures f{Whole(fields[1], 1, 40), Whole(fields[2], 1, 90), ContinentCode(fields[3]),
                        Number(fields[4]),       Number(fields[5]),       Number(fields[6])};
  std::string_view prefix = fields[7];
  if (!prefix.empty() && prefix.front() == '*') {
    entity.waeOnly = true;
    prefix.remove_prefix(1);
  }
  if (const char* wrong = HeaderFault(entity.name, f, prefix))
    throw ParseError{line, std::string("entity ") + Quoted(fields[0]) + ": " + wrong};
  entity.prefix = std::string(prefix);
  entity.place = {*f.cq, *f.itu, *f.continent, *f.latitude, *f.longitude, -*f.offset};
  return entity;
}

// The text between `open` and `close` at `at` in `alias`, moving `at` past `close`.
std::optional<std::string_view> Enclosed(std::string_view alias, std::size_t& at, char close) {
  std::size_t end = alias.find(close, at + 1);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view inside = alias.substr(at + 1, end - at - 1);
  at = end + 1;
  return inside;
}

// "lat/lon" of an alias's position override.
bool ReadPosition(std::string_view inside, CountryPlace& place) {
  std::size_t slash = inside.find('/');
  if (slash == std::string_view::npos) return false;
  auto latitude = Number(inside.substr(0, slash));
  auto longitude = Number(inside.substr(slash + 1));
  if (!latitude || !longitude || std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180) return false;
  place.latitude = *latitude;
  place.longitude = *longitude;
  return true;
}

// The override that `mark` opens, its text `inside`, applied to `place`. Returns false when it
// does not read.
bool ApplyOverride(char mark, std::string_view inside, CountryPlace& place) {
  switch (mark) {
    case '(':
      if (auto cq = Whole(inside, 1, 40)) {
        place.cq = *cq;
        return true;
      }
      return false;
    case '[':
      if (auto itu = Whole(inside, 1, 90)) {
        place.itu = *itu;
        return true;
      }
      return false;
    case '{':
      if (auto continent = ContinentCode(inside)) {
        place.continent = *continent;
        return true;
      }
      return false;
    case '~':
      if (auto offset = Number(inside); offset && std::fabs(*offset) <= 24) {
        place.utcOffset = -*offset;
        return true;
      }
      return false;
    case '<': return ReadPosition(inside, place);
    default: return false;
  }
}

// One alias with its overrides, applied to a copy of the entity's place. Returns false when it
// does not read.
bool ReadAlias(std::string_view alias, const CountryPlace& entityPlace, bool& wholeCall, std::string& key,
               CountryPlace& place) {
  static constexpr std::string_view opens = "([{~<", closes = ")]}~>";
  std::size_t at = 0;
  wholeCall = !alias.empty() && alias.front() == '=';
  if (wholeCall) ++at;
  key.clear();
  for (; at < alias.size() && IsCallCharacter(alias[at]); ++at) key += ToUpper(alias[at]);
  if (key.empty()) return false;
  place = entityPlace;
  while (at < alias.size()) {
    const char mark = alias[at];
    const std::size_t kind = opens.find(mark);
    if (kind == std::string_view::npos) return false;
    std::optional<std::string_view> inside = Enclosed(alias, at, closes[kind]);
    if (!inside || !ApplyOverride(mark, *inside, place)) return false;
  }
  return true;
}

// The aliases of entity `index`, up to and with the ';' that ends them.
void ReadAliases(Cursor& in, int headerLine, std::uint32_t index, CountryFile& file) {
  const CountryEntity& entity = file.entities[index];
  bool wholeCall = false;
  std::string key;
  CountryPlace place;
  for (;;) {
    in.SkipBlanks();
    if (in.AtEnd()) throw ParseError{headerLine, "the aliases of " + Quoted(entity.name) + " have no ';' at their end"};
    if (in.Peek() == ';') {
      in.Advance();
      return;
    }
    if (in.Peek() == ',') {
      in.Advance();
      continue;
    }
    const int line = in.line;
    const std::size_t start = in.at;
    while (!in.AtEnd() && !IsBlank(in.Peek()) && in.Peek() != ',' && in.Peek() != ';') in.Advance();
    std::string_view alias = in.text.substr(start, in.at - start);
    if (alias.find(':') != std::string_view::npos)
      throw ParseError{line, "an entity header where an alias was expected: the aliases of " + Quoted(entity.name) +
                                 " have no ';' at their end"};
    if (!ReadAlias(alias, entity.place, wholeCall, key, place))
      throw ParseError{line, Quoted(alias) +
                                 " is not an alias: a prefix or =CALL, then (cq) [itu] <lat/lon> "
                                 "{continent} ~offset~ as needed"};
    auto& table = wholeCall ? file.wholeCalls : file.prefixes;
    table.try_emplace(key, CountryFile::Alias{index, place});
    if (!wholeCall && key.size() > file.longestPrefix) file.longestPrefix = key.size();
  }
}

}  // namespace

std::optional<CountryFile> ParseCountryFile(std::string_view text, std::string& error) {
  if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) text.remove_prefix(ByteOrderMark.size());
  CountryFile file;
  // Every alias but an entity's last is followed by a comma: room for them all at once, but no more
  // than a real file's aliases fill (each takes several bytes), so that a file of commas alone
  // reserves nothing out of proportion to its size.
  const auto aliases =
      std::min(static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')), text.size() / MinAliasBytes);
  file.wholeCalls.reserve(aliases);
  file.prefixes.reserve(aliases / 2);
  Cursor in{text};
  try {
    for (in.SkipBlanks(); !in.AtEnd(); in.SkipBlanks()) {
      const int headerLine = in.line;
      file.entities.push_back(ReadHeader(in));
      ReadAliases(in, headerLine, static_cast<std::uint32_t>(file.entities.size() - 1), file);
    }
  } catch (const ParseError& e) {
    error = "line " + std::to_string(e.line) + ": " + e.message;
    return std::nullopt;
  }
  if (file.entities.empty()) {
    error = "line 1: no entity in the file";
    return std::nullopt;
  }
  return file;
}

std::optional<CountryFile> ReadCountryFile(ByteSource& source, std::string& error) {
  std::string text;
  const ReadOutcome read = ReadAllBytes(source, MaxCountryFileBytes, text);
  if (read != ReadOutcome::Whole) {
    error = read == ReadOutcome::Failed ? "cannot be read" : "is too large for a country file";
    return std::nullopt;
  }
  return ParseCountryFile(text, error);
}

std::optional<CountryFile> LoadCountryFile(const std::string& path, std::string& error) {
  FileBytes data(path.c_str());
  std::optional<CountryFile> file;
  if (!data.IsOpen())
    error = "cannot be opened";
  else
    file = ReadCountryFile(data, error);
  if (!file) error = path + ": " + error;
  return file;
}

namespace {

CallLookup Failed(CallOutcome outcome) {
  CallLookup lookup;
  lookup.outcome = outcome;
  return lookup;
}

using AliasEntry = std::pair<const std::string, CountryFile::Alias>;

const AliasEntry* WholeCall(const CountryFile& file, const std::string& call) {
  auto it = file.wholeCalls.find(call);
  return it == file.wholeCalls.end() ? nullptr : &*it;
}

// The longest alias prefix of `call`.
const AliasEntry* LongestPrefix(const CountryFile& file, std::string_view call) {
  std::string key(call.substr(0, file.longestPrefix));
  for (; !key.empty(); key.pop_back()) {
    auto it = file.prefixes.find(key);
    if (it != file.prefixes.end()) return &*it;
  }
  return nullptr;
}

bool IsLetters(std::string_view part) { return !part.empty() && std::all_of(part.begin(), part.end(), IsLetter); }

// Portable appendixes that are no prefix: they keep the call's own entity.
bool KeepsEntity(std::string_view part) {
  static constexpr std::string_view kept[] = {"P", "M", "A", "QRP", "LGT", "LH", "B", "BCN", "J"};
  return std::find(std::begin(kept), std::end(kept), part) != std::end(kept) ||
         (part.size() == 1 && IsDigit(part[0])) || (part.size() >= 4 && IsLetters(part));
}

// The call with its last digit (the call area's, before the suffix) replaced by `digit`.
std::string WithAreaDigit(std::string call, char digit) {
  const std::size_t at = call.find_last_of("0123456789");
  if (digit && at != std::string::npos) call[at] = digit;
  return call;
}

// KG4 with a suffix of other than two letters is a US call of the 4 land.
bool IsUsKg4(std::string_view call) {
  return call.starts_with("KG4") && call.size() > 3 && call.size() != 5 && IsLetters(call.substr(3));
}

CallLookup Found(const CountryFile& file, const AliasEntry& alias, bool wholeCall, std::string areaCall) {
  return {CallOutcome::Found, &file.entities[alias.second.entity], alias.second.place, alias.first, wholeCall,
          std::move(areaCall)};
}

// The call (upper case, appendixes dropped) looked up by its deciding part's longest prefix.
CallLookup ByPrefix(const CountryFile& file, std::string_view call, char areaDigit) {
  std::string_view decides = call;
  bool prefixPart = false;
  if (std::size_t slash = call.find('/'); slash != std::string::npos) {
    if (call.find('/', slash + 1) != std::string::npos) return {};
    std::string_view first = call.substr(0, slash), second = call.substr(slash + 1);
    decides = second.size() < first.size() ? second : first;
    prefixPart = true;
  }
  std::string key(decides);
  if (IsUsKg4(key)) key = "K4" + key.substr(3);
  const AliasEntry* alias = LongestPrefix(file, key);
  if (!alias) return Failed(CallOutcome::NoEntity);
  // A digit after the call changes its area, never its entity.
  std::string areaCall = prefixPart ? key : WithAreaDigit(key, areaDigit);
  return Found(file, *alias, false, std::move(areaCall));
}

// A station's call: a prefix (with a letter, or a digit and a letter), digits, letters.
bool IsStationCall(std::string_view part) {
  std::size_t end = part.size();
  while (end > 0 && IsLetter(part[end - 1])) --end;
  if (end == part.size() || end == 0 || !IsDigit(part[end - 1])) return false;
  while (end > 0 && IsDigit(part[end - 1])) --end;
  const std::string_view prefix = part.substr(0, end);
  return !prefix.empty() && std::all_of(prefix.begin(), prefix.end(), [](char c) { return IsCallCharacter(c); }) &&
         prefix.find('/') == std::string_view::npos && std::any_of(prefix.begin(), prefix.end(), IsLetter);
}

}  // namespace

bool HasCallCharacters(std::string_view text) {
  bool digit = false, letter = false;
  for (char c : text) {
    if (!IsCallCharacter(c)) return false;
    digit = digit || IsDigit(c);
    letter = letter || IsLetter(c);
  }
  return digit && letter && text.front() != '/' && text.back() != '/' && text.find("//") == std::string_view::npos;
}

bool IsCallSign(std::string_view text) {
  if (text.empty() || text.front() == '/' || text.back() == '/' || text.find("//") != std::string_view::npos)
    return false;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return IsCallCharacter(c); })) return false;
  int parts = 0;
  bool station = false;
  for (std::size_t at = 0; at <= text.size(); ++parts) {
    const std::size_t slash = std::min(text.find('/', at), text.size());
    station = station || IsStationCall(text.substr(at, slash - at));
    at = slash + 1;
  }
  return station && parts <= 3;
}

bool IsBarePrefix(std::string_view text) {
  return text.size() <= 5 && text.find('/') == std::string_view::npos && HasCallCharacters(text) && !IsCallSign(text);
}

bool CallLookup::MovesPosition() const {
  return entity && (place.latitude != entity->place.latitude || place.longitude != entity->place.longitude);
}

CallLookup LookUpCall(const CountryFile& file, std::string_view text) {
  if (!HasCallCharacters(text)) return {};
  std::string call;
  for (char c : text) call += ToUpper(c);
  std::string areaCall = call.substr(0, call.find('/'));
  if (auto* alias = WholeCall(file, call)) return Found(file, *alias, true, areaCall);

  // Drop the appendixes that keep the entity, from the end; a digit among them names the area.
  char areaDigit = 0;
  for (std::size_t slash = call.rfind('/'); slash != std::string::npos; slash = call.rfind('/')) {
    std::string_view last = std::string_view(call).substr(slash + 1);
    if (last == "MM") return Failed(CallOutcome::MaritimeMobile);
    if (last == "AM") return Failed(CallOutcome::AeronauticalMobile);
    if (!KeepsEntity(last)) break;
    if (last.size() == 1 && IsDigit(last[0]) && !areaDigit) areaDigit = last[0];
    call.resize(slash);
    if (auto* alias = WholeCall(file, call)) return Found(file, *alias, true, WithAreaDigit(call, areaDigit));
  }
  return ByPrefix(file, call, areaDigit);
}

std::string CountryFileVersion(const CountryFile& file) {
  for (const auto& [call, alias] : file.wholeCalls) {
    if (call.size() != 11 || !call.starts_with("VER") || !std::all_of(call.begin() + 3, call.end(), IsDigit)) continue;
    return call.substr(3, 4) + "-" + call.substr(7, 2) + "-" + call.substr(9, 2);
  }
  return {};
}

std::string_view CallOutcomeText(CallOutcome outcome) {
  switch (outcome) {
    case CallOutcome::Found: return "";
    case CallOutcome::NotACall:
      return "not a call sign: a prefix, a digit and a suffix ending in a letter (K1A, 3D2AG)";
    case CallOutcome::NoEntity: return "no entity of the country file has its prefix";
    case CallOutcome::MaritimeMobile: return "maritime mobile (/MM) belongs to no entity";
    case CallOutcome::AeronauticalMobile: return "aeronautical mobile (/AM) belongs to no entity";
  }
  return "";
}

}  // namespace orveltan
