// The call subcommand: the country file's lookup rule (locations/country_file.h) and the bearing
// arithmetic from home.
#include "cli/call.h"

#include <array>
#include <optional>

#include "cli/paths.h"
#include "locations/country_file.h"

namespace orveltan {
namespace {

constexpr std::array<Column, 9> EntityColumns = {{{"call", true},
                                                  {"entity", true},
                                                  {"prefix", true},
                                                  {"continent", true},
                                                  {"cq", false},
                                                  {"itu", false},
                                                  {"lat", false},
                                                  {"lon", false},
                                                  {"utc_offset", false}}};
constexpr std::array<Column, 1> ErrorColumn = {{{"error", true}}};
constexpr auto Columns = JoinColumns(EntityColumns, PathColumns, ErrorColumn);

// The call as it is shown: upper case, and a control character (from a batch line) as '?'.
std::string CallText(std::string_view text) {
  std::string call(text);
  for (char& c : call) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((c >= 0 && c < ' ') || c == '\x7f') c = '?';
  }
  return call;
}

void WriteText(CaseWriter& writer, const std::string& call, const CallLookup& found, const Place& place,
               const Paths* paths) {
  const CountryPlace& p = found.place;
  writer.output.Write("call   " + call + "\nentity " + found.entity->name + " (" + found.entity->prefix + "), " +
                      std::string(p.Continent()) + ", CQ " + std::to_string(p.cq) + ", ITU " + std::to_string(p.itu) +
                      ", UTC" + (p.utcOffset >= 0 ? "+" : "") + NumberText(p.utcOffset) + "\n");
  WriteEchoLine(writer.output, "at", place, false);
  if (paths) {
    writer.output.Write('\n');
    WritePathLines(writer, *paths);
  }
}

void WriteRow(CaseWriter& writer, const std::string& call, const CallLookup& found, const Paths* paths) {
  RowValues& v = writer.values;
  v.Clear();
  v.Add(call);
  v.Add(found.entity->name);
  v.Add(found.entity->prefix);
  v.Add(found.place.Continent());
  v.Add(std::to_string(found.place.cq));
  v.Add(std::to_string(found.place.itu));
  v.AddFixed(found.place.latitude, 4);
  v.AddFixed(-found.place.longitude, 4);
  v.Add(NumberText(found.place.utcOffset));
  if (paths)
    AddPathValues(v, *paths);
  else
    AddNoPathValues(v);
  writer.rows.Row(v.Values());
}

// One call's block of text or row, with the paths from `home` when it is set. A call that is not
// found adds its reason to `error` (and gives an error row) and returns false.
bool WriteCall(std::string_view argument, const CountryFile& countries, const std::optional<Place>& home,
               bool& firstBlock, CaseWriter& writer, std::string& error) {
  const bool text = writer.options.format == OutputFormat::Text;
  const std::string call = CallText(argument);
  const CallLookup found = LookUpCall(countries, call);
  if (found.outcome != CallOutcome::Found) {
    const std::string_view why = CallOutcomeText(found.outcome);
    if (!text) {
      const std::string_view key = call;
      writer.rows.ErrorRow({&key, 1}, why);
    }
    if (!error.empty()) error += "\n";
    error += call + ": " + std::string(why);
    return false;
  }
  Place place{{found.place.latitude, found.place.longitude}, call};
  std::optional<Paths> paths;
  if (home) paths = ComputePaths(*home, place, writer.options.earth);
  if (text) {
    if (!firstBlock) writer.output.Write('\n');
    firstBlock = false;
    WriteText(writer, call, found, place, paths ? &*paths : nullptr);
  } else {
    WriteRow(writer, call, found, paths ? &*paths : nullptr);
  }
  return true;
}

}  // namespace

std::span<const Column> CallColumns() { return Columns; }

int CallCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
             std::string& error) {
  if (arguments.empty()) {
    error = "call takes one or more call signs";
    return CliUsageStatus;
  }
  if (writer.rows.InBatch() && arguments.size() != 1) {
    error = "one call sign a line";
    return CliUsageStatus;
  }
  std::optional<Place> home;
  std::string homeText;
  if (context.HomeText(homeText, error)) {
    home.emplace();
    if (!ReadPointArgument("home", "home", context, *home, error)) return CliUsageStatus;
  }
  error.clear();
  const CountryFile* countries = nullptr;
  if (!context.Countries(countries, error)) {
    if (writer.rows.InBatch()) writer.rows.ErrorRow({}, OneLine(error));
    return CaseFailedStatus;
  }

  int status = SuccessStatus;
  bool firstBlock = true;
  for (std::string_view argument : arguments)
    if (!WriteCall(argument, *countries, home, firstBlock, writer, error)) status = CaseFailedStatus;
  return status;
}

}  // namespace orveltan
