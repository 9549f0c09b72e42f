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
int WriteBearing(const Point& from, const Point& to, CaseWriter& writer);
// The same with the call of the station at `to` in the row's `call` column (batch use).
int WriteStation(const Point& from, const Point& to, std::string_view call, CaseWriter& writer);

// One case: one or two point texts (FROM defaults to home), the result written as one row. In batch
// use a line of a call sign and a point that is no call ("DL1ABC JO62qm"), or CALL@POINT, is one
// station at that point, from home, with its call in the `call` column. Returns
// SuccessStatus, or CliUsageStatus with `error` set when an argument cannot be used.
int BearingCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
                std::string& error);

}  // namespace orveltan
