// The bearing subcommand: the short path as the B screen computes it, the long path the other way
// round the same great circle.
//
// Quick path: in batch use a row is written in place (WritePlainRow) instead of through
// RowValues and RowWriter::Row, the general path, whose row it must equal;
// BatchTest.FourNumbersInEachSpelling and BatchTest.RowsHoldTheDigitsOfOneCase hold them equal. With
// --fields it holds the columns selected alone, computed alone, and must equal the full row's
// columns (BatchTest.FieldsHoldTheFullRowsDigits) and the general path's row of those columns
// (BatchTest.FieldsWriteTheColumnsNamedInTheirOrder).
#include "cli/bearing.h"

#include <array>
#include <cstdint>

#include "cli/cases.h"
#include "cli/paths.h"
#include "cli/rotate.h"
#include "cli/sun.h"
#include "text/ascii.h"
#include "text/number_text.h"
#include "text/utf8.h"

namespace orveltan {
namespace {

constexpr std::array<Column, 6> PointColumns = {{{"from.lat", false},
                                                 {"from.lon", false},
                                                 {"from.locator", true},
                                                 {"to.lat", false},
                                                 {"to.lon", false},
                                                 {"to.locator", true}}};
// A batch line that names one station passes its call through; empty (and left out) otherwise.
constexpr std::array<Column, 1> CallColumn = {{{"call", true, true}}};
constexpr auto Columns = JoinColumns(PointColumns, PathColumns, CallColumn);
constexpr auto SunColumns = JoinColumns(PointColumns, PathColumns, WindowColumns, CallColumn);

void WriteText(CaseWriter& writer, const Point& from, const Point& to, const Paths& paths) {
  Output& out = writer.output;
  WriteEchoLine(out, "from", from, true);
  WriteEchoLine(out, "to", to, true);
  out.Write('\n');
  WritePathLines(writer, paths);
}

// The row written in place (batch use), of the selected columns alone when there are; false where
// rows are not written that way.
bool WritePlainRow(RowWriter& rows, const Point& from, const Point& to, const Paths& paths) {
  char* at = rows.BeginPlainRow(Columns.size() * FixedCharsRoom);
  if (!at) return false;
  constexpr std::size_t PointValues = PointColumns.size() / 2;
  if (rows.Selected()) {
    const std::span<const std::size_t> columns = rows.SelectedPlainColumns();
    for (std::size_t j = 0; j < columns.size(); ++j) {
      at = rows.SelectedSeparator(at, j);
      const std::size_t k = columns[j];
      if (k == RowWriter::LineSource)
        at = rows.PutLineNumber(at);
      else if (k < PointColumns.size())
        at = PutPointValue(at, k < PointValues ? from : to, k % PointValues);
      else
        at = PutPathValue(at, paths, k - PointColumns.size());
    }
    rows.EndPlainRow(at);
    return true;
  }
  at = PutPointValues(rows, at, 0, from);
  at = PutPointValues(rows, at, PointValues, to);
  rows.EndPlainRow(PutPathValues(rows, at, PointColumns.size(), paths));
  return true;
}

}  // namespace

std::span<const Column> BearingColumns() { return Columns; }

namespace {

// The call of a batch line that names one station: a call sign and a point that is no call
// ("DL1ABC JO62qm", "DL1ABC 52.5N 13.4E"), `to` set to the point; or CALL@POINT ("DL1ABC@JO62qm").
// Empty for any other line.
std::string_view StationCall(std::span<const std::string_view> points, std::string_view& to) {
  if (points.size() == 2 && IsCallText(points[0]) && !IsCallText(points[1]) &&
      points[1].find('@') == std::string_view::npos) {
    to = points[1];
    return points[0];
  }
  const std::size_t at = points.size() == 1 ? points[0].find('@') : std::string_view::npos;
  if (at != std::string_view::npos && at > 0) return points[0].substr(0, at);
  return {};
}

}  // namespace

int BearingCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
                std::string& error) {
  PointArguments grouped;
  GroupPointArguments(arguments, grouped);
  std::span<const std::string_view> points = grouped.Texts();
  if (grouped.count != points.size() || points.empty() || points.size() > 2) {
    error = "bearing takes one or two points, FROM (home when left out) and TO";
    return CliUsageStatus;
  }
  std::string_view toText = points.back();
  const std::string_view call = writer.rows.InBatch() ? StationCall(points, toText) : std::string_view();
  const bool fromHome = points.size() == 1 || !call.empty();
  Point from, to;
  if (!ReadPointArgument("FROM", fromHome ? std::string_view("home") : points[0], context, from, error) ||
      !ReadPointArgument("TO", toText, context, to, error))
    return CliUsageStatus;
  return WriteStation(from, to, call, writer);
}

int WriteBearing(const Point& from, const Point& to, CaseWriter& writer) { return WriteStation(from, to, {}, writer); }

int WriteStation(const Point& from, const Point& to, std::string_view call, CaseWriter& writer) {
  const bool sun = writer.options.sun;
  // A row computes the path values it holds (and the short path's bearing that --rotate turns to).
  const std::uint64_t wanted =
      writer.options.format == OutputFormat::Text
          ? ~std::uint64_t{0}
          : (writer.rows.WantedColumns() >> PointColumns.size()) | (writer.options.rotate ? 1U : 0U);
  const Paths paths = ComputePaths(from, to, writer.options.earth, wanted);
  if (writer.options.rotate && !writer.turn) writer.turn = {paths.shortPath.bearing, TurnReason(to, false)};
  if (writer.options.format == OutputFormat::Text) {
    WriteText(writer, from, to, paths);
    if (sun) WriteWindowBlock(writer.output, from, to, writer.options.dates);
    return SuccessStatus;
  }
  if (!sun && call.empty() && WritePlainRow(writer.rows, from, to, paths)) return SuccessStatus;
  RowValues& v = writer.values;
  v.Clear();
  AddPointValues(v, from);
  AddPointValues(v, to);
  AddPathValues(v, paths);
  if (sun) AddWindowValues(v, DayWindows(from, to, writer.options.dates.date));
  std::string shown = PrintableText(call);
  for (char& c : shown) c = ToUpper(c);
  v.Add(shown);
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
