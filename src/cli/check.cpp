// The check subcommand: every line read as the screens read it, each fault named with its place.
#include "cli/check.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "cli/cases.h"
#include "locations/byte_source.h"
#include "locations/data_paths.h"
#include "locations/line_reader.h"
#include "locations/location_file.h"
#include "locations/location_line.h"
#include "locations/location_search.h"
#include "text/coordinate_text.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace orveltan {
namespace {

// A line that no search can offer: blank, or the heading.
bool IsUnlisted(std::string_view line) {
  // An empty line counts as blank too, since the search for a non-blank character finds nothing in
  // it. LineFaults asks this only after its length test, so an overlong blank line is still a
  // fault.
  return line.find_first_not_of(' ') == std::string_view::npos || CutField(line, PrefixField) == HeadingPrefix;
}

// An empty result means the field reads as a coordinate; LineFaults relies on that to tell a fault
// from none.
std::string FieldFault(std::size_t number, std::string_view line, LineField place, CoordinateKind kind) {
  std::string_view field = CutField(line, place);
  if (CoordinateValue(field, kind)) return {};
  // The range printed includes its last column: a field at column 30 of width 5 would be named
  // "30-34". The field itself is converted because the lines are held in code page 437 while the
  // report is UTF-8.
  const std::size_t column = place.column, width = place.width;
  const bool lat = kind == CoordinateKind::Latitude;
  return "line " + std::to_string(number) + ", columns " + std::to_string(column) + "-" +
         std::to_string(column + width - 1) + ": " + (lat ? "latitude" : "longitude") + " \"" + Cp437ToUtf8(field) +
         "\" is not a coordinate; expected degrees " + (lat ? "0 to 90 and N or S" : "0 to 180 and E or W") + ", as " +
         (lat ? "42.4N" : "71.1W") + "\n";
}

bool HasNonAscii(std::string_view text) {
  // The cast matters where char is signed: byte 0xE9 would otherwise compare as -23 and pass for
  // ASCII.
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// The file to check: the one named, else the location file the screens would read.
int CheckedPath(std::span<const std::string_view> arguments, std::string& path, std::string& error) {
  // The two failures end differently: a usage status makes the command line print the synopsis as
  // well, while a file that is not found gives only its note.
  if (arguments.size() > 1) {
    error = "check takes at most one FILE";
    return CliUsageStatus;
  }
  if (!arguments.empty()) {
    path = arguments[0];
    return SuccessStatus;
  }
  DataFileLookup lookup = FindDataFile(LocationFileName, LocationFileVariable);
  if (lookup.path.empty()) {
    error = NotFoundNote(LocationFileName, lookup);
    return CaseFailedStatus;
  }
  path = lookup.path;
  return SuccessStatus;
}

// Appends to `report` the fault of each line too long to show whole or with a coordinate that does
// not read; returns how many.
int LineFaults(std::span<const std::string> lines, const std::vector<std::size_t>& lengths, std::string& report) {
  // This counts faults, not lines: one line can add three, for its length, its latitude and its
  // longitude.
  int faults = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    const std::size_t number = k + 1;
    // The length comes from `lengths`, which must hold an entry for each line of `lines`, as both
    // are indexed by k.
    if (lengths[k] > MaxLineText) {
      ++faults;
      report += "line " + std::to_string(number) + ": " + std::to_string(lengths[k]) +
                " characters; the screens keep the first " + std::to_string(MaxLineText) + "\n";
    }
    if (IsUnlisted(line)) continue;
    // Both fields are tested even when the first is at fault, so one run names both, latitude
    // first.
    for (const std::string& fault : {FieldFault(number, line, LatitudeField, CoordinateKind::Latitude),
                                     FieldFault(number, line, LongitudeField, CoordinateKind::Longitude)}) {
      if (fault.empty()) continue;
      ++faults;
      report += fault;
    }
  }
  return faults;
}

}  // namespace

// There are no columns because the report is free text written straight to the output, not through
// rows.
std::span<const Column> CheckColumns() { return {}; }

int CheckCase(std::span<const std::string_view> arguments, PointContext&, CaseWriter& writer, std::string& error) {
  std::string path;
  if (int status = CheckedPath(arguments, path, error); status != SuccessStatus) return status;
  FileBytes file(path.c_str());
  // The table has room for MaxDataLines strings whatever the file's size, so it is kept on the
  // heap rather than the stack.
  auto table = std::make_unique<std::array<std::string, MaxDataLines>>();
  int count = 0;
  std::vector<std::size_t> lengths;
  // These starting values stand when the file does not open, as ReadLocationLines is then not
  // called.
  LocationLinesRead read{false, true, false};
  if (file.IsOpen()) read = ReadLocationLines(file, *table, count, &lengths);
  if (read.failed) {
    error = "cannot read " + path;
    return CaseFailedStatus;
  }

  // Only the first `count` entries come from the file; going past them would also index `lengths`
  // beyond its end.
  const std::span<const std::string> lines(table->data(), static_cast<std::size_t>(count));
  std::string report;
  int faults = LineFaults(lines, lengths, report);
  const bool nonAscii = std::any_of(lines.begin(), lines.end(), HasNonAscii);
  report += PrintableText(path) + ": " + std::to_string(count) + " lines of at most " + std::to_string(MaxDataLines);
  if (read.moreData) {
    // Lines beyond the limit add one fault however many they are, so a file whose kept lines all
    // read still ends with CaseFailedStatus.
    ++faults;
    report += "; more lines follow line " + std::to_string(MaxDataLines) + " and are not used";
  }
  report += "\nencoding: ";
  report += read.utf8 ? "UTF-8" : (nonAscii ? "code page 437" : "ASCII (read as code page 437)");
  report += faults == 0 ? "\nevery line is usable\n"
                        : "\n" + std::to_string(faults) + (faults == 1 ? " fault\n" : " faults\n");
  writer.output.Write(report);
  // `error` stays empty when there are faults: the report has already named them, and the status
  // alone tells a script.
  return faults == 0 ? SuccessStatus : CaseFailedStatus;
}

namespace {

CommandRunner SetUpCheck(CLI::App& command) {
  // With no options offered, batch use cannot be asked for, so CheckCase runs once with whatever
  // positionals were given.
  return SetUpCases(command, 0, {"[FILE]", "a location file (default: the one the program finds)"},
                    {CheckColumns, CheckCase});
}

}  // namespace

const Command CheckCommand = {"check", "check [FILE]", "location-file lines the screens would refuse",
                              "Reports each line of a location file (default: the one the program finds)\nthat the "
                              "screens would stop on, the line count and the encoding.",
                              SetUpCheck};

}  // namespace orveltan
