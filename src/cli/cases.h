// The subcommands that answer in cases and rows (bearing, locate, wave, call, find, check): their
// common options, their positionals, and the run over the arguments or, with --batch, over the
// lines of standard input.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/command.h"

namespace CLI {
class Option;
}

namespace orveltan {

// The common options a subcommand offers besides --help.
enum CaseOption : unsigned {
  FormatOption = 1,
  UnitsOption = 2,
  EarthOption = 4,
  MinAngleOption = 8,
  SearchOptions = 16,
  BatchOption = 32,
  DateOption = 64,    // --date
  DaysOption = 128,   // --days
  SunOption = 256,    // --sun
  RotateOption = 512  // --rotate
};

// What the options and positionals of a case subcommand are read into.
struct CaseInput {
  CommonOptions options;
  std::string units = "nm,km,mi";      // --units as given
  std::vector<std::string> arguments;  // the positionals
  bool batch = false;
  int jobs = 1;      // --jobs: the threads of batch use
  std::string date;  // --date as given; empty: today
  int days = 1;
};

// How a case subcommand runs: its columns, its case function, and the case of two places read
// already where it has one (GeodSolve's input form in batch use).
struct CaseCommand {
  std::span<const Column> (*columns)();
  CaseFunction run;
  PairFunction pairs = nullptr;
  std::span<const Column> (*sunColumns)() = nullptr;  // the columns with --sun
  bool ownRows = false;  // the case function writes its rows itself, --fields applied there
};

// The values an option offers to the completion (a set's names, the unit symbols), kept with the
// option as the name of a validator that accepts everything (its own values are checked elsewhere);
// OfferedValues gives them back, separated by blanks, or nothing.
constexpr std::string_view ValuesPrefix = "values:";
void OfferValues(CLI::Option& option, const std::string& values);
std::string OfferedValues(CLI::Option& option);

// The positionals of a case subcommand as its help names and describes them.
struct Positionals {
  std::string_view names;  // "[FROM] TO"
  std::string_view about;  // at most 55 characters, so the help line fits 79 columns
};

// Adds the options of `offers` and the positionals to `command`; returns what runs `cases` with the
// values read.
CommandRunner SetUpCases(CLI::App& command, unsigned offers, Positionals positionals, CaseCommand cases);

}  // namespace orveltan
