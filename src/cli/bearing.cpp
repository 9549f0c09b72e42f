// The bearing subcommand: the short path as the B screen computes it, the long path the other way
// round the same great circle.
#include "cli/bearing.h"

#include <array>

#include "cli/cases.h"
#include "cli/paths.h"
#include "cli/rotate.h"
#include "cli/sun.h"
#include "text/number_text.h"

namespace orveltan {
namespace {

constexpr std::array<Column, 6> PointColumns = {{{"from.lat", false},
                                                 {"from.lon", false},
                                                 {"from.locator", true},
                                                 {"to.lat", false},
                                                 {"to.lon", false},
                                                 {"to.locator", true}}};
constexpr auto Columns = JoinColumns(PointColumns, PathColumns);
constexpr auto SunColumns = JoinColumns(PointColumns, PathColumns, WindowColumns);

void WriteText(CaseWriter& writer, const Place& from, const Place& to, const Paths& paths) {
  Output& out = writer.output;
  WriteEchoLine(out, "from", from, true);
  WriteEchoLine(out, "to", to, true);
  out.Write('\n');
  WritePathLines(writer, paths);
}

// The row written in place (batch use); false where rows are not written that way.
bool WritePlainRow(RowWriter& rows, const Place& from, const Place& to, const Paths& paths) {
  char* at = rows.BeginPlainRow(Columns.size() * FixedCharsRoom);
  if (!at) return false;
  at = PutPointValues(rows, at, 0, from);
  at = PutPointValues(rows, at, PointColumns.size() / 2, to);
  rows.EndPlainRow(PutPathValues(rows, at, PointColumns.size(), paths));
  return true;
}

}  // namespace

std::span<const Column> BearingColumns() { return Columns; }

int BearingCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
                std::string& error) {
  PointArguments grouped;
  GroupPointArguments(arguments, grouped);
  std::span<const std::string_view> points = grouped.Texts();
  if (grouped.count != points.size() || points.empty() || points.size() > 2) {
    error = "bearing takes one or two points, FROM (home when left out) and TO";
    return CliUsageStatus;
  }
  Place from, to;
  if (!ReadPointArgument("FROM", points.size() == 2 ? points[0] : std::string_view("home"), context, from, error) ||
      !ReadPointArgument("TO", points.back(), context, to, error))
    return CliUsageStatus;
  return WriteBearing(from, to, writer);
}

int WriteBearing(const Place& from, const Place& to, CaseWriter& writer) {
  const Paths paths = ComputePaths(from, to, writer.options.earth);
  const bool sun = writer.options.sun;
  if (writer.options.rotate && !writer.turn) writer.turn = {paths.shortPath.bearing, TurnReason(to, false)};
  if (writer.options.format == OutputFormat::Text) {
    WriteText(writer, from, to, paths);
    if (sun) WriteWindowBlock(writer.output, from, to, writer.options.dates);
    return SuccessStatus;
  }
  if (!sun && WritePlainRow(writer.rows, from, to, paths)) return SuccessStatus;
  RowValues& v = writer.values;
  v.Clear();
  AddPointValues(v, from);
  AddPointValues(v, to);
  AddPathValues(v, paths);
  if (sun) AddWindowValues(v, DayWindows(from, to, writer.options.dates.date));
  writer.rows.Row(v.Values());
  return SuccessStatus;
}

namespace {

CommandRunner SetUpBearing(CLI::App& command) {
  return SetUpCases(command,
                    FormatOption | UnitsOption | EarthOption | BatchOption | SunOption | DateOption | RotateOption,
                    {"[FROM] TO", "two points (orveltan --help); FROM left out is home"},
                    {BearingColumns, BearingCase, WriteBearing, [] { return std::span<const Column>(SunColumns); }});
}

}  // namespace

const Command BearingCommand = {
    "bearing", "bearing [OPTIONS] [FROM] TO", "short and long path bearing and distance",
    "Short and long path bearing and distance from FROM (home when left out)\nto TO, with the locators of both.",
    SetUpBearing};

}  // namespace orveltan
