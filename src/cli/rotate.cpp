// The rotate subcommand: the bearing worked out as `bearing` does, the rotator chosen from the
// options and the config file, the turn watched until the rotator is there.
#include "cli/rotate.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "cli/command.h"
#include "cli/paths.h"
#include "cli/stop_signals.h"
#include "locations/data_paths.h"
#include "rotator/rotator.h"
#include "rotator/turn.h"
#include "text/number_text.h"

namespace orveltan {
namespace {

// Works out a bearing, opens a rotator, sends it there and follows the movement until it arrives,
// stalls, fails or a signal ends it. RunRotate reads the target first and TurnToBearing then opens
// the device, so a wrong point is reported before any hardware is touched. Turn checks the target
// against the rotator's range, sends it, and gives WaitForTurn a clock, a sleep, the signal query
// and the progress line. Messages grow from the inside out: an inner step says what went wrong,
// and an outer one puts the rotator's name in front.
constexpr std::string_view DegreeSign = "\xC2\xB0";

std::string DegreesText(double degrees) { return FixedText(degrees, 1) + std::string(DegreeSign); }

// "host:4533" or "[::1]:4533": a port after the last colon, and no path before it.
bool IsNetworkDevice(std::string_view device) {
  // Splitting at the last colon leaves an IPv6 host's own colons alone: [::1]:4533 gives port
  // 4533. A leading / or . marks a path, so /dev/x:1 is a device file in spite of the number after
  // its colon.
  const std::size_t colon = device.rfind(':');
  if (device.empty() || device.front() == '/' || device.front() == '.' || colon == std::string_view::npos ||
      colon == 0 || colon + 1 == device.size())
    return false;
  for (char c : device.substr(colon + 1))
    if (c < '0' || c > '9') return false;
  return true;
}

std::string NoRotatorText(const std::string& config) {
  return "no rotator is set: give --model N (see --list-models) and --device PATH or HOST:PORT, or write\n"
         "the lines\n"
         "  rotator = 2\n"
         "  rotator_device = localhost:4533\n"
         "in " +
         config;
}

// The model of a "rotator = N" line; false with `error` set when it is no model number.
bool ConfigModel(const std::string& config, const std::string& text, std::optional<int>& model, std::string& error) {
  if (text.empty()) return true;
  const std::optional<double> number = ParseRealText(text);
  // The range is checked before the conversion below, since converting a double that does not fit
  // an int is undefined. 2.5 is refused because it differs from its floor, 2.
  if (!number || *number != std::floor(*number) || *number < 1 || *number > 1e6) {
    error = config + ": \"rotator = " + text + "\" is not a Hamlib model number (see orveltan rotate --list-models)";
    return false;
  }
  model = static_cast<int>(*number);
  return true;
}

// The rotator the options name, the config file filling in what they leave out. A device given as
// an option without a model is rotctld's when it is HOST:PORT.
bool ChooseRotator(const RotatorChoice& choice, RotatorSettings& settings, std::string& error) {
  ConfigFile config;
  if (!ReadConfigFile(config, error)) return false;
  const std::string path = config.path.empty() ? "$XDG_CONFIG_HOME/orveltan/config" : config.path;
  std::optional<int> model = choice.model;
  settings.device = choice.device.empty() ? std::string(config.Value("rotator_device")) : choice.device;
  // A HOST:PORT given as an option passes over the config file's rotator line, which may describe
  // another device. With --device localhost:4533 and "rotator = 5" in the file, the model becomes
  // NetworkRotatorModel, not 5. For an address that comes from the config file itself, that line
  // still counts.
  if (!model && !IsNetworkDevice(choice.device) &&
      !ConfigModel(path, std::string(config.Value("rotator")), model, error))
    return false;
  if (!model && IsNetworkDevice(settings.device)) model = NetworkRotatorModel;
  // With neither model nor device the whole setup is explained; with a device alone, only the
  // model is asked for. A model without a device is accepted, and RotatorName then leaves out the
  // "at".
  if (!model && settings.device.empty()) {
    error = NoRotatorText(path);
    return false;
  }
  if (!model) {
    error = "the rotator's device " + settings.device + " needs its Hamlib model: --model N, or the line\n" +
            "  rotator = N\nin " + path + " (see --list-models)";
    return false;
  }
  settings.model = *model;
  return true;
}

std::string RotatorName(const RotatorSettings& settings) {
  return "rotator (model " + std::to_string(settings.model) +
         (settings.device.empty() ? std::string() : " at " + settings.device) + ")";
}

// The steady clock never goes back, so a change of the system time cannot upset the waiting. Only
// the difference between two readings has a meaning.
double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// "at 84.2°", with the elevation when the turn sets one.
std::string PositionText(const RotatorPosition& position, bool elevation) {
  std::string text = "at " + DegreesText(position.azimuth);
  if (elevation) text += ", elevation " + DegreesText(position.elevation);
  return text;
}

// The position as it moves, on one line rewritten in place; only on a terminal.
class ProgressLine {
 public:
  ProgressLine(Output& output, bool elevation, bool quiet)
      : output_(output), elevation_(elevation), quiet_(quiet), shown_(!quiet && isatty(STDOUT_FILENO) == 1) {}
  void Show(const RotatorPosition& position) {
    if (!shown_) return;
    std::string text = "\r" + PositionText(position, elevation_);
    // Padding covers what a longer line left behind: after "at 100.0°", the text "at 99.9°" is one
    // byte shorter and gets one space. The width counts bytes, the carriage return included, but
    // each progress line has the same number of degree signs, so differences in bytes and in
    // columns agree.
    const std::size_t length = text.size();
    if (length < width_) text.append(width_ - length, ' ');
    width_ = std::max(width_, length);
    output_.Write(text);
    output_.Flush();
  }
  // The last line: written over the progress on a terminal, a line of its own elsewhere.
  void End(const std::string& text) {
    if (quiet_) return;
    std::string line = text;
    if (shown_ && width_ > 0) line.insert(0, "\r");
    if (line.size() < width_) line.append(width_ - line.size(), ' ');
    output_.Write(line + "\n");
    output_.Flush();
  }

