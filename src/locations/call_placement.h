// Where a call sign's station is, most exact first:
//   1. given    a position given with the call (CALL@POINT, a log's own locator of the station);
//   2. call book  the user's call book (callbook.txt) lists the call, exactly as written;
//   3. call area  the longest prefix of the call, its area digit included, that a location-file
//                 line holds in either prefix field (VE1, K6/W6, VK6, UA0), taken only where that
//                 prefix gives the call's own entity in the country file; a /digit after the call
//                 (W1AW/6) or a prefix part (VE3/K1ABC) chooses the area; a line at an entity's
//                 own position (an entity's line) is no area;
//   4. alias    the country file's position override of the alias that decided (`<lat/lon>`);
//   5. entity centre  the entity's position in the country file, last.
//
//   call (over a fixture)    placed by       at
//   DL1ABC@JO62qm            given           JO62qm
//   DL1ABC (in the book)     call book       its line
//   VE1AA                    call area       the VE1 line
//   W1AW/6, VE3/K1ABC        call area       the W6 (K6 W6) line, the VE3 line
//   G9AB/P (a whole call of  entity centre   a line is taken only for the call's own entity:
//   Delta; a G9 line, Gamma)                 the G9 line is Gamma's
//   AL7/W1XX                 alias           the whole call's <lat/lon>
//   DL1ABC (no area line)    entity centre   the entity's position
//
// How to call it: read the country file (LoadCountryFile), the location lines (ReadLocationLines)
// and the call book (ReadCallBook) once, then for every call
//   PlacementSources sources{&countries, lines, &book};   // lines and book may be empty / null
//   CallPlacement p = PlaceCall("VE1AA", sources);        // or PlaceCall(call, sources, given)
//   if (p.placed) use p.latitude, p.longitude (north and west positive), p.located, p.source;
//   p.lookup has the entity, its zones and the outcome (why a call has none).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "locations/call_book.h"
#include "locations/country_file.h"

namespace orveltan {

enum class Located { Given, CallBook, CallArea, Alias, EntityCentre };

// "given", "call book", "call area", "alias", "entity centre": the value of a `located` field.
std::string_view LocatedText(Located located);

// A position given with the call: degrees, north and west positive.
struct GivenPosition {
  double latitude = 0;
  double longitude = 0;
};

// What the placement looks in. The country file is needed; the others may be left empty.
struct PlacementSources {
  const CountryFile* countries = nullptr;
  std::span<const std::string> locationLines;
  const CallBook* callBook = nullptr;
};

struct CallPlacement {
  bool placed = false;  // a position was found: given, or the call has an entity
  CallLookup lookup;    // the entity by the country file's rule (none for /MM, even when given)
  Located located = Located::EntityCentre;
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, west positive
  // What placed it: the call-book line, the location-file line, the alias (KH6, or VP8/G4XYZ with
  // lookup.wholeCall) or the entity's name; empty when given. A view into the sources, valid while
  // they are: placing a call allocates nothing for it.
  std::string_view source;
  std::string_view areaPrefix;  // the call area's prefix that matched (W6 of "K6  W6 ..."), else empty
};

CallPlacement PlaceCall(std::string_view call, const PlacementSources& sources,
                        const std::optional<GivenPosition>& given = std::nullopt);

// The words of the text output: "placed at the call area VE1 Nova Scotia (Halifax)", "placed at
// the centre of Canada: give the locator for a true heading".
std::string PlacementWords(const CallPlacement& placement);

// The prefixes of a location-file line: the first within columns 1-4, the second from column 5;
// each empty when there is none (and both for the heading).
struct LinePrefixes {
  std::string_view first, second;
};
LinePrefixes PrefixesOf(std::string_view line);

}  // namespace orveltan
