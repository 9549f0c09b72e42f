// orveltan find TEXT: the location-file lines whose prefix or name matches, as the screens' P and
// N searches match them, without the limit of 20.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"

namespace orveltan {

// The entry of the command table.
extern const Command FindCommand;

std::span<const Column> FindColumns();

// One case: the search text. Every matching line is one row; none found is status 1.
int FindCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
             std::string& error);

}  // namespace orveltan
