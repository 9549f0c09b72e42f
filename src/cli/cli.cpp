// Dispatch of the command line. Options are parsed by CLI11, which gives each subcommand its own
// --help, its own usage errors and consistent option syntax; the points, lengths and angles are
// read by our own readers, which know the forms. Every subcommand comes from the command table.
#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/cases.h"
#include "cli/command_table.h"
#include "cli/output.h"
#include "locations/data_paths.h"
#include "text/utf8.h"

namespace orveltan {
namespace {

constexpr int UsageStatus = CliUsageStatus;

// The first part of `orveltan --help`; every line within 79 columns, for an 80-column terminal.
constexpr std::string_view HelpIntroduction =
    "Usage: orveltan\n"
    "       orveltan COMMAND [OPTIONS] ARGUMENTS...   (see orveltan COMMAND --help)\n"
    "Great-circle bearing and distance, destination point and one-hop wave angle\n"
    "for radio amateurs, on an 80x25 text screen. Run it without arguments; choose\n"
    "from its menu with B, L, W, and X to exit.\n"
    "\n"
    "Commands, for scripts and quick questions:\n";
constexpr std::string_view HelpOptions =
    "\n"
    "  -h, --help     show this text\n"
    "  -V, --version  show the version\n";
// What a point may be and how home is set; then where data files are looked for, the installed
// data folder and the variables that name each file outright following.
constexpr std::string_view PointHelp =
    "\n"
    "A point (FROM, TO, CENTER) is 41.93N,71.10W or 41.93N 71.10W, 41:55:48N,71:06W,\n"
    "41.93,-71.10 (east positive), a locator (FN42lk), @NAME (the one location-file\n"
    "line whose name holds NAME), a call sign (W1AW, call:W1AW), or home: the value\n"
    "of ORVELTAN_QTH, else a line \"qth = FN42lk\" of the configuration file\n"
    "$XDG_CONFIG_HOME/orveltan/config (~/.config/orveltan/config).\n";
constexpr std::string_view DataFileHelp =
    "\n"
    "Data files are looked for in the current folder, then in\n"
    "$XDG_DATA_HOME/orveltan (~/.local/share/orveltan), in each of\n"
    "$XDG_DATA_DIRS/orveltan (/usr/local/share/orveltan, /usr/share/orveltan), and\n"
    "last in the installed data folder, ";

// The lines of the data files' variables: "  ORVELTAN_DAT=FILE    the location file ORVELTAN.DAT".
std::string DataFileVariables() {
  constexpr std::size_t WhatColumn = 23;
  std::string text = ".\nA variable names a file outright:\n";
  for (const DataFile& file : DataFiles) {
    std::string line = std::string("  ") + file.variable + "=FILE";
    line.append(line.size() < WhatColumn ? WhatColumn - line.size() : 1, ' ');
    text += line + file.what + " " + file.name + "\n";
  }
  return text;
}

bool TakesNoValue(const CLI::Option& option) { return option.get_expected_max() == 0; }

// A synopsis as the command overview shows it: without "[OPTIONS] ".
std::string ShortSynopsis(const Command& command) {
  std::string text(command.synopsis);
  constexpr std::string_view Options = "[OPTIONS] ";
  if (std::size_t at = text.find(Options); at != std::string::npos) text.erase(at, Options.size());
  return text;
}

std::string ProgramHelp() {
  constexpr std::size_t SummaryColumn = 34;
  std::string text(HelpIntroduction);
  for (const Command* command : CommandTable()) {
    std::string line = "  " + ShortSynopsis(*command);
    line.append(line.size() < SummaryColumn ? SummaryColumn - line.size() : 1, ' ');
    text += line;
    text += command->summary;
    text += '\n';
  }
  text += HelpOptions;
  text += PointHelp;
  text += DataFileHelp;
  text += InstalledDataFolder();
  text += DataFileVariables();
  return text;
}

std::string CommandList() {
  std::string text = "Usage: orveltan [--help | --version]\n";
  for (const Command* command : CommandTable()) text += "       orveltan " + std::string(command->synopsis) + "\n";
  return text;
}

// A subcommand's help: its synopsis as the usage line, its positionals by the names the synopsis
// gives them, and each option with the name of its value, without CLI11's notes on types,
// defaults and exclusions.
class HelpFormatter : public CLI::Formatter {
 public:
  explicit HelpFormatter(const Command& command) : command_(command) { column_width(24); }
  std::string make_usage(const CLI::App*, std::string) const override {
    return "Usage: orveltan " + std::string(command_.synopsis) + "\n";
  }
  std::string make_option_name(const CLI::Option* option, bool positional) const override {
    return positional ? option->get_type_name() : CLI::Formatter::make_option_name(option, false);
  }
  std::string make_option_opts(const CLI::Option* option) const override {
    if (option->get_positional() || TakesNoValue(*option)) return {};
    return " " + option->get_type_name();
  }

