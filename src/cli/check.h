// orveltan check [FILE]: the lines of a location file that the screens would stop on when picked,
// the line count against the limit, and the encoding decided.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"

namespace orveltan {

// The entry of the command table.
extern const Command CheckCommand;

std::span<const Column> CheckColumns();

// One case: the file to check (the location file the program would find when none is given).
// Status 0 when every line is usable, 1 otherwise; the report is text.
int CheckCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
              std::string& error);

}  // namespace orveltan
