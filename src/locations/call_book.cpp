// Reading the call book, line by line.
#include "locations/call_book.h"

#include "locations/country_file.h"
#include "locations/line_reader.h"
#include "text/ascii.h"

namespace orveltan {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The words of a line, at most `most` of them; the last holds the rest of the line.
std::vector<std::string_view> Words(std::string_view line, std::size_t most) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < line.size();) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) break;
    // Once most - 1 words are held, blanks no longer end a word, so the last one runs to the end
    // of the line: with 4, "G4ABC 51.5N 0.1W the club station" gives G4ABC, 51.5N, 0.1W and "the
    // club station".
    std::size_t end = at;
    while (end < line.size() && (words.size() + 1 == most || !IsBlank(line[end]))) ++end;
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = ToUpper(c);
  return upper;
}

// One line's station into `entry`; an empty message when the line holds none (blank, comment).
std::string ReadStation(std::string_view line, const CallBookPointReader& readPoint, std::string& call,
                        CallBookEntry& entry) {
  const std::vector<std::string_view> words = Words(line, 4);
  if (!IsCallSign(words[0])) return "\"" + std::string(words[0]) + "\" is not a call sign";
  if (words.size() < 2) return "a point follows the call (JO54ab, 54.3N,10.1E, 54.3,10.1)";
  std::string error;
  bool read = readPoint(words[1], entry.latitude, entry.longitude, error);
  // The screens' form may be written as two words: 54.3N 10.1E.
  if (!read && words.size() > 2) {
    const std::string joined = std::string(words[1]) + "," + std::string(words[2]);
    // The second try gets its own error text, so the message below keeps the reason given for
    // words[1] alone. "51.5N" and "0.1W" are tried here as "51.5N,0.1W".
    std::string ignored;
    read = readPoint(joined, entry.latitude, entry.longitude, ignored);
  }
  if (!read) return "the point \"" + std::string(words[1]) + "\": " + error;
  call = Upper(words[0]);
  return {};
}

}  // namespace

const CallBookEntry* CallBook::Find(std::string_view call) const {
  // ReadStation stores its keys in upper case, so the call is raised the same way; otherwise it
  // must match whole, with no appendix dropped.
  auto it = stations.find(Upper(call));
  return it == stations.end() ? nullptr : &it->second;
}

bool ReadCallBook(ByteSource& source, const CallBookPointReader& readPoint, CallBook& book, std::string& error) {
  LineReader reader(source);
  book = {};
  while (!reader.AtEnd()) {
    const std::string bytes = reader.ReadLine();
    // Counted before blank and comment lines are skipped, so that the numbers in faults and
    // entries match the file.
    ++book.lines;
    std::string_view line = std::string_view(bytes).substr(0, bytes.find('#'));
    line = Trim(line);
    if (line.empty()) continue;
    std::string call;
    CallBookEntry entry;
    std::string fault = ReadStation(line, readPoint, call, entry);
    if (fault.empty()) {
      entry.line = book.lines;
      entry.text = std::string(line);
      auto [it, added] = book.stations.try_emplace(call, std::move(entry));
      if (!added) fault = call + " is listed already on line " + std::to_string(it->second.line);
    }
    if (!fault.empty()) book.faults.push_back({book.lines, std::move(fault)});
  }
  // Stations read before the error stay in the book, so the caller has to go by the return value.
  if (reader.Failed()) {
    error = "cannot be read";
    return false;
  }
  return true;
}

}  // namespace orveltan
