// The find subcommand: the screens' two searches over the whole file.
#include "cli/find.h"

#include "cli/cases.h"
#include "locations/location_line.h"
#include "locations/location_search.h"
#include "text/ascii.h"
#include "text/coordinate_text.h"
#include "text/cp437.h"
#include "text/number_text.h"

namespace orveltan {
namespace {

// Searches all location-file lines for one text and writes each match as a numbered text line or
// as a row of five values. FindCase checks the argument, takes the lines from the context and
// tests them against an upper-case copy for the prefix and the text as typed for the name.
// FieldValue turns the coordinate fields into signed degrees for the rows; the text format shows
// the line whole.
constexpr Column Columns[] = {{"line", false}, {"prefix", true}, {"name", true}, {"lat", false}, {"lon", false}};

// A coordinate field as signed degrees, east positive; empty when the field is no coordinate.
std::string FieldValue(std::string_view line, LineField field, CoordinateKind kind) {
  // The parsed longitude has the opposite sign to the output, so a field that reads as 71.1 is
  // written "-71.1000"; latitude keeps its sign.
  std::optional<double> value = CoordinateValue(CutField(line, field), kind);
  if (!value) return {};
  return FixedText(kind == CoordinateKind::Longitude ? -*value : *value, 4);
}

}  // namespace

std::span<const Column> FindColumns() { return Columns; }

int FindCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
             std::string& error) {
  if (arguments.size() != 1 || arguments[0].empty()) {
    error = "find takes one search text";
    return CliUsageStatus;
  }
  const std::string name(arguments[0]);
  // Only this copy is upper-cased; `name` keeps its case for the name search and for the messages.
  std::string prefix = name;
  UpperCaseText(prefix);
  const SearchKind search = writer.options.search;
  // A text too long for a prefix is an error only when the prefix search alone was asked for. When
  // both are made, the prefix half is left out and the name search goes on.
  const bool prefixFits = prefix.size() <= MaxPrefixText;
  if (search == SearchKind::Prefix && !prefixFits) {
    error = name + " is an invalid prefix: a prefix has at most 4 characters";
    return CliUsageStatus;
  }
  std::span<const std::string> lines;
  if (!context.LocationLines(lines, error)) return CaseFailedStatus;

  int found = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    // The two tests are joined by "or", so a line that matches both ways is still written once.
    bool match = (search != SearchKind::Name && prefixFits && MatchesPrefix(line, prefix)) ||
                 (search != SearchKind::Prefix && MatchesName(line, name));
    if (!match) continue;
    ++found;
    const std::string number = std::to_string(k + 1);
    if (writer.options.format == OutputFormat::Text) {
      writer.output.Write(FormatInteger(static_cast<long long>(k) + 1, 4));
      writer.output.Write("  ");
      writer.output.Write(Cp437ToUtf8(line));
      writer.output.Write('\n');
      continue;
    }
    RowValues& v = writer.values;
    v.Clear();
    v.Add(number);
    // The field is cut and trimmed while the line is still CP437, where one byte is one column.
    // After conversion to UTF-8 a letter can take several bytes and the columns would shift.
    v.Add(Cp437ToUtf8(Trim(CutField(line, PrefixField), " ")));
    v.Add(Cp437ToUtf8(Trim(CutField(line, NameField), " ")));
    v.Add(FieldValue(line, LatitudeField, CoordinateKind::Latitude));
    v.Add(FieldValue(line, LongitudeField, CoordinateKind::Longitude));
    writer.rows.Row(v.Values());
  }
  if (found == 0) {
    error = name + " not found";
    return CaseFailedStatus;
  }
  return SuccessStatus;
}

namespace {

CommandRunner SetUpFind(CLI::App& command) {
  return SetUpCases(command, FormatOption | SearchOptions, {"TEXT", "a prefix (up to 4 characters) or part of a name"},
                    {FindColumns, FindCase});
}

}  // namespace

const Command FindCommand = {"find", "find [OPTIONS] TEXT", "location-file lines by prefix or name",
                             "The location-file lines whose prefix (upper case, at most 4 characters,\nat column 1 or "
                             "5) or name (exact case, anywhere) holds TEXT.",
                             SetUpFind};

}  // namespace orveltan