 private:
  Output& output_;
  bool elevation_;
  bool quiet_;
  bool shown_;
  std::size_t width_ = 0;
};

}  // namespace

namespace {

// The target within the rotator's range, from where it is now; false with `error` set (both
// numbers named) when the rotator cannot point there.
bool TargetInRange(Rotator& rotator, double bearing, const RotatorChoice& choice, RotatorPosition& target,
                   std::string& error) {
  // The present position is needed twice: AzimuthInRange is given its azimuth, and its elevation
  // is the one kept when --elevation is left out. That kept elevation has to pass the range check
  // as well.
  RotatorPosition now;
  if (!rotator.GetPosition(now, error)) {
    error = "reading its position: " + error;
    return false;
  }
  const RotatorRange range = rotator.Range();
  const std::optional<double> azimuth = AzimuthInRange(bearing, range, now.azimuth);
  if (!azimuth) {
    error = "it turns from " + DegreesText(range.minAzimuth) + " to " + DegreesText(range.maxAzimuth) +
            " and cannot reach " + DegreesText(bearing);
    return false;
  }
  const double elevation = choice.elevation.value_or(now.elevation);
  if (elevation < range.minElevation || elevation > range.maxElevation) {
    error = "its elevation goes from " + DegreesText(range.minElevation) + " to " + DegreesText(range.maxElevation) +
            " and cannot reach " + DegreesText(elevation);
    return false;
  }
  target = {*azimuth, elevation};
  return true;
}

// The status and message of a turn's end; the last position is written in every case.
int TurnEndStatus(const TurnResult& result, const RotatorPosition& target, ProgressLine& progress, bool elevation,
                  std::string& error) {
  progress.End(PositionText(result.position, elevation));
  switch (result.end) {
    case TurnEnd::Reached: return SuccessStatus;
    case TurnEnd::Interrupted: return SignalStatus(result.signal);
    case TurnEnd::Stalled:
      error = "it came no nearer to " + DegreesText(target.azimuth) + " for " + NumberText(StallSeconds) +
              " s; stopped it " + PositionText(result.position, elevation);
      return CaseFailedStatus;
    case TurnEnd::Failed: error = result.error; return CaseFailedStatus;
  }
  return CaseFailedStatus;
}

int Turn(Rotator& rotator, double bearing, std::string_view why, const RotatorChoice& choice, Output& output,
         std::string& error) {
  RotatorPosition target;
  if (!TargetInRange(rotator, bearing, choice, target, error)) return CaseFailedStatus;
  if (const int signal = StopSignals::Received()) return SignalStatus(signal);  // before anything moves
  std::string line = std::string(why) + " " + DegreesText(bearing);
  // The bracket appears when the rotator's azimuth differs from the bearing by more than rounding.
  // If bearing 10 is reached at 370, the line reads "bearing 10.0° (370.0° on the rotator)".
  if (std::fabs(target.azimuth - bearing) > 1e-9) line += " (" + DegreesText(target.azimuth) + " on the rotator)";
  if (!choice.quiet) {
    output.Write(line + "\n");
    output.Flush();
  }
  if (!rotator.SetPosition(target, error)) {
    error = "turning it to " + DegreesText(target.azimuth) + ": " + error;
    return CaseFailedStatus;
  }
  const bool elevation = choice.elevation.has_value();
  ProgressLine progress(output, elevation, choice.quiet);
  if (choice.noWait) {
    RotatorPosition now;
    if (!rotator.GetPosition(now, error)) {
      error = "reading its position: " + error;
      return CaseFailedStatus;
    }
    progress.End(PositionText(now, elevation) + ", turning");
    return SuccessStatus;
  }
  // The last lambda holds the progress line by reference, which works because WaitForTurn is over
  // before Turn returns. TurnToBearing keeps its StopSignals object for the whole of this wait.
  const TurnWatch watch{Seconds, [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); },
                        StopSignals::Received, [&](const RotatorPosition& p) { progress.Show(p); }};
  return TurnEndStatus(WaitForTurn(rotator, target, watch), target, progress, elevation, error);
}

}  // namespace

