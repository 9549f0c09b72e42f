// What every subcommand shares: its entry in the command table, the common options, the reading of
// lengths, and the writer of one case's result. A subcommand is three steps: its arguments are
// read, one case is computed, one row is written; the case function takes the arguments as texts
// so a batch loop can call it.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output.h"
#include "cli/point_text.h"
#include "geo/spherical.h"
#include "geo/sun.h"
#include "geo/units.h"

namespace CLI {
class App;
}

namespace orveltan {

// Runs a subcommand once its command line is parsed. Returns the exit status: CliUsageStatus with
// `error` set to what was wrong, or another status with `error` holding what is left to say on
// standard error (one message a line; empty when all is said).
using CommandRunner = std::function<int(std::string& error)>;

// One subcommand, defined in its own file and listed in the command table (cli/command_table.h):
// the dispatcher, `orveltan --help`, `orveltan --list-commands` and the tests all read it.
struct Command {
  std::string_view name;
  std::string_view synopsis;  // after "orveltan ": "bearing [OPTIONS] [FROM] TO"
  std::string_view summary;   // for `orveltan --help`: one line of at most 44 characters
  std::string_view about;     // for `orveltan NAME --help`: lines of at most 79 characters
  // Adds the subcommand's options and positionals to its parser, and returns what runs it with the
  // values they were read into.
  CommandRunner (*setUp)(CLI::App& command);
};

enum class Earth { Sphere, Wgs84 };

// Which searches `find` makes: the prefix search, the name search, or both.
enum class SearchKind { Both, Prefix, Name };

// The days a subcommand speaks of the Sun for: from `date` (UTC), `days` of them.
struct SunDates {
  CalendarDate date{1970, 1, 1};
  int days = 1;
};

struct CommonOptions {
  OutputFormat format = OutputFormat::Text;
  std::vector<Unit> units{AllUnits.begin(), AllUnits.end()};  // the text output's distance columns
  Earth earth = Earth::Sphere;
  double minAngle = 0;  // wave: the least radiation angle, degrees, below 90
  SearchKind search = SearchKind::Both;
  bool sun = false;     // bearing, call: the grey-line and darkness windows of the path too
  SunDates dates;       // sun, and --sun: the days
  bool rotate = false;  // --rotate: the rotator turned to the first result's short path
  std::string fields;   // --fields: the row's columns, by name, in that order; empty: all
};

// A length with its unit: "500km", "300mi", "270nm", "12.5" (kilometres when bare).
struct Length {
  double value = 0;
  Unit unit = Unit::Kilometres;
};
// Reads a length; false with `error` set when the text is not one.
bool ReadLength(std::string_view text, Length& length, std::string& error);
// "km", "mi" or "nm".
constexpr std::string_view UnitText(Unit unit) { return FactsOf(unit).symbol; }
// The units named by a --units list ("nm,km"); false when a name is not one of the three.
bool ReadUnitList(std::string_view list, std::vector<Unit>& units);

// The writer of one subcommand's results, kept for a whole run (the CSV header is written once).
struct CaseWriter {
  CaseWriter(const CommonOptions& runOptions, std::span<const Column> columns, Output& out)
      : options(runOptions), output(out), rows(runOptions.format, columns, out) {}
  const CommonOptions& options;
  Output& output;
  RowWriter rows;
  RowValues values;
  // With --rotate: the first result's short path bearing (degrees) and the words that say why.
  struct Turn {
    double bearing;
    std::string why;
  };
  std::optional<Turn> turn;
};

// A point's columns: lat and lon (east positive, 4 decimals) and the 6-character locator.
void AddPointValues(RowValues& values, const Point& point);
// The same three values written in place in a plain row (RowWriter::BeginPlainRow), each after its
// separator, the first in column `column`; returns their end. Needs 2 * FixedCharsRoom + 6 bytes.
char* PutPointValues(const RowWriter& rows, char* at, std::size_t column, const Point& point);
// Value k (0 lat, 1 lon, 2 locator) of those alone written at `at`; returns its end.
char* PutPointValue(char* at, const Point& point, std::size_t k);
// "42.40N, 71.10W" as the screens echo a point held in radians: RadiansToDegrees of the radians
// that a typed point (`typed`, converted by DegreesToRadians) or a computed one has.
std::string ScreenPointText(const Point& point, bool typed);
// One echo line of the text output: "from   42.40N, 71.10W   FN42kj".
void WriteEchoLine(Output& output, std::string_view label, const Point& point, bool typed);
// The 6-character locator of a point.
std::string PointLocatorText(const Point& point);

// Reads a point argument; false with `error` naming the argument, what was wrong and the forms.
bool ReadPointArgument(std::string_view name, std::string_view text, PointContext& context, Point& point,
                       std::string& error);

}  // namespace orveltan
