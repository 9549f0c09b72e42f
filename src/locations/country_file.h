// The country file `cty.dat` of the contest loggers, and the lookup of a call sign's entity in it.
//
// The file holds one record an entity: a header line of eight fields, each ended by ':'
//   name : CQ zone : ITU zone : continent : latitude (+N) : longitude (+W) : UTC offset (+W) : prefix :
// then its aliases over as many lines as needed, separated by ',' and ended by ';'. An alias is a
// prefix (`KH6`) or, after '=', a whole call (`=VP8/G4XYZ`); overrides may follow it in any order:
// `(cq)`, `[itu]`, `<lat/lon>`, `{continent}`, `~offset~`, with the header's signs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "locations/byte_source.h"

namespace orveltan {

// What the file says of a place: an entity's header, or that with an alias's overrides applied.
struct CountryPlace {
  int cq = 0;
  int itu = 0;
  std::array<char, 2> continent{};  // two upper-case letters: EU, NA, SA, AS, AF, OC, AN
  double latitude = 0;              // degrees, north positive
  double longitude = 0;             // degrees, west positive, as inside geo/
  double utcOffset = 0;             // hours of local time ahead of UTC (Germany 1, the USA -5);
                                    // the file counts them west positive, so its sign is turned

  std::string_view Continent() const { return {continent.data(), continent.size()}; }
};

struct CountryEntity {
  std::string name;
  std::string prefix;    // the primary prefix as the file writes it, without the '*' mark
  bool waeOnly = false;  // marked '*': an entity that counts only in some contests
  CountryPlace place;
};

// A country file read whole. Aliases are kept upper case.
struct CountryFile {
  struct Alias {
    std::uint32_t entity = 0;  // index into `entities`
    CountryPlace place;        // the entity's place with this alias's overrides
  };
  std::vector<CountryEntity> entities;
  std::unordered_map<std::string, Alias> wholeCalls;  // without the '='
  std::unordered_map<std::string, Alias> prefixes;
  std::size_t longestPrefix = 0;
};

// Reads the text of a country file (CR LF, CR or LF line ends). A malformed entry gives no file
// and sets `error` to a message that starts with "line N: ". An alias that two entities list
// belongs to the first.
std::optional<CountryFile> ParseCountryFile(std::string_view text, std::string& error);

// Reads a whole country file from `source` and parses it; a read error is reported in `error`.
std::optional<CountryFile> ReadCountryFile(ByteSource& source, std::string& error);

// Opens the country file at `path` and reads it whole. When it cannot be opened or read, `error`
// says so after the path ("PATH: line 12: ...").
std::optional<CountryFile> LoadCountryFile(const std::string& path, std::string& error);

// Letters, digits and '/' between its parts, at least one letter and one digit: a text the call
// rule (LookUpCall, below) looks up (call: forces it, and `orveltan call` takes a bare prefix such
// as VP8 this way).
bool HasCallCharacters(std::string_view text);

// A station's call sign: a prefix, a digit and a suffix ending in a letter, with portable parts
// around it (each letters and digits: a prefix, an appendix, a digit), at most three parts. The
// prefix holds a letter, or is a digit and a letter (3D2AG).
//
//   call sign                          not a call sign
//   K1A  DL1ABC  3D2AG  2E0ABC         FN4 (no suffix)   FN42lk2 (ends in a digit)   KH6 (a prefix)
//   VP8/G4XYZ  W1AW/6  G4XYZ/P/MM      1234  BOGUS  W1-AW  /W1AW  VP8/KH6 (no station's call)
bool IsCallSign(std::string_view text);

// A prefix alone, such as `orveltan call` takes: letters and digits with a letter and a digit, at
// most 5 characters, no '/', and no call sign (VP8, 3D2, KH6).
bool IsBarePrefix(std::string_view text);

enum class CallOutcome { Found, NotACall, NoEntity, MaritimeMobile, AeronauticalMobile };

struct CallLookup {
  CallOutcome outcome = CallOutcome::NotACall;
  const CountryEntity* entity = nullptr;  // set when Found
  CountryPlace place;                     // the entity's place with the deciding alias's overrides
  std::string_view alias;                 // the alias that decided (KH6, VP8/G4XYZ), a key of the file
  bool wholeCall = false;                 // ... a whole call (=VP8/G4XYZ in the file)
  std::string areaCall;                   // the text the call area is read from: the call that decides,
                                          // its digit replaced by a /digit (W1AW/6: W6AW), or the
                                          // prefix part (VE3/K1ABC: VE3); upper case

  // The alias that decided moves the entity's position (`<lat/lon>`).
  bool MovesPosition() const;
};

// The call to entity rule, for a call sign in upper or lower case (letters, digits and '/', at least
// one letter and one digit; the shape of a station's call is IsCallSign's, above):
//   1. a whole-call alias equal to the complete call wins;
//   2. a call without '/' takes the entity of its longest alias prefix;
//   3. a portable call A/B[/C]: from the end, the appendixes that are no prefix are dropped (they
//      keep the call's own entity): /P, /M, /A, /QRP, /QRPP, /LGT, /LH (lighthouse), /B and /BCN
//      (beacon), /J, /JOTA, /YOTA, any other of 4 or more letters, and a single digit (it changes
//      the call area only); /MM and /AM give no entity; a whole-call alias equal to what is left
//      wins; else one part left is looked up by its longest prefix, and of two parts the shorter
//      one (the first when both are as long) is the prefix that decides, by its longest alias prefix;
//   4. KG4 with a suffix of exactly two letters (KG4AB) is Guantanamo Bay, by the file's KG4; any
//      other KG4 call (KG4A, KG4ABC) is a US call of the 4 land, looked up as K4;
//   5. the overrides of the alias that decided replace the entity's zones, continent, position and
//      offset for this call.
//
//   call            entity (over the shipped file)    why
//   DL1ABC          Fed. Rep. of Germany              longest prefix DL
//   EA6ABC          Balearic Islands                  EA6 is longer than EA
//   K0ABC           United States, CQ 4 ITU 7         prefix K0 with its overrides (4)[7]
//   VP8/G4XYZ       Falkland Islands                  prefix before the call
//   DL1ABC/3D2      Fiji                              prefix after the call
//   W1AW/4          United States                     a digit keeps the call's entity
//   G4XYZ/P         England                           so do /P /M /A /QRP /QRPP /LGT /LH /B /BCN
//   PA3ABC/JOTA     Netherlands                       /J /JOTA /YOTA, and 4 letters or more
//   3D2AG/P         Rotuma Island                     the file lists =3D2AG/P as a whole call
//   KG4AB           Guantanamo Bay                    KG4 and a two-letter suffix
//   KG4ABC, KG4A    United States, CQ 5 ITU 8         any other KG4 call: the 4 land
//   G4XYZ/MM        none: maritime mobile             /MM and /AM have no entity
//   Q1ABC           none: no entity                   no alias is a prefix of it
//   G4/XYZ/1/2, W1-AW, /W1AW    refused: not a call   more than two parts, other characters,
//   BOGUS, 1234                                       an empty part, no digit or no letter
//
// Where the station is (the call area, a position of the user's) is the placement's to say
// (locations/call_placement.h); this rule gives the entity.
CallLookup LookUpCall(const CountryFile& file, std::string_view call);

// The file's version as its VER entry gives it (a whole call =VER20230502): "2023-05-02"; empty
// when the file has none.
std::string CountryFileVersion(const CountryFile& file);

// Why a call has no entity, as a short phrase ("maritime mobile has no entity"); empty when Found.
std::string_view CallOutcomeText(CallOutcome outcome);

}  // namespace orveltan
