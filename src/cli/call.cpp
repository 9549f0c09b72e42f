// The call subcommand: the country file's lookup rule (locations/country_file.h) and the bearing
// arithmetic from home.
#include "cli/call.h"

#include <optional>

#include "cli/batch.h"
#include "cli/bearing.h"
#include "locations/country_file.h"

namespace orveltan {
namespace {

constexpr Column Columns[] = {{"call", true},
                              {"entity", true},
                              {"prefix", true},
                              {"continent", true},
                              {"cq", false},
                              {"itu", false},
                              {"lat", false},
                              {"lon", false},
                              {"utc_offset", false},
                              {"short_path.bearing", false},
                              {"short_path.nm", false},
                              {"short_path.km", false},
                              {"short_path.mi", false},
                              {"long_path.bearing", false},
                              {"long_path.nm", false},
                              {"long_path.km", false},
                              {"long_path.mi", false},
                              {"error", true}};

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

void WriteText(CaseWriter& writer, const std::string& call, const CallLookup& found, const Place& place,
               const BearingResult* paths) {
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

void WriteRow(CaseWriter& writer, const std::string& call, const CallLookup& found, const BearingResult* paths) {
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
  if (paths) {
    AddPathValues(v, *paths);
  } else {
    for (int k = 0; k < 8; ++k) v.Add({});
  }
  writer.rows.Row(v.Values());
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

  const bool text = writer.options.format == OutputFormat::Text;
  int status = SuccessStatus;
  bool firstBlock = true;
  for (std::string_view argument : arguments) {
    const std::string call = UpperCase(argument);
    const CallLookup found = LookUpCall(*countries, call);
    if (found.outcome != CallOutcome::Found) {
      const std::string_view why = CallOutcomeText(found.outcome);
      if (!text) {
        const std::string_view key = call;
        writer.rows.ErrorRow({&key, 1}, why);
      }
      if (!error.empty()) error += "\n";
      error += call + ": " + std::string(why);
      status = CaseFailedStatus;
      continue;
    }
    Place place{found.place.latitude, found.place.longitude, call};
    std::optional<BearingResult> paths;
    if (home) paths = ComputeBearing(*home, place, writer.options.earth);
    if (text) {
      if (!firstBlock) writer.output.Write('\n');
      firstBlock = false;
      WriteText(writer, call, found, place, paths ? &*paths : nullptr);
    } else {
      WriteRow(writer, call, found, paths ? &*paths : nullptr);
    }
  }
  return status;
}

}  // namespace orveltan
