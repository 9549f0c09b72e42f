// Dispatch of the subcommands. Options are parsed by CLI11, which gives each subcommand its own
// --help, its own usage errors and consistent option syntax; the points, lengths and angles are
// read by our own readers, which know the forms.
#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/bearing.h"
#include "cli/call.h"
#include "cli/check.h"
#include "cli/command.h"
#include "cli/find.h"
#include "cli/locate.h"
#include "cli/map_command.h"
#include "cli/rotate.h"
#include "cli/wave.h"

namespace orveltan {
namespace {

// The options a subcommand offers besides --help.
enum Offers : unsigned {
  FormatOption = 1,
  UnitsOption = 2,
  EarthOption = 4,
  MinAngleOption = 8,
  SearchOptions = 16,
  BatchOption = 32
};

struct Subcommand {
  const char* name;
  const char* synopsis;  // after "orveltan "
  const char* summary;
  unsigned offers;
  std::span<const Column> (*columns)();
  int (*run)(std::span<const std::string_view>, PointContext&, CaseWriter&, std::string&);
};

const Subcommand Subcommands[] = {
    {"bearing", "bearing [OPTIONS] [FROM] TO",
     "Short and long path bearing and distance from FROM (home when left out)\nto TO, with the locators of both.",
     FormatOption | UnitsOption | EarthOption | BatchOption, BearingColumns, BearingCase},
    {"locate", "locate [OPTIONS] [FROM] BEARING DISTANCE",
     "The point reached from FROM (home when left out) along BEARING (degrees)\nover DISTANCE (500km, 300mi, "
     "270nm; bare: km).",
     FormatOption | EarthOption | BatchOption, LocateColumns, LocateCase},
    {"wave", "wave [OPTIONS] PATH HEIGHT",
     "The one-hop radiation angle over PATH under a layer HEIGHT high (each\n5000km, 300mi, 270nm; bare: km), and "
     "the fewest equal hops that reach\n--min-angle when one hop does not.",
     FormatOption | MinAngleOption | BatchOption, WaveColumns, WaveCase},
    {"call", "call [OPTIONS] CALL...",
     "Each call sign's entity from the country file: prefix, continent, zones,\nposition, UTC offset, and the "
     "short and long path from home when home is set.",
     FormatOption | UnitsOption | EarthOption | BatchOption, CallColumns, CallCase},
    {"find", "find [OPTIONS] TEXT",
     "The location-file lines whose prefix (upper case, at most 4 characters,\nat column 1 or 5) or name (exact "
     "case, anywhere) holds TEXT.",
     FormatOption | SearchOptions, FindColumns, FindCase},
    {"check", "check [FILE]",
     "Reports each line of a location file (default: the one the program finds)\nthat the screens would stop on, "
     "the line count and the encoding.",
     0, CheckColumns, CheckCase},
    {"map", MapSynopsis, MapSummary, 0, nullptr, nullptr},           // a picture, not rows: its own options
    {"rotate", RotateSynopsis, RotateSummary, 0, nullptr, nullptr},  // a rotator, not rows: its own options
};

const Subcommand* FindSubcommand(std::string_view name) {
  for (const Subcommand& s : Subcommands)
    if (name == s.name) return &s;
  return nullptr;
}

std::string CommandList() {
  std::string text = "Usage: orveltan [--help | --version]\n";
  for (const Subcommand& s : Subcommands) text += std::string("       orveltan ") + s.synopsis + "\n";
  return text;
}

// The usage line of each subcommand's help, with its points and lengths named.
class UsageFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string) const override {
    const Subcommand* s = FindSubcommand(app->get_name());
    return s ? std::string("Usage: orveltan ") + s->synopsis + "\n" : CommandList();
  }
};

struct OptionTexts {
  std::string format = "text", units = "nm,km,mi", earth = "sphere";
  double minAngle = 0;
  bool prefix = false, name = false, batch = false;
};

void AddOptions(CLI::App& sub, unsigned offers, OptionTexts& o) {
  if (offers & FormatOption)
    sub.add_option("--format", o.format, "text, csv or json (default text)")
        ->check(CLI::IsMember({"text", "csv", "json"}));
  if (offers & UnitsOption) sub.add_option("--units", o.units, "text output's units, of nm,km,mi (default all)");
  if (offers & EarthOption)
    sub.add_option("--earth", o.earth, "sphere (default, as the screens) or wgs84")
        ->check(CLI::IsMember({"sphere", "wgs84"}));
  if (offers & MinAngleOption)
    sub.add_option("--min-angle", o.minAngle, "least radiation angle, degrees (default 0)")
        ->check(CLI::Range(-90.0, 89.9));
  if (offers & BatchOption) sub.add_flag("--batch", o.batch, "cases from standard input, one a line; one row a line");
  if (offers & SearchOptions) {
    CLI::Option* prefix = sub.add_flag("--prefix", o.prefix, "the prefix search only");
    sub.add_flag("--name", o.name, "the name search only")->excludes(prefix);
  }
}

