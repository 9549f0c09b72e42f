// The command-line face: `orveltan SUBCOMMAND ...`.
#pragma once

#include <string_view>

namespace orveltan {

// Runs the subcommand that argv[1] names; returns the exit status.
int RunCommandLine(int argc, char** argv);

}  // namespace orveltan