 private:
  const Command& command_;
};

int UsageError(const Command* command, const std::string& message) {
  WriteMessages(message);
  if (command)
    std::fprintf(stderr, "Usage: orveltan %.*s\nRun 'orveltan %.*s --help' for more.\n",
                 static_cast<int>(command->synopsis.size()), command->synopsis.data(),
                 static_cast<int>(command->name.size()), command->name.data());
  else
    std::fputs(CommandList().c_str(), stderr);
  return UsageStatus;
}

// For the completion: the command names, one a line; or one command's options, one name a line
// with the name of its value and the values it offers, then its positionals' names.
int ListCommands(int argc, char** argv) {
  std::string text;
  if (argc == 2) {
    for (const Command* command : CommandTable()) text += std::string(command->name) + "\n";
    return WriteAndFinish(text);
  }
  const Command* command = argc == 3 ? CommandNamed(argv[2]) : nullptr;
  if (!command) return UsageError(nullptr, "--list-commands takes at most one command name");
  CLI::App app{"", "orveltan"};
  CLI::App* sub = app.add_subcommand(std::string(command->name));
  command->setUp(*sub);
  std::string positionals;
  for (CLI::Option* option : sub->get_options([](const CLI::Option*) { return true; })) {
    if (option->get_positional()) {
      positionals += option->get_type_name() + "\n";
      continue;
    }
    std::string value = TakesNoValue(*option) ? "" : " " + option->get_type_name();
    std::string offered = OfferedValues(*option);
    if (!offered.empty()) value += " " + offered;
    for (const std::string& name : option->get_snames()) text += "-" + name + value + "\n";
    for (const std::string& name : option->get_lnames()) text += "--" + name + value + "\n";
  }
  return WriteAndFinish(text + positionals);
}

int RunCommand(const Command& command, int argc, char** argv) {
  CLI::App app{"", "orveltan"};
  CLI::App* sub = app.add_subcommand(std::string(command.name), std::string(command.about));
  sub->formatter(std::make_shared<HelpFormatter>(command));
  CommandRunner run = command.setUp(*sub);
  app.require_subcommand(1);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return WriteAndFinish(sub->help());
  } catch (const CLI::ParseError& e) {
    return UsageError(&command, e.what());
  }
  std::string error;
  const int status = run(error);
  if (status == CliUsageStatus) return UsageError(&command, error);
  WriteMessages(error);
  return status;
}

bool IsHelp(std::string_view option) { return option == "--help" || option == "-h"; }
bool IsVersion(std::string_view option) { return option == "--version" || option == "-V"; }

}  // namespace

int RunCommandLine(int argc, char** argv, std::string_view version) {
  const std::string_view first = argv[1];
  if (!first.starts_with('-')) {
    const Command* command = CommandNamed(first);
    if (!command) return UsageError(nullptr, std::string("unknown command \"") + argv[1] + "\"");
    return RunCommand(*command, argc, argv);
  }
  if (first == "--list-commands") return ListCommands(argc, argv);
  if (argc == 2 && IsHelp(first)) return WriteAndFinish(ProgramHelp());
  if (argc == 2 && IsVersion(first)) return WriteAndFinish("orveltan " + std::string(version) + "\n");
  // --help and --version stand alone: after one of them the second argument is the unexpected one.
  const bool known = IsHelp(first) || IsVersion(first);
  std::fprintf(stderr, "orveltan: unexpected argument \"%s\"\nUsage: orveltan [-h | --help | -V | --version]\n",
               PrintableText(known ? argv[2] : argv[1]).c_str());
  return UsageStatus;
}

}  // namespace orveltan
