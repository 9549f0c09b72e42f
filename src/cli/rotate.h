// orveltan rotate POINT|BEARING [--long-path] [--elevation DEG], --stop, --where, --list-models:
// the antenna turned to the bearing of a point from home, through the rotator library. The
// rotator is --model and --device, else the config file's "rotator" and "rotator_device" lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cli/output.h"

namespace CLI {
class App;
}

namespace orveltan {

// The entry of the command table.
extern const Command RotateCommand;

// Which rotator, and how to turn it. --rotate on bearing and call takes the config file's
// rotator, and writes nothing (quiet) when the rows are CSV or JSON.
struct RotatorChoice {
  std::optional<int> model;  // Hamlib's model number
  std::string device;        // a device path or HOST:PORT
  std::optional<double> elevation;
  bool noWait = false;
  bool quiet = false;  // no lines on standard output: the messages on standard error only
};

struct RotateOptions {
  std::vector<std::string> point;  // one text, or the two halves of the screens' form
  bool longPath = false, stop = false, where = false, listModels = false;
  RotatorChoice rotator;
};

// Runs rotate as the options say, writing on `output`. SuccessStatus; CliUsageStatus with `error`
// set when an argument or the config file cannot be used; CaseFailedStatus with `error` set when
// the rotator cannot reach the bearing, fails, or stops moving; 128 + the signal when a stop
// signal came (the rotator stopped first).
int RunRotate(const RotateOptions& options, Output& output, std::string& error);

// The words before a point's bearing: "VK9XX: Christmas Island, short path".
std::string TurnReason(const Point& to, bool longPath);

// Turns the rotator to `bearing` (degrees), with the line "WHY 84.2°" written first, as rotate
// does; the status as RunRotate's.
int TurnToBearing(double bearing, std::string_view why, const RotatorChoice& choice, Output& output,
                  std::string& error);

}  // namespace orveltan
