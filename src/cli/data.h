// orveltan data: every data file the program would use now, where it was looked for and found, its
// size and lines, the country file's version and age, the call book's malformed lines.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"

namespace orveltan {

// The entry of the command table.
extern const Command DataCommand;

std::span<const Column> DataColumns();

// One row a data file. Status 1 when a file found cannot be used or the call book has a
// malformed line; a missing file is only said (a command that needs it says so itself).
int DataCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
             std::string& error);

}  // namespace orveltan
