// The command table: every subcommand's entry, in the order `orveltan --help` lists them. A new
// subcommand defines its Command in its own file and adds it here.
#pragma once

#include <span>
#include <string_view>

#include "cli/command.h"

namespace orveltan {

std::span<const Command* const> CommandTable();

// The entry of the subcommand `name`, or nullptr.
const Command* CommandNamed(std::string_view name);

}  // namespace orveltan
