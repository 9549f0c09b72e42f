// orveltan call CALL...: each call sign's entity from the country file (prefix, continent, zones,
// position, UTC offset) and, when home is set, the short and long path to it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"

namespace orveltan {

// The entry of the command table.
extern const Command CallCommand;

// The columns of a call row; the paths are empty (left out in JSON) when home is not set, and
// "error" says why a call has no entity.
std::span<const Column> CallColumns();

// One row a call sign (in batch use, one call a line). A call with no entity gives an error row,
// {"call", "error"}, and CaseFailedStatus with `error` naming it; CliUsageStatus when no call is
// given or the home position cannot be read.
int CallCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
             std::string& error);

}  // namespace orveltan
