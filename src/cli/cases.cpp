// The case subcommands' common options (parsed by CLI11, the sets filled as enums) and their run:
// the arguments as one case, or with --batch each line of standard input as one.
#include "cli/cases.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <utility>

#include "cli/rotate.h"
#include "cli/sun.h"
#include "locations/byte_source.h"

namespace orveltan {
namespace {

template <class Enum>
struct Choice {
  std::string_view name;
  Enum value;
};
constexpr Choice<OutputFormat> FormatChoices[] = {
    {"text", OutputFormat::Text}, {"csv", OutputFormat::Csv}, {"json", OutputFormat::Json}};
constexpr Choice<Earth> EarthChoices[] = {{"sphere", Earth::Sphere}, {"wgs84", Earth::Wgs84}};

// Fills an enum option from the names of its values: CLI11 converts the text into the value's
// number, which it then reads into the enum; any other text is refused with the names listed.
template <class Enum, std::size_t N>
CLI::Validator ChoiceOf(const Choice<Enum> (&choices)[N]) {
  std::string names, values;
  for (const Choice<Enum>& c : choices) {
    names += (names.empty() ? "" : ",") + std::string(c.name);
    values += (values.empty() ? "" : " ") + std::string(c.name);
  }
  return CLI::Validator(
      [&choices, names](std::string& text) -> std::string {
        for (const Choice<Enum>& c : choices) {
          if (text == c.name) {
            text = std::to_string(static_cast<int>(c.value));
            return {};
          }
        }
        return text + " not in {" + names + "}";
      },
      "", std::string(ValuesPrefix) + values);
}

// The unit symbols, and with `lists` a list of all three, for the completion.
std::string UnitValues(bool lists) {
  std::string values, list;
  for (Unit unit : AllUnits) {
    values += (values.empty() ? "" : " ") + std::string(UnitText(unit));
    list += (list.empty() ? "" : ",") + std::string(UnitText(unit));
  }
  return lists ? values + " " + list : values;
}

void AddOptions(CLI::App& sub, unsigned offers, CaseInput& in) {
  CommonOptions& o = in.options;
  if (offers & FormatOption)
    sub.add_option("--format", o.format, "text, csv or json (default text)")
        ->transform(ChoiceOf(FormatChoices))
        ->type_name("FORMAT");
  if (offers & FormatOption)
    sub.add_option("--fields", o.fields, "the row's columns, by name, in that order (default all)")->type_name("LIST");
  if (offers & UnitsOption)
    OfferValues(
        *sub.add_option("--units", in.units, "text output's units, of nm,km,mi (default all)")->type_name("UNITS"),
        UnitValues(true));
  if (offers & EarthOption)
    sub.add_option("--earth", o.earth, "sphere (default, as the screens) or wgs84")
        ->transform(ChoiceOf(EarthChoices))
        ->type_name("EARTH");
  if (offers & MinAngleOption)
    sub.add_option("--min-angle", o.minAngle, "least radiation angle, degrees (default 0)")
        ->check(CLI::Range(-90.0, 89.9));
  if (offers & BatchOption) {
    sub.add_flag("--batch", in.batch, "cases from standard input, one a line; one row a line");
    sub.add_option("--jobs", in.jobs, "--batch: the lines run on N threads (default 1)")
        ->check(CLI::Range(1, 256).description(""))
        ->type_name("N");
  }
  if (offers & SunOption) sub.add_flag("--sun", o.sun, "the grey-line and darkness windows of the path too");
  if (offers & DateOption)
    sub.add_option("--date", in.date, "the (first) day, YYYY-MM-DD (default today, UTC)")->type_name("DATE");
  if (offers & DaysOption) sub.add_option("--days", in.days, "the number of days (default 1)")->type_name("N");
  if (offers & RotateOption)
    sub.add_flag("--rotate", o.rotate, "turn the config file's rotator to the first short path");
  if (offers & SearchOptions) {
    CLI::Option* prefix = sub.add_flag_callback(
        "--prefix", [&o] { o.search = SearchKind::Prefix; }, "the prefix search only");
    sub.add_flag_callback(
           "--name", [&o] { o.search = SearchKind::Name; }, "the name search only")
        ->excludes(prefix);
  }
}

// The options as the cases take them; false, with `error` set, when a text does not read or the
// options do not go together.
bool ReadCaseOptions(CaseInput& in, std::string& error) {
  CommonOptions& options = in.options;
  if (!ReadUnitList(in.units, options.units)) {
    error = "--units takes a list of nm, km and mi: " + in.units;
    return false;
  }
  if (!ReadSunDates(in.date, in.days, options.dates, error)) return false;
  if (in.jobs > 1 && !in.batch) {
    error = "--jobs runs the lines of --batch";
    return false;
  }
  if (in.batch && !in.arguments.empty()) {
    error = "--batch reads the cases from standard input, not arguments";
    return false;
  }
  // The columns asked for are a row, in text a row a line as in batch use.
  if ((in.batch || !options.fields.empty()) && options.format == OutputFormat::Text)
    options.format = OutputFormat::Fields;
  return true;
}

// --rotate after the rows: the turn to the first result's short path, its lines after a blank
// line in text and none beside CSV or JSON rows. The turn's status, else the cases'.
int TurnAfterCases(const CaseWriter& writer, int status, std::string& error) {
  if (!writer.turn) {
    if (status == SuccessStatus) error = "--rotate: no path to turn to (the home position is needed)";
    return status == SuccessStatus ? CaseFailedStatus : status;
  }
  RotatorChoice choice;
  choice.quiet = writer.options.format != OutputFormat::Text;
  if (!choice.quiet) writer.output.Write('\n');
  const int turned = TurnToBearing(writer.turn->bearing, writer.turn->why, choice, writer.output, error);
  return turned != SuccessStatus ? turned : status;
}

int RunCases(CaseInput& in, const CaseCommand& cases, std::string& error) {
  if (!ReadCaseOptions(in, error)) return CliUsageStatus;
  static Output output;
  CaseWriter writer(in.options, (in.options.sun && cases.sunColumns ? cases.sunColumns : cases.columns)(), output);
  if (!in.options.fields.empty() && !cases.ownRows) {
    if (!writer.rows.SelectColumns(in.options.fields, in.batch, error)) return CliUsageStatus;
    writer.values.Want(writer.rows.WantedColumns());
  }
  PointContext context;
  int status = SuccessStatus;
  if (in.batch) {
    FileBytes input(FileBytes::StandardInputTag{});
    status = RunBatch(input, cases.run, cases.pairs, context, writer, static_cast<std::size_t>(in.jobs));
  } else {
    std::vector<std::string_view> argumentTexts(in.arguments.begin(), in.arguments.end());
    status = cases.run(argumentTexts, context, writer, error);
    if (status == CliUsageStatus) return status;
    WriteMessages(error);
    error.clear();
  }
  if (in.options.rotate) status = TurnAfterCases(writer, status, error);
  const int finished = FinishOutput(output, status);
  return status == CliUsageStatus ? status : finished;
}

}  // namespace

void OfferValues(CLI::Option& option, const std::string& values) {
  option.check(
      CLI::Validator([](const std::string&) { return std::string(); }, "", std::string(ValuesPrefix) + values));
}

std::string OfferedValues(CLI::Option& option) {
  for (int k = 0;; ++k) {
    try {
      const std::string& name = option.get_validator(k)->get_name();
      if (name.starts_with(ValuesPrefix)) return name.substr(ValuesPrefix.size());
    } catch (const CLI::OptionNotFound&) {
      return {};
    }
  }
}

CommandRunner SetUpCases(CLI::App& command, unsigned offers, Positionals positionals, CaseCommand cases) {
  auto input = std::make_shared<CaseInput>();
  AddOptions(command, offers, *input);
  // A command of no positionals (data) refuses any, as a usage error.
  if (!positionals.names.empty())
    command.add_option("arguments", input->arguments, std::string(positionals.about))
        ->type_name(std::string(positionals.names));
  return [input, cases](std::string& error) { return RunCases(*input, cases, error); };
}

}  // namespace orveltan
