// Dispatch of the subcommands. Options are parsed by CLI11, which gives each subcommand its own
// --help, its own usage errors and consistent option syntax; the points, lengths and angles are
// read by our own readers, which know the forms.
#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/bearing.h"
#include "cli/command.h"
#include "cli/map_command.h"

namespace orveltan {
namespace {

struct Subcommand {
  const char* name;
  const char* synopsis;  // after "orveltan "
  const char* summary;
  std::span<const Column> (*columns)();  // none for a command that writes a picture, not rows
  int (*run)(std::span<const std::string_view>, PointContext&, CaseWriter&, std::string&);
};

const Subcommand Subcommands[] = {
    {"bearing", "bearing [OPTIONS] [FROM] TO",
     "Short and long path bearing and distance from FROM (home when left out) to TO.", BearingColumns,
     BearingCase},
    {"map", MapSynopsis, MapSummary, nullptr, nullptr},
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

void AddCommonOptions(CLI::App& sub, std::string& format, std::string& units, std::string& earth) {
  sub.add_option("--format", format, "text (default), csv (a header row, one row a result) or json (one object a line)")
      ->check(CLI::IsMember({"text", "csv", "json"}));
  sub.add_option("--units", units, "distance units of the text output, a list of nm, km, mi (default nm,km,mi)");
  sub.add_option("--earth", earth, "sphere (default: the screens' arithmetic) or wgs84 (the ellipsoid)")
      ->check(CLI::IsMember({"sphere", "wgs84"}));
}

int UsageError(const Subcommand* s, const std::string& message) {
  std::fprintf(stderr, "orveltan: %s\n", message.c_str());
  if (s)
    std::fprintf(stderr, "Usage: orveltan %s\nRun 'orveltan %s --help' for more.\n", s->synopsis, s->name);
  else
    std::fputs(CommandList().c_str(), stderr);
  return CliUsageStatus;
}

}  // namespace

int WriteAndFinish(std::string_view text) {
  static Output output;
  output.Write(text);
  return FinishOutput(output, SuccessStatus);
}

int RunCommandLine(int argc, char** argv) {
  const Subcommand* chosen = FindSubcommand(argv[1]);
  if (!chosen) return UsageError(nullptr, std::string("unknown command \"") + argv[1] + "\"");

  CLI::App app{"", "orveltan"};
  app.formatter(std::make_shared<UsageFormatter>());
  std::string format = "text", units = "nm,km,mi", earth = "sphere";
  std::vector<std::string> arguments;
  CLI::App* sub = app.add_subcommand(chosen->name, chosen->summary);
  MapOptions map;
  if (chosen->run) {
    AddCommonOptions(*sub, format, units, earth);
    sub->add_option("arguments", arguments, "points and numbers as the usage line names them");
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

  if (!chosen->run) {
    std::string error;
    int status = RunMap(map, error);
    if (status == CliUsageStatus) return UsageError(chosen, error);
    if (!error.empty()) std::fprintf(stderr, "orveltan: %s\n", error.c_str());
    return status;
  }

  CommonOptions options;
  options.format = format == "csv" ? OutputFormat::Csv : (format == "json" ? OutputFormat::Json : OutputFormat::Text);
  options.earth = earth == "wgs84" ? Earth::Wgs84 : Earth::Sphere;
  if (!ReadUnitList(units, options.units)) return UsageError(chosen, "--units takes a list of nm, km and mi: " + units);

  static Output output;
  CaseWriter writer(options, chosen->columns(), output);
  PointContext context;
  std::vector<std::string_view> texts(arguments.begin(), arguments.end());
  std::string error;
  int status = chosen->run(texts, context, writer, error);
  if (status == CliUsageStatus) return UsageError(chosen, error);
  if (!error.empty()) std::fprintf(stderr, "orveltan: %s\n", error.c_str());
  return FinishOutput(output, status);
}

}  // namespace orveltan
