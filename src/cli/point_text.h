// Point texts: the ways a point is written on the command line, read in one place.
//
//   form                      legal                                  refused
//   ------------------------  -------------------------------------  ---------------------------------
//   screens' form             41.93N,71.10W   41.93N 71.10W (two     91N,0E  41.93W,71.10N  41.93N,
//                             arguments)   0.5s,180e                 41.93N,,71.10W  N41.93,W71.10
//   degrees, minutes and      41°55'48"N,71°06'W   41d55m48sN        41°60'N (minutes at 60)
//   seconds (any mix with     41:55:48N 71:06:00W   41°55.8'N        41:55:60N  41.5:30N  41°55'48"
//   the screens' form)        41°N,71°30'W                           (no hemisphere letter)
//   signed decimal degrees,   41.93,-71.10   -33.87, 151.21          91,0  0,181  41.93;-71.10
//   latitude first, east      0,180                                  41.93,-71.10,5  ,5
//   positive (ISO 6709)
//   Maidenhead locator of 2,  FN  FN42  FN42lk  fn42LK  JN58td25     FS (field letter past R)
//   4, 6, 8 or 10 characters  JN58td25xk                             FN4  FN42ly (subsquare past X)
//   (the area's centre)                                              FNAB  FN42lk2
//   a name of the location    @Boston   @Monaco                      @Spring (several lines: listed)
//   file (exact case, the                                            @Nowhere (no line)
//   one line that holds it)
//   the home position         home (or FROM left out): ORVELTAN_QTH  home with neither set
//                             (a point text), else a "qth = FN42lk"
//                             line of $XDG_CONFIG_HOME/orveltan/config
//   a call sign, placed where W1AW  JA1XYZ  VP8/G4XYZ  DL1ABC/P     G4XYZ/MM (no entity)  W1-AW
//   the station is (locations/ call:W1AW (a call, whatever its shape) Q1ABC (no entity has its prefix)
//   call_placement.h)         call:FN4                               FN4, FN42lk2 (a locator's
//                                                                    letters: refused as a locator)
//   a call with its position  DL1ABC@JO62qm  VK2ABC@-33.87,151.21    DL1ABC@W1AW (the point a call)
//   a locator, whatever shape loc:FN42                               loc:W1AW (not a locator)
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "locations/call_placement.h"
#include "locations/country_file.h"
#include "locations/location_line.h"
#include "text/coordinate_text.h"

namespace orveltan {

// A point as the command line read it: degrees, latitude north positive, longitude WEST positive
// (as geo/ keeps it), the text it was read from, and the entity of a call sign read.
struct Point : Coordinates {
  std::string_view text;
  std::string_view located;               // for a call sign, how it was placed (LocatedText); else empty
  const CountryEntity* entity = nullptr;  // in the context's country file
};

// The forms accepted, for an error message: one line each, indented.
extern const char PointTextForms[];

// What the point texts need from outside the command line: the location file (read at the first
// @name) and the home position (looked up at the first `home`). One context serves a whole run.
class PointContext {
 public:
  // The location file's lines, read on first use; false with `error` set when it cannot be read.
  bool LocationLines(std::span<const std::string>& lines, std::string& error);
  // The home position's point text; false with `error` set when none is set.
  bool HomeText(std::string& text, std::string& error);
  // The country file, read at the first call sign; false with `error` set when it cannot be read.
  bool Countries(const CountryFile*& file, std::string& error);
  // The path of the country file read (empty before it is read or when none was found).
  const std::string& CountriesPath() const { return countriesPath_; }
  // What a call is placed by: the country file, the location file's lines (none when it cannot be
  // read: the call areas are then left out) and the call book (none when there is none); false
  // with `error` set when the country file cannot be read.
  bool Placement(PlacementSources& sources, std::string& error);

 private:
  bool linesRead_ = false;
  std::string linesError_;
  std::array<std::string, MaxDataLines> table_;
  int lineCount_ = 0;
  bool homeRead_ = false;
  std::string home_, homeError_;
  bool countriesRead_ = false;
  std::optional<CountryFile> countries_;
  std::string countriesError_, countriesPath_;
  bool callBookRead_ = false;
  std::optional<CallBook> callBook_;
};

// Reads one point text into `point` (its text is `text`). On failure sets `error` to what was wrong
// (without the argument's name or the list of forms) and returns false.
bool ReadPoint(std::string_view text, PointContext& context, Point& point, std::string& error);

// Whether ReadPoint takes `text` for a call sign without a position of its own ("W1AW",
// "call:FN42"); false for every other form (a locator, degrees, @name, home, CALL@POINT).
bool IsCallText(std::string_view text);

// The arguments of a case with the screens' and DMS forms given as two arguments ("41.93N"
// "71.10W") joined into one text; every other argument stays as it is. Holds at most MaxArguments
// texts (more are counted, not kept, so a caller can refuse them); no allocation for short texts.
struct PointArguments {
  static constexpr std::size_t MaxArguments = 8;
  std::array<std::string_view, MaxArguments> texts;
  std::size_t count = 0;
  std::array<std::string, MaxArguments> joined;  // the joined texts that `texts` points into
  std::span<const std::string_view> Texts() const {
    return {texts.data(), count < MaxArguments ? count : MaxArguments};
  }
};
void GroupPointArguments(std::span<const std::string_view> arguments, PointArguments& grouped);

// The cases of `text` of none of the forms, and of texts with the "call:" prefix (given without
// it, `forced`): a call sign, placed where the station is.
bool LookUpCallSign(std::string_view call, bool forced, PointContext& context, Point& point, std::string& error);

// A point text that is no call sign (a call book's point, the POINT of CALL@POINT), in degrees north
// and west positive; false with `error` set when it is no point or a call.
bool ReadPointNotCall(std::string_view text, PointContext& context, double& latitude, double& longitude,
                      std::string& error);

// A call sign's text with its position: "DL1ABC@JO62qm" gives "DL1ABC" and the point of JO62qm.
enum class CallAt { None, Read, Failed };  // no '@' after the first character; read; `error` set
CallAt SplitCallAtPoint(std::string_view text, PointContext& context, std::string_view& call,
                        std::optional<GivenPosition>& given, std::string& error);

}  // namespace orveltan