namespace {

// The rotator opened, with a name for its messages; null with `error` set.
std::unique_ptr<Rotator> OpenChosen(const RotatorChoice& choice, std::string& name, int& status, std::string& error) {
  // The status is written only on failure: a usage status when the options and config file give no
  // usable rotator, a failed case when the device does not open. The name is set before the
  // opening, so that message and the callers' later ones can use it.
  RotatorSettings settings;
  if (!ChooseRotator(choice, settings, error)) {
    status = CliUsageStatus;
    return nullptr;
  }
  name = RotatorName(settings);
  std::unique_ptr<Rotator> rotator = OpenRotator(settings, error);
  if (!rotator) {
    error = "cannot open the " + name + ": " + error;
    status = CaseFailedStatus;
  }
  return rotator;
}

int ListModels(Output& output) {
  std::string text;
  for (const RotatorModel& model : RotatorModels()) {
    // Numbers are set flush right in six columns, so 2 gets five spaces in front. The size test
    // keeps the unsigned subtraction from wrapping round for a longer number.
    std::string number = std::to_string(model.number);
    text += std::string(number.size() < 6 ? 6 - number.size() : 0, ' ') + number + "  " + model.maker + " " +
            model.name + "\n";
  }
  output.Write(text);
  return SuccessStatus;
}

// --stop and --where.
int StopOrWhere(Rotator& rotator, bool stop, Output& output, std::string& error) {
  // The position is read after the stop command, so the one shown is not from before the stop.
  // With --where this step is passed over.
  if (stop && !rotator.Stop(error)) {
    error = "stopping it: " + error;
    return CaseFailedStatus;
  }
  RotatorPosition now;
  if (!rotator.GetPosition(now, error)) {
    error = "reading its position: " + error;
    return CaseFailedStatus;
  }
  output.Write(std::string(stop ? "stopped " : "") + PositionText(now, true) + "\n");
  return SuccessStatus;
}

// The bearing to turn to and the words that say why: a bare number is a bearing, anything else a
// point whose short (or long) path from home is taken.
bool ReadTarget(const RotateOptions& options, double& bearing, std::string& why, std::string& error) {
  std::vector<std::string_view> texts(options.point.begin(), options.point.end());
  PointArguments grouped;
  GroupPointArguments(texts, grouped);
  // A latitude and longitude given as two arguments have been joined by now and count as 1. Two
  // separate points count as 2 and no argument at all as 0, and both are refused.
  if (grouped.count != 1) {
    error = "rotate takes one POINT (or its latitude and longitude as two arguments) or a BEARING";
    return false;
  }
  const std::string_view text = grouped.Texts()[0];
  if (std::optional<double> number = ParseRealText(text)) {  // finite: ParseRealText refuses the rest
    // Brings the number into the range from 0 up to, but not including, 360. With --long-path 250
    // becomes 430, then 70; without it -10 keeps its remainder of -10 and becomes 350. The second
    // fmod is for remainders that were not negative, which the added 360 has pushed past the
    // range.
    bearing = std::fmod(std::fmod(*number + (options.longPath ? 180 : 0), 360.0) + 360.0, 360.0);
    why = options.longPath ? std::string(text) + ", long path" : "bearing";
    return true;
  }
  // One context serves both readings, so a file needed by home and POINT alike is read once. The
  // point's entity leads into this context, which ends with the function, so the words of
  // TurnReason are built here while it is still valid.
  PointContext context;
  Point home, to;
  if (!ReadPointArgument("home", "home", context, home, error) || !ReadPointArgument("POINT", text, context, to, error))
    return false;
  const Paths paths = ComputePaths(home, to, Earth::Sphere);
  bearing = options.longPath ? paths.longPath.bearing : paths.shortPath.bearing;
  why = TurnReason(to, options.longPath);
  return true;
}

// The options are bound by reference and filled when the command line is parsed, so they have to
// stay in place until then. --stop, --where and --list-models exclude one another, which lets
// RunRotate test them in turn without meeting two together.
void AddRotateOptions(CLI::App& command, RotateOptions& options) {
  command.add_option("POINT", options.point, "a point (its bearing from home) or a bearing in degrees")
      ->type_name("POINT|BEARING");
  command.add_flag("--long-path", options.longPath, "turn to the long path instead");
  command.add_option("--elevation", options.rotator.elevation, "the elevation to turn to, degrees")->type_name("DEG");
  CLI::Option* stop = command.add_flag("--stop", options.stop, "stop the rotator where it is");
  CLI::Option* where = command.add_flag("--where", options.where, "show the rotator's position")->excludes(stop);
  command.add_flag("--no-wait", options.rotator.noWait, "send the bearing and end, without waiting for the turn");
  command.add_option("--model", options.rotator.model, "the rotator's Hamlib model number (see --list-models)")
      ->type_name("N");
  command.add_flag("--list-models", options.listModels, "list the rotator models Hamlib knows")
      ->excludes(stop)
      ->excludes(where);
  command.add_option("--device", options.rotator.device, "a device path, or HOST:PORT of rotctld (model 2)")
      ->type_name("PATH|HOST:PORT");
}

}  // namespace

