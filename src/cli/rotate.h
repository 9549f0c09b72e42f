// orveltan rotate POINT|BEARING [--long-path] [--elevation DEG], --stop, --where, --list-models:
// the antenna turned to the bearing of a point from home, through the rotator library. The
// rotator is --model and --device, else the config file's "rotator" and "rotator_device" lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output.h"

namespace CLI {
class App;
}

namespace orveltan {

inline constexpr char RotateSynopsis[] = "rotate [OPTIONS] POINT | BEARING | --stop | --where | --list-models";
inline constexpr char RotateSummary[] =
    "Turns the rotator to the short (or long) path bearing of POINT from home, or\nto a BEARING in degrees, and "
    "shows its position until it is there.";

// Which rotator, and how to turn it; the options of rotate that --rotate shares.
struct RotatorChoice {
  std::optional<int> model;  // Hamlib's model number
  std::string device;        // a device path or HOST:PORT
  std::optional<double> elevation;
  bool noWait = false;
};

struct RotateOptions {
  std::vector<std::string> point;  // one text, or the two halves of the screens' form
  bool longPath = false, stop = false, where = false, listModels = false;
  RotatorChoice rotator;
};

void AddRotateOptions(CLI::App& command, RotateOptions& options);

// Runs rotate as the options say, writing on `output`. SuccessStatus; CliUsageStatus with `error`
// set when an argument or the config file cannot be used; CaseFailedStatus with `error` set when
// the rotator cannot reach the bearing, fails, or stops moving; 128 + the signal when a stop
// signal came (the rotator stopped first).
int RunRotate(const RotateOptions& options, Output& output, std::string& error);

// Turns the rotator to `bearing` (degrees), with the line "WHY, short path 84.2°" written first,
// as rotate does; the status as RunRotate's.
int TurnToBearing(double bearing, std::string_view why, const RotatorChoice& choice, Output& output,
                  std::string& error);

}  // namespace orveltan
