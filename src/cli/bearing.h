// orveltan bearing [FROM] TO: short and long path bearing and distance between two points.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"

namespace orveltan {

// The entry of the command table.
extern const Command BearingCommand;

// The columns of a bearing row.
std::span<const Column> BearingColumns();

// The bearing from one place read to another, computed and written as one result.
int WriteBearing(const Place& from, const Place& to, CaseWriter& writer);

// One case: one or two point texts (FROM defaults to home), the result written as one row. Returns
// SuccessStatus, or CliUsageStatus with `error` set when an argument cannot be used.
int BearingCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
                std::string& error);

}  // namespace orveltan
