// The user's call book: a plain file of stations the user knows where they are, one a line:
//
//   # friends and regulars
//   DL1ABC  JO54ab       Hans, Kiel
//   VK2XYZ  -33.87,151.21
//   G4ABC   51.5N 0.1W   the club station
//
// the call, a point (any point text but a call; the screens' form may be two words), and any
// words after it as a note; '#' starts a comment. A line that does not read is kept as a fault
// with its number and skipped, so the rest of the book still serves.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "locations/byte_source.h"

namespace orveltan {

struct CallBookEntry {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, west positive, as inside geo/
  int line = 0;          // its line in the file, from 1
  std::string text;      // the line as written, comment and outer blanks dropped
};

struct CallBookFault {
  int line = 0;
  std::string message;
};

struct CallBook {
  std::unordered_map<std::string, CallBookEntry> stations;  // by the call, upper case
  std::vector<CallBookFault> faults;
  int lines = 0;  // lines read
  const CallBookEntry* Find(std::string_view call) const;
};

// Reads one point text of a call book line into degrees (north and west positive); false with
// `error` set when the text is no point (a call is none). The command line hands in its reader of
// point texts, so the book takes every form the arguments take.
using CallBookPointReader =
    std::function<bool(std::string_view text, double& latitude, double& longitude, std::string& error)>;

// Reads a call book from `source` (at most 16 MiB, lines of CR LF, CR or LF). A call listed twice
// keeps its first line; the second is a fault. False with `error` set on a read error.
bool ReadCallBook(ByteSource& source, const CallBookPointReader& readPoint, CallBook& book, std::string& error);

}  // namespace orveltan
