// The data subcommand: locations/data_files.h reports each file; this writes the rows.
#include "cli/data.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "cli/cases.h"
#include "locations/call_book.h"
#include "locations/country_file.h"
#include "locations/data_files.h"
#include "locations/location_file.h"
#include "map/land_file.h"
#include "text/utf8.h"

namespace orveltan {
namespace {

// Reports on a fixed list of data files, one after another, and turns each report into output.
// DataCase takes the current day once, asks ReportDataFile about each kind, and passes the result
// to WriteText for the text format or to WriteRow for the others. A problem in one file changes
// the exit status but does not stop the loop, so the remaining files are still reported.
constexpr Column Columns[] = {{"kind", true},   {"path", true},    {"looked", true},    {"bytes", false},
                              {"lines", false}, {"version", true}, {"age_days", false}, {"note", true},
                              {"faults", true}, {"problem", true}};

// The order here is the order of the output. Each entry joins a label, a file name, the variable
// that goes with it and the way its content is read; a longer label also widens the text column
// through KindColumn.
const DataFileKind Kinds[] = {
    {"location file", LocationFileName, LocationFileVariable, DataContent::Lines},
    {"country file", CountryFileName, CountryFileVariable, DataContent::CountryFile},
    {"call book", CallBookFileName, CallBookVariable, DataContent::CallBook},
    {"land file", LandFileName, LandFileVariable, DataContent::Lines},
    {"land file 1:50m", FineLandFileName, FineLandFileVariable, DataContent::Lines},
    {"border file", BorderFileName, BorderFileVariable, DataContent::Lines},
    {"border file 1:50m", FineBorderFileName, FineBorderFileVariable, DataContent::Lines},
};

// The separator goes in only once something has been joined, so one text comes out bare and an
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& texts, std::string_view between) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : std::string(between)) + text;
  return joined;
}

std::string FaultText(const CallBookFault& fault) {
  return "line " + std::to_string(fault.line) + ": " + fault.message;
}

// The kinds' column of the text: the longest kind and two blanks, so every kind stands whole.
std::size_t KindColumn() {
  // The longest label now is "border file 1:50m" with 17 characters, which makes the column 19
  // wide.
  std::size_t longest = 0;
  for (const DataFileKind& kind : Kinds) longest = std::max(longest, kind.kind.size());
  return longest + 2;
}

// The text of one file; paths and the call book's lines are outside text, cleaned line by line.
void WriteText(CaseWriter& writer, const DataFileReport& r) {
  // The indent is as wide as the padded label, so the second and later lines start under the first
  // one's text.
  const std::string indent(KindColumn(), ' ');
  std::string head(r.kind.kind);
  head.resize(indent.size(), ' ');
  std::vector<std::string> lines;
  if (r.lookup.path.empty()) {
    lines.push_back("not found");
  } else {
    std::string found = r.lookup.path;
    // A file can be found and still not be read; then its path stands alone, and the reason, if
    // there is one, follows from r.error.
    if (r.read) {
      found += ": " + std::to_string(r.lines) + " lines, " + std::to_string(r.bytes) + " bytes";
      if (!r.version.empty()) found += ", version " + r.version + ", " + std::to_string(r.ageDays) + " days old";
    }
    lines.push_back(std::move(found));
  }
  if (!r.error.empty()) lines.push_back(r.error);
  if (!r.note.empty()) lines.push_back(r.note);
  for (const CallBookFault& fault : r.faults) lines.push_back(FaultText(fault) + " (skipped)");
  // This line is added whatever happened before, so even a missing file shows the places tried.
  lines.push_back("looked for " + Joined(r.lookup.places, ", "));
  std::string text;
  // An empty `text` marks the first line, which gets the label; the later ones get blanks.
  for (const std::string& line : lines) text += (text.empty() ? head : indent) + PrintableText(line) + "\n";
  writer.output.Write(text);
}

// The values are added in the order of Columns, one for each, so a change to either must be made
// in both.
void WriteRow(CaseWriter& writer, const DataFileReport& r) {
  RowValues& v = writer.values;
  v.Clear();
  v.Add(r.kind.kind);
  v.Add(r.lookup.path);
  v.Add(Joined(r.lookup.places, ":"));
  // A file that was not read leaves its size and line count empty, which keeps it apart from a
  // file that was read and has 0 bytes.
  v.Add(r.read ? std::to_string(r.bytes) : std::string());
  v.Add(r.read ? std::to_string(r.lines) : std::string());
  v.Add(r.version);
  // A negative age stands for no age and is written empty; 0 is a real age and is written.
  v.Add(r.ageDays >= 0 ? std::to_string(r.ageDays) : std::string());
  v.Add(r.note);
  std::vector<std::string> faults;
  for (const CallBookFault& fault : r.faults) faults.push_back(FaultText(fault));
  v.Add(Joined(faults, "; "));
  v.Add(r.error);
  writer.rows.Row(v.Values());
}

CommandRunner SetUpData(CLI::App& command) {
  return SetUpCases(command, FormatOption, {"", ""}, {DataColumns, DataCase});
}

}  // namespace

const Command DataCommand = {
    "data", "data", "every data file: where found, size, version",
    "Every data file the program would use now: where it was looked for and\nfound, its size and lines, the "
    "country file's version and age, the call\nbook's malformed lines.",
    SetUpData};

std::span<const Column> DataColumns() { return Columns; }

int DataCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
             std::string& error) {
  if (!arguments.empty()) {
    error = "data takes no arguments";
    return CliUsageStatus;
  }
  // The UTC day is taken once, so a run that passes midnight still measures all ages from the same
  // day.
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  // The context is captured by reference, so this reader must not be kept beyond the call.
  auto readPoint = [&context](std::string_view text, double& lat, double& lon, std::string& e) {
    return ReadPointNotCall(text, context, lat, lon, e);
  };
  int status = SuccessStatus;
  for (const DataFileKind& kind : Kinds) {
    const DataFileReport r = ReportDataFile(kind, today, readPoint);
    if (!r.error.empty() || !r.faults.empty()) status = CaseFailedStatus;
    if (writer.options.format == OutputFormat::Text)
      WriteText(writer, r);
    else
      WriteRow(writer, r);
  }
  return status;
}

}  // namespace orveltan
