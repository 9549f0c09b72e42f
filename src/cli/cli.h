// The command-line face: `orveltan SUBCOMMAND ...`, `orveltan --help` and `orveltan --version`.
#pragma once

#include <string_view>

namespace orveltan {

// Runs what argv[1] names (argc at least 2): a subcommand, --help, --version, or the completion's
// --list-commands [NAME]; returns the exit status.
int RunCommandLine(int argc, char** argv, std::string_view version);

}  // namespace orveltan