// Turn puts the bearing after these words, so a point FN42 gives "FN42: short path" and then the
// degrees. For a call sign that was looked up, the name of its entity goes in between.
std::string TurnReason(const Point& to, bool longPath) {
  return std::string(to.text) + ": " + (to.entity ? to.entity->name + ", " : std::string()) +
         (longPath ? "long path" : "short path");
}

int TurnToBearing(double bearing, std::string_view why, const RotatorChoice& choice, Output& output,
                  std::string& error) {
  std::string name;
  int status = SuccessStatus;
  // Declared ahead of the rotator and so destroyed after it: it covers the opening, the turn and
  // the closing of the device.
  const StopSignals signals;
  std::unique_ptr<Rotator> rotator = OpenChosen(choice, name, status, error);
  if (!rotator) return status;
  status = Turn(*rotator, bearing, why, choice, output, error);
  // Errors of OpenChosen return above, so the name is added here once, for those of Turn. The
  // error has to be empty on entry, or a turn that succeeded would put the name before an old
  // text.
  if (!error.empty()) error = name + ": " + error;
  return status;
}

int RunRotate(const RotateOptions& options, Output& output, std::string& error) {
  if (options.listModels) return ListModels(output);
  if ((options.stop || options.where) && !options.point.empty()) {
    error = std::string(options.stop ? "--stop" : "--where") + " takes no POINT";
    return CliUsageStatus;
  }
  if (options.stop || options.where) {
    std::string name;
    int status = SuccessStatus;
    std::unique_ptr<Rotator> rotator = OpenChosen(options.rotator, name, status, error);
    if (!rotator) return status;
    status = StopOrWhere(*rotator, options.stop, output, error);
    if (!error.empty()) error = name + ": " + error;
    return status;
  }
  double bearing = 0;
  std::string why;
  if (!ReadTarget(options, bearing, why, error)) return CliUsageStatus;
  return TurnToBearing(bearing, why, options.rotator, output, error);
}

namespace {

CommandRunner SetUpRotate(CLI::App& command) {
  // The options live on the heap because parsing writes into them after this function has
  // returned; the runner's copy of the pointer keeps them alive until it runs.
  auto options = std::make_shared<RotateOptions>();
  AddRotateOptions(command, *options);
  return [options](std::string& error) {
    static Output output;
    const int status = RunRotate(*options, output, error);
    // A usage error is found before anything has been written, so it goes back without
    // FinishOutput.
    return status == CliUsageStatus ? status : FinishOutput(output, status);
  };
}

}  // namespace

const Command RotateCommand = {
    "rotate", "rotate [OPTIONS] [POINT | BEARING]", "turn the rotator to a point or a bearing",
    "Turns the rotator (Hamlib's --model at --device, else the config file's\n\"rotator\" and \"rotator_device\" "
    "lines) to the short (or long) path bearing of\nPOINT from home, or to a BEARING in degrees, and shows its "
    "position until it\nis there; Ctrl-C stops it. --stop stops it, --where shows where it is.",
    SetUpRotate};

}  // namespace orveltan