int UsageError(const Subcommand* s, const std::string& message) {
  std::fprintf(stderr, "orveltan: %s\n", message.c_str());
  if (s)
    std::fprintf(stderr, "Usage: orveltan %s\nRun 'orveltan %s --help' for more.\n", s->synopsis, s->name);
  else
    std::fputs(CommandList().c_str(), stderr);
  return CliUsageStatus;
}

// The options as the cases take them; false, with `error` set, when a text does not read or the
// options do not go together.
bool ReadCommonOptions(const OptionTexts& texts, bool withArguments, CommonOptions& options, std::string& error) {
  options.format =
      texts.format == "csv" ? OutputFormat::Csv : (texts.format == "json" ? OutputFormat::Json : OutputFormat::Text);
  options.earth = texts.earth == "wgs84" ? Earth::Wgs84 : Earth::Sphere;
  options.minAngle = texts.minAngle;
  options.search = texts.prefix ? SearchKind::Prefix : (texts.name ? SearchKind::Name : SearchKind::Both);
  if (!ReadUnitList(texts.units, options.units)) {
    error = "--units takes a list of nm, km and mi: " + texts.units;
    return false;
  }
  if (texts.batch && withArguments) {
    error = "--batch reads the cases from standard input, not arguments";
    return false;
  }
  if (texts.batch && options.format == OutputFormat::Text) options.format = OutputFormat::Fields;
  return true;
}

int RunMapCommand(const Subcommand* chosen, const MapOptions& map) {
  std::string error;
  int status = RunMap(map, error);
  if (status == CliUsageStatus) return UsageError(chosen, error);
  if (!error.empty()) std::fprintf(stderr, "orveltan: %s\n", error.c_str());
  return status;
}

// Each line of a case's message is one message.
void WriteMessages(const std::string& error) {
  for (std::size_t at = 0; at < error.size();) {
    std::size_t end = std::min(error.find('\n', at), error.size());
    std::fprintf(stderr, "orveltan: %.*s\n", static_cast<int>(end - at), error.data() + at);
    at = end + 1;
  }
}

int RunRotateCommand(const Subcommand* chosen, const RotateOptions& rotate) {
  static Output output;
  std::string error;
  int status = RunRotate(rotate, output, error);
  if (status == CliUsageStatus) return UsageError(chosen, error);
  status = FinishOutput(output, status);
  WriteMessages(error);
  return status;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
  const Subcommand* chosen = FindSubcommand(argv[1]);
  if (!chosen) return UsageError(nullptr, std::string("unknown command \"") + argv[1] + "\"");

  CLI::App app{"", "orveltan"};
  app.formatter(std::make_shared<UsageFormatter>());
  app.get_formatter()->column_width(24);
  OptionTexts texts;
  std::vector<std::string> arguments;
  CLI::App* sub = app.add_subcommand(chosen->name, chosen->summary);
  MapOptions map;
  RotateOptions rotate;
  const bool rotating = std::string_view(chosen->name) == "rotate";
  if (chosen->run) {
    AddOptions(*sub, chosen->offers, texts);
    sub->add_option("arguments", arguments, "as the usage line names them");
  } else if (rotating) {
    AddRotateOptions(*sub, rotate);
  } else {
    AddMapOptions(*sub, map);
  }
  app.require_subcommand(1);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return WriteAndFinish(sub->help());
  } catch (const CLI::ParseError& e) {
    return UsageError(chosen, e.what());
  }

  if (rotating) return RunRotateCommand(chosen, rotate);
  if (!chosen->run) return RunMapCommand(chosen, map);

  CommonOptions options;
  std::string error;
  if (!ReadCommonOptions(texts, !arguments.empty(), options, error)) return UsageError(chosen, error);

  static Output output;
  CaseWriter writer(options, chosen->columns(), output);
  PointContext context;
  if (texts.batch) {
    FileBytes input(FileBytes::StandardInputTag{});
    const PairFunction pairs = std::string_view(chosen->name) == "bearing" ? WriteBearing : nullptr;
    return FinishOutput(output, RunBatch(input, chosen->run, pairs, context, writer));
  }
  std::vector<std::string_view> argumentTexts(arguments.begin(), arguments.end());
  int status = chosen->run(argumentTexts, context, writer, error);
  if (status == CliUsageStatus) return UsageError(chosen, error);
  WriteMessages(error);
  return FinishOutput(output, status);
}

}  // namespace orveltan
