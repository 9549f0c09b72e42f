// orveltan log FILE...: each contact of ADIF, Cabrillo, EDI and CSV logs with the path between its
// two ends, as rows, as the ADIF log written back with the distance and heading added, or as a
// summary of each log; an EDI contest log's claimed points checked against the rule.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "logs/log_reader.h"

namespace orveltan {

// The entry of the command table.
extern const Command LogCommand;

struct LogOptions {
  OutputFormat format = OutputFormat::Text;  // the rows' (Text: a row a line, as Fields)
  bool adif = false;                         // --format adif: the ADIF log written back
  bool summary = false;
  std::optional<LogFormat> input;  // --input-format
  Earth earth = Earth::Sphere;
  std::string fields;  // --fields: the columns written, by name; empty: all
  // Where a message goes (a record that could not be placed, a file that is no log): standard
  // error unless set.
  std::function<void(const std::string&)> message;
};

// The columns of a log row, before the columns a CSV log passes through and "error".
std::span<const Column> LogColumns();

// Runs the log command over `files`, the results written to `output`. Returns SuccessStatus, or
// CaseFailedStatus when a file could not be read or is no log, a record could not be placed, or an
// EDI log's claimed points differ from the rule's; CliUsageStatus with `error` set when the options
// do not go together.
int RunLog(std::span<const std::string> files, const LogOptions& options, PointContext& context, Output& output,
           std::string& error);

}  // namespace orveltan
